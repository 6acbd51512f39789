#include "engine/sim/projection.hpp"

#include "common/panic.hpp"
#include "engine/rng.hpp"
#include "engine/sim/game.hpp"

namespace quill {

namespace {

void add_box(std::array<double, kBoxCount>& box, const BoxLine& l) {
  const std::array<std::uint32_t, kBoxCount> counts = {l.fgm, l.fga, l.tpm, l.tpa, l.ftm, l.fta, l.orb,
                                                       l.drb, l.ast, l.stl, l.blk, l.tov, l.pf,  l.pts};
  for (std::size_t i = 0; i < kBoxCount; ++i) box[i] += static_cast<double>(counts[i]);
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

ProjectionTotals project_strategy_runs(const Side& side, std::span<const Side> opponents, std::uint64_t seed,
                                       const JobRunner& runner) {
  if (opponents.empty()) panic("no opponents to project against");
  auto at_home = [](std::size_t i) { return i % 2 == 0; };
  std::vector<GameResult> games(kProjectionGames);
  run_jobs(runner, kProjectionGames, [&](std::size_t i) {
    const Side& opp = opponents[i % opponents.size()];
    Rng rng = rng_from_seed(mix_key({seed, kProjectionSalt, static_cast<std::uint64_t>(i)}));
    games[i] = at_home(i) ? simulate_game(opp, side, false, rng) : simulate_game(side, opp, false, rng);
  });
  ProjectionTotals t;
  for (std::size_t i = 0; i < kProjectionGames; ++i) {
    const GameResult& r = games[i];
    const bool home = at_home(i);
    const std::uint8_t own = home ? 1 : 0;
    const auto& own_lines = home ? r.home_lines : r.away_lines;
    const auto& opp_lines = home ? r.away_lines : r.home_lines;
    const std::uint32_t own_pts = home ? r.home_pts : r.away_pts;
    const std::uint32_t opp_pts = home ? r.away_pts : r.home_pts;
    tally_projection_game(t, own_lines, opp_lines, home ? r.home_poss : r.away_poss,
                          home ? r.away_poss : r.home_poss, own_pts > opp_pts);
    tally_shot_mix(t, r.plays, own);
  }
  return t;
}

}  // namespace quill
