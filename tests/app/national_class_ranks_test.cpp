// The national class ranks of a year: none without a ranked commitment, every program ranked
// otherwise, class points by recruit rank (a rank below 1 worth as much as rank 1), equal
// points by the lower program id; the read of one year alone gives what the kept read of every
// year gives.
#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "app/unlocks/national_class_ranks.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::memory_save;

// Programs 1..6; recruits 101.. with the national ranks given, committed in 2027.
std::string class_league() {
  std::string sql = testing::conference_sql(1);
  for (int i = 1; i <= 6; ++i) sql += testing::program_sql(i, 1, 50);
  for (int i = 101; i <= 108; ++i) sql += testing::player_sql(i, 1, 0, 500, 78, "recruit");
  return sql + "UPDATE players SET program_id = NULL;";
}

void commit(db::Connection& c, int recruit, int program, std::optional<int> rank, int year = 2027) {
  exec_ok(c, fmt::format("UPDATE players SET national_rank = {} WHERE id = {};"
                         "INSERT INTO commitments (recruit_id, program_id, year, wave) VALUES ({}, {}, {}, 1);",
                         rank ? std::to_string(*rank) : "NULL", recruit, recruit, program, year));
}

std::string ranks_text(const NationalClassRanks& ranks) {
  std::string out;
  for (const auto& [program, rank] : ranks) out += fmt::format("{}:{} ", program, rank);
  return out;
}

TEST(NationalClassRanks, NoneWithoutARankedCommitment) {
  auto c = memory_save(class_league());
  auto none = national_class_ranks(c, 2027);
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
  commit(c, 101, 1, std::nullopt);
  commit(c, 102, 2, 5, 2026);  // another year's class
  none = national_class_ranks(c, 2027);
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
  const auto alone = read_national_class_ranks(c, 2027);
  ASSERT_TRUE(alone);
  EXPECT_FALSE(*alone);
}

TEST(NationalClassRanks, PointsOrderEveryProgram) {
  auto c = memory_save(class_league());
  commit(c, 101, 3, 1);   // 100 points
  commit(c, 102, 2, 2);   // 98.596
  commit(c, 103, 5, 30);  // with 104: about 115.5
  commit(c, 104, 5, 40);
  commit(c, 105, 6, 0);   // a rank below 1 counts as the first: 100, the same as program 3
  commit(c, 106, 1, std::nullopt);
  commit(c, 107, 4, 3, 2026);  // another year's class counts nowhere in 2027
  auto ranks = national_class_ranks(c, 2027);
  ASSERT_TRUE(ranks) << format_app_error(ranks.error());
  ASSERT_TRUE(*ranks);
  // 5 first; 3 and 6 tie at 100 points, the lower id first; 2; then 1 and 4 without points.
  EXPECT_EQ(ranks_text(**ranks), "1:5 2:4 3:2 4:6 5:1 6:3 ");
  const auto alone = read_national_class_ranks(c, 2027);
  ASSERT_TRUE(alone) << format_app_error(alone.error());
  ASSERT_TRUE(*alone);
  EXPECT_EQ(ranks_text(**alone), ranks_text(**ranks));
}

}  // namespace
}  // namespace quill::app
