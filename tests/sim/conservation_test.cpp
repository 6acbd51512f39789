// Every game, whatever the sides and strategies, must add up: the score, the box score, the
// minutes, the plus-minus and the play-by-play all tell the same story.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/sim/game.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

// Totals for one side, filled in two independent ways: box_tally adds up the box lines and
// play_tally counts the plays. Plays never fill sec and pm, so check_game holds those two against
// the game length and the final margin instead.
struct Tally {
  std::uint32_t fga = 0, fgm = 0, tpa = 0, tpm = 0, fta = 0, ftm = 0, orb = 0, drb = 0, ast = 0, stl = 0, blk = 0,
                tov = 0, pf = 0, pts = 0;
  double sec = 0.0;
  std::int64_t pm = 0;
};

Tally box_tally(const std::vector<BoxLine>& lines) {
  Tally t;
  for (const BoxLine& l : lines) {
    t.fga += l.fga, t.fgm += l.fgm, t.tpa += l.tpa, t.tpm += l.tpm, t.fta += l.fta, t.ftm += l.ftm;
    t.orb += l.orb, t.drb += l.drb, t.ast += l.ast, t.stl += l.stl, t.blk += l.blk, t.tov += l.tov;
    t.pf += l.pf, t.pts += l.pts, t.sec += l.sec, t.pm += l.pm;
  }
  return t;
}

// The same counts taken from the plays, credited to the side each belongs to.
std::array<Tally, 2> play_tally(const GameResult& r) {
  std::array<Tally, 2> t{};
  for (const Play& p : r.plays) {
    // A play's team is 0 for away and 1 for home, so 1 - p.team is the opponent. One play can
    // count for both: a turnover with a second player named is a tov for its own side and a stl
    // for the other.
    Tally& own = t[p.team];
    Tally& opp = t[1 - p.team];
    switch (p.kind) {
      case PlayKind::Shot:
        ++own.fga;
        if (p.zone == Zone::Three) ++own.tpa;
        if (p.made) {
          ++own.fgm;
          own.pts += p.zone == Zone::Three ? 3 : 2;
          if (p.zone == Zone::Three) ++own.tpm;
          // The second player means different things by outcome: on a made shot he is the passer,
          // a teammate, and on a miss he is the blocker, an opponent. An unset value means an
          // unassisted basket or an unblocked miss.
          if (p.other) ++own.ast;
        } else if (p.other) {
          ++opp.blk;
        }
        break;
      case PlayKind::FreeThrow:
        ++own.fta;
        if (p.made) ++own.ftm, ++own.pts;
        break;
      case PlayKind::Rebound:
        if (p.offensive) ++own.orb;
        else ++own.drb;
        break;
      case PlayKind::Turnover:
        ++own.tov;
        if (p.other) ++opp.stl;
        break;
      case PlayKind::Foul: ++own.pf; break;
      default: break;
    }
  }
  return t;
}

// An ASSERT here returns from this function only, so the calling test goes on. That is why the
// callers look at HasFailure after each game.
void check_game(const GameResult& r, const std::string& label) {
  SCOPED_TRACE(label);
  ASSERT_EQ(r.away_periods.size(), r.home_periods.size());
  const std::size_t periods = r.away_periods.size();
  ASSERT_GE(periods, 2u);
  const std::size_t overtimes = periods - 2;
  EXPECT_NE(r.away_pts, r.home_pts) << "no game ends tied";

  const std::array<std::uint32_t, 2> pts{r.away_pts, r.home_pts};
  const std::array<const std::vector<std::uint16_t>*, 2> per{&r.away_periods, &r.home_periods};
  const std::array<const std::vector<BoxLine>*, 2> lines{&r.away_lines, &r.home_lines};
  const auto from_plays = play_tally(r);
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side == 0 ? "away" : "home");
    std::uint32_t sum = 0;
    for (auto p : *per[side]) sum += p;
    EXPECT_EQ(sum, pts[side]) << "period points add up to the score";
    const Tally box = box_tally(*lines[side]);
    EXPECT_EQ(box.pts, pts[side]) << "box points add up to the score";
    // Five players are on the floor for every second of two 1200-second halves and each 300-second
    // overtime. One overtime gives 5 * 2700 = 13500 player-seconds. The tolerance absorbs rounding
    // in the summed doubles.
    EXPECT_NEAR(box.sec, 5.0 * (2400.0 + 300.0 * static_cast<double>(overtimes)), 1e-6);
    // Both scores are made signed before subtracting, since the losing side's margin would wrap
    // around in unsigned arithmetic.
    const std::int64_t margin = static_cast<std::int64_t>(pts[side]) - static_cast<std::int64_t>(pts[1 - side]);
    // Each point counts for all five players on the floor, so an 80-74 game sums to +30 for the
    // winners and -30 for the losers.
    EXPECT_EQ(box.pm, 5 * margin);

    const Tally& pl = from_plays[static_cast<std::size_t>(side)];
    EXPECT_EQ(pl.pts, box.pts);
    EXPECT_EQ(pl.fga, box.fga);
    EXPECT_EQ(pl.fgm, box.fgm);
    EXPECT_EQ(pl.tpa, box.tpa);
    EXPECT_EQ(pl.tpm, box.tpm);
    EXPECT_EQ(pl.ast, box.ast);
    EXPECT_EQ(pl.fta, box.fta);
    EXPECT_EQ(pl.ftm, box.ftm);
    EXPECT_EQ(pl.orb, box.orb);
    EXPECT_EQ(pl.drb, box.drb);
    EXPECT_EQ(pl.tov, box.tov);
    EXPECT_EQ(pl.stl, box.stl);
    EXPECT_EQ(pl.blk, box.blk);
    EXPECT_EQ(pl.pf, box.pf);
    for (const BoxLine& l : *lines[side]) {
      EXPECT_LE(l.fgm, l.fga);
      EXPECT_LE(l.tpm, l.tpa);
      EXPECT_LE(l.tpa, l.fga);
      EXPECT_LE(l.ftm, l.fta);
      // Threes are already among the field goals, so each adds only one point more: 8 field goals,
      // 3 of them threes, and 4 free throws make 16 + 3 + 4 = 23.
      EXPECT_EQ(l.pts, 2 * l.fgm + l.tpm + l.ftm);
    }
  }
  // The possession counts may drift apart by at most one per period: 2 in regulation, 3 with one
  // overtime.
  const auto poss_gap = std::abs(static_cast<std::int64_t>(r.away_poss) - static_cast<std::int64_t>(r.home_poss));
  EXPECT_LE(poss_gap, static_cast<std::int64_t>(periods));

  ASSERT_FALSE(r.plays.empty());
  EXPECT_EQ(r.plays.front().kind, PlayKind::Jump);
  EXPECT_EQ(r.plays.back().kind, PlayKind::PeriodEnd);
  EXPECT_EQ(r.plays.back().score[0], r.away_pts);
  EXPECT_EQ(r.plays.back().score[1], r.home_pts);
  // At most four media timeouts a half, none in an overtime.
  std::array<int, 3> media{};
  // Periods count from 1, and every overtime shares the last slot: period 4 gives min(4, 3) - 1 =
  // 2.
  for (const Play& p : r.plays)
    if (p.kind == PlayKind::MediaTimeout) ++media[std::min<std::size_t>(p.period, 3) - 1];
  EXPECT_LE(media[0], 4);
  EXPECT_LE(media[1], 4);
  EXPECT_EQ(media[2], 0);
  // Scores never go down and clocks never run backwards within a period.
  for (std::size_t i = 1; i < r.plays.size(); ++i) {
    const Play& a = r.plays[i - 1];
    const Play& b = r.plays[i];
    EXPECT_GE(b.score[0], a.score[0]);
    EXPECT_GE(b.score[1], a.score[1]);
    // The clock is set back up when a period starts, so only neighbours within one period are
    // compared.
    if (a.period == b.period && a.kind != PlayKind::PeriodEnd) {
      EXPECT_LE(b.clock, a.clock);
    }
    if (b.spot) {
      EXPECT_GE((*b.spot)[0], 0.5f);
      EXPECT_LE((*b.spot)[0], 49.5f);
      EXPECT_GE((*b.spot)[1], 0.5f);
      EXPECT_LE((*b.spot)[1], 46.0f);
    }
  }
}

TEST(Conservation, RandomSidesAndStrategies) {
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    // The sides come from their own random stream, separate from the one that plays the game. Ids
    // from 1000 and 2000 cannot collide, as a side has at most 13 players.
    Rng build = rng_from_seed(mix_key({seed, 77}));
    const Side away = test::random_side(build, 1000);
    const Side home = test::random_side(build, 2000);
    Rng rng = test::game_rng(seed, seed * 7);
    const GameResult r = simulate_game(away, home, seed % 5 == 0, rng);
    check_game(r, "seed " + std::to_string(seed));
    // Stops at the first bad seed, so the output holds one game's failures and not those of
    // hundreds.
    if (::testing::Test::HasFailure()) return;
  }
}

// The sides stay fixed here and only the game key changes, so a failure comes from the play of the
// game and not from an unusual roster or strategy.
TEST(Conservation, AverageSides) {
  const Side away = test::average_side(1);
  const Side home = test::average_side(101);
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    Rng rng = test::game_rng(seed, 1);
    const GameResult r = simulate_game(away, home, false, rng);
    check_game(r, "seed " + std::to_string(seed));
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace quill
