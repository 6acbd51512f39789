#pragma once
// Unicode text rules shared by the universe checks and imports: characters are code points,
// blank means empty after trimming the White_Space property, and case-insensitive comparison
// of names uses the full lower-case mapping.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

// Whether the bytes are well-formed UTF-8.
bool valid_utf8(std::string_view text);
// The number of code points (ill-formed sequences count one per byte).
std::size_t code_point_count(std::string_view text);
// The text without White_Space code points at either end.
std::string_view trim_white_space(std::string_view text);
bool is_blank(std::string_view text);
// A code point below 32 or from 127 to 159 anywhere in the text.
bool has_control_character(std::string_view text);
// The full Unicode lower-case mapping (special cases included).
std::string unicode_lower(std::string_view text);
// A to Z become a to z; everything else unchanged.
std::string ascii_lower(std::string_view text);
// The id made of a display name, for save files and universe folders: ASCII letters
// lower-cased and digits kept, every run of anything else one "-", none at either end; none
// when no letter or digit is left.
std::optional<std::string> slug_from_name(std::string_view name);

// The shortest decimal form that reads back as the same double, without exponent, and without
// a fraction when the value is integral ("90.5", "91", "-0.25").
std::string plain_number(double v);

}  // namespace quill
