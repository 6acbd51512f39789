/*
 * Offers the same pull-style reads as the text reader, but over a value tree already in memory. A
 * single pointer holds the value to be read next: reading takes it and leaves null, and
 * next_element or next_key sets it again from the innermost open frame. The first failure is kept
 * and later calls return false, while reading with no value at hand panics. Errors carry no
 * position, since there is no text to point into.
 */
#include <limits>

#include "common/json/json.hpp"
#include "common/json/messages.hpp"
#include "common/panic.hpp"

namespace quill::json {

namespace {

// Whether `v` nests no deeper than `room` more levels of arrays and objects.
bool fits_depth(const Value& v, int room) {
  // An empty array still uses a level. With room 1, [1] fits because its element is a scalar, but
  // [[]] does not, as the inner array arrives with room 0.
  if (const Array* a = v.array()) {
    if (room == 0) return false;
    for (const Value& e : *a) {
      if (!fits_depth(e, room - 1)) return false;
    }
  } else if (const Object* o = v.object()) {
    if (room == 0) return false;
    for (const Member& m : *o) {
      if (!fits_depth(m.second, room - 1)) return false;
    }
  }
  return true;
}

}  // namespace

// Refers to the caller's tree through plain pointers, so that tree must outlive the reader and
// stay unchanged while it is read.
struct ValueReader::State {
  struct Frame {
    const Value* container;
    // Position of the element or member to hand out next, not of the one being read.
    std::size_t index;
  };

  const Value* next;  // the value the next read takes; null once it was taken
  Frame frames[kMaxDepth];
  int open = 0;
  bool failed = false;
  std::string error;

  bool fail(std::string message) {
    if (!failed) {
      failed = true;
      error = std::move(message);
    }
    return false;
  }
  // The value to read now, taken from the cursor.
  const Value* take() {
    // A null cursor is a mistake in the calling code, not in the data, hence a panic and not a
    // recorded error.
    if (next == nullptr) panic("json: value read twice or outside its container");
    const Value* v = next;
    next = nullptr;
    return v;
  }
  // Lets a read test the kind first and take the value only once it is accepted or refused.
  const Value& look() const {
    if (next == nullptr) panic("json: value read twice or outside its container");
    return *next;
  }
  bool invalid_type(std::string_view expected) { return fail(detail::invalid_type(describe(*take()), expected)); }
  bool open_container(const Value& v) {
    // Keeps the write to `frames` in bounds and gives deep trees the recursion error instead.
    if (open == kMaxDepth) return fail(std::string(detail::kRecursionLimit));
    frames[open++] = Frame{&v, 0};
    // The container itself is not a readable value any more; next_element or next_key must supply
    // the next one.
    next = nullptr;
    return true;
  }
};

ValueReader::ValueReader(const Value& root) : s_(std::make_unique<State>()) { s_->next = &root; }
ValueReader::~ValueReader() = default;

// Does not take the value, so peeking can be repeated before the read.
bool ValueReader::peek(Next& next) {
  State& s = *s_;
  if (s.failed) return false;
  switch (s.look().kind()) {
    case Kind::Null: next = Next::Null; break;
    case Kind::Bool: next = Next::Bool; break;
    case Kind::Int: case Kind::UInt: case Kind::Real: next = Next::Number; break;
    case Kind::String: next = Next::String; break;
    case Kind::Array: next = Next::Array; break;
    case Kind::Object: next = Next::Object; break;
  }
  return true;
}

bool ValueReader::read_null(std::string_view expected) {
  State& s = *s_;
  if (s.failed) return false;
  if (!s.look().is_null()) return s.invalid_type(expected);
  s.take();
  return true;
}

bool ValueReader::take_null(bool& was_null) {
  State& s = *s_;
  if (s.failed) return false;
  was_null = s.look().is_null();
  if (was_null) s.take();
  return true;
}

bool ValueReader::read_bool(bool& out) {
  State& s = *s_;
  if (s.failed) return false;
  const bool* b = std::get_if<bool>(&s.look().v);
  if (b == nullptr) return s.invalid_type("a boolean");
  out = *b;
  s.take();
  return true;
}

bool ValueReader::read_int(std::int64_t& out, std::int64_t lo, std::int64_t hi, std::string_view type) {
  State& s = *s_;
  if (s.failed) return false;
  const Value& v = s.look();
  if (const auto* i = std::get_if<std::int64_t>(&v.v)) {
    // take() empties the cursor but the value stays in the tree, so describe() can still read it.
    if (*i < lo || *i > hi) return s.fail(detail::invalid_value(describe(*s.take()), type));
    out = *i;
    s.take();
    return true;
  }
  // Still an integer, so it is refused as a bad value; a Real or any other kind falls through to
  // the type error.
  if (v.kind() == Kind::UInt) return s.fail(detail::invalid_value(describe(*s.take()), type));
  return s.invalid_type(type);
}

bool ValueReader::read_uint(std::uint64_t& out, std::uint64_t hi, std::string_view type) {
  State& s = *s_;
  if (s.failed) return false;
  const Value& v = s.look();
  std::uint64_t u = 0;
  if (const auto* i = std::get_if<std::int64_t>(&v.v)) {
    // Refused before the cast, which would turn a negative number into a huge positive one that
    // might pass the bound.
    if (*i < 0) return s.fail(detail::invalid_value(describe(*s.take()), type));
    u = static_cast<std::uint64_t>(*i);
  } else if (const auto* w = std::get_if<std::uint64_t>(&v.v)) {
    u = *w;
  } else {
    return s.invalid_type(type);
  }
  if (u > hi) return s.fail(detail::invalid_value(describe(*s.take()), type));
  out = u;
  s.take();
  return true;
}

bool ValueReader::read_real(double& out, std::string_view type) {
  State& s = *s_;
  if (s.failed) return false;
  const Value& v = s.look();
  switch (v.kind()) {
    case Kind::Int: out = static_cast<double>(std::get<std::int64_t>(v.v)); break;
    case Kind::UInt: out = static_cast<double>(std::get<std::uint64_t>(v.v)); break;
    case Kind::Real: out = std::get<double>(v.v); break;
    default: return s.invalid_type(type);
  }
  s.take();
  return true;
}

bool ValueReader::read_string(std::string& out) {
  State& s = *s_;
  if (s.failed) return false;
  const std::string* str = s.look().string();
  if (str == nullptr) return s.invalid_type("a string");
  out = *str;
  s.take();
  return true;
}

bool ValueReader::begin_array(std::string_view expected) {
  State& s = *s_;
  if (s.failed) return false;
  if (!s.look().is_array()) return s.invalid_type(expected);
  return s.open_container(*s.take());
}

// For [7,8] two calls point the cursor at 7 and then 8, and the third finds the index equal to the
// size, closes the frame and sets more to false. An element left unread is simply passed over, as
// the cursor is overwritten.
bool ValueReader::next_element(bool& more) {
  State& s = *s_;
  if (s.failed) return false;
  if (s.open == 0 || !s.frames[s.open - 1].container->is_array()) panic("json: next_element outside an array");
  State::Frame& f = s.frames[s.open - 1];
  const Array& a = *f.container->array();
  if (f.index < a.size()) {
    s.next = &a[f.index++];
    more = true;
    return true;
  }
  --s.open;
  s.next = nullptr;
  more = false;
  return true;
}

bool ValueReader::fail_extra_elements() {
  State& s = *s_;
  if (s.failed) return false;
  if (s.open == 0 || !s.frames[s.open - 1].container->is_array()) panic("json: extra elements outside an array");
  // Reports the whole length, not the surplus: an array of 5 read by a caller that wanted 2 is
  // described as having 5.
  const std::size_t total = s.frames[s.open - 1].container->array()->size();
  return s.fail(detail::invalid_length(total, "fewer elements in array"));
}

bool ValueReader::begin_object(std::string_view expected) {
  State& s = *s_;
  if (s.failed) return false;
  if (!s.look().is_object()) return s.invalid_type(expected);
  return s.open_container(*s.take());
}

bool ValueReader::next_key(bool& more, std::string& key) {
  std::string_view view;
  if (!next_key_view(more, key, view)) return false;
  // The view points into the tree, so the name has to be copied to fill the caller's string.
  if (more) key.assign(view);
  return true;
}

bool ValueReader::next_key_view(bool& more, std::string& buffer, std::string_view& key) {
  State& s = *s_;
  if (s.failed) return false;
  if (s.open == 0 || !s.frames[s.open - 1].container->is_object()) panic("json: next_key outside an object");
  (void)buffer;  // member names are already held by the value
  State::Frame& f = s.frames[s.open - 1];
  const Object& o = *f.container->object();
  if (f.index < o.size()) {
    const Member& m = o[f.index++];
    // The key stays valid as long as the tree does, independent of later calls, and setting the
    // cursor below makes the member's value the next one to read.
    key = m.first;
    s.next = &m.second;
    more = true;
    return true;
  }
  --s.open;
  s.next = nullptr;
  more = false;
  return true;
}

bool ValueReader::skip_value() {
  State& s = *s_;
  if (s.failed) return false;
  s.take();
  return true;
}

bool ValueReader::capture(Value& out) {
  State& s = *s_;
  if (s.failed) return false;
  // Levels already open count towards the limit: with all kMaxDepth open a scalar can still be
  // captured, but not even an empty array. Checking before take() also leaves `out` untouched on
  // failure.
  if (!fits_depth(s.look(), kMaxDepth - s.open)) return s.fail(std::string(detail::kRecursionLimit));
  out = *s.take();
  return true;
}

// Accepts "name" or {"name":null}. `unit` stays null for the plain string form and otherwise
// points at the member's value.
bool ValueReader::read_enum(std::span<const std::string_view> names, std::size_t& index) {
  State& s = *s_;
  if (s.failed) return false;
  const Value& v = s.look();
  const std::string* name = v.string();
  const Value* unit = nullptr;
  if (name == nullptr) {
    const Object* o = v.object();
    if (o == nullptr) return s.invalid_type("string or map");
    if (o->size() != 1) {
      s.take();
      return s.fail(std::string(detail::kSingleKeyMap));
    }
    name = &o->front().first;
    unit = &o->front().second;
  }
  // Only the cursor is cleared; `name` and `unit` point into the tree and remain usable below.
  s.take();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == *name) {
      // Examined only once the name is known, so an unknown name is reported ahead of a bad
      // payload, and the index is not set when the payload is refused.
      if (unit != nullptr && !unit->is_null()) return s.fail(detail::invalid_type(describe(*unit), "unit"));
      index = i;
      return true;
    }
  }
  return s.fail(detail::unknown_variant(*name, names));
}

bool ValueReader::fail(std::string message) { return s_->fail(std::move(message)); }

// Takes the pending value to describe it, so it must be called before that value is read; with
// none pending it panics.
bool ValueReader::fail_invalid_type(std::string_view expected) {
  State& s = *s_;
  if (s.failed) return false;
  return s.invalid_type(expected);
}

const std::string& ValueReader::error() const { return s_->error; }

}  // namespace quill::json
