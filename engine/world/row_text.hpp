#pragma once
// Line and field helpers for the embedded texts. Numbers are read from whole fields: the field
// must be a number and nothing else (no blanks around it); a sign is allowed where the type has one.
#include <charconv>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

namespace quill {

inline std::string_view without_plus(std::string_view text) {
  // from_chars takes no '+', but a decimal number may carry one; "+-1" stays refused.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

inline std::optional<double> read_decimal(std::string_view text) {
  text = without_plus(text);
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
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

// ASCII white space, the only kind the texts use.
constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

inline std::string_view trim_end(std::string_view s) {
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

inline std::string_view trim(std::string_view s) {
  s = trim_end(s);
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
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
