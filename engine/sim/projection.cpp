#include "engine/sim/projection.hpp"

#include "common/panic.hpp"
#include "engine/rng.hpp"
#include "engine/sim/game.hpp"

namespace quill {

namespace {

void add_box(std::array<double, kBoxCount>& box, const BoxLine& l) {
  for (std::size_t i = 0; i < kBoxCount; ++i) box[i] += static_cast<double>(l.*kStatColumns[kStatFgm + i].count);
}

PlayerTotals& entry_for(std::vector<PlayerTotals>& players, std::int64_t id) {
  for (PlayerTotals& p : players)
    if (p.player_id == id) return p;
  PlayerTotals& added = players.emplace_back();
  added.player_id = id;
  return added;
}

}  // namespace

void tally_projection_game(ProjectionTotals& t, std::span<const BoxLine> own, std::span<const BoxLine> opp,
                           std::uint32_t own_possessions, std::uint32_t opp_possessions, bool won) {
  t.games += 1.0;
  if (won) t.wins += 1.0;
  t.possessions += static_cast<double>(own_possessions);
  t.opp_possessions += static_cast<double>(opp_possessions);
  for (const BoxLine& l : own) {
    add_box(t.box, l);
    PlayerTotals& p = entry_for(t.players, l.player_id);
    p.games += 1.0;
    p.seconds += l.sec;
    p.points += static_cast<double>(l.pts);
    p.fga += static_cast<double>(l.fga);
    p.tpa += static_cast<double>(l.tpa);
    p.assists += static_cast<double>(l.ast);
    p.rebounds += static_cast<double>(l.orb) + static_cast<double>(l.drb);
    p.turnovers += static_cast<double>(l.tov);
  }
  for (const BoxLine& l : opp) add_box(t.opp_box, l);
}

void tally_shot_mix(ProjectionTotals& t, std::span<const Play> plays, std::uint8_t own) {
  for (const Play& p : plays) {
    if (p.kind != PlayKind::Shot) continue;
    const bool mine = p.team == own;
    if (p.set) (mine ? t.sets : t.opp_sets)[static_cast<std::size_t>(*p.set)] += 1.0;
    if (p.zone) (mine ? t.zones : t.opp_zones)[static_cast<std::size_t>(*p.zone)] += 1.0;
  }
}

// What the tallies take from one game, kept apart until the games are summed in order: the
// box lines and possessions as they are, the plays as their shot mix (whole counts, so adding
// a game's counts at once gives the very sums that adding its shots one by one would). The line
// lists are sized before the games start, so that a game leaves nothing of its own on the heap
// and the next one reuses its memory.
struct ProjectedGame {
  std::vector<BoxLine> own, opp;
  std::uint32_t own_possessions = 0, opp_possessions = 0;
  bool won = false;
  ProjectionTotals mix;
};

ProjectionTotals project_strategy_runs(const Side& side, std::span<const Side> opponents, std::uint64_t seed,
                                       const JobRunner& runner) {
  if (opponents.empty()) panic("no opponents to project against");
  auto at_home = [](std::size_t i) { return i % 2 == 0; };
  std::vector<ProjectedGame> games(kProjectionGames);
  for (std::size_t i = 0; i < kProjectionGames; ++i) {
    games[i].own.reserve(side.players.size());
    games[i].opp.reserve(opponents[i % opponents.size()].players.size());
  }
  run_jobs(runner, kProjectionGames, [&](std::size_t i) {
    const Side& opp = opponents[i % opponents.size()];
    Rng rng = rng_from_seed(mix_key({seed, kProjectionSalt, static_cast<std::uint64_t>(i)}));
    const bool home = at_home(i);
    const GameResult r = home ? simulate_game(opp, side, false, rng) : simulate_game(side, opp, false, rng);
    ProjectedGame& g = games[i];
    const auto& own_lines = home ? r.home_lines : r.away_lines;
    const auto& opp_lines = home ? r.away_lines : r.home_lines;
    g.own.assign(own_lines.begin(), own_lines.end());
    g.opp.assign(opp_lines.begin(), opp_lines.end());
    g.own_possessions = home ? r.home_poss : r.away_poss;
    g.opp_possessions = home ? r.away_poss : r.home_poss;
    g.won = home ? r.home_pts > r.away_pts : r.away_pts > r.home_pts;
    tally_shot_mix(g.mix, r.plays, home ? 1 : 0);
  });
  ProjectionTotals t;
  for (const ProjectedGame& g : games) {
    tally_projection_game(t, g.own, g.opp, g.own_possessions, g.opp_possessions, g.won);
    for (std::size_t k = 0; k < kSetCount; ++k) t.sets[k] += g.mix.sets[k], t.opp_sets[k] += g.mix.opp_sets[k];
    for (std::size_t k = 0; k < kZoneCount; ++k) t.zones[k] += g.mix.zones[k], t.opp_zones[k] += g.mix.opp_zones[k];
  }
  return t;
}

}  // namespace quill
