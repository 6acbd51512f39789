#include "engine/league/net.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/league/schedule.hpp"
#include "tests/league/league_fixture.hpp"

namespace quill {
namespace {

// Both entries of one game; venue is the home side's (+1) or 0 for a neutral site.
void add_game(std::vector<TeamGame>& out, std::int64_t home, std::int64_t away, std::uint32_t hp, std::uint32_t ap,
              std::uint32_t possessions, bool neutral = false) {
  const std::int8_t v = neutral ? 0 : 1;
  out.push_back(TeamGame{home, away, hp, ap, possessions, v, hp > ap});
  out.push_back(TeamGame{away, home, ap, hp, possessions, static_cast<std::int8_t>(-v), ap > hp});
}

TEST(Net, EmptySeasonHasNoRatings) { EXPECT_TRUE(compute_net({}).empty()); }

// In a one-game season the two efficiencies swap sign every pass and end at 0 after the
// twelfth, so the nets are the results terms alone; the tied percentile goes to the lower id.
TEST(Net, OneGameSeasonWorkedValues) {
  struct Case {
    const char* what;
    std::int64_t home, away;
    std::uint32_t hp, ap;
    bool neutral;
    double home_net, away_net;
  } cases[] = {
      // home id 1 wins: beats pct 0.5 at home (0.675 x 0.85); the loser lost to pct 1.0.
      {"home win, home lower id", 1, 2, 80, 70, false, 18 * 0.675 * 0.85, 0.0},
      {"neutral win, first lower id", 1, 2, 80, 70, true, 18 * 0.675, 0.0},
      // away id 1 has pct 1.0: the home side lost at home to the best (-(1-1)), the road winner
      // beat pct 0.5 (0.675 x 1.15).
      {"road win, winner lower id", 2, 1, 70, 80, false, 0.0, 18 * 0.675 * 1.15},
      // road win over the best program: (0.35 + 0.65) x 1.15; home loss to pct 0.5: -0.5 x 1.15.
      {"road win over the best", 1, 2, 70, 80, false, 18 * -0.5 * 1.15, 18 * 1.15},
  };
  for (const auto& c : cases) {
    std::vector<TeamGame> g;
    add_game(g, c.home, c.away, c.hp, c.ap, 70, c.neutral);
    const auto net = compute_net(g);
    ASSERT_EQ(net.size(), 2u) << c.what;
    EXPECT_EQ(net.at(c.home).efficiency, 0.0) << c.what;
    EXPECT_EQ(net.at(c.away).efficiency, 0.0) << c.what;
    EXPECT_DOUBLE_EQ(net.at(c.home).net, c.home_net) << c.what;
    EXPECT_DOUBLE_EQ(net.at(c.away).net, c.away_net) << c.what;
    EXPECT_EQ(net.at(c.home).sos, 0.0) << c.what;
  }
}

// An opponent that owns no entries: no rating of its own, efficiency 0 and percentile 0.
TEST(Net, OpponentWithoutEntries) {
  struct Case {
    std::uint32_t pf, pa;
    std::int8_t venue;
    double want;
  } cases[] = {
      {80, 70, 1, 18 * 0.35 * 0.85},    // home win over a pct-0 team
      {70, 80, 1, 18 * -1.15},          // home loss to a team with no rating
      {80, 70, -1, 18 * 0.35 * 1.15},   // road win
      {70, 80, 0, 18 * -1.0},           // neutral loss
  };
  for (const auto& c : cases) {
    const TeamGame only{1, 99, c.pf, c.pa, 70, c.venue, c.pf > c.pa};
    const auto net = compute_net(std::vector<TeamGame>{only});
    ASSERT_EQ(net.size(), 1u);
    EXPECT_EQ(net.count(99), 0u);
    EXPECT_EQ(net.at(1).efficiency, 0.0);  // the only program is the league mean
    EXPECT_DOUBLE_EQ(net.at(1).net, c.want);
    EXPECT_EQ(net.at(1).sos, 0.0);
  }
}

// Three programs so that efficiencies do not cancel: A beat B big, B beat C, C beat A.
std::vector<TeamGame> triangle(std::uint32_t big_margin, std::uint32_t possessions) {
  std::vector<TeamGame> g;
  add_game(g, 1, 2, 60 + big_margin, 60, possessions);
  add_game(g, 2, 3, 75, 70, 70);
  add_game(g, 3, 1, 72, 70, 70);
  return g;
}

TEST(Net, MarginClampsAtThirtyPerHundred) {
  // 22 and 40 points in 70 possessions both exceed 30 per 100; 20 does not.
  const auto a = compute_net(triangle(22, 70));
  const auto b = compute_net(triangle(40, 70));
  const auto c = compute_net(triangle(20, 70));
  EXPECT_EQ(a, b);
  EXPECT_NE(a.at(1).efficiency, c.at(1).efficiency);
  EXPECT_NE(a.at(1).efficiency, 0.0);
}

// 0 possessions divide by 1: a drawn score stays a margin of 0 instead of 0 / 0.
TEST(Net, ZeroPossessionsCountAsOne) {
  const auto zero = compute_net(triangle(0, 0));
  EXPECT_EQ(zero, compute_net(triangle(0, 70)));
  for (const auto& [id, r] : zero) EXPECT_TRUE(std::isfinite(r.net) && std::isfinite(r.sos)) << id;
  EXPECT_EQ(compute_net(triangle(1, 0)), compute_net(triangle(1, 1)));
}

// Far-apart ids in the same order give the same figures.
TEST(Net, SparseIdsRateAsDenseOnes) {
  const std::int64_t rename[] = {0, -5, 7, 1000000000000};
  auto games = triangle(10, 70);
  const auto dense = compute_net(games);
  for (auto& g : games) {
    g.program = rename[g.program];
    g.opponent = rename[g.opponent];
  }
  const auto sparse = compute_net(games);
  ASSERT_EQ(sparse.size(), 3u);
  for (std::int64_t id = 1; id <= 3; ++id) EXPECT_EQ(sparse.at(rename[id]), dense.at(id)) << id;
}

TEST(Net, SosIsMeanOpponentEfficiency) {
  const auto net = compute_net(triangle(10, 70));
  EXPECT_DOUBLE_EQ(net.at(1).sos, (net.at(2).efficiency + net.at(3).efficiency) / 2);
  EXPECT_DOUBLE_EQ(net.at(2).sos, (net.at(1).efficiency + net.at(3).efficiency) / 2);
}

// A season of the 365-program league with scores drawn from a fixed key.
std::vector<TeamGame> season_of(const std::vector<ScheduleProgram>& programs, std::uint64_t key) {
  Rng rng = rng_from_seed(finish_key(key));
  const auto schedule = generate_schedule(programs, 18, true, rng);
  std::vector<TeamGame> out;
  for (const auto& s : schedule) {
    const auto hp = static_cast<std::uint32_t>(rng.range(50, 95));
    auto ap = static_cast<std::uint32_t>(rng.range(50, 95));
    if (ap == hp) ++ap;
    add_game(out, s.home_id, s.away_id, hp, ap, static_cast<std::uint32_t>(rng.range(60, 76)), s.neutral);
  }
  return out;
}

TEST(Net, LeagueSeasonIsCentredAndComplete) {
  const auto programs = testing::league_365();
  const auto games = season_of(programs, 11);
  const auto net = compute_net(games);
  ASSERT_EQ(net.size(), programs.size());
  double sum = 0.0;
  for (const auto& [id, r] : net) {
    sum += r.efficiency;
    EXPECT_TRUE(std::isfinite(r.net)) << id;
  }
  EXPECT_NEAR(sum, 0.0, 1e-9);

  const auto by = net_by_program(games);
  ASSERT_EQ(by.size(), net.size());
  for (const auto& [id, r] : net) EXPECT_EQ(by.at(id), r.net);
}

TEST(Net, ProgramsByNetBestFirstEqualValuesByLowerId) {
  const std::map<std::int64_t, double> net = {{4, 1.5}, {2, 3.0}, {9, 1.5}, {1, -2.0}, {3, 3.0}};
  EXPECT_EQ(programs_by_net(net), (std::vector<std::int64_t>{2, 3, 4, 9, 1}));
  EXPECT_TRUE(programs_by_net({}).empty());
}

}  // namespace
}  // namespace quill
