// A real new save played from its first regular-season day to a national champion: every
// game's sides built from the save, simulated with its own generator and recorded, and the
// postseason moved on after every day, as day simulation will do it.
#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "app/season/brackets.hpp"
#include "app/season/game_results.hpp"
#include "app/season/game_rng.hpp"
#include "app/season/game_sides.hpp"
#include "app/season/sim_rotations.hpp"
#include "app/tables/game.hpp"
#include "app/tables/schedule.hpp"
#include "engine/sim/game.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_json.hpp"
#include "tests/app/sim_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

struct PlayedGame {
  ResultGame game;
  bool neutral = false;
};

// Plays every unplayed game of the year's next open day in one transaction, then moves the
// brackets on. Returns the day, or -1 when no game is left.
int play_day(db::Connection& c) {
  auto row = load_game_row(c);
  EXPECT_TRUE(row);
  auto next = next_open_day(c, row->year);
  EXPECT_TRUE(next);
  if (!next->has_value()) return -1;
  const std::int32_t day = **next;
  auto tx = db::Transaction::begin(c);
  EXPECT_TRUE(tx);
  auto rosters = load_sim_rosters(c, std::nullopt);
  auto rotations = load_sim_rotations(c, *rosters);
  auto plans = load_plans(c, std::nullopt);
  auto history = load_minutes_history(c, row->year, day - 4);
  EXPECT_TRUE(rosters && rotations && plans && history);
  const SideContext context{*rosters, *rotations, *plans, *history, day};
  auto statements = prepare_result_statements(c);
  EXPECT_TRUE(statements);
  auto st = c.prepare("SELECT id, home_id, away_id, neutral FROM games WHERE year = ?1 AND day = ?2 AND "
                      "home_pts IS NULL ORDER BY id");
  st->bind(1, row->year).bind(2, static_cast<std::int64_t>(day));
  std::vector<PlayedGame> games;
  while (*st->step()) {
    games.push_back({{st->column_int64(0), st->column_int64(1), st->column_int64(2)}, st->column_int64(3) != 0});
  }
  for (const PlayedGame& g : games) {
    auto away = game_side(context, g.game.away_id);
    auto home = game_side(context, g.game.home_id);
    EXPECT_TRUE(away && home);
    Rng rng = game_rng(row->seed, g.game.id);
    const GameResult result = simulate_game(*away, *home, g.neutral, rng);
    auto recorded = record_game_result(*statements, g.game, result, false);
    EXPECT_TRUE(recorded) << format_app_error(recorded.error());
  }
  auto moved = advance_brackets(c, *row);
  EXPECT_TRUE(moved) << format_app_error(moved.error());
  EXPECT_TRUE(tx->commit());
  return day;
}

TEST(SeasonPlay, ANewSavePlaysItsSeasonToAChampion) {
  testing::SaveSession s;
  const std::string universe = universe_json(load_universe(*find_shipped_universe("builtin-fifty")));
  s.create(fmt::format(R"({{"name":"Season","universe":{},"rules":{{"field":32}}}})", universe));
  db::Connection& c = s.db();
  exec_ok(c, "UPDATE game SET phase = 'regular_season'");
  int last_regular = 0;
  for (int day; (day = play_day(c)) > 0;) last_regular = day;
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE home_pts IS NULL"), "0");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM brackets"), "0") << "no bracket outside the postseason";
  // The postseason opens with each conference's best four in a tournament from day 106.
  testing::open_postseason(c);
  const std::string conferences = scalar_text(c, "SELECT COUNT(DISTINCT conference_id) FROM programs");
  std::vector<int> days;
  for (int day; (day = play_day(c)) > 0;) days.push_back(day);
  ASSERT_FALSE(days.empty());
  EXPECT_GT(days.front(), 105);
  EXPECT_LT(last_regular, 106);
  EXPECT_EQ(rows_text(c, "SELECT stage, COUNT(*), COUNT(champion_id) FROM brackets GROUP BY stage ORDER BY stage"),
            fmt::format("conference|{0}|{0}\nfinal_four|1|1\nregion|4|4", conferences));
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM bracket_teams t JOIN brackets b ON b.id = t.bracket_id "
                           "WHERE b.stage = 'region'"),
            "32");
  // Every bracket game at a neutral site; a champion who won his last game.
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE stage != 'regular' AND neutral = 0"), "0");
  const std::string champion = scalar_text(c, "SELECT champion_id FROM brackets WHERE stage = 'final_four'");
  EXPECT_EQ(scalar_text(c, "SELECT CASE WHEN home_pts > away_pts THEN home_id ELSE away_id END FROM games "
                           "WHERE stage = 'final_four' AND slot = 3"),
            champion);
  // Every played game has its box lines, and their points add up to the score.
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games g WHERE g.home_pts != (SELECT SUM(pts) FROM box_lines b "
                           "WHERE b.game_id = g.id AND b.program_id = g.home_id)"),
            "0");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games g WHERE NOT EXISTS (SELECT 1 FROM box_lines b WHERE "
                           "b.game_id = g.id)"),
            "0");
}

}  // namespace
}  // namespace quill::app
