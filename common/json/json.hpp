#pragma once
// The project's JSON module: a compact streaming writer, a pull reader over text that knows
// its line and column, a DOM value for command arguments, and one reader interface over both,
// so that each record's reader is written once.
//
// Reading stops at the first fault and keeps one message. From text the message ends with
// " at line L column C"; from a parsed value it has no position. The message texts are part of
// the product (they reach the user inside "save file is damaged: ..." and "invalid args ...").
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "common/result.hpp"

namespace quill::json {

inline constexpr int kMaxDepth = 128;

// ---------------------------------------------------------------------------------------------
// Writer

// Compact JSON: no white space, members in the order written, non-finite reals as null.
class Writer {
 public:
  Writer() = default;

  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  // The name of the next object member.
  void key(std::string_view name);
  // The same for a name that needs no escape (no control character, quote or backslash),
  // copied as it is: the members of a record's form (json::out) check theirs once.
  void plain_key(std::string_view name);

  void null();
  void boolean(bool v);
  void integer(std::int64_t v);
  void uinteger(std::uint64_t v);
  // Shortest decimal form that reads back to the same double ("40.0", "0.1", "1e20").
  void real(double v);
  // Shortest decimal form that reads back to the same float (for f32 fields such as clocks).
  void real32(float v);
  void string(std::string_view v);
  // An already written JSON value, inserted as it is.
  void raw(std::string_view json);

  // Member shorthands: key(name) then the value.
  void member_null(std::string_view name) { key(name); null(); }
  void member(std::string_view name, bool v) { key(name); boolean(v); }
  void member(std::string_view name, int v) { key(name); integer(v); }
  void member(std::string_view name, long v) { key(name); integer(v); }
  void member(std::string_view name, long long v) { key(name); integer(v); }
  void member(std::string_view name, unsigned v) { key(name); uinteger(v); }
  void member(std::string_view name, unsigned long v) { key(name); uinteger(v); }
  void member(std::string_view name, unsigned long long v) { key(name); uinteger(v); }
  void member(std::string_view name, double v) { key(name); real(v); }
  void member(std::string_view name, float v) { key(name); real32(v); }
  void member(std::string_view name, std::string_view v) { key(name); string(v); }
  void member(std::string_view name, const char* v) { key(name); string(v); }
  void member(std::string_view name, const std::string& v) { key(name); string(v); }

  const std::string& str() const { return out_; }
  std::string take() { return std::move(out_); }
  void clear() { out_.clear(); comma_ = false; }
  void reserve(std::size_t n) { out_.reserve(n); }

 private:
  void sep() {
    if (comma_) out_.push_back(',');
    comma_ = true;
  }
  std::string out_;
  bool comma_ = false;
};

// The text forms the writer uses, for callers that build strings themselves.
void append_real(std::string& out, double v);
void append_real32(std::string& out, float v);
void append_quoted(std::string& out, std::string_view text);

// ---------------------------------------------------------------------------------------------
// Parsed values

struct Value;
using Array = std::vector<Value>;
using Member = std::pair<std::string, Value>;
using Object = std::vector<Member>;  // members in document order; names are unique

// g++ 12 takes scoped enumerators named like the Array and Object types for shadowing them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class Kind : std::uint8_t { Null, Bool, Int, UInt, Real, String, Array, Object };
#pragma GCC diagnostic pop

// A parsed JSON value. Integers that fit a signed 64-bit number are Int, larger positive ones
// UInt; numbers with a fraction or an exponent are Real.
struct Value {
  std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object> v;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v(b) {}
  Value(int i) : v(std::int64_t{i}) {}
  Value(std::int64_t i) : v(i) {}
  Value(std::uint64_t u);
  Value(double d) : v(d) {}
  Value(const char* s) : v(std::string(s)) {}
  Value(std::string s) : v(std::move(s)) {}
  Value(std::string_view s) : v(std::string(s)) {}
  Value(Array a) : v(std::move(a)) {}
  Value(Object o) : v(std::move(o)) {}

  Kind kind() const { return static_cast<Kind>(v.index()); }
  bool is_null() const { return kind() == Kind::Null; }
  bool is_object() const { return kind() == Kind::Object; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_string() const { return kind() == Kind::String; }

  const Object* object() const { return std::get_if<Object>(&v); }
  Object* object() { return std::get_if<Object>(&v); }
  const Array* array() const { return std::get_if<Array>(&v); }
  Array* array() { return std::get_if<Array>(&v); }
  const std::string* string() const { return std::get_if<std::string>(&v); }

  // The member of that name, or null when this is not an object or has no such member.
  const Value* find(std::string_view name) const;
  // Sets a member, replacing one of the same name (the later of two equal names wins).
  void set(std::string_view name, Value value);

  friend bool operator==(const Value&, const Value&) = default;
};

// Parses a whole document (only white space may follow it). The error is the syntax message
// with its position.
Result<Value, std::string> parse(std::string_view text);

// Writes a value compactly.
void write_value(Writer& w, const Value& value);
std::string to_string(const Value& value);

// ---------------------------------------------------------------------------------------------
// Reading records

// The kind of the next value, as the reader sees it before reading it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class Next : std::uint8_t { Null, Bool, Number, String, Array, Object };
#pragma GCC diagnostic pop

// One interface over the two sources. Every operation returns false on a fault, after which
// the reader holds the message (error()) and must not be used further except to read it.
class Reader {
 public:
  virtual ~Reader() = default;

  // The kind of the next value; false on a syntax fault (text only).
  virtual bool peek(Next& next) = 0;

  // Reads null, or refuses with "invalid type: ..., expected {expected}".
  virtual bool read_null(std::string_view expected) = 0;
  // True when the next value is null; consumes it in that case. Used for optional fields.
  virtual bool take_null(bool& was_null) = 0;
  virtual bool read_bool(bool& out) = 0;  // expected "a boolean"
  // A JSON integer in [lo, hi]; `type` names the number type in messages ("u8", "i32", "i64").
  virtual bool read_int(std::int64_t& out, std::int64_t lo, std::int64_t hi, std::string_view type) = 0;
  virtual bool read_uint(std::uint64_t& out, std::uint64_t hi, std::string_view type) = 0;
  // Any JSON number; `type` is "f64" or "f32".
  virtual bool read_real(double& out, std::string_view type) = 0;
  virtual bool read_string(std::string& out) = 0;  // expected "a string"

  // Arrays: begin (refusing any other kind with "invalid type: ..., expected {expected}"), then
  // next_element until it reports no more.
  virtual bool begin_array(std::string_view expected) = 0;
  virtual bool next_element(bool& more) = 0;
  // Refuses an array that has more elements than the reader wants: "trailing characters" from
  // text, "invalid length {n}, expected fewer elements in array" from a value. Call it when
  // next_element reported one more element than wanted (the element is not consumed).
  virtual bool fail_extra_elements() = 0;

  // Objects: begin, then next_key until it reports no more; after each key read (or skip) the
  // member's value.
  virtual bool begin_object(std::string_view expected) = 0;
  virtual bool next_key(bool& more, std::string& key) = 0;
  // next_key without copying the name where the source holds it as it is: `key` views the
  // source or `buffer`, and stays valid until the reader moves on.
  virtual bool next_key_view(bool& more, std::string& buffer, std::string_view& key) {
    if (!next_key(more, buffer)) return false;
    key = buffer;
    return true;
  }

  virtual bool skip_value() = 0;
  // Reads the next value whole into a DOM value (internally tagged records read it first,
  // then read themselves from the copy).
  virtual bool capture(Value& out) = 0;

  // Enumeration values: a string holding a name, or an object with exactly one member whose
  // value is null. Gives the index into `names`. Messages: "unknown variant `x`, expected ...",
  // "expected value" (text) or "invalid type: ..., expected string or map" (value),
  // "invalid value: map, expected map with a single key", "invalid type: ..., expected unit".
  virtual bool read_enum(std::span<const std::string_view> names, std::size_t& index) = 0;

  // Stops with a message about the content (the text reader adds the position).
  virtual bool fail(std::string message) = 0;
  // Stops with "invalid type: {what the next value is}, expected {expected}". From text the
  // position is after that value when it is a scalar, at its bracket when it is an array or object.
  virtual bool fail_invalid_type(std::string_view expected) = 0;

  // The message of the fault, complete (with its position when read from text).
  virtual const std::string& error() const = 0;
};

// The reader over JSON text, counting lines and columns from 1. It keeps a view of the text,
// which must outlive it.
class TextReader final : public Reader {
 public:
  explicit TextReader(std::string_view text);
  ~TextReader() override;

  // After the document: only blanks, tabs, CR and LF may follow ("trailing characters").
  bool finish();

  bool peek(Next& next) override;
  bool read_null(std::string_view expected) override;
  bool take_null(bool& was_null) override;
  bool read_bool(bool& out) override;
  bool read_int(std::int64_t& out, std::int64_t lo, std::int64_t hi, std::string_view type) override;
  bool read_uint(std::uint64_t& out, std::uint64_t hi, std::string_view type) override;
  bool read_real(double& out, std::string_view type) override;
  bool read_string(std::string& out) override;
  bool begin_array(std::string_view expected) override;
  bool next_element(bool& more) override;
  bool fail_extra_elements() override;
  bool begin_object(std::string_view expected) override;
  bool next_key(bool& more, std::string& key) override;
  bool next_key_view(bool& more, std::string& buffer, std::string_view& key) override;
  bool skip_value() override;
  bool capture(Value& out) override;
  bool read_enum(std::span<const std::string_view> names, std::size_t& index) override;
  bool fail(std::string message) override;
  bool fail_invalid_type(std::string_view expected) override;
  const std::string& error() const override;

  struct State;

 private:
  std::unique_ptr<State> s_;
};

// The reader over an already parsed value (command arguments).
class ValueReader final : public Reader {
 public:
  explicit ValueReader(const Value& root);
  ~ValueReader() override;

  bool peek(Next& next) override;
  bool read_null(std::string_view expected) override;
  bool take_null(bool& was_null) override;
  bool read_bool(bool& out) override;
  bool read_int(std::int64_t& out, std::int64_t lo, std::int64_t hi, std::string_view type) override;
  bool read_uint(std::uint64_t& out, std::uint64_t hi, std::string_view type) override;
  bool read_real(double& out, std::string_view type) override;
  bool read_string(std::string& out) override;
  bool begin_array(std::string_view expected) override;
  bool next_element(bool& more) override;
  bool fail_extra_elements() override;
  bool begin_object(std::string_view expected) override;
  bool next_key(bool& more, std::string& key) override;
  bool next_key_view(bool& more, std::string& buffer, std::string_view& key) override;
  bool skip_value() override;
  bool capture(Value& out) override;
  bool read_enum(std::span<const std::string_view> names, std::size_t& index) override;
  bool fail(std::string message) override;
  bool fail_invalid_type(std::string_view expected) override;
  const std::string& error() const override;

  struct State;

 private:
  std::unique_ptr<State> s_;
};

// ---------------------------------------------------------------------------------------------
// Record helpers shared by every record reader

struct Field {
  std::string_view name;
  bool required;  // false: the member may be absent and the record keeps its default
};

// Reads a record as an object (members in any order, unknown ones skipped, "duplicate field",
// "missing field") or as an array of its values in declaration order ("invalid length {n},
// expected {expecting} with {fields} elements" when it ends before a required field; extra
// values refused as fail_extra_elements says). `expecting` is the record's expectation text,
// e.g. "struct Side". `read_field` is called with the index of each field present and reads
// its value from `r`; fields not present keep the value the record already had.
bool read_struct(Reader& r, std::string_view expecting, std::span<const Field> fields,
                 const std::function<bool(std::size_t)>& read_field);

// Reads a fixed-length array ("an array of length {n}" in messages) element by element.
bool read_fixed_array(Reader& r, std::size_t length, const std::function<bool(std::size_t)>& read_element);

// Reads a JSON array of any length ("a sequence"); read_element reads one element each call.
bool read_sequence(Reader& r, const std::function<bool()>& read_element);

// Whole documents: read one record from text (then require the end of the text), or from a
// parsed value. `read` reads the record from the reader it is given.
template <class T>
Result<T, std::string> read_text(std::string_view text, const std::function<bool(Reader&, T&)>& read, T initial = T{}) {
  TextReader r(text);
  T out = std::move(initial);
  if (!read(r, out) || !r.finish()) return unexpected(r.error());
  return out;
}

template <class T>
Result<T, std::string> read_value(const Value& value, const std::function<bool(Reader&, T&)>& read, T initial = T{}) {
  ValueReader r(value);
  T out = std::move(initial);
  if (!read(r, out)) return unexpected(r.error());
  return out;
}

// How a value is named in "invalid type" messages: "null", "boolean `true`", "integer `5`",
// "floating point `40.0`", "string \"abc\"", "sequence", "map".
std::string describe(const Value& value);
// A real as the messages show it: plain decimal digits, with ".0" when it has no fraction.
std::string display_real(double v);

}  // namespace quill::json
