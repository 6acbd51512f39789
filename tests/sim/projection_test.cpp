// Projecting a game plan over 200 seeded games, and the tallies it sums them with.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "common/panic.hpp"
#include "common/worker_pool.hpp"
#include "engine/sim/game.hpp"
#include "engine/sim/projection.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

// Places in the 14-entry box arrays, whose order is spelled out above the expected boxes in the
// tally test below; the points identity reads the wrong figures if that order changes.
constexpr std::size_t kFgm = 0, kFga = 1, kTpm = 2, kFtm = 4, kPts = 13;

// One generator with a fixed key feeds the three sides in turn, left to right, so each call
// returns the same list.
std::vector<Side> three_opponents() {
  Rng rng = rng_from_seed(mix_key({99, 3}));
  return {test::random_side(rng, 100), test::random_side(rng, 200), test::random_side(rng, 300)};
}

Side projected_side() {
  Side s = test::average_side(1);
  s.strategy.tempo = Tempo::Fast;
  s.strategy.focus = Focus::Perimeter;
  return s;
}

// The 0.0 start makes accumulate add in double; an int 0 would cut each partial sum to a whole
// number.
double sum(const auto& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

TEST(ProjectStrategy, SameInputsGiveIdenticalTotals) {
  const Side side = projected_side();
  const auto opponents = three_opponents();
  const ProjectionTotals a = project_strategy_runs(side, opponents, 0x1234);
  const ProjectionTotals b = project_strategy_runs(side, opponents, 0x1234);
  EXPECT_EQ(a, b);
  // A neighbouring seed must change the totals, or the equality above would also hold for a seed
  // that is ignored.
  EXPECT_NE(a, project_strategy_runs(side, opponents, 0x1235));
}

// Game i against opponents[i mod n] with its own key, the projected side at home for even i:
// replayed here game by game from those rules alone, for one opponent and for three.
// The 200 games played on eight threads (and on one) sum to the very same totals as in order.
TEST(ProjectStrategy, SameTotalsOnOneAndEightThreads) {
  const Side side = projected_side();
  const auto opponents = three_opponents();
  const ProjectionTotals want = project_strategy_runs(side, opponents, 77);
  // The pool of one tests the runner path alone, the pool of eight adds games finishing out of
  // order. Seconds are doubles, so exact equality also demands that the order of finishing leaves
  // no trace in the sums.
  for (std::size_t threads : {1, 8}) {
    WorkerPool pool(threads);
    EXPECT_EQ(project_strategy_runs(side, opponents, 77, pool.runner()), want) << threads;
  }
}

TEST(ProjectStrategy, GamesFollowTheirKeysAndVenues) {
  const Side side = projected_side();
  const auto three = three_opponents();
  // With one opponent i mod n is always 0. With three, the 200 games split 67, 67 and 66, so a
  // projection that assumed equal shares would fail.
  const std::vector<std::vector<Side>> lists = {{three[1]}, three};
  const std::uint64_t seed = 77;
  for (const auto& opponents : lists) {
    ProjectionTotals expected;
    std::size_t home_games = 0;
    for (std::uint64_t i = 0; i < 200; ++i) {
      // The key depends only on the seed and i, so a game's random stream does not depend on which
      // games were played before it.
      Rng rng = rng_from_seed(mix_key({seed, 0x5354524154454759ULL, i}));
      // The same key in two steps: hash the shared prefix, then fold in i with one xor and one
      // splitmix step. This lets the prefix be hashed once for all games.
      ASSERT_EQ(rng, rng_from_seed(splitmix_step(mix_key({seed, 0x5354524154454759ULL}) ^ i)));
      const Side& opp = opponents[i % opponents.size()];
      if (i % 2 == 0) {
        ++home_games;
        // simulate_game takes the away side first. Here the projected side is at home, so its own
        // figures are the home ones and its plays carry team 1.
        const GameResult r = simulate_game(opp, side, false, rng);
        tally_projection_game(expected, r.home_lines, r.away_lines, r.home_poss, r.away_poss,
                              r.home_pts > r.away_pts);
        tally_shot_mix(expected, r.plays, 1);
      } else {
        // Odd games mirror this: the projected side is away, its figures go first and its plays
        // carry team 0.
        const GameResult r = simulate_game(side, opp, false, rng);
        tally_projection_game(expected, r.away_lines, r.home_lines, r.away_poss, r.home_poss,
                              r.away_pts > r.home_pts);
        tally_shot_mix(expected, r.plays, 0);
      }
    }
    EXPECT_EQ(home_games, 100u);
    EXPECT_EQ(project_strategy_runs(side, opponents, seed), expected) << opponents.size();
  }
}

TEST(ProjectStrategy, TotalsAgreeWithTheBoxScores) {
  const Side side = projected_side();
  const auto opponents = three_opponents();
  const ProjectionTotals t = project_strategy_runs(side, opponents, 5);
  EXPECT_EQ(t.games, 200.0);
  EXPECT_GE(t.wins, 0.0);
  EXPECT_LE(t.wins, 200.0);
  for (const auto* box : {&t.box, &t.opp_box}) {
    // A three is also in fgm, so it needs only one point more: 10 baskets, 3 of them threes, and 5
    // free throws make 20 + 3 + 5 = 28.
    EXPECT_EQ((*box)[kPts], 2.0 * (*box)[kFgm] + (*box)[kTpm] + (*box)[kFtm]);
  }
  // Every field-goal attempt is one shot play with its zone and set.
  EXPECT_EQ(sum(t.zones), t.box[kFga]);
  EXPECT_EQ(sum(t.sets), t.box[kFga]);
  EXPECT_EQ(sum(t.opp_zones), t.opp_box[kFga]);
  EXPECT_EQ(sum(t.opp_sets), t.opp_box[kFga]);
  // The player entries split the side's box.
  double points = 0.0, fga = 0.0;
  for (const PlayerTotals& p : t.players) {
    points += p.points;
    fga += p.fga;
    EXPECT_LE(p.games, 200.0);
    EXPECT_GT(p.seconds, 0.0);
  }
  EXPECT_EQ(points, t.box[kPts]);
  EXPECT_EQ(fga, t.box[kFga]);
  // Starters have a line in every game; every entry is one of the side's players, once.
  ASSERT_GE(t.players.size(), 5u);
  // Entries stand in order of first appearance, and the starters' lines lead the first game, so
  // they fill places 0 to 4.
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(t.players[i].player_id, side.players[i].id);
    EXPECT_EQ(t.players[i].games, 200.0);
  }
  for (std::size_t i = 0; i < t.players.size(); ++i)
    for (std::size_t j = i + 1; j < t.players.size(); ++j) EXPECT_NE(t.players[i].player_id, t.players[j].player_id);
  // Games of 40 minutes or more: at least 200 x 200 player-minutes.
  double seconds = 0.0;
  for (const PlayerTotals& p : t.players) seconds += p.seconds;
  // That is 2,400,000 seconds; overtime only adds to it, and the small allowance covers rounding
  // in the summed fractions.
  EXPECT_GE(seconds, 200.0 * 200.0 * 60.0 - 1e-6);
  EXPECT_GT(t.possessions, 200.0 * 50.0);
  EXPECT_LT(t.possessions, 200.0 * 100.0);
}

TEST(ProjectStrategy, NoOpponentsIsACallerError) {
  EXPECT_THROW((void)project_strategy_runs(projected_side(), std::vector<Side>{}, 1), Panic);
}

// Points come from twos alone: 10 points are 5 baskets, with no threes or free throws made. Use
// even points, since the halving drops a remainder.
BoxLine line(std::int64_t id, std::uint32_t pts, std::uint32_t orb, std::uint32_t drb, double sec) {
  BoxLine l;
  l.player_id = id;
  l.pts = pts;
  l.fgm = pts / 2;
  l.fga = pts;
  l.tpa = 1;
  l.ast = 2;
  l.tov = 3;
  l.orb = orb;
  l.drb = drb;
  l.sec = sec;
  return l;
}

TEST(TallyProjectionGame, PlayersEnterInOrderOfFirstAppearance) {
  ProjectionTotals t;
  tally_projection_game(t, std::vector<BoxLine>{line(7, 10, 1, 2, 600), line(3, 4, 0, 5, 300)},
                        std::vector<BoxLine>{line(90, 20, 4, 4, 1200)}, 70, 68, true);
  // Player 7 returns behind the newcomer 5, yet must keep the first place he took in game one.
  tally_projection_game(t, std::vector<BoxLine>{line(5, 2, 0, 0, 60), line(7, 6, 3, 0, 900)},
                        std::vector<BoxLine>{line(91, 8, 0, 1, 100)}, 66, 67, false);
  ASSERT_EQ(t.players.size(), 3u);
  // Both games added: 600 + 900 seconds, 10 + 6 points, and rebounds of both kinds together, (1 +
  // 2) + (3 + 0) = 6.
  const PlayerTotals seven{7, 2, 1500, 16, 16, 2, 4, 6, 6};
  const PlayerTotals three{3, 1, 300, 4, 4, 1, 2, 5, 3};
  const PlayerTotals five{5, 1, 60, 2, 2, 1, 2, 0, 3};
  EXPECT_EQ(t.players[0], seven);
  EXPECT_EQ(t.players[1], three);
  EXPECT_EQ(t.players[2], five);
  EXPECT_EQ(t.games, 2.0);
  EXPECT_EQ(t.wins, 1.0);
  EXPECT_EQ(t.possessions, 136.0);
  EXPECT_EQ(t.opp_possessions, 135.0);
  // fgm fga tpm tpa ftm fta orb drb ast stl blk tov pf pts
  const std::array<double, 14> own = {11, 22, 0, 4, 0, 0, 4, 7, 8, 0, 0, 12, 0, 22};
  // The opponents' lines reach only this box, 20 + 8 = 28 points; 90 and 91 get no player entry.
  const std::array<double, 14> opp = {14, 28, 0, 2, 0, 0, 4, 5, 4, 0, 0, 6, 0, 28};
  EXPECT_EQ(t.box, own);
  EXPECT_EQ(t.opp_box, opp);
}

Play shot(std::uint8_t team, std::optional<PlaySet> set, std::optional<Zone> zone) {
  Play p;
  p.kind = PlayKind::Shot;
  p.team = team;
  p.set = set;
  p.zone = zone;
  return p;
}

TEST(TallyShotMix, CountsShotsBySideSetAndZone) {
  Play ft;
  ft.kind = PlayKind::FreeThrow;
  ft.team = 1;
  ft.zone = Zone::Rim;  // not a shot: never counted whatever it carries
  ft.set = PlaySet::Roll;
  const std::vector<Play> plays = {
      shot(1, PlaySet::Putback, Zone::Rim), shot(1, PlaySet::SpotUp, Zone::Three), shot(0, PlaySet::Roll, Zone::Rim),
      shot(1, std::nullopt, Zone::Mid),     shot(0, PlaySet::Isolation, std::nullopt), ft,
  };
  struct Case {
    std::uint8_t own;
    std::array<double, 8> sets, opp_sets;
    std::array<double, 3> zones, opp_zones;
  };
  // Team 1 has three shots but only two sets, as one shot carries none; it still counts in its
  // zone. Swapping the own side must swap the two halves of the result exactly.
  const Case cases[] = {
      {1, {0, 0, 0, 0, 0, 0, 1, 1}, {0, 0, 1, 0, 0, 1, 0, 0}, {1, 1, 1}, {1, 0, 0}},
      {0, {0, 0, 1, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 1, 1}, {1, 0, 0}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    ProjectionTotals t;
    tally_shot_mix(t, plays, c.own);
    EXPECT_EQ(t.sets, c.sets) << int(c.own);
    EXPECT_EQ(t.opp_sets, c.opp_sets) << int(c.own);
    EXPECT_EQ(t.zones, c.zones) << int(c.own);
    EXPECT_EQ(t.opp_zones, c.opp_zones) << int(c.own);
    // Counting the game is left to tally_projection_game, so calling both for one game counts it
    // once.
    EXPECT_EQ(t.games, 0.0);
  }
}

}  // namespace
}  // namespace quill
