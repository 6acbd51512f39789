#pragma once
// Line and field helpers for the embedded texts. Numbers are read from whole fields: the field
// must be a number and nothing else (no blanks around it); a sign is allowed where the type has one.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>

namespace quill {

inline std::string_view without_plus(std::string_view text) {
  // from_chars takes no '+', but a decimal number may carry one; "+-1" stays refused.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

// For a decimal number whose value lies outside the doubles (from_chars calls it out of range):
// whether it lies above the largest (true) or below the smallest (false). The power of ten of its
// first significant digit decides, being at least 308 or at most -324.
inline bool beyond_largest_double(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  const std::size_t e = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, e);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return false;
  long long power = first < point ? static_cast<long long>(point - first) - 1
                                  : -static_cast<long long>(first - point);
  if (e != std::string_view::npos) {
    std::string_view digits = text.substr(e + 1);
    const bool negative = !digits.empty() && digits[0] == '-';
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
    long long exponent = 0;
    for (char d : digits) exponent = std::min(exponent * 10 + (d - '0'), 1'000'000'000LL);
    power += negative ? -exponent : exponent;
  }
  return power >= 0;
}

// A decimal number too large for a double reads as an infinity and one too small as zero, as
// rounding to the nearest double gives them; the weight checks then judge the value.
inline std::optional<double> read_decimal(std::string_view text) {
  text = without_plus(text);
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (text.empty() || ptr != end) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    const double magnitude = beyond_largest_double(text) ? std::numeric_limits<double>::infinity() : 0.0;
    return text[0] == '-' ? -magnitude : magnitude;
  }
  if (ec != std::errc()) return std::nullopt;
  return value;
}

inline std::optional<std::uint32_t> read_u32(std::string_view text) {
  text = without_plus(text);
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// The ASCII white-space characters.
constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The white-space characters beyond ASCII, in UTF-8: U+0085, U+00A0, U+1680, U+2000 to U+200A,
// U+2028, U+2029, U+202F, U+205F and U+3000. The texts are UTF-8, so a blank may be any of them.
inline constexpr std::string_view kWideBlanks[] = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80"};

// Bytes of the white-space character that s ends with (or starts with), 0 for none.
inline std::size_t blank_at_end(std::string_view s) {
  if (s.empty()) return 0;
  if (is_blank(s.back())) return 1;
  if (static_cast<unsigned char>(s.back()) < 0x80) return 0;
  for (std::string_view b : kWideBlanks)
    if (s.ends_with(b)) return b.size();
  return 0;
}
inline std::size_t blank_at_start(std::string_view s) {
  if (s.empty()) return 0;
  if (is_blank(s.front())) return 1;
  if (static_cast<unsigned char>(s.front()) < 0x80) return 0;
  for (std::string_view b : kWideBlanks)
    if (s.starts_with(b)) return b.size();
  return 0;
}

inline std::string_view trim_end(std::string_view s) {
  for (std::size_t n = blank_at_end(s); n != 0; n = blank_at_end(s)) s.remove_suffix(n);
  return s;
}

inline std::string_view trim(std::string_view s) {
  s = trim_end(s);
  for (std::size_t n = blank_at_start(s); n != 0; n = blank_at_start(s)) s.remove_prefix(n);
  return s;
}

// Line feeds in the text, for sizing the row lists up front.
inline std::size_t count_line_feeds(std::string_view text) {
  std::size_t n = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end) {
    const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    if (hit == nullptr) break;
    ++n;
    p = static_cast<const char*>(hit) + 1;
  }
  return n;
}

}  // namespace quill
