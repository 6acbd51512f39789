/*
 * Writes a number with its English suffix, chosen from the last two digits.
 */
#include "common/ordinal.hpp"

#include <string_view>

#include <fmt/core.h>

namespace quill {

std::string ordinal(std::uint64_t n) {
  std::string_view suffix = "th";
  const std::uint64_t last_two = n % 100;
  // 11 to 13 keep th: 112 leaves 12, while 122 leaves 22 and takes nd.
  if (last_two < 11 || last_two > 13) {
    switch (n % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return fmt::format("{}{}", n, suffix);
}

}  // namespace quill
