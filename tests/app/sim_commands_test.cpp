// The sim commands on a created Sample League save: every scope and its refusals, the user's
// game coached live stopping the calendar, one run of days playing the same games as the same
// days one at a time, and a whole season and postseason simmed to a champion.
#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "tests/app/sim_fixture.hpp"

namespace quill::app {
namespace {

using testing::member_text;
using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

std::string sim(testing::SaveSession& s, std::string_view scope) {
  return s.ok("sim", fmt::format(R"({{"scope":{}}})", scope));
}

std::string unplayed_from(db::Connection& c) {
  return scalar_text(c, "SELECT COALESCE(MIN(day), -1) FROM games WHERE home_pts IS NULL");
}

// Every played game's score against its box lines, side by side.
void expect_box_sums_match_scores(db::Connection& c) {
  EXPECT_EQ(scalar_text(c,
                        "SELECT COUNT(*) FROM games g WHERE g.home_pts IS NOT NULL AND ("
                        "g.home_pts != (SELECT COALESCE(SUM(pts), 0) FROM box_lines b WHERE b.game_id = g.id AND "
                        "b.program_id = g.home_id) OR g.away_pts != (SELECT COALESCE(SUM(pts), 0) FROM box_lines b "
                        "WHERE b.game_id = g.id AND b.program_id = g.away_id) OR (SELECT SUM(fgm) * 2 + SUM(tpm) + "
                        "SUM(ftm) FROM box_lines b WHERE b.game_id = g.id) != g.home_pts + g.away_pts)"),
            "0");
}

TEST(SimCommands, EveryScopeMovesTheCalendarAsFarAsItSays) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  db::Connection& c = s.db();
  // Refusals in their order: the phase, then the scope.
  exec_ok(c, "UPDATE game SET phase = 'preseason'");
  EXPECT_EQ(s.err("sim", R"({"scope":"day"})"), R"("there are no games to play in this phase")");
  EXPECT_EQ(s.err("play_next_game"), R"("there are no games to play in this phase")");
  exec_ok(c, "UPDATE game SET phase = 'regular_season'");
  EXPECT_EQ(s.err("sim", R"({"scope":"round"})"), R"("sim this round is only available in the postseason")");
  EXPECT_EQ(s.err("sim", R"({"scope":"month"})"),
            R"("invalid args `scope` for command `sim`: unknown variant `month`, expected one of `day`, `week`, `round`, `phase`")");
  EXPECT_EQ(s.err("sim", R"({"scope":{"to_week":2147483648}})"),
            R"("invalid args `scope` for command `sim`: invalid value: integer `2147483648`, expected i32")");

  // "day" plays the next open day only.
  const int first = std::stoi(unplayed_from(c));
  const std::string state = sim(s, R"("day")");
  EXPECT_EQ(scalar_text(c, fmt::format("SELECT COUNT(*) FROM games WHERE day = {} AND home_pts IS NULL", first)), "0");
  EXPECT_EQ(member_text(state, "next_day"), unplayed_from(c));
  EXPECT_EQ(scalar_text(c, fmt::format("SELECT COUNT(*) FROM games WHERE day > {} AND home_pts IS NOT NULL", first)),
            "0");
  // "week" plays to the end of the next open day's week.
  const int d = std::stoi(unplayed_from(c));
  sim(s, R"("week")");
  EXPECT_GT(std::stoi(unplayed_from(c)), 7 * (d / 7) + 6);
  EXPECT_EQ(scalar_text(c, fmt::format("SELECT COUNT(*) FROM games WHERE day > {} AND home_pts IS NOT NULL",
                                       7 * (d / 7) + 6)),
            "0");
  // {"to_week": 5} stops with week 5 next; a week of 1 or less plays nothing.
  sim(s, R"({"to_week":5})");
  EXPECT_GE(std::stoi(unplayed_from(c)), 28);
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE day >= 28 AND home_pts IS NOT NULL"), "0");
  const std::string played = scalar_text(c, "SELECT COUNT(*) FROM games WHERE home_pts IS NOT NULL");
  sim(s, R"({"to_week":1})");
  sim(s, R"({"to_week":-2147483648})");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE home_pts IS NOT NULL"), played);

  // Only the user's games keep their plays, and every one of his keeps them.
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE home_pts IS NOT NULL AND plays IS NOT NULL AND "
                           "home_id != 1 AND away_id != 1"),
            "0");
  EXPECT_NE(scalar_text(c, "SELECT COUNT(*) FROM games WHERE home_pts IS NOT NULL AND (home_id = 1 OR away_id = 1)"),
            "0");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE home_pts IS NOT NULL AND plays IS NULL AND "
                           "(home_id = 1 OR away_id = 1)"),
            "0");

  // play_next_game stops on the user's game, coached live; the calendar waits for it.
  const std::string next = scalar_text(
      c, "SELECT id FROM games WHERE home_pts IS NULL AND (home_id = 1 OR away_id = 1) ORDER BY day, id LIMIT 1");
  const std::string waiting = s.ok("play_next_game");
  EXPECT_EQ(member_text(waiting, "game_day"), fmt::format(R"({{"game_id":{},"started":false}})", next));
  EXPECT_EQ(scalar_text(c, "SELECT managed FROM games WHERE id = " + next), "1");
  EXPECT_EQ(unplayed_from(c), scalar_text(c, "SELECT day FROM games WHERE id = " + next));
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE home_pts IS NULL AND day = (SELECT day FROM games "
                           "WHERE id = " + next + ")"),
            "1")
      << "the day's other games are played";
  EXPECT_EQ(s.err("sim", R"({"scope":"phase"})"), R"("today's game comes first")");

  // set_managed and its refusals.
  const std::string played_id = scalar_text(c, "SELECT id FROM games WHERE home_pts IS NOT NULL LIMIT 1");
  const std::string others = scalar_text(
      c, "SELECT id FROM games WHERE home_pts IS NULL AND home_id != 1 AND away_id != 1 LIMIT 1");
  EXPECT_EQ(s.err("set_managed", fmt::format(R"({{"gameId":{},"on":false}})", played_id)),
            R"("that game has been played")");
  EXPECT_EQ(s.err("set_managed", R"({"gameId":987654,"on":true})"), R"("that game has been played")");
  EXPECT_EQ(s.err("set_managed", fmt::format(R"({{"gameId":{},"on":true}})", others)), R"("that isn't your game")");
  const std::string cleared = s.ok("set_managed", fmt::format(R"({{"gameId":{},"on":false}})", next));
  EXPECT_EQ(member_text(cleared, "game_day"), "null");
  sim(s, R"("day")");
  EXPECT_NE(scalar_text(c, "SELECT home_pts FROM games WHERE id = " + next), "") << "simulated like any other";

  // A huge week sims to the end of the regular season and no further.
  sim(s, R"({"to_week":2147483647})");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE home_pts IS NULL"), "0");
  EXPECT_EQ(member_text(sim(s, R"("phase")"), "next_day"), "null") << "nothing left: the state as it is";
  exec_ok(c, "UPDATE game SET user_program_id = NULL");
  EXPECT_EQ(s.err("set_managed", fmt::format(R"({{"gameId":{},"on":true}})", next)), R"("choose a program first")");
}

TEST(SimCommands, OneRunOfDaysPlaysTheSameGamesAsDayByDayAndASeasonReachesItsChampion) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  testing::copy_to_twin(s);
  const std::string results =
      "SELECT g.id, g.linescore, b.player_id, b.sec, b.pts, b.pm, b.dsaved FROM games g "
      "JOIN box_lines b ON b.game_id = g.id ORDER BY g.id, b.program_id, b.slot";
  sim(s, R"("phase")");
  const std::string by_phase = rows_text(s.db(), results);
  EXPECT_EQ(scalar_text(s.db(), "SELECT COUNT(*) FROM games WHERE home_pts IS NULL"), "0");

  s.ok("open_save", R"({"id":"twin"})");
  db::Connection& c = s.db();
  int days = 0;
  for (; member_text(s.ok("game_state"), "next_day") != "null"; ++days) sim(s, R"("day")");
  EXPECT_GT(days, 20);
  EXPECT_EQ(rows_text(c, results), by_phase);

  // The postseason: one round across the conference tournaments, then on to the champion.
  testing::open_postseason(c);
  EXPECT_EQ(s.err("sim", R"({"scope":{"to_week":20}})"), R"("sim to a week is only available in the regular season")");
  sim(s, R"("round")");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE stage = 'conference' AND slot <= 2 AND home_pts IS NULL"),
            "0");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE stage = 'conference' AND slot = 3 AND home_pts IS NULL"),
            "3")
      << "the finals are scheduled but not played";
  const std::string state = sim(s, R"("phase")");
  EXPECT_NE(scalar_text(c, "SELECT champion_id FROM brackets WHERE stage = 'final_four'"), "");
  EXPECT_EQ(member_text(state, "can_advance"), "true");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE home_pts IS NULL"), "0");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games g WHERE NOT EXISTS (SELECT 1 FROM box_lines b WHERE "
                           "b.game_id = g.id)"),
            "0");
  expect_box_sums_match_scores(c);
  // With every game played there is none on his schedule, whether he was knocked out or won it all.
  EXPECT_EQ(s.err("play_next_game"), R"("no game on your schedule")");
}

TEST(SimCommands, AShortRosterIsRefusedWithTheGamesTextAndNothingOfTheRunIsKept) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  db::Connection& c = s.db();
  sim(s, R"("day")");
  const std::string played = scalar_text(c, "SELECT COUNT(*) FROM games WHERE home_pts IS NOT NULL");
  exec_ok(c, "UPDATE players SET status = 'departed' WHERE program_id = 2 AND id NOT IN "
             "(SELECT id FROM players WHERE program_id = 2 AND status = 'rostered' ORDER BY id LIMIT 4)");
  EXPECT_EQ(s.err("sim", R"({"scope":"phase"})"), R"("a side needs five players")");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE home_pts IS NOT NULL"), played);
  EXPECT_EQ(s.log(), "") << "a short roster is no damaged save";
}

}  // namespace
}  // namespace quill::app
