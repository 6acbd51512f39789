/*
 * Builds, searches, edits and prints JSON values held in memory. Objects are searched member by
 * member in stored order, and writing walks the tree recursively into a Writer, whose text
 * to_string() hands back.
 */
#include <limits>

#include "common/json/json.hpp"
#include "common/json/messages.hpp"

namespace quill::json {

Value::Value(std::uint64_t u) {
  // One number, one kind: whatever fits a signed 64-bit number is Int, as the parser makes it.
  if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    // 9223372036854775807 is stored as Int and 9223372036854775808 as UInt. Integer reads depend
    // on this split, as they treat UInt as beyond any signed bound.
    v = static_cast<std::int64_t>(u);
  } else {
    v = u;
  }
}

// Null means either no such member or not an object at all. The result points into this value and
// does not own anything.
const Value* Value::find(std::string_view name) const {
  const Object* o = object();
  if (o == nullptr) return nullptr;
  for (const Member& m : *o) {
    if (m.first == name) return &m.second;
  }
  return nullptr;
}

void Value::set(std::string_view name, Value value) {
  // Whatever a non-object held before is dropped here.
  if (!is_object()) v = Object{};
  Object& o = *object();
  for (Member& m : o) {
    if (m.first == name) {
      // Replacing keeps the member's place: setting "a" to 3 in {"a":1,"b":2} gives {"a":3,"b":2}.
      // New names go to the end.
      m.second = std::move(value);
      return;
    }
  }
  o.emplace_back(std::string(name), std::move(value));
}

void write_value(Writer& w, const Value& value) {
  switch (value.kind()) {
    case Kind::Null: w.null(); break;
    case Kind::Bool: w.boolean(std::get<bool>(value.v)); break;
    case Kind::Int: w.integer(std::get<std::int64_t>(value.v)); break;
    case Kind::UInt: w.uinteger(std::get<std::uint64_t>(value.v)); break;
    case Kind::Real: w.real(std::get<double>(value.v)); break;
    case Kind::String: w.string(std::get<std::string>(value.v)); break;
    case Kind::Array:
      w.begin_array();
      for (const Value& e : std::get<Array>(value.v)) write_value(w, e);
      w.end_array();
      break;
    case Kind::Object:
      w.begin_object();
      for (const Member& m : std::get<Object>(value.v)) {
        w.key(m.first);
        write_value(w, m.second);
      }
      w.end_object();
      break;
  }
}

std::string to_string(const Value& value) {
  Writer w;
  write_value(w, value);
  return w.take();
}

// Uses the same helpers as the text reader's messages, so a mismatch is worded alike for text and
// for a tree.
std::string describe(const Value& value) {
  switch (value.kind()) {
    case Kind::Null: return std::string(detail::kFoundNull);
    case Kind::Bool: return detail::found_bool(std::get<bool>(value.v));
    case Kind::Int: return detail::found_int(std::get<std::int64_t>(value.v));
    case Kind::UInt: return detail::found_uint(std::get<std::uint64_t>(value.v));
    case Kind::Real: return detail::found_real(std::get<double>(value.v));
    case Kind::String: return detail::found_string(std::get<std::string>(value.v));
    case Kind::Array: return std::string(detail::kFoundSequence);
    case Kind::Object: return std::string(detail::kFoundMap);
  }
  return {};
}

}  // namespace quill::json
