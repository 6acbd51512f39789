/*
 * Builds the English text of JSON content errors. The found_ functions word what the document
 * held, invalid_type and invalid_value set such a phrase before what was expected, and the other
 * functions make whole messages from a count or a name. No state is kept and no position is added
 * here.
 */
#include "common/json/messages.hpp"

#include <fmt/format.h>

#include "common/json/json.hpp"

namespace quill::json::detail {

std::string found_bool(bool v) { return v ? "boolean `true`" : "boolean `false`"; }
std::string found_int(std::int64_t v) { return fmt::format("integer `{}`", v); }
std::string found_uint(std::uint64_t v) { return fmt::format("integer `{}`", v); }
std::string found_real(double v) { return fmt::format("floating point `{}`", display_real(v)); }

// The text between double quotes, with quotes, backslashes and control characters escaped so
// that the message stays on one line and shows what the text really held.
std::string found_string(std::string_view v) {
  std::string out = "string \"";
  // The extra 1 is the closing quote, so a text without escapes fits without another allocation.
  out.reserve(out.size() + v.size() + 1);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const auto c = static_cast<unsigned char>(v[i]);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case 0: out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += fmt::format("\\u{{{:x}}}", c);
        } else if (c == 0xC2 && i + 1 < v.size() && static_cast<unsigned char>(v[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(v[i + 1]) <= 0x9F) {
          // U+0080..U+009F, the second block of control characters.
          out += fmt::format("\\u{{{:x}}}", static_cast<unsigned char>(v[i + 1]));
          ++i;
        } else {
          // Other bytes of 0x80 and above pass through unchanged, which keeps multi-byte UTF-8
          // characters whole.
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
  return out;
}

std::string invalid_type(std::string_view found, std::string_view expected) {
  return fmt::format("invalid type: {}, expected {}", found, expected);
}

std::string invalid_value(std::string_view found, std::string_view expected) {
  return fmt::format("invalid value: {}, expected {}", found, expected);
}

std::string invalid_length(std::size_t found, std::string_view expected) {
  return fmt::format("invalid length {}, expected {}", found, expected);
}

// The wording follows the number of names: none, one, two joined by "or", and from three on a
// comma list in the order given.
std::string unknown_variant(std::string_view name, std::span<const std::string_view> names) {
  std::string out = fmt::format("unknown variant `{}`, ", name);
  switch (names.size()) {
    case 0: out += "there are no variants"; break;
    case 1: out += fmt::format("expected `{}`", names[0]); break;
    case 2: out += fmt::format("expected `{}` or `{}`", names[0], names[1]); break;
    default:
      out += "expected one of ";
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += ", ";
        out += fmt::format("`{}`", names[i]);
      }
  }
  return out;
}

std::string missing_field(std::string_view name) { return fmt::format("missing field `{}`", name); }
std::string duplicate_field(std::string_view name) { return fmt::format("duplicate field `{}`", name); }

}  // namespace quill::json::detail
