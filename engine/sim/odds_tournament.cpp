#include "engine/sim/odds_tournament.hpp"

#include <array>

#include "common/panic.hpp"
#include "engine/league/field.hpp"
#include "engine/lineup.hpp"
#include "engine/sim/odds.hpp"

namespace quill {

namespace {

constexpr std::size_t kRegions = 4;
constexpr std::size_t kTopSeeds = 4;

OddsTally& of(std::span<OddsTally> tally, std::int64_t key) { return tally[static_cast<std::size_t>(key)]; }

// Slots 0-7 go to regions 0, 1, 2, 3, 3, 2, 1, 0, and so on every eight slots.
std::size_t region_of(std::size_t slot) { return slot % 8 < 4 ? slot % 4 : 3 - slot % 4; }

// The champion of a bracket; a lone entrant wins without a game. Marks the teams of the
// regional semifinals when asked.
std::optional<std::int64_t> region_champion(std::span<const std::int64_t> teams, std::span<const double> ratings,
                                            Rng& rng, std::span<OddsTally> tally) {
  if (teams.empty()) return std::nullopt;
  if (teams.size() <= 2)
    for (std::int64_t t : teams) ++of(tally, t).sweet_sixteen;
  if (teams.size() == 1) return teams[0];

  const BracketRun run = play_bracket(teams, ratings, rng);
  if (teams.size() > 2) {
    // Slots count from 1 in round order; with P lines the second-last round but one (the
    // regional semifinals) holds slots P - 3 and P - 2.
    std::size_t lines = 1;
    while (lines < teams.size()) lines *= 2;
    for (const BracketGame& g : run.games) {
      const std::size_t slot = g.slot;
      if (slot + 3 < lines || slot + 2 > lines) continue;
      ++of(tally, *g.winner).sweet_sixteen;
      ++of(tally, *g.loser).sweet_sixteen;
    }
  }
  return run.champion;
}

}  // namespace

void play_national_tournament(std::span<const std::int64_t> field, std::span<const std::int64_t> automatic,
                              std::span<const double> ratings, Rng& rng, std::span<OddsTally> tally) {
  for (std::int64_t t : field) ++of(tally, t).field;

  FirstFourSplit split = split_first_four(field, automatic);
  for (const PlayIn& game : split.play_ins) {
    const double u = rng.uniform();
    const double p =
        win_chance(ratings[static_cast<std::size_t>(game.first)], ratings[static_cast<std::size_t>(game.second)], false);
    split.entries[game.entry] = p > u ? game.first : game.second;
  }

  std::array<std::vector<std::int64_t>, kRegions> regions;
  for (std::size_t slot = 0; slot < split.entries.size(); ++slot) {
    if (!split.entries[slot]) panic("play-ins decided");
    regions[region_of(slot)].push_back(*split.entries[slot]);
  }

  std::vector<std::int64_t> final_four;
  for (const auto& region : regions) {
    for (std::size_t i = 0; i < region.size() && i < kTopSeeds; ++i) ++of(tally, region[i]).top_seed;
    if (const auto champion = region_champion(region, ratings, rng, tally)) {
      ++of(tally, *champion).final_four;
      final_four.push_back(*champion);
    }
  }

  // Region 0's champion is the first seed: the semifinals are 0 v 3 and 1 v 2.
  if (final_four.empty()) return;
  const std::int64_t champion =
      final_four.size() == 1 ? final_four[0] : play_bracket(final_four, ratings, rng).champion;
  ++of(tally, champion).champion;
}

}  // namespace quill
