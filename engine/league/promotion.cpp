/*
 * Ranks the programs of a universe into a ladder of tiers and lists the moves between neighbouring
 * tiers. build_tiered_universe sorts positions with promotion_order, where name_hash settles equal
 * prestige, and cuts that ranking at the sizes from tier_sizes. promotion_moves shares no state
 * with it and works on the ordered id lists it is given.
 */
#include "engine/league/promotion.hpp"

#include <algorithm>

#include <fmt/format.h>

#include <string>

#include "engine/rng.hpp"

namespace quill {

std::uint64_t name_hash(std::string_view text) {
  std::uint64_t h = kGoldenGamma;
  // Going through unsigned char gives the same hash whether plain char is signed or not.
  for (char c : text) h = splitmix_step(h ^ static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
  return h;
}

bool promotion_order(const Program& a, const Program& b) {
  if (a.prestige != b.prestige) return a.prestige > b.prestige;
  const std::uint64_t ha = name_hash(a.school), hb = name_hash(b.school);
  if (ha != hb) return ha < hb;
  return a.school < b.school;
}

std::vector<std::size_t> tier_sizes(std::size_t programs) {
  // The sizing below needs at least 12: for 11 it would find 2 groups with 3 of them short, and g
  // - short_groups would wrap.
  if (programs < 12) return {programs};
  const std::size_t g = (programs + 9) / 10;
  // Each short group absorbs up to 4 missing places, so none falls below 6: 23 programs give g = 3
  // with 7 missing, hence 2 short groups and sizes 10, 7, 6.
  const std::size_t short_groups = (10 * g - programs + 3) / 4;
  std::vector<std::size_t> sizes(g - short_groups, 10);
  const std::size_t rest = programs - 10 * (g - short_groups);
  for (std::size_t i = 0; i < short_groups; ++i)
    sizes.push_back(rest / short_groups + (i < rest % short_groups ? 1 : 0));
  return sizes;
}

Universe build_tiered_universe(const Universe& universe) {
  const auto& programs = universe.programs;
  std::vector<std::size_t> order(programs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return promotion_order(programs[a], programs[b]); });

  Universe out;
  out.name = universe.name;
  out.naming = universe.naming;
  out.programs = programs;
  std::size_t at = 0;
  std::uint32_t tier = 1;
  for (std::size_t size : tier_sizes(programs.size())) {
    const std::string abbrev = fmt::format("T{}", tier);
    for (std::size_t i = 0; i < size; ++i) out.programs[order[at++]].conference = abbrev;
    out.conferences.push_back(Conference{abbrev, fmt::format("Tier {}", tier)});
    ++tier;
  }
  return out;
}

std::vector<PromotionMove> promotion_moves(const std::vector<std::vector<std::int64_t>>& tiers,
                                           std::uint32_t limit) {
  std::vector<PromotionMove> moves;
  for (std::size_t i = 0; i + 1 < tiers.size(); ++i) {
    const auto& upper = tiers[i];
    const auto& lower = tiers[i + 1];
    // At most half a tier moves each way, so a middle tier's climbers and droppers never overlap.
    const std::size_t k = std::min({upper.size() / 2, lower.size() / 2, static_cast<std::size_t>(limit)});
    for (std::size_t j = upper.size() - k; j < upper.size(); ++j) moves.push_back(PromotionMove{upper[j], i, i + 1});
    for (std::size_t j = 0; j < k; ++j) moves.push_back(PromotionMove{lower[j], i + 1, i});
  }
  return moves;
}

}  // namespace quill
