#include "engine/draft.hpp"

#include <algorithm>
#include <compare>

namespace quill {

double draft_score(const DraftCandidate& c) {
  const double grade_value = static_cast<double>(12 - static_cast<int>(grade_index(c.potential))) * 0.5;
  // 3.0 for one season, falling by 0.75 a season to 0.25 from the fifth.
  const double weight = std::max(3.0 - 0.75 * (static_cast<double>(c.seasons) - 1.0), 0.25);
  return c.talent + c.bonus + grade_value * weight;
}

DraftClass order_draft_class(std::span<const DraftCandidate> candidates) {
  struct Entry {
    double score;
    std::int64_t id;
    std::uint8_t seasons;
  };
  std::vector<Entry> board;
  board.reserve(candidates.size());
  for (const auto& c : candidates) board.push_back({draft_score(c), c.player_id, c.seasons});

  // Highest score first in the total order of reals (every value, a non-number too, has a
  // place); equal scores put the lower id first.
  std::stable_sort(board.begin(), board.end(), [](const Entry& a, const Entry& b) {
    const auto by_score = std::strong_order(b.score, a.score);
    if (by_score != 0) return by_score < 0;
    return a.id < b.id;
  });

  DraftClass out;
  for (std::size_t k = 0; k < board.size(); ++k) {
    const Entry& e = board[k];
    if (e.seasons >= 4) {
      out.pool.push_back(e.id);
    } else if (k < kEarlyEntryPlaces) {
      out.early.push_back(e.id);
      out.pool.push_back(e.id);
    }
  }
  out.picks = std::min(out.pool.size(), kDraftPicks);
  return out;
}

double best_adjusted_overall(const std::array<std::int32_t, kRatingCount>& points, std::int32_t height) {
  double best = 0.0;
  for (std::size_t i = 0; i < kPositionCount; ++i) {
    const auto p = static_cast<Position>(i);
    const double value = static_cast<double>(overall_rating(p, points)) - height_penalty(p, height);
    if (i == 0 || value > best) best = value;
  }
  return best;
}

}  // namespace quill
