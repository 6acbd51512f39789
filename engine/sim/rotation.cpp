#include "engine/sim/rotation.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

#include "common/float_order.hpp"
#include "common/panic.hpp"

namespace quill {

namespace {

constexpr std::size_t kSets = 32;  // subsets of the five slots, slot k is bit k
constexpr std::size_t kFull = kSets - 1;
constexpr double kListedBonus = 2.0;
constexpr double kEpsilon = 1e-9;
constexpr double kNone = -std::numeric_limits<double>::infinity();
// A fit that is not finite would leave the search without a full five (damaged ratings); it is
// held to a large finite value of its sign, NaN counting as hopeless.
constexpr double kFitLimit = 1e9;

constexpr std::array<std::uint8_t, 5> kStarterMinutes = {32, 31, 30, 29, 28};  // by rank
constexpr std::array<std::uint8_t, 5> kBenchMinutes = {20, 14, 9, 5, 2};       // 6th to 10th
constexpr std::uint8_t kMaxMinutes = 40;
constexpr int kCardMinutes = 200;

// What the search recorded for (player, slot set after him).
enum class Step : std::int8_t { None = -2, LeftOut = -1 };  // 0-4: took that slot

double best_overall(const Player& p) {
  double best = overall_at_position(p, kPositions[0]);
  for (std::size_t k = 1; k < kPositionCount; ++k) {
    const double v = overall_at_position(p, kPositions[k]);
    if (total_greater(v, best)) best = v;
  }
  return best;
}

// The starter of each slot, as places in the roster: the exact search over players in roster
// order and the 32 slot sets. Ties: an equal total never replaces an entry, and within a
// player the leave-out entry is made before the slot entries of the same set.
std::array<std::size_t, kPositionCount> starting_five(std::span<const Player> roster) {
  const std::size_t n = roster.size();
  std::vector<std::array<double, kPositionCount>> fit(n);
  for (std::size_t m = 0; m < n; ++m)
    for (std::size_t k = 0; k < kPositionCount; ++k) {
      double f = overall_at_position(roster[m], kPositions[k]);
      if (roster[m].listed == kPositions[k]) f += kListedBonus;
      fit[m][k] = std::isfinite(f) ? f : (f > 0.0 ? kFitLimit : -kFitLimit);
    }

  std::vector<std::array<double, kSets>> best(n + 1);
  std::vector<std::array<std::int8_t, kSets>> record(n);
  for (auto& row : best) row.fill(kNone);
  for (auto& row : record) row.fill(static_cast<std::int8_t>(Step::None));
  best[0][0] = 0.0;

  for (std::size_t m = 0; m < n; ++m) {
    for (std::size_t s = 0; s < kSets; ++s) {
      const double here = best[m][s];
      if (!std::isfinite(here)) continue;
      if (here > best[m + 1][s]) {
        best[m + 1][s] = here;
        record[m][s] = static_cast<std::int8_t>(Step::LeftOut);
      }
      for (std::size_t k = 0; k < kPositionCount; ++k) {
        if (s & (std::size_t{1} << k)) continue;
        const std::size_t to = s | (std::size_t{1} << k);
        const double t = here + fit[m][k];
        if (t > best[m + 1][to] + kEpsilon) {
          best[m + 1][to] = t;
          record[m][to] = static_cast<std::int8_t>(k);
        }
      }
    }
  }

  std::array<std::size_t, kPositionCount> starters{};
  std::size_t set = kFull;
  std::size_t found = 0;
  for (std::size_t m = n; m-- > 0;) {
    const std::int8_t r = record[m][set];
    if (r < 0) continue;
    const auto k = static_cast<std::size_t>(r);
    starters[k] = m;
    set &= ~(std::size_t{1} << k);
    ++found;
  }
  // Every fit is finite, so a full five always exists once there are five players.
  if (found != kPositionCount || set != 0) panic("internal error: the line-up search left a slot empty");
  return starters;
}

}  // namespace

Card auto_rotation(std::span<const Player> roster) {
  if (roster.size() < kPositionCount) panic(std::string(kNeedFivePlayers));
  const auto starters = starting_five(roster);

  std::vector<bool> starts(roster.size(), false);
  for (std::size_t place : starters) starts[place] = true;

  struct BenchEntry {
    std::size_t place;
    double best;
  };
  std::vector<BenchEntry> bench;
  bench.reserve(roster.size() - kPositionCount);
  for (std::size_t m = 0; m < roster.size(); ++m)
    if (!starts[m]) bench.push_back({m, best_overall(roster[m])});
  std::stable_sort(bench.begin(), bench.end(),
                   [](const BenchEntry& a, const BenchEntry& b) { return total_greater(a.best, b.best); });

  Card card;
  card.order.reserve(roster.size());
  card.order.assign(starters.begin(), starters.end());
  card.minutes.assign(roster.size(), 0);
  for (const BenchEntry& b : bench) card.order.push_back(b.place);

  // Starters by their figure at their own slot; an equal figure puts the earlier slot first.
  std::array<std::size_t, kPositionCount> rank_order{0, 1, 2, 3, 4};
  std::array<double, kPositionCount> own{};
  for (std::size_t k = 0; k < kPositionCount; ++k) own[k] = overall_at_position(roster[starters[k]], kPositions[k]);
  std::stable_sort(rank_order.begin(), rank_order.end(),
                   [&](std::size_t a, std::size_t b) { return total_greater(own[a], own[b]); });
  for (std::size_t r = 0; r < kPositionCount; ++r) card.minutes[rank_order[r]] = kStarterMinutes[r];

  for (std::size_t j = kPositionCount; j < card.minutes.size() && j < kPositionCount + kBenchMinutes.size(); ++j)
    card.minutes[j] = kBenchMinutes[j - kPositionCount];

  // Short benches: the starters take the rest in slot order; a starter at 40 lets his minute go.
  const int total = std::accumulate(card.minutes.begin(), card.minutes.end(), 0);
  for (int i = 0; i < kCardMinutes - total; ++i) {
    std::uint8_t& m = card.minutes[static_cast<std::size_t>(i) % kPositionCount];
    if (m < kMaxMinutes) ++m;
  }
  return card;
}

}  // namespace quill
