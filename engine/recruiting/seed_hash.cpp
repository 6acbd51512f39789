/*
 * Folds the words in order, so their order matters; an empty list returns kGoldenGamma.
 */
#include "engine/recruiting/seed_hash.hpp"

namespace quill {

std::uint64_t seed_hash(std::initializer_list<std::uint64_t> words) {
  std::uint64_t h = kGoldenGamma;
  for (const std::uint64_t w : words) h = splitmix_finalize((h ^ w) + kGoldenGamma);
  return h;
}

}  // namespace quill
