#include "engine/league/awards.hpp"

#include <gtest/gtest.h>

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
