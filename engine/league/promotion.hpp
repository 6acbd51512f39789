#pragma once
// The promotion format: the league as a ladder of tier conferences of about ten programs by
// prestige, and the moves between adjacent tiers after each season.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/universe/universe.hpp"

namespace quill {

// A SplitMix64-style hash of the text's bytes.
std::uint64_t name_hash(std::string_view text);

// Higher prestige first, then the smaller name_hash of the school, then the school bytes;
// never the program's place in the list, so the same universe always gives the same tiers.
bool promotion_order(const Program& a, const Program& b);

// Tier sizes, top first: one tier below 12 programs, else ceil(n / 10) tiers of 6 to 10.
std::vector<std::size_t> tier_sizes(std::size_t programs);

// The same universe with its conferences replaced by tiers "T1" "Tier 1", "T2" "Tier 2", ...
// listed from the top; the programs keep their places and fields but for their conference.
Universe build_tiered_universe(const Universe& universe);

struct PromotionMove {
  std::int64_t program = 0;
  std::size_t from = 0;  // tier index, 0 the top
  std::size_t to = 0;
  friend bool operator==(const PromotionMove&, const PromotionMove&) = default;
};

// tiers: top first, each best-placed first. Per boundary from the top: the upper tier's last
// k go down, then the lower tier's first k come up, k = min(half of each tier, limit).
std::vector<PromotionMove> promotion_moves(const std::vector<std::vector<std::int64_t>>& tiers,
                                           std::uint32_t limit);

}  // namespace quill
