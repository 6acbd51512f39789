#include "engine/league/awards.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace quill {
namespace {

AwardLine line(std::int64_t player, std::int64_t conf, double sec, std::uint32_t pts, std::uint32_t g = 30,
               std::uint32_t gs = 30) {
  AwardLine l;
  l.player_id = player;
  l.program_id = player * 10;
  l.conference_id = conf;
  l.totals.sec = sec;
  l.totals.pts = pts;
  l.totals.g = g;
  l.totals.gs = gs;
  l.totals.fga = pts / 2;
  l.totals.fgm = pts / 3;
  l.totals.ast = player % 7;
  l.totals.drb = 50 + static_cast<std::uint32_t>(player % 5);
  l.totals.stl = static_cast<std::uint32_t>(player % 3) * 10;
  return l;
}

TEST(Awards, EligibilityAndEmptyLeagues) {
  std::vector<AwardLine> none = {line(1, 1, 17999, 100)};
  EXPECT_TRUE(award_candidate_metrics(none).player.empty());
  EXPECT_TRUE(award_conferences(none).empty());
  EXPECT_TRUE(season_awards(none).empty());
  std::vector<AwardLine> one = {line(1, 1, 18000, 100)};
  auto r = award_candidate_metrics(one);
  ASSERT_EQ(r.player.size(), 1u);
  EXPECT_DOUBLE_EQ(r.player[0].score, 0.0);  // a single candidate: every deviation is 0
  // A league without a single point must not divide by zero.
  std::vector<AwardLine> zero = {line(1, 1, 36000, 0), line(2, 1, 36000, 0)};
  for (const auto& x : award_candidate_metrics(zero).player) EXPECT_FALSE(std::isnan(x.score));
}

TEST(Awards, TiesGoToTheLowerPlayerId) {
  std::vector<AwardLine> lines = {line(9, 1, 36000, 300), line(4, 1, 36000, 300)};
  lines[0].totals = lines[1].totals;
  auto r = award_candidate_metrics(lines);
  ASSERT_EQ(r.player.size(), 2u);
  EXPECT_EQ(lines[r.player[0].line].player_id, 4);
}

TEST(Awards, FinalistsByScopeAndFilter) {
  std::vector<AwardLine> lines;
  for (int i = 1; i <= 12; ++i) lines.push_back(line(i, i <= 6 ? 100 : 200, 30000 + i * 600, 200 + i * 20));
  lines[11].conference_id = 300;              // a conference with one candidate
  lines[2].freshman = true;
  lines[5].totals.gs = 14;                    // 30 games, 14 starts: sixth man
  lines[6].totals.gs = 15;                    // 15 of 30 does not qualify
  lines.push_back(line(99, 100, 10000, 500)); // not eligible, but counts in the rates
  auto f = season_awards(lines);
  auto count = [&](std::optional<std::int64_t> conf, AwardKind kind) {
    int n = 0;
    for (const auto& x : f) n += (x.conference_id == conf && x.kind == kind);
    return n;
  };
  EXPECT_EQ(count(std::nullopt, AwardKind::PlayerOfYear), 5);
  EXPECT_EQ(count(std::nullopt, AwardKind::FreshmanOfYear), 1);
  EXPECT_EQ(count(std::nullopt, AwardKind::SixthMan), 1);
  EXPECT_EQ(count(100, AwardKind::PlayerOfYear), 3);
  EXPECT_EQ(count(300, AwardKind::DefensivePlayerOfYear), 1);
  EXPECT_EQ(count(200, AwardKind::SixthMan), 0);
  for (const auto& x : f) {
    EXPECT_NE(x.player_id, 99);
    if (x.kind == AwardKind::SixthMan) {
      EXPECT_EQ(x.player_id, 6);
    }
  }
  // Order: the national scope first, then conferences ascending; ranks count from 1.
  EXPECT_FALSE(f.front().conference_id.has_value());
  EXPECT_EQ(f.front().rank, 1);
  EXPECT_EQ(f.back().conference_id, 300);
  EXPECT_EQ(award_conferences(lines), (std::vector<std::int64_t>{100, 200, 300}));
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// The sixth-man filter: games played, fewer than half of them started.
TEST(Awards, SixthManFilterTable) {
  struct Case {
    std::uint32_t g, gs;
    bool qualifies;
  } cases[] = {{10, 4, true}, {10, 5, false}, {0, 0, false}, {1, 0, true}, {3, 1, true}, {3, 2, false}};
  for (const auto& c : cases) {
    // Two candidates, so that the rankings are not all zero; only the first line varies.
    std::vector<AwardLine> lines = {line(1, 1, 36000, 400, c.g, c.gs), line(2, 1, 36000, 300, 30, 30)};
    int sixth = 0;
    for (const auto& f : season_awards(lines)) sixth += f.kind == AwardKind::SixthMan && f.player_id == 1;
    EXPECT_EQ(sixth, c.qualifies ? 2 : 0) << c.g << " games, " << c.gs << " starts";  // national and conference
  }
}

TEST(Awards, SmallConferencesAndDoubleHonours) {
  // A conference of two candidates gives two finalists per award; freshman of the year needs
  // freshmen, so there it has only one.
  std::vector<AwardLine> lines = {line(1, 7, 36000, 500), line(2, 7, 30000, 200)};
  lines[0].freshman = true;
  const auto f = season_awards(lines);
  auto finalists = [&](std::optional<std::int64_t> conf, AwardKind kind) {
    std::vector<std::int64_t> ids;
    for (const auto& x : f)
      if (x.conference_id == conf && x.kind == kind) ids.push_back(x.player_id);
    return ids;
  };
  EXPECT_EQ(finalists(7, AwardKind::PlayerOfYear).size(), 2u);
  EXPECT_EQ(finalists(7, AwardKind::DefensivePlayerOfYear).size(), 2u);
  EXPECT_EQ(finalists(7, AwardKind::FreshmanOfYear), (std::vector<std::int64_t>{1}));
  EXPECT_TRUE(finalists(7, AwardKind::SixthMan).empty());  // both started every game
  // The freshman is a finalist for player and for freshman of the year, nationally too.
  const auto poy = finalists(std::nullopt, AwardKind::PlayerOfYear);
  EXPECT_NE(std::find(poy.begin(), poy.end(), 1), poy.end());
  EXPECT_EQ(finalists(std::nullopt, AwardKind::FreshmanOfYear), (std::vector<std::int64_t>{1}));
  // Ranks count from 1 in every scope and award.
  for (const auto& x : f) EXPECT_GE(x.rank, 1);
}

TEST(Awards, TeamWinPctDefaultsToHalfAndCountsInTheScores) {
  EXPECT_DOUBLE_EQ(AwardLine{}.team_win_pct, 0.5);
  // Two candidates alike but for their team's record: the better team ranks first in the
  // player ranking (weight 0.15) and in the sixth-man ranking (0.1), not in the defensive one.
  std::vector<AwardLine> lines = {line(3, 1, 36000, 300), line(4, 1, 36000, 300)};
  lines[1].totals = lines[0].totals;
  lines[0].team_win_pct = 0.5;
  lines[1].team_win_pct = 0.8;
  const auto r = award_candidate_metrics(lines);
  EXPECT_EQ(lines[r.player[0].line].player_id, 4);
  EXPECT_DOUBLE_EQ(r.player[0].score, 0.15);  // z = +1 and -1 with two candidates
  EXPECT_DOUBLE_EQ(r.sixth_man[0].score, 0.1);
  EXPECT_DOUBLE_EQ(r.defensive[0].score, 0.0);
  EXPECT_EQ(lines[r.defensive[0].line].player_id, 3);  // equal scores: the lower id
}

// The value metric by hand for one candidate against a league of two lines, checked through
// the standardised scores of a three-candidate league where only the value differs.
TEST(Awards, LeagueRatesCountEveryLine) {
  // An ineligible line changes the league rates and so the defensive metric's minutes term.
  std::vector<AwardLine> lines = {line(1, 1, 36000, 300), line(2, 1, 36000, 300)};
  lines[1].totals = lines[0].totals;
  lines[0].totals.sec = 30000;  // fewer minutes: D = ... - minutes x d is larger when d > 0
  lines[1].totals.sec = 42000;
  const auto base = award_candidate_metrics(lines);
  // d > 0 (steals and rebounds): the player with fewer minutes defends better per the metric.
  EXPECT_EQ(lines[base.defensive[0].line].player_id, 1);
  AwardLine bench = line(9, 1, 17999, 0);  // below 300 minutes: no candidate, but in the rates
  bench.totals.stl = 0;
  bench.totals.drb = 0;
  bench.totals.pf = 900;  // drives the league's defensive rate per minute below zero
  lines.push_back(bench);
  const auto with = award_candidate_metrics(lines);
  ASSERT_EQ(with.defensive.size(), 2u);
  EXPECT_EQ(lines[with.defensive[0].line].player_id, 2);  // now more minutes means more credit
}

}  // namespace
}  // namespace quill
