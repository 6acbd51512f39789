/*
 * Turns a recruit class into national and per-position ranks by sorting indices on stars, then on
 * a score from a seeded estimate, and writing each place back at the recruit's input index.
 */
#include "engine/recruiting/class_ranks.hpp"

#include <algorithm>
#include <array>
#include <numeric>

#include "engine/rng.hpp"

namespace quill {
std::int32_t class_estimate(std::uint64_t seed, std::int64_t id, std::int32_t overall) {
  const std::uint64_t e = seed_hash({seed, hash_tag::estimate, 1, static_cast<std::uint64_t>(id)});
  // The remainder is 0 to 10: an overall of 65 with remainder 7 gives 58, which class_scores turns
  // into 126.
  return std::clamp(overall - static_cast<std::int32_t>(e % 11), 20, 70);
}

ClassRanks class_scores(std::uint64_t seed, std::span<const ClassRecruit> recruits) {
  const std::size_t n = recruits.size();
  std::vector<std::int32_t> score(n);
  for (std::size_t i = 0; i < n; ++i) score[i] = 2 * class_estimate(seed, recruits[i].id, recruits[i].overall) + 10;
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (recruits[a].stars != recruits[b].stars) return recruits[a].stars > recruits[b].stars;
    if (score[a] != score[b]) return score[a] > score[b];
    return recruits[a].id < recruits[b].id;
  });
  ClassRanks ranks{std::vector<std::uint64_t>(n), std::vector<std::uint64_t>(n)};
  std::array<std::uint64_t, kPositionCount> at_position{};
  for (std::size_t place = 0; place < n; ++place) {
    const std::size_t i = order[place];
    ranks.national[i] = place + 1;
    // Counting in national order keeps the ranks within a position consistent with the national
    // ones.
    ranks.position[i] = ++at_position[static_cast<std::size_t>(recruits[i].position)];
  }
  return ranks;
}

}  // namespace quill
