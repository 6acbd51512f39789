#pragma once
// Ordinal numbers as the views write them in English text.
#include <cstdint>
#include <string>

namespace quill {

// 1st, 2nd, 3rd, 4th, ... 11th, 12th, 13th, ... 21st, 111th.
std::string ordinal(std::uint64_t n);

}  // namespace quill
