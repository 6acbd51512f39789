/*
 * Fits an offense and a defense figure to each program by alternating between the two until they
 * settle, then derives the other ratings from their sum. Each game becomes two scoring entries,
 * one per side, measured against the mean points of a side. The settled figures are centred before
 * use, and the spread of the actual margins around the predicted ones sets how sharply a power gap
 * turns into expected wins.
 */
#include "engine/league/power.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/league/program_index.hpp"
#include "engine/math/exp.hpp"

namespace quill {

namespace {

constexpr double kTolerance = 1e-9;
constexpr int kMaxRounds = 5000;
constexpr double kSlope = 1.702;

struct Entry {
  std::size_t scorer;
  std::size_t opponent;
  double points;
};

}  // namespace

std::map<std::int64_t, PowerRating> power_rankings(std::span<const GameScore> games) {
  if (games.empty()) return {};
  std::vector<std::int64_t> sides;
  sides.reserve(2 * games.size());
  for (const auto& g : games) {
    sides.push_back(g.home_id);
    sides.push_back(g.away_id);
  }
  // Both sides of each game are listed, so the lookups below find every id and each program has
  // played at least once, which keeps the divisions by played defined.
  const ProgramIndex index = make_program_index(sides);
  const auto& ids = index.ids;
  const std::size_t n = ids.size();

  std::vector<Entry> entries;
  entries.reserve(2 * games.size());
  std::vector<double> played(n, 0.0);
  double total = 0.0;
  for (const auto& g : games) {
    const std::size_t h = index.find(g.home_id), a = index.find(g.away_id);
    entries.push_back(Entry{h, a, static_cast<double>(g.home_pts)});
    entries.push_back(Entry{a, h, static_cast<double>(g.away_pts)});
    played[h] += 1.0;
    played[a] += 1.0;
  }
  for (const auto& e : entries) total += e.points;
  const double mean = total / static_cast<double>(entries.size());

  std::vector<double> off(n, 0.0), def(n, 0.0), next_off(n), next_def(n);
  for (int round = 0; round < kMaxRounds; ++round) {
    std::fill(next_off.begin(), next_off.end(), 0.0);
    std::fill(next_def.begin(), next_def.end(), 0.0);
    // Scoring 80 with a mean of 70 against a defense of +5 counts as 80 - 70 + 5 = 15 for the
    // offense.
    for (const auto& e : entries) next_off[e.scorer] += e.points - mean + def[e.opponent];
    for (std::size_t t = 0; t < n; ++t) next_off[t] /= played[t];
    // Defense uses the offense just computed in this round, not the last round's, so this loop
    // must follow the division above.
    for (const auto& e : entries) next_def[e.opponent] += next_off[e.scorer] + mean - e.points;
    for (std::size_t t = 0; t < n; ++t) next_def[t] /= played[t];
    double change = 0.0;
    for (std::size_t t = 0; t < n; ++t) {
      change = std::max(change, std::abs(next_off[t] - off[t]));
      change = std::max(change, std::abs(next_def[t] - def[t]));
    }
    off.swap(next_off);
    def.swap(next_def);
    // The swap comes first, so off and def hold the newest round whether the loop stops here or
    // runs out of rounds.
    if (change < kTolerance) break;
  }

  double off_mean = 0.0, def_mean = 0.0;
  for (std::size_t t = 0; t < n; ++t) {
    off_mean += off[t];
    def_mean += def[t];
  }
  off_mean /= static_cast<double>(n);
  def_mean /= static_cast<double>(n);
  std::vector<double> power(n);
  for (std::size_t t = 0; t < n; ++t) {
    // Offense and defense are centred separately, so power also averages 0 and reads as a margin
    // against an average program.
    off[t] -= off_mean;
    def[t] -= def_mean;
    power[t] = off[t] + def[t];
  }

  double sse = 0.0;
  for (const auto& g : games) {
    const double predicted = power[index.find(g.home_id)] - power[index.find(g.away_id)];
    const double actual = static_cast<double>(g.home_pts) - static_cast<double>(g.away_pts);
    sse += (actual - predicted) * (actual - predicted);
  }
  // The floor of 1 keeps the divisions below defined when the predictions match every margin
  // exactly.
  const double sigma = std::max(std::sqrt(sse / static_cast<double>(games.size())), 1.0);

  std::vector<double> wins(n, 0.0), sos(n, 0.0);
  for (const auto& g : games) {
    const std::size_t h = index.find(g.home_id), a = index.find(g.away_id);
    const double predicted = power[h] - power[a];
    // A predicted margin of 5 with sigma 10 gives 1 / (1 + exp(-0.851)), about 0.70 of a win; the
    // away side gets the other 0.30.
    wins[h] += 1.0 / (1.0 + math::exp(-kSlope * predicted / sigma));
    wins[a] += 1.0 / (1.0 + math::exp(kSlope * predicted / sigma));
    sos[h] += power[a];
    sos[a] += power[h];
  }

  std::map<std::int64_t, PowerRating> out;
  for (std::size_t t = 0; t < n; ++t)
    out.emplace_hint(out.end(), ids[t], PowerRating{power[t], off[t], def[t], sos[t] / played[t], wins[t]});
  return out;
}

}  // namespace quill
