/*
 * Checks JSON text byte by byte and turns strings and numbers into values without building a tree.
 * The Scanner methods work on a shared cursor p, which they move past what they accept; on a fault
 * they record a code and a place through fail and return false. Strings try a fast search for the
 * closing quote first and fall back to a full scan that decodes escapes and checks UTF-8.
 * skip_value walks whole values with the same checks, and position_suffix turns a fault's address
 * into line and column.
 */
#include "common/json/scan.hpp"

#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

#include <fmt/format.h>

namespace quill::json::detail {

namespace {

inline unsigned char uc(char c) { return static_cast<unsigned char>(c); }

// Length of the valid UTF-8 sequence at q (lead byte >= 0x80), or 0 when it is not one.
std::size_t utf8_sequence(const char* q, const char* end) {
  // The lead byte fixes the length, and some leads narrow the second byte's range. Bytes
  // 0x80..0xC1 and 0xF5 up cannot start a sequence and fall through to 0.
  const unsigned char b0 = uc(q[0]);
  const std::size_t left = static_cast<std::size_t>(end - q);
  // Checks the bound before reading, so a sequence cut off by the end of the text counts as
  // invalid.
  auto cont = [&](std::size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return i < left && uc(q[i]) >= lo && uc(q[i]) <= hi;
  };
  if (b0 >= 0xC2 && b0 <= 0xDF) return cont(1) ? 2 : 0;
  // A second byte below 0xA0 would encode a value under U+0800, which has a shorter form.
  if (b0 == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
  // A second byte above 0x9F would encode a surrogate, U+D800..U+DFFF.
  if (b0 == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
  if (b0 >= 0xE1 && b0 <= 0xEF) return cont(1) && cont(2) ? 3 : 0;
  // A second byte below 0x90 would encode a value under U+10000, again an overlong form.
  if (b0 == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
  if (b0 >= 0xF1 && b0 <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
  // A second byte above 0x8F would pass U+10FFFF, the last code point.
  if (b0 == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
  return 0;
}

// The first byte at or after q that a string scan must stop at (see kSpecial), or end. Eight
// bytes at a time: in each word, the lowest flagged byte of these tests is always a true one.
const char* find_special(const char* q, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  while (end - q >= 8) {
    std::uint64_t x;
    // memcpy reads the word at any alignment.
    std::memcpy(&x, q, 8);
    const std::uint64_t quote = x ^ (kOnes * '"');
    const std::uint64_t slash = x ^ (kOnes * '\\');
    // The four parts flag, in each byte's top bit, a quote, a backslash, a byte under 0x20 and a
    // byte of 0x80 or more. A borrow in the subtractions can flag a wrong byte, but it starts at a
    // truly flagged one lower down.
    const std::uint64_t m = (((quote - kOnes) & ~quote) | ((slash - kOnes) & ~slash) | (x - kOnes * 0x20) | x) & kHigh;
    // The lowest set bit belongs to the first match, as the load puts the first byte lowest on a
    // little-endian machine. A flag in byte 3 is bit 31, and 31 / 8 gives 3.
    if (m != 0) return q + std::countr_zero(m) / 8;
    q += 8;
  }
  while (q < end && (kByteFlags[uc(*q)] & kSpecial) == 0) ++q;
  return q;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Splits the code point into groups of six bits behind a lead byte: U+00E9 becomes C3 A9 and
// U+20AC becomes E2 82 AC. Surrogates are not checked here; escape refuses them beforehand.
void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Four hex digits at sc.p.
bool hex4(Scanner& sc, std::uint32_t& out) {
  // Either letter case is taken, so "00e9" and "00E9" both give 0xE9. On success the cursor stands
  // past the fourth digit, on a bad digit it stays on it.
  out = 0;
  for (int i = 0; i < 4; ++i) {
    if (sc.p == sc.end) return sc.fail(Syntax::EofString, sc.end);
    const int d = hex_digit(*sc.p);
    if (d < 0) return sc.fail(Syntax::InvalidEscape, sc.p);
    out = out * 16 + static_cast<std::uint32_t>(d);
    ++sc.p;
  }
  return true;
}

// sc.p just after the backslash.
template <bool kStore>
bool escape(Scanner& sc, std::string* out) {
  if (sc.p == sc.end) return sc.fail(Syntax::EofString, sc.end);
  char c = *sc.p;
  switch (c) {
    // These three stand for themselves, so c is kept as it is.
    case '"': case '\\': case '/': break;
    case 'b': c = '\b'; break;
    case 'f': c = '\f'; break;
    case 'n': c = '\n'; break;
    case 'r': c = '\r'; break;
    case 't': c = '\t'; break;
    case 'u': {
      ++sc.p;
      std::uint32_t cp = 0;
      if (!hex4(sc, cp)) return false;
      if (cp >= 0xD800 && cp <= 0xDBFF) {
        if (sc.p == sc.end) return sc.fail(Syntax::EofString, sc.end);
        if (*sc.p != '\\') return sc.fail(Syntax::LoneLeadingSurrogate, sc.p);
        ++sc.p;
        if (sc.p == sc.end) return sc.fail(Syntax::EofString, sc.end);
        if (*sc.p != 'u') return sc.fail(Syntax::UnexpectedEndOfHexEscape, sc.p);
        ++sc.p;
        std::uint32_t low = 0;
        if (!hex4(sc, low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return sc.fail(Syntax::LoneLeadingSurrogate, sc.p);
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
      } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
        // A trailing surrogate with no leading one before it names no character.
        return sc.fail(Syntax::InvalidCodePoint, sc.p);
      }
      if constexpr (kStore) append_utf8(*out, cp);
      // hex4 has already moved past the digits, so this case leaves before the step over a single
      // letter below.
      return true;
    }
    default:
      return sc.fail(Syntax::InvalidEscape, sc.p);
  }
  ++sc.p;
  if constexpr (kStore) out->push_back(c);
  return true;
}

// With kStore false the same checks run but nothing is written, and out may be null. The cursor
// must be on the opening quote.
template <bool kStore>
bool scan_string(Scanner& sc, std::string* out) {
  if constexpr (kStore) out->clear();
  ++sc.p;  // the opening quote
  // run marks the start of the bytes not yet copied. Plain text and valid UTF-8 gather there and
  // are appended in one piece at an escape or at the closing quote.
  const char* run = sc.p;
  const char* q = sc.p;
  const char* const end = sc.end;
  for (;;) {
    q = find_special(q, end);
    if (q == end) return sc.fail(Syntax::EofString, end);
    const char c = *q;
    if (c == '"') {
      if constexpr (kStore) out->append(run, static_cast<std::size_t>(q - run));
      sc.p = q + 1;
      return true;
    }
    if (c == '\\') {
      if constexpr (kStore) out->append(run, static_cast<std::size_t>(q - run));
      sc.p = q + 1;
      if (!escape<kStore>(sc, out)) return false;
      // The decoded escape is already in out, so the next run begins behind it.
      run = q = sc.p;
      continue;
    }
    if (uc(c) < 0x20) return sc.fail(Syntax::ControlCharacter, q);
    // A multi-byte character is checked and stepped over whole; it stays in the run and is copied
    // with it.
    const std::size_t n = utf8_sequence(q, end);
    if (n == 0) return sc.fail(Syntax::InvalidCodePoint, q);
    q += n;
  }
}

struct NumberForm {
  bool negative = false;
  bool real = false;  // has a fraction or an exponent
  bool big = false;   // integer digits beyond 64 bits
  std::uint64_t magnitude = 0;
};

// Checks the JSON number grammar and gathers the integer part on the way. When big is set,
// magnitude holds just the leading digits and must not be used.
bool scan_number(Scanner& sc, NumberForm& f) {
  const char* const end = sc.end;
  if (*sc.p == '-') {
    f.negative = true;
    ++sc.p;
  }
  if (sc.p == end) return sc.fail(Syntax::InvalidNumber, sc.p);
  if (*sc.p == '0') {
    ++sc.p;
    // A leading zero must stand alone, so 01 is refused at the 1. It also means the digit count
    // below reflects the size of the number.
    if (sc.p < end && is_digit(*sc.p)) return sc.fail(Syntax::InvalidNumber, sc.p);
  } else if (is_digit(*sc.p)) {
    const char* first = sc.p;
    while (sc.p < end && is_digit(*sc.p)) ++sc.p;
    // Up to 19 digits always fit 64 bits; the 20th may; more never do.
    const auto n = sc.p - first;
    // The largest 19-digit number, 9999999999999999999, is below 2^64, so this loop cannot
    // overflow.
    const char* const stop = first + (n < 19 ? n : 19);
    std::uint64_t u = 0;
    for (const char* d = first; d < stop; ++d) u = u * 10 + static_cast<std::uint64_t>(*d - '0');
    if (n == 20) {
      const auto d = static_cast<std::uint64_t>(first[19] - '0');
      // Tests u * 10 + d against the maximum without computing it. 18446744073709551615 passes, as
      // u equals the limit 1844674407370955161; with a final 6 the limit drops by one and the
      // number is big.
      if (u > (std::numeric_limits<std::uint64_t>::max() - d) / 10) f.big = true;
      else u = u * 10 + d;
    } else if (n > 20) {
      f.big = true;
    }
    f.magnitude = u;
  } else {
    return sc.fail(Syntax::InvalidNumber, sc.p);
  }
  if (sc.p < end && *sc.p == '.') {
    ++sc.p;
    // A point needs a digit behind it, so "1." is invalid; the exponent below has the same rule
    // after its optional sign.
    if (sc.p == end || !is_digit(*sc.p)) return sc.fail(Syntax::InvalidNumber, sc.p);
    while (sc.p < end && is_digit(*sc.p)) ++sc.p;
    f.real = true;
  }
  if (sc.p < end && (*sc.p == 'e' || *sc.p == 'E')) {
    ++sc.p;
    if (sc.p < end && (*sc.p == '+' || *sc.p == '-')) ++sc.p;
    if (sc.p == end || !is_digit(*sc.p)) return sc.fail(Syntax::InvalidNumber, sc.p);
    while (sc.p < end && is_digit(*sc.p)) ++sc.p;
    f.real = true;
  }
  return true;
}

// Whether a real that the conversion found out of range is too large (rather than too small):
// its decimal order of magnitude, from the digits and the exponent, is positive.
bool overflows(const char* s, const char* e) {
  // order ends up as the number of digits before the decimal point once the exponent is applied.
  // 123.4e400 gives 3 + 400, 0.001e5 gives -2 + 5 = 3, and 1e-400 gives 1 - 400 = -399.
  if (*s == '-') ++s;
  long long order = 0;
  const char* q = s;
  while (q < e && is_digit(*q)) ++q;
  const char* int_end = q;
  const char* first = s;
  while (first < int_end && *first == '0') ++first;
  if (first < int_end) {
    order = int_end - first;
  } else if (q < e && *q == '.') {
    ++q;
    const char* z = q;
    while (q < e && *q == '0') ++q;
    // Zeros right after the point count downwards: 0.001 has two, so its order is -2.
    order = -(q - z);
  }
  while (q < e && *q != 'e' && *q != 'E') ++q;
  if (q < e) {
    ++q;
    bool neg = false;
    if (*q == '+' || *q == '-') neg = *q++ == '-';
    long long x = 0;
    for (; q < e; ++q) {
      // Further digits are dropped once x reaches 10^9, which keeps x itself from overflowing on a
      // very long exponent.
      if (x < 1000000000LL) x = x * 10 + (*q - '0');
    }
    order += neg ? -x : x;
  }
  return order > 0;
}

}  // namespace

bool Scanner::string(std::string& out) {
  // Most texts have no escapes: find the closing quote and copy once.
  const char* q = find_special(p + 1, end);
  if (q < end && *q == '"') {
    out.assign(p + 1, static_cast<std::size_t>(q - p - 1));
    p = q + 1;
    return true;
  }
  // The search met an escape, a control byte, a non-ASCII byte or the end. p has not moved, so the
  // full scan starts again at the opening quote.
  return scan_string<true>(*this, &out);
}

// On the fast path out points into the input and buffer is untouched. Otherwise, even for plain
// non-ASCII text, out points into buffer and holds until buffer changes.
bool Scanner::string_view(std::string_view& out, std::string& buffer) {
  const char* q = find_special(p + 1, end);
  if (q < end && *q == '"') {
    out = std::string_view(p + 1, static_cast<std::size_t>(q - p - 1));
    p = q + 1;
    return true;
  }
  if (!scan_string<true>(*this, &buffer)) return false;
  out = buffer;
  return true;
}
bool Scanner::skip_string() { return scan_string<false>(*this, nullptr); }

// Picks the narrowest exact kind and uses a double for the rest. s keeps the start because
// scan_number moves p to the end of the number.
bool Scanner::number(Number& out) {
  const char* const s = p;
  NumberForm f;
  if (!scan_number(*this, f)) return false;
  if (!f.real && !f.big) {
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!f.negative) {
      if (f.magnitude <= kMax) {
        out.kind = Number::Kind::Int;
        out.i = static_cast<std::int64_t>(f.magnitude);
      } else {
        // Chosen for values from 9223372036854775808 up to 2^64 - 1; smaller ones are Int, so a
        // given integer has one kind.
        out.kind = Number::Kind::UInt;
        out.u = f.magnitude;
      }
      return true;
    }
    // The negative range reaches one further, so -9223372036854775808 is still an Int. The text -0
    // also comes here and gives integer 0.
    if (f.magnitude <= kMax + 1) {
      out.kind = Number::Kind::Int;
      // Negated as unsigned, where wrapping is defined; negating 2^63 as a signed value would
      // overflow.
      out.i = static_cast<std::int64_t>(0 - f.magnitude);
      return true;
    }
  }
  // Reached by reals, by integers beyond 64 bits and by negative ones below the signed range,
  // which may lose digits as doubles.
  double d = 0;
  const auto r = std::from_chars(s, p, d);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars gives the same error for too large and too small, and leaves d unset by it. 1e400
    // is refused, while 1e-400 becomes zero with its sign kept.
    if (overflows(s, p)) return fail(Syntax::NumberOutOfRange, p);
    d = f.negative ? -0.0 : 0.0;
  } else if (r.ec != std::errc{} || r.ptr != p) {
    return fail(Syntax::InvalidNumber, s);
  }
  out.kind = Number::Kind::Real;
  out.d = d;
  return true;
}

bool Scanner::skip_number() {
  // Converted like any number read, so that a skipped 1e400 is refused here as it is when the
  // same document is parsed into a value first.
  Number n;
  return number(n);
}

// The caller has chosen the word by its first letter, so the slow loop starts at the second. It
// exists to place the fault: "nul" fails at the end of the text, "nulx" at the x.
bool Scanner::ident(std::string_view word) {
  if (static_cast<std::size_t>(end - p) >= word.size() && std::string_view(p, word.size()) == word) {
    p += word.size();
    return true;
  }
  for (std::size_t i = 1; i < word.size(); ++i) {
    if (p + i >= end) return fail(Syntax::EofValue, end);
    if (p[i] != word[i]) return fail(Syntax::ExpectedIdent, p + i);
  }
  p += word.size();
  return true;
}

// Makes the same checks in the same order as parse_tree, nesting included, so both report the same
// syntax faults. Keys are not compared, so repeated names inside a skipped object go unnoticed.
bool Scanner::skip_value() {
  skip_ws();
  if (p == end) return fail(Syntax::EofValue, end);
  switch (*p) {
    case '"': return skip_string();
    case 'n': return ident("null");
    case 't': return ident("true");
    case 'f': return ident("false");
    case '[': {
      if (!enter()) return false;
      skip_ws();
      if (p == end) return fail(Syntax::EofList, end);
      if (*p == ']') {
        ++p;
        // Pairs with enter on success; a failing return leaves depth raised, as the scan ends
        // there.
        --depth;
        return true;
      }
      for (;;) {
        if (!skip_value()) return false;
        skip_ws();
        if (p == end) return fail(Syntax::EofList, end);
        if (*p == ',') {
          ++p;
          skip_ws();
          if (p == end) return fail(Syntax::EofValue, end);
          if (*p == ']') return fail(Syntax::TrailingComma, p);
          continue;
        }
        if (*p == ']') {
          ++p;
          --depth;
          return true;
        }
        return fail(Syntax::ExpectedCommaOrBracket, p);
      }
    }
    case '{': {
      if (!enter()) return false;
      skip_ws();
      if (p == end) return fail(Syntax::EofObject, end);
      if (*p == '}') {
        ++p;
        --depth;
        return true;
      }
      for (;;) {
        // p is not at the end here, since both the way in and the comma branch have tested for it.
        if (*p != '"') return fail(Syntax::KeyMustBeString, p);
        if (!skip_string()) return false;
        skip_ws();
        if (p == end) return fail(Syntax::EofObject, end);
        if (*p != ':') return fail(Syntax::ExpectedColon, p);
        ++p;
        if (!skip_value()) return false;
        skip_ws();
        if (p == end) return fail(Syntax::EofObject, end);
        if (*p == ',') {
          ++p;
          skip_ws();
          if (p == end) return fail(Syntax::EofObject, end);
          if (*p == '}') return fail(Syntax::TrailingComma, p);
          continue;
        }
        if (*p == '}') {
          ++p;
          --depth;
          return true;
        }
        return fail(Syntax::ExpectedCommaOrBrace, p);
      }
    }
    default:
      // A number is recognised by its first byte; a leading '+' or '.' is therefore refused as no
      // value.
      if (*p == '-' || is_digit(*p)) return skip_number();
      return fail(Syntax::ExpectedValue, p);
  }
}

std::string_view syntax_message(Syntax code) {
  switch (code) {
    case Syntax::EofList: return "EOF while parsing a list";
    case Syntax::EofObject: return "EOF while parsing an object";
    case Syntax::EofString: return "EOF while parsing a string";
    case Syntax::EofValue: return "EOF while parsing a value";
    case Syntax::ExpectedColon: return "expected `:`";
    case Syntax::ExpectedCommaOrBracket: return "expected `,` or `]`";
    case Syntax::ExpectedCommaOrBrace: return "expected `,` or `}`";
    case Syntax::ExpectedIdent: return "expected ident";
    case Syntax::ExpectedValue: return "expected value";
    case Syntax::InvalidEscape: return "invalid escape";
    case Syntax::InvalidNumber: return "invalid number";
    case Syntax::NumberOutOfRange: return "number out of range";
    case Syntax::InvalidCodePoint: return "invalid unicode code point";
    case Syntax::ControlCharacter: return "control character (\\u0000-\\u001F) found while parsing a string";
    case Syntax::KeyMustBeString: return "key must be a string";
    case Syntax::LoneLeadingSurrogate: return "lone leading surrogate in hex escape";
    case Syntax::TrailingComma: return "trailing comma";
    case Syntax::TrailingCharacters: return "trailing characters";
    case Syntax::UnexpectedEndOfHexEscape: return "unexpected end of hex escape";
    case Syntax::RecursionLimit: return "recursion limit exceeded";
  }
  // Reached by a code outside the listed ones; the switch has no default, so compilers can warn of
  // an enumerator without a text.
  return "invalid JSON";
}

std::string position_suffix(const char* begin, const char* at) {
  std::size_t line = 1;
  const char* line_start = begin;
  for (const char* q = begin; q < at; ++q) {
    if (*q == '\n') {
      ++line;
      line_start = q + 1;
    }
  }
  // Columns count characters, not bytes: continuation bytes of a UTF-8 sequence add nothing.
  std::size_t column = 1;
  // Bytes of the form 10xxxxxx are passed over, so é, two bytes long, moves the column by one.
  for (const char* q = line_start; q < at; ++q) {
    if ((uc(*q) & 0xC0) != 0x80) ++column;
  }
  return fmt::format(" at line {} column {}", line, column);
}

}  // namespace quill::json::detail
