#pragma once
// The tokenizer shared by the pull reader and the value parser: one cursor over the text and
// the first syntax fault it met. Kept header-only in its hot paths so both callers inline them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/json/json.hpp"

namespace quill::json::detail {

enum class Syntax : std::uint8_t {
  EofList,
  EofObject,
  EofString,
  EofValue,
  ExpectedColon,
  ExpectedCommaOrBracket,
  ExpectedCommaOrBrace,
  ExpectedIdent,
  ExpectedValue,
  InvalidEscape,
  InvalidNumber,
  NumberOutOfRange,
  InvalidCodePoint,
  ControlCharacter,
  KeyMustBeString,
  LoneLeadingSurrogate,
  TrailingComma,
  TrailingCharacters,
  UnexpectedEndOfHexEscape,
  RecursionLimit,
};

std::string_view syntax_message(Syntax code);

// " at line L column C" for the character at `at` (both counted from 1).
std::string position_suffix(const char* begin, const char* at);

struct Number {
  enum class Kind : std::uint8_t { Int, UInt, Real };
  Kind kind = Kind::Int;
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double d = 0;
};

// Byte flags: kWhite for JSON white space; kSpecial for what a string scan must stop at
// (quote, backslash, control characters, bytes of multi-byte sequences).
inline constexpr std::uint8_t kWhite = 1;
inline constexpr std::uint8_t kSpecial = 2;

constexpr std::array<std::uint8_t, 256> make_byte_flags() {
  std::array<std::uint8_t, 256> t{};
  for (std::size_t c = 0; c < 0x20; ++c) t[c] = kSpecial;
  for (std::size_t c = 0x80; c < 0x100; ++c) t[c] = kSpecial;
  t['"'] = kSpecial;
  t['\\'] = kSpecial;
  t[' '] |= kWhite;
  t['\t'] |= kWhite;
  t['\n'] |= kWhite;
  t['\r'] |= kWhite;
  return t;
}

inline constexpr std::array<std::uint8_t, 256> kByteFlags = make_byte_flags();

inline bool is_ws(char c) { return (kByteFlags[static_cast<unsigned char>(c)] & kWhite) != 0; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct Scanner {
  const char* begin;
  const char* p;
  const char* end;
  int depth = 0;
  bool failed = false;
  const char* at = nullptr;  // where the fault was found
  std::string message;       // the fault's message, without position

  explicit Scanner(std::string_view text) : begin(text.data()), p(text.data()), end(text.data() + text.size()) {}

  bool fail(Syntax code, const char* where) {
    if (!failed) {
      failed = true;
      at = where;
      message.assign(syntax_message(code));
    }
    return false;
  }
  bool fail_message(std::string text, const char* where) {
    if (!failed) {
      failed = true;
      at = where;
      message = std::move(text);
    }
    return false;
  }

  void skip_ws() {
    while (p < end && is_ws(*p)) ++p;
  }

  // At the opening quote: the unescaped text into `out` (replacing its contents).
  bool string(std::string& out);
  // At the opening quote: the text as a view into the document when it has no escapes, else
  // unescaped into `buffer`; valid until the next call with the same buffer.
  bool string_view(std::string_view& out, std::string& buffer);
  // At the opening quote: checks the string and moves past it.
  bool skip_string();
  // At '-' or a digit.
  bool number(Number& out);
  // At '-' or a digit: checks the number's form only.
  bool skip_number();
  // At the first letter of `word` ("null", "true", "false").
  bool ident(std::string_view word);
  // Any value, checked and passed over.
  bool skip_value();
  // Entering an array or object at p (the opening bracket).
  bool enter() {
    if (depth >= kMaxDepth) return fail(Syntax::RecursionLimit, p);
    ++depth;
    ++p;
    return true;
  }
};

}  // namespace quill::json::detail
