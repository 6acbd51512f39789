#pragma once
// Z85, the 85-character text form of binary data: every 4 bytes, read big-endian, become
// 5 characters, most significant digit first.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quill::shell {

inline constexpr std::string_view z85_alphabet =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";

// Empty when the length is not a multiple of 4 (Z85 has no padding).
std::optional<std::string> z85_encode(std::span<const std::uint8_t> bytes);

}  // namespace quill::shell
