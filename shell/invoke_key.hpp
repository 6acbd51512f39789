#pragma once
// The invoke key: a secret made afresh at every start that every command call must carry. It
// is handed only to the page (and printed once, inside the loopback address); never logged.
#include "common/result.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace quill::shell {

inline constexpr std::size_t invoke_key_bytes = 16;
inline constexpr std::size_t invoke_key_length = 20;

// Z85 of 16 bytes from the system's random source.
Result<std::string, std::string> make_invoke_key();

// Compares in time that depends only on the expected key's length, not on where the texts
// differ.
bool key_matches(std::string_view expected, std::string_view given);

}  // namespace quill::shell
