// The postseason moved on from the save: conference brackets of several sizes with their days
// and slots, the national field with its automatic bids, the First Four and its seating, the
// regions and the final four, and whole postseasons played from fixture results to one
// champion. Leagues are written in SQL; games are decided by setting their scores.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/season/brackets.hpp"
#include "app/tables/game.hpp"
#include "app/tables/schedule.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing::conference_sql;
using testing::program_sql;
using testing_db::exec_ok;
using testing_db::memory_save;
using testing_db::rows_text;
using testing_db::scalar_text;

constexpr std::int64_t kYear = 2027;

// `conferences` conferences of `size` programs, numbered from 1 in conference order, and the
// game row in the postseason with the given rules text.
std::string league(int conferences, int size, std::string_view rules) {
  std::string sql;
  for (int k = 1; k <= conferences; ++k) {
    sql += conference_sql(k);
    for (int i = 0; i < size; ++i) sql += program_sql((k - 1) * size + i + 1, k, 50);
  }
  sql += fmt::format(
      "INSERT INTO game (id, name, seed, created_at, year, phase, rules) VALUES (1, 'League', 42, 't', {}, "
      "'postseason', '{}');\n",
      kYear, rules);
  return sql;
}

// A played regular-season game; the lower id wins by ten at home, so standings follow ids.
std::string played_sql(std::int64_t winner, std::int64_t loser, int day, bool conference) {
  return fmt::format(
      "INSERT INTO games (year, day, stage, conference, home_id, away_id, home_pts, away_pts, home_poss, away_poss) "
      "VALUES ({}, {}, 'regular', {}, {}, {}, 80, 70, 70, 70);\n",
      kYear, day, conference ? 1 : 0, winner, loser);
}

// A round robin inside every conference: lower ids win, on days 1, 2, ...
std::string round_robins(int conferences, int size) {
  std::string sql;
  for (int k = 0; k < conferences; ++k) {
    int day = 1;
    for (int a = 1; a <= size; ++a)
      for (int b = a + 1; b <= size; ++b) sql += played_sql(k * size + a, k * size + b, day++, true);
  }
  return sql;
}

GameRow postseason_row(db::Connection& c) {
  auto row = load_game_row(c);
  EXPECT_TRUE(row) << format_app_error(row.error());
  return *row;
}

void advance(db::Connection& c) {
  auto r = advance_brackets(c, postseason_row(c));
  ASSERT_TRUE(r) << format_app_error(r.error());
}

void make_bracket(db::Connection& c, Stage stage, std::int64_t number, std::int32_t first_day,
                  std::vector<std::int64_t> teams) {
  auto r = insert_bracket(c, kYear, stage, number, first_day, teams);
  ASSERT_TRUE(r) << format_app_error(r.error());
}

// A bracket's games as "slot day home-away", in slot order.
std::string games_of(db::Connection& c, std::string_view stage, std::int64_t number) {
  return rows_text(c, fmt::format("SELECT g.slot, g.day, g.home_id || '-' || g.away_id FROM games g JOIN brackets b "
                                  "ON b.id = g.bracket_id WHERE b.stage = '{}' AND b.number = {} ORDER BY g.slot",
                                  stage, number));
}

// Decides every unplayed bracket game of the earliest open day: the home side (the better
// seed) wins, unless `upset` names the away side.
int play_next_day(db::Connection& c, std::int64_t upset = 0) {
  const std::string day = scalar_text(c, "SELECT MIN(day) FROM games WHERE home_pts IS NULL");
  if (day == "NULL") return -1;
  exec_ok(c, fmt::format("UPDATE games SET home_pts = CASE WHEN away_id = {0} THEN 60 ELSE 75 END, "
                         "away_pts = CASE WHEN away_id = {0} THEN 70 ELSE 62 END, home_poss = 70, away_poss = 70 "
                         "WHERE home_pts IS NULL AND day = {1}",
                         upset, day));
  return std::stoi(day);
}

TEST(Brackets, ConferenceTournamentsOfFourFiveSixAndEight) {
  auto c = memory_save(league(4, 8, R"({"field":4})"));
  make_bracket(c, Stage::Conference, 1, 106, {1, 2, 3, 4});
  make_bracket(c, Stage::Conference, 2, 106, {9, 10, 11, 12, 13});
  make_bracket(c, Stage::Conference, 3, 106, {17, 18, 19, 20, 21, 22});
  make_bracket(c, Stage::Conference, 4, 106, {25, 26, 27, 28, 29, 30, 31, 32});
  advance(c);
  EXPECT_EQ(games_of(c, "conference", 1), "1|106|1-4\n2|106|2-3");
  // Five teams: only 4 v 5 plays on the first day; 2 v 3 waits for its round.
  EXPECT_EQ(games_of(c, "conference", 2), "2|106|12-13\n6|107|10-11");
  // Six: byes for seeds 1 and 2; 4 v 5 in slot 2 and 3 v 6 in slot 4.
  EXPECT_EQ(games_of(c, "conference", 3), "2|106|20-21\n4|106|19-22");
  EXPECT_EQ(games_of(c, "conference", 4), "1|106|25-32\n2|106|28-29\n3|106|26-31\n4|106|27-30");
  EXPECT_EQ(rows_text(c, "SELECT COUNT(*) FROM games WHERE neutral = 1 AND stage = 'conference' AND year = 2027"),
            "10");
  // Day 106 with two upsets: 21 beats 20, 13 beats 12.
  exec_ok(c, "UPDATE games SET home_pts = 60, away_pts = 70 WHERE day = 106 AND away_id IN (13, 21)");
  play_next_day(c);
  advance(c);
  EXPECT_EQ(games_of(c, "conference", 1), "1|106|1-4\n2|106|2-3\n3|107|1-2");
  EXPECT_EQ(games_of(c, "conference", 2), "2|106|12-13\n5|107|9-13\n6|107|10-11");
  EXPECT_EQ(games_of(c, "conference", 3), "2|106|20-21\n4|106|19-22\n5|107|17-21\n6|107|18-19");
  EXPECT_EQ(games_of(c, "conference", 4),
            "1|106|25-32\n2|106|28-29\n3|106|26-31\n4|106|27-30\n5|107|25-28\n6|107|26-27");
  // Nothing national while conference tournaments are open.
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM brackets WHERE stage != 'conference'"), "0");
  while (play_next_day(c) > 0) advance(c);
  EXPECT_EQ(rows_text(c, "SELECT number, champion_id FROM brackets WHERE stage = 'conference' ORDER BY number"),
            "1|1\n2|9\n3|17\n4|25");
  EXPECT_EQ(games_of(c, "conference", 3), "2|106|20-21\n4|106|19-22\n5|107|17-21\n6|107|18-19\n7|108|17-18");
  // The field of four is the four champions, one region each; the final four, then a champion.
  EXPECT_EQ(rows_text(c, "SELECT stage, number FROM brackets WHERE stage != 'conference' ORDER BY id"),
            "region|1\nregion|2\nregion|3\nregion|4\nfinal_four|1");
  EXPECT_NE(scalar_text(c, "SELECT champion_id FROM brackets WHERE stage = 'final_four'"), "NULL");
}

TEST(Brackets, OutsideThePostseasonNothingHappens) {
  auto c = memory_save(league(2, 4, R"({"field":4,"conference_tournaments":"none"})"));
  exec_ok(c, "UPDATE game SET phase = 'regular_season'");
  make_bracket(c, Stage::Conference, 1, 106, {1, 2});
  advance(c);
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games"), "0");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM brackets"), "1");
}

TEST(Brackets, WithoutConferenceTournamentsTheFieldIsBuiltAtOnce) {
  // Three conferences of six; lower ids win their conference games, so 1, 7 and 13 lead.
  auto c = memory_save(league(3, 6, R"({"field":8,"conference_tournaments":"none"})") + round_robins(3, 6));
  advance(c);
  // Eight lines, two per region, the three conference leaders among them.
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM bracket_teams t JOIN brackets b ON b.id = t.bracket_id "
                           "WHERE b.stage = 'region' AND t.program_id IN (1, 7, 13)"),
            "3");
  EXPECT_EQ(rows_text(c, "SELECT number, first_day, (SELECT COUNT(*) FROM bracket_teams WHERE bracket_id = id) "
                         "FROM brackets ORDER BY id"),
            "1|115|2\n2|115|2\n3|116|2\n4|116|2");
  // Each region's game is scheduled in the same call: regions 1, 2 on 115, 3, 4 on 116.
  EXPECT_EQ(rows_text(c, "SELECT b.number, g.day, g.slot FROM games g JOIN brackets b ON b.id = g.bracket_id "
                         "ORDER BY b.number"),
            "1|115|1\n2|115|1\n3|116|1\n4|116|1");
}

TEST(Brackets, AutomaticBidsOffGivesTheBestByNetAlone) {
  // Conference 3 is weak: its members lose every game to conference 1. Without automatic bids
  // it sends nobody, not even its leader.
  std::string sql = league(3, 4, R"({"field":4,"automatic_bids":false,"conference_tournaments":"none"})") +
                    round_robins(3, 4);
  for (int w = 1; w <= 4; ++w)
    for (int l = 9; l <= 12; ++l) sql += played_sql(w, l, 30 + w, false);
  auto c = memory_save(sql);
  advance(c);
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM bracket_teams t JOIN brackets b ON b.id = t.bracket_id "
                           "WHERE b.stage = 'region'"),
            "4");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM bracket_teams WHERE program_id BETWEEN 9 AND 12"), "0");
  // With automatic bids conference 3's leader is in.
  auto with_bids = memory_save(
      league(3, 4, R"({"field":4,"conference_tournaments":"none"})") + round_robins(3, 4) +
      [] {
        std::string more;
        for (int w = 1; w <= 4; ++w)
          for (int l = 9; l <= 12; ++l) more += played_sql(w, l, 30 + w, false);
        return more;
      }());
  advance(with_bids);
  EXPECT_EQ(scalar_text(with_bids, "SELECT COUNT(*) FROM bracket_teams t JOIN brackets b ON b.id = t.bracket_id "
                                     "WHERE b.stage = 'region' AND t.program_id = 9"), "1");
}

TEST(Brackets, ConferenceRankingTieBreaks) {
  // Conference 1 of a tiered league: 1 and 2 are both 1-1 in conference games; 2 has the
  // better overall record, 1 the better NET. 3 and 4 played no conference game.
  auto c = memory_save(league(2, 4, "{}"));
  const auto rank = [&](std::string_view rules) {
    exec_ok(c, fmt::format("UPDATE game SET rules = '{}'", rules));
    const std::map<std::int64_t, TeamRecord> records = {{1, {2, 1, 1, 1}}, {2, {3, 1, 1, 1}}, {3, {0, 0, 0, 0}}};
    const std::map<std::int64_t, double> net = {{1, 5.0}, {2, 1.0}, {4, -1.0}};
    auto r = rank_conference_members(c, records, net);
    EXPECT_TRUE(r);
    std::string out;
    for (const auto& conf : *r) {
      out += fmt::format("{}:", conf.conference_id);
      for (auto id : conf.programs) out += fmt::format(" {}", id);
      out += ";";
    }
    return out;
  };
  // Without promotion the overall record puts 2 first; with it NET puts 1 first. 3 (no record,
  // no NET: 0.0) stays above 4 (NET below 0); conference 2 has nothing: id order.
  EXPECT_EQ(rank(R"({"promotion":0})"), "1: 2 1 3 4;2: 5 6 7 8;");
  EXPECT_EQ(rank(R"({"promotion":2})"), "1: 1 2 3 4;2: 5 6 7 8;");
}

// Sixty-eight of 96 programs (16 conferences of six): the First Four, its seating and days,
// the regions waiting for it, then every round to one champion.
TEST(Brackets, TheFirstFourAndAWholePostseason) {
  auto c = memory_save(league(16, 6, "{}") + round_robins(16, 6));
  for (int k = 1; k <= 16; ++k) {
    const std::int64_t first = (k - 1) * 6 + 1;
    make_bracket(c, Stage::Conference, k, 106, {first, first + 1, first + 2, first + 3});
  }
  advance(c);
  // The conference tournaments: two rounds, on 106 and 107.
  int day = 0;
  while (scalar_text(c, "SELECT COUNT(*) FROM brackets WHERE stage = 'first_four'") == "0") {
    day = play_next_day(c);
    ASSERT_GT(day, 0);
    advance(c);
  }
  EXPECT_EQ(day, 107);
  // Four play-ins numbered region x 100 + seed, two a day from 113; regions from 115 (D is
  // last day + 3 with play-ins, at least 115), 3 and 4 a day later.
  EXPECT_EQ(rows_text(c, "SELECT COUNT(DISTINCT number), MIN(number / 100) >= 1 AND MAX(number / 100) <= 4, MIN(number % 100) "
                         ">= 1 AND MAX(number % 100) <= 16 FROM brackets WHERE stage = 'first_four'"),
            "4|1|1");
  EXPECT_EQ(rows_text(c, "SELECT first_day, COUNT(*) FROM brackets WHERE stage = 'first_four' GROUP BY first_day"),
            "113|2\n114|2");
  EXPECT_EQ(rows_text(c, "SELECT number, first_day FROM brackets WHERE stage = 'region' ORDER BY number"),
            "1|115\n2|115\n3|116\n4|116");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM bracket_teams t JOIN brackets b ON b.id = t.bracket_id "
                           "WHERE b.stage = 'region'"),
            "64");
  // Each play-in's better team holds the open line at its seed of its region.
  const std::string seating = rows_text(
      c, "SELECT f.number, (SELECT t.program_id FROM bracket_teams t JOIN brackets r ON r.id = t.bracket_id "
         "WHERE r.stage = 'region' AND r.number = f.number / 100 AND t.seed = f.number % 100) = "
         "(SELECT program_id FROM bracket_teams WHERE bracket_id = f.id AND seed = 1) FROM brackets f "
         "WHERE f.stage = 'first_four' ORDER BY f.id");
  EXPECT_EQ(seating.find("|0"), std::string::npos) << seating;
  // Their games are scheduled at once; no region game yet.
  EXPECT_EQ(rows_text(c, "SELECT g.day, COUNT(*) FROM games g WHERE g.stage = 'first_four' GROUP BY g.day"),
            "113|2\n114|2");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE stage = 'region'"), "0");
  // Day 113: the lower team of the first play-in wins; still no region game.
  const std::string underdog = scalar_text(
      c, "SELECT away_id FROM games WHERE stage = 'first_four' ORDER BY id LIMIT 1");
  const std::string underdog_bracket = scalar_text(
      c, "SELECT number FROM brackets b JOIN games g ON g.bracket_id = b.id WHERE g.away_id = " + underdog);
  EXPECT_EQ(play_next_day(c, std::stoll(underdog)), 113);
  advance(c);
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE stage = 'region'"), "0");
  EXPECT_EQ(play_next_day(c), 114);
  advance(c);
  // Every play-in decided: the underdog sits at his seed, and the regions' first round is set.
  const std::int64_t number = std::stoll(underdog_bracket);
  EXPECT_EQ(scalar_text(c, fmt::format("SELECT t.program_id FROM bracket_teams t JOIN brackets b ON b.id = "
                                       "t.bracket_id WHERE b.stage = 'region' AND b.number = {} AND t.seed = {}",
                                       number / 100, number % 100)),
            underdog);
  EXPECT_EQ(rows_text(c, "SELECT b.number, g.day, COUNT(*) FROM games g JOIN brackets b ON b.id = g.bracket_id "
                         "WHERE g.stage = 'region' GROUP BY b.number, g.day ORDER BY b.number"),
            "1|115|8\n2|115|8\n3|116|8\n4|116|8");
  // The rest, day by day, to a champion.
  std::vector<int> days;
  for (int d; (d = play_next_day(c)) > 0;) {
    days.push_back(d);
    advance(c);
  }
  EXPECT_EQ(days, (std::vector<int>{115, 116, 117, 118, 122, 123, 124, 125, 131, 133}));
  EXPECT_EQ(rows_text(c, "SELECT g.slot, g.day, g.home_id = r1.champion_id, g.away_id = r4.champion_id FROM games g "
                         "JOIN brackets f ON f.id = g.bracket_id, brackets r1, brackets r4 WHERE f.stage = "
                         "'final_four' AND r1.stage = 'region' AND r1.number = 1 AND r4.stage = 'region' AND "
                         "r4.number = 4 ORDER BY g.slot"),
            "1|131|1|1\n2|131|0|0\n3|133|1|0");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM brackets WHERE champion_id IS NULL"), "0");
  // The best seed of region 1 (the best team) wins it all with home sides always winning.
  EXPECT_EQ(scalar_text(c, "SELECT champion_id FROM brackets WHERE stage = 'final_four'"),
            scalar_text(c, "SELECT champion_id FROM brackets WHERE stage = 'region' AND number = 1"));
  // Advancing again changes nothing.
  const std::string before = rows_text(c, "SELECT COUNT(*), SUM(day) FROM games");
  advance(c);
  EXPECT_EQ(rows_text(c, "SELECT COUNT(*), SUM(day) FROM games"), before);
}

TEST(Brackets, AFieldOfSixtyFourHasNoFirstFour) {
  auto c = memory_save(league(16, 6, R"({"field":64,"conference_tournaments":"none"})") + round_robins(16, 6));
  advance(c);
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM brackets WHERE stage = 'first_four'"), "0");
  // The last regular day is 15: D = max(16, 115).
  EXPECT_EQ(rows_text(c, "SELECT number, first_day, (SELECT COUNT(*) FROM bracket_teams WHERE bracket_id = id) "
                         "FROM brackets ORDER BY number"),
            "1|115|16\n2|115|16\n3|116|16\n4|116|16");
  // A late season: the regions start the day after the last game.
  auto late = memory_save(league(16, 6, R"({"field":64,"conference_tournaments":"none"})") + round_robins(16, 6) +
                          played_sql(1, 2, 120, false));
  advance(late);
  EXPECT_EQ(rows_text(late, "SELECT number, first_day FROM brackets ORDER BY number"), "1|121\n2|121\n3|122\n4|122");
}

TEST(Brackets, DamagedBracketsStillReachAChampion) {
  // A conference bracket of one team, and a region bracket of one team with the others
  // missing: each is decided at once and the final four takes the regions there are.
  auto c = memory_save(league(2, 4, R"({"field":4})"));
  make_bracket(c, Stage::Conference, 1, 106, {3});
  make_bracket(c, Stage::Conference, 2, 106, {5, 6});
  make_bracket(c, Stage::Region, 1, 115, {3});
  make_bracket(c, Stage::Region, 2, 115, {5, 6});
  advance(c);
  EXPECT_EQ(rows_text(c, "SELECT stage, number, champion_id FROM brackets ORDER BY id"),
            "conference|1|3\nconference|2|NULL\nregion|1|3\nregion|2|NULL");
  while (play_next_day(c) > 0) advance(c);
  EXPECT_EQ(rows_text(c, "SELECT stage, number, first_day, champion_id FROM brackets WHERE stage != 'conference' "
                         "ORDER BY id"),
            "region|1|115|3\nregion|2|115|5\nfinal_four|1|131|3");
  EXPECT_EQ(games_of(c, "final_four", 1), "1|131|3-5");
}

TEST(Brackets, LargeRegionsKeepMovingForwardAndAnEmptyYearStartsAtItsFirstDays) {
  // A region of 32 teams: five rounds, the fifth the day after the fourth (home sides win).
  auto c = memory_save(league(1, 32, R"({"field":4})"));
  std::vector<std::int64_t> teams;
  for (int i = 1; i <= 32; ++i) teams.push_back(i);
  make_bracket(c, Stage::Region, 1, 115, teams);
  advance(c);
  std::vector<int> days;
  for (int d; (d = play_next_day(c)) > 0;) {
    days.push_back(d);
    advance(c);
  }
  EXPECT_EQ(days, (std::vector<int>{115, 117, 122, 124, 125}));
  // The one region's champion is the final four's only team: decided without a game.
  EXPECT_EQ(rows_text(c, "SELECT stage, champion_id FROM brackets ORDER BY id"), "region|1\nfinal_four|1");
  // No games at all this year: the last day reads 0, the leaders by id qualify, and the
  // field of two gives two regions of one, decided at once, and a final four of two.
  auto empty = memory_save(league(2, 4, R"({"field":4,"conference_tournaments":"none"})"));
  advance(empty);
  EXPECT_EQ(rows_text(empty, "SELECT stage, number, first_day, champion_id FROM brackets ORDER BY id"),
            "region|1|115|1\nregion|2|115|5\nfinal_four|1|131|NULL");
  EXPECT_EQ(games_of(empty, "final_four", 1), "1|131|1-5");
}

}  // namespace
}  // namespace quill::app
