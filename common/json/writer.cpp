/*
 * Builds JSON text by appending to one string, with no tree in between. Values call sep() first,
 * and the shared comma_ flag tells whether a comma is due: opening a container or writing a key
 * clears it, closing a container sets it. Nothing here checks nesting, so the caller must pair
 * begin and end calls and follow each key with one value. String values and ordinary keys go
 * through append_quoted, which copies clean stretches whole and escapes only the bytes marked in a
 * table.
 */
#include <array>
#include <charconv>
#include <cstring>

#include "common/json/json.hpp"

namespace quill::json {

namespace {

// 1 where a byte must be escaped inside a JSON string.
constexpr std::array<std::uint8_t, 256> make_escape_table() {
  std::array<std::uint8_t, 256> t{};
  for (std::size_t c = 0; c < 0x20; ++c) t[c] = 1;
  t['"'] = 1;
  t['\\'] = 1;
  return t;
}
constexpr std::array<std::uint8_t, 256> kEscape = make_escape_table();

template <class I>
void append_integer(std::string& out, I v) {
  // The longest 64-bit value takes 20 characters, sign included, so to_chars cannot run out of
  // room.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

}  // namespace

void append_quoted(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const char* run = text.data();
  const char* const end = text.data() + text.size();
  const char* q = run;
  while (q < end && kEscape[static_cast<unsigned char>(*q)] == 0) ++q;
  if (q == end) {
    // Nothing to escape, the usual case: one copy.
    const std::size_t at = out.size();
    // text must not view out itself: this resize may move the buffer before the copy.
    out.resize(at + text.size() + 2);
    char* d = out.data() + at;
    d[0] = '"';
    if (!text.empty()) std::memcpy(d + 1, text.data(), text.size());
    d[text.size() + 1] = '"';
    return;
  }
  out.push_back('"');
  for (; q < end; ++q) {
    const auto c = static_cast<unsigned char>(*q);
    if (kEscape[c] == 0) continue;
    out.append(run, static_cast<std::size_t>(q - run));
    run = q + 1;
    char esc[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
    std::size_t len = 2;
    switch (c) {
      case '"': esc[1] = '"'; break;
      case '\\': esc[1] = '\\'; break;
      case '\b': esc[1] = 'b'; break;
      case '\f': esc[1] = 'f'; break;
      case '\n': esc[1] = 'n'; break;
      case '\r': esc[1] = 'r'; break;
      case '\t': esc[1] = 't'; break;
      default: len = 6;
    }
    out.append(esc, len);
  }
  out.append(run, static_cast<std::size_t>(end - run));
  out.push_back('"');
}

void Writer::begin_object() {
  sep();
  out_.push_back('{');
  comma_ = false;
}

void Writer::end_object() {
  out_.push_back('}');
  comma_ = true;
}

void Writer::begin_array() {
  sep();
  out_.push_back('[');
  comma_ = false;
}

void Writer::end_array() {
  out_.push_back(']');
  comma_ = true;
}

void Writer::key(std::string_view name) {
  sep();
  append_quoted(out_, name);
  out_.push_back(':');
  comma_ = false;
}

// Sizes the string once and copies name unescaped, so name must hold no quote, backslash or
// control byte. With a comma due, the name id adds 1 + 2 + 3 = 6 bytes.
void Writer::plain_key(std::string_view name) {
  const std::size_t at = out_.size();
  const std::size_t comma = comma_ ? 1 : 0;
  out_.resize(at + comma + name.size() + 3);
  char* d = out_.data() + at;
  if (comma != 0) *d++ = ',';
  *d++ = '"';
  if (!name.empty()) std::memcpy(d, name.data(), name.size());
  d += name.size();
  d[0] = '"';
  d[1] = ':';
  comma_ = false;
}

void Writer::null() {
  sep();
  out_ += "null";
}

void Writer::boolean(bool v) {
  sep();
  out_ += v ? "true" : "false";
}

void Writer::integer(std::int64_t v) {
  sep();
  append_integer(out_, v);
}

void Writer::uinteger(std::uint64_t v) {
  sep();
  append_integer(out_, v);
}

void Writer::real(double v) {
  sep();
  append_real(out_, v);
}

void Writer::real32(float v) {
  sep();
  append_real32(out_, v);
}

void Writer::string(std::string_view v) {
  sep();
  append_quoted(out_, v);
}

// json is copied unchecked and must be one complete value.
void Writer::raw(std::string_view json) {
  sep();
  out_ += json;
}

}  // namespace quill::json
