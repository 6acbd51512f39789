#pragma once
// The pro-draft board: who declares early, who enters, and how many picks are made.
#include <cstddef>
#include <cstdint>
#include <array>
#include <span>
#include <vector>

#include "engine/ratings.hpp"

namespace quill {

struct DraftCandidate {
  std::int64_t player_id = 0;
  double talent = 0.0;  // best position-adjusted overall, whole points
  double bonus = 0.0;   // the caller's further amount (production); 0 when none
  std::uint8_t seasons = 0;  // college seasons played, the one just finished included
  Grade potential = Grade::C;
  friend bool operator==(const DraftCandidate&, const DraftCandidate&) = default;
};

struct DraftClass {
  std::vector<std::int64_t> early;  // underclassmen who declare, board order
  std::vector<std::int64_t> pool;   // every entrant, board order (not cut to the picks)
  std::size_t picks = 0;            // min(pool size, 60)
  friend bool operator==(const DraftClass&, const DraftClass&) = default;
};

inline constexpr std::size_t kDraftPicks = 60;
inline constexpr std::size_t kEarlyEntryPlaces = 75;

double draft_score(const DraftCandidate& c);
// No randomness; the input is not changed.
DraftClass order_draft_class(std::span<const DraftCandidate> candidates);

// The best, over the five positions, of the overall there (from whole-point ratings) less the
// height penalty there.
double best_adjusted_overall(const std::array<std::int32_t, kRatingCount>& points, std::int32_t height);

}  // namespace quill
