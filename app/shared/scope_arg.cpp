/*
 * Reads a scope by capturing the whole value first and then choosing by its shape: pair, object or
 * refusal. The capture is needed because an id can be judged only once the kind is known, and an
 * object may list the id first. Helpers read the captured parts with readers of their own and pass
 * any error on to the caller's reader.
 */
#include "app/shared/scope_arg.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "common/json/messages.hpp"

namespace quill::app {
namespace {

// The index of a name is cast to MountainKind, so this order must match the enumerators; "program"
// gives 2.
constexpr std::array<std::string_view, 3> kKinds = {"national", "conference", "program"};
constexpr std::string_view kPair = "tuple of 2 elements";

// The kind's value: a variant name, or a one-key map naming it.
bool read_kind(const json::Value& value, MountainKind& kind, json::Reader& outer) {
  json::ValueReader r(value);
  std::size_t index = 0;
  // The error sits in the local reader, so its text is handed to the outer one, the reader the
  // caller looks at.
  if (!r.read_enum(kKinds, index)) return outer.fail(r.error());
  kind = static_cast<MountainKind>(index);
  return true;
}

// The id's value (nullptr when the member is absent) for a kind already read.
bool read_id(const json::Value* value, MountainKind kind, std::int64_t& id, json::Reader& outer) {
  if (kind == MountainKind::National) {
    // A national scope ends with id 0 whether its id is absent or null; a number such as 5 is
    // refused.
    id = 0;
    if (value == nullptr) return true;
    json::ValueReader r(*value);
    return r.read_null("unit") || outer.fail(r.error());
  }
  if (value == nullptr) return outer.fail(json::detail::missing_field("id"));
  json::ValueReader r(*value);
  if (!r.read_int(id, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), "i64"))
    return outer.fail(r.error());
  return true;
}

}  // namespace

bool read_scope(json::Reader& r, Scope& out) {
  json::Value value;
  if (!r.capture(value)) return false;
  MountainKind kind = MountainKind::National;
  std::int64_t id = 0;
  if (const json::Array* pair = value.array()) {
    if (pair->size() != 2) return r.fail(json::detail::invalid_length(pair->size(), kPair));
    // In a pair only a string may name the kind, while the object form also takes a one-key map.
    // Reading the non-string as a string produces the error text to report.
    if (!pair->front().is_string()) {
      json::ValueReader kr(pair->front());
      std::string text;
      kr.read_string(text);
      return r.fail(kr.error());
    }
    if (!read_kind(pair->front(), kind, r) || !read_id(&(*pair)[1], kind, id, r)) return false;
  } else if (const json::Object* members = value.object()) {
    const json::Value* kind_value = nullptr;
    const json::Value* id_value = nullptr;
    for (const auto& [name, member] : *members) {
      if (name == "kind") kind_value = &member;
      else if (name == "id") id_value = &member;
    }
    if (kind_value == nullptr) return r.fail(json::detail::missing_field("kind"));
    if (!read_kind(*kind_value, kind, r) || !read_id(id_value, kind, id, r)) return false;
  } else {
    json::ValueReader vr(value);
    vr.fail_invalid_type("struct Scope");
    return r.fail(vr.error());
  }
  // The only write to out, so a refused scope leaves the caller's value as it was.
  out = Scope{kind, id};
  return true;
}

}  // namespace quill::app
