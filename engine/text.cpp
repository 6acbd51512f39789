#include "engine/text.hpp"

// ICU's UTF-8 macros cast in the C style.
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quill {

namespace {

// Decodes the code point at i and advances i; ill-formed bytes give a negative value.
UChar32 next_cp(std::string_view s, std::int32_t& i) {
  UChar32 c;
  const auto n = static_cast<std::int32_t>(s.size());
  U8_NEXT(reinterpret_cast<const std::uint8_t*>(s.data()), i, n, c);
  return c;
}

}  // namespace

bool valid_utf8(std::string_view text) {
  std::int32_t i = 0;
  while (static_cast<std::size_t>(i) < text.size())
    if (next_cp(text, i) < 0) return false;
  return true;
}

std::size_t code_point_count(std::string_view text) {
  std::size_t n = 0;
  std::int32_t i = 0;
  while (static_cast<std::size_t>(i) < text.size()) {
    next_cp(text, i);
    ++n;
  }
  return n;
}

std::string_view trim_white_space(std::string_view text) {
  std::int32_t start = 0;
  const auto n = static_cast<std::int32_t>(text.size());
  while (start < n) {
    std::int32_t j = start;
    const UChar32 c = next_cp(text, j);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    start = j;
  }
  std::int32_t end = n;
  while (end > start) {
    std::int32_t j = end;
    UChar32 c;
    U8_PREV(reinterpret_cast<const std::uint8_t*>(text.data()), start, j, c);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    end = j;
  }
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

bool is_blank(std::string_view text) { return trim_white_space(text).empty(); }

bool has_control_character(std::string_view text) {
  std::int32_t i = 0;
  while (static_cast<std::size_t>(i) < text.size()) {
    const UChar32 c = next_cp(text, i);
    if ((c >= 0 && c < 32) || (c >= 127 && c <= 159)) return true;
  }
  return false;
}

std::string unicode_lower(std::string_view text) {
  // UTF-8 -> UTF-16, lower-case with the root locale (full mapping), back to UTF-8. Ill-formed
  // bytes become U+FFFD for the comparison only; the stored text is never changed.
  UErrorCode err = U_ZERO_ERROR;
  std::int32_t len16 = 0;
  u_strFromUTF8WithSub(nullptr, 0, &len16, text.data(), static_cast<std::int32_t>(text.size()), 0xFFFD, nullptr, &err);
  err = U_ZERO_ERROR;
  std::vector<UChar> src(static_cast<std::size_t>(len16) + 1);
  u_strFromUTF8WithSub(src.data(), len16 + 1, &len16, text.data(), static_cast<std::int32_t>(text.size()), 0xFFFD,
                       nullptr, &err);
  if (U_FAILURE(err)) return std::string(text);
  std::vector<UChar> low(static_cast<std::size_t>(len16) * 3 + 4);
  err = U_ZERO_ERROR;
  const std::int32_t n = u_strToLower(low.data(), static_cast<std::int32_t>(low.size()), src.data(), len16, "", &err);
  if (U_FAILURE(err)) return std::string(text);
  std::string out(static_cast<std::size_t>(n) * 3 + 4, '\0');
  std::int32_t len8 = 0;
  err = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<std::int32_t>(out.size()), &len8, low.data(), n, &err);
  if (U_FAILURE(err)) return std::string(text);
  out.resize(static_cast<std::size_t>(len8));
  return out;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<std::string> slug_from_name(std::string_view name) {
  std::string out;
  // Bytes of multi-byte UTF-8 sequences are all >= 0x80: each such character is a separator,
  // and runs of separators collapse to one "-", so walking bytes gives the same slug.
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out += static_cast<char>(c);
    } else if (!out.empty() && out.back() != '-') {
      out += '-';
    }
  }
  if (!out.empty() && out.back() == '-') out.pop_back();
  if (out.empty()) return std::nullopt;
  return out;
}

std::string plain_number(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  (void)ec;
  std::string sci(buf, end);
  // sci is "[-]d[.ddd]e[+-]xx": lay the digits out without an exponent.
  const bool neg = sci[0] == '-';
  const std::size_t epos = sci.find('e');
  std::string mant = sci.substr(neg ? 1 : 0, epos - (neg ? 1 : 0));
  const int exp = std::stoi(sci.substr(epos + 1));
  std::string digits;
  for (char c : mant)
    if (c != '.') digits += c;
  const int point = exp + 1;  // digits before the decimal point
  std::string out = neg ? "-" : "";
  if (point <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (static_cast<std::size_t>(point) >= digits.size()) {
    out += digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
  }
  if (out == "-0") return "-0";
  return out;
}

}  // namespace quill
