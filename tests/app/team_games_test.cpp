// The games each program played a year, as the record book's per-game minimums count them,
// against the database's own count of both sides of every played game: on a played save, and
// with program ids spread too far for the counting table (a damaged save's), both ways.
#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "app/tables/record_book.hpp"
#include "tests/app/played_seasons_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

constexpr std::string_view kSidesSql =
    "SELECT p, y, COUNT(*) FROM (SELECT home_id AS p, year AS y FROM games WHERE home_pts IS NOT NULL{0} "
    "UNION ALL SELECT away_id, year FROM games WHERE home_pts IS NOT NULL{0}) GROUP BY p, y ORDER BY p, y";

std::string counted(db::Connection& c, std::optional<std::int64_t> year) {
  auto all = load_team_games(c, year);
  EXPECT_TRUE(all);
  std::string out;
  for (const TeamGames& t : *all) out += fmt::format("{}{}|{}|{}", out.empty() ? "" : "\n", t.program_id, t.year, t.games);
  return out;
}

TEST(TeamGames, BothSidesOfEveryPlayedGameByProgramAndYear) {
  testing::SaveSession s;
  testing::open_played_save(s, 1);
  db::Connection& c = s.db();
  const std::int64_t year = std::stoll(scalar_text(c, "SELECT MAX(year) FROM games WHERE home_pts IS NOT NULL"));
  const std::string of_year = fmt::format(" AND year = {}", year);
  const auto check = [&](const std::string& what) {
    EXPECT_EQ(counted(c, std::nullopt), rows_text(c, fmt::format(kSidesSql, ""))) << what;
    EXPECT_EQ(counted(c, year), rows_text(c, fmt::format(kSidesSql, of_year))) << what;
  };
  check("a played save");
  // an unplayed game counts for neither side; a game against itself twice
  exec_ok(c, fmt::format("UPDATE games SET home_pts = NULL WHERE id = (SELECT MIN(id) FROM games WHERE year = {})", year));
  exec_ok(c, fmt::format("UPDATE games SET away_id = home_id WHERE id = (SELECT MAX(id) FROM games WHERE year = {} AND "
                         "home_pts IS NOT NULL)",
                         year));
  check("an unplayed game and a game against itself");
  // ids too far apart for one counting table, and the most negative id
  exec_ok(c, fmt::format("PRAGMA foreign_keys = 0; UPDATE games SET home_id = 4000000000000 WHERE id = (SELECT MIN(id) "
                         "FROM games WHERE home_pts IS NOT NULL); UPDATE games SET away_id = -9223372036854775808 "
                         "WHERE id = (SELECT MAX(id) FROM games WHERE year = {} AND home_pts IS NOT NULL)",
                         year));
  check("ids spread too far for the counting table");
}

}  // namespace
}  // namespace quill::app
