#pragma once
// The wording of content faults and of what was found, shared by both readers.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quill::json::detail {

// What was found, as "invalid type" and "invalid value" messages name it.
std::string found_bool(bool v);
std::string found_int(std::int64_t v);
std::string found_uint(std::uint64_t v);
std::string found_real(double v);
std::string found_string(std::string_view v);
inline constexpr std::string_view kFoundNull = "null";
inline constexpr std::string_view kFoundSequence = "sequence";
inline constexpr std::string_view kFoundMap = "map";

std::string invalid_type(std::string_view found, std::string_view expected);
std::string invalid_value(std::string_view found, std::string_view expected);
std::string invalid_length(std::size_t found, std::string_view expected);
std::string unknown_variant(std::string_view name, std::span<const std::string_view> names);
std::string missing_field(std::string_view name);
std::string duplicate_field(std::string_view name);

inline constexpr std::string_view kRecursionLimit = "recursion limit exceeded";
inline constexpr std::string_view kSingleKeyMap = "invalid value: map, expected map with a single key";

}  // namespace quill::json::detail
