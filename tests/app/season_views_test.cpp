// The season views of team statistics, box scores, scoreboards, schedules and rosters: the 21
// stat categories on a league whose totals are worked by hand, competition ranks with ties,
// the box score's names and periods, the exact texts of unknown ids, and every view of a
// program left with fewer than five players on a created save simmed part-way.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/tables/box_scores.hpp"
#include "engine/league/team_stats.hpp"
#include "tests/app/season_fixture.hpp"
#include "tests/app/sim_fixture.hpp"

namespace quill::app {
namespace {

using testing::conference_sql;
using testing::player_sql;
using testing::program_sql;
using testing_db::exec_ok;
using testing_db::scalar_text;

double num(const json::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v.v)) return static_cast<double>(*i);
  if (const auto* u = std::get_if<std::uint64_t>(&v.v)) return static_cast<double>(*u);
  if (const auto* d = std::get_if<double>(&v.v)) return *d;
  ADD_FAILURE() << "not a number: " << json::to_string(v);
  return NAN;
}
double num(const json::Value& object, std::string_view key) {
  const json::Value* m = object.find(key);
  if (m == nullptr) {
    ADD_FAILURE() << "no member " << key;
    return NAN;
  }
  return num(*m);
}
std::string text(const json::Value& object, std::string_view key) {
  const json::Value* m = object.find(key);
  return m != nullptr && m->string() != nullptr ? *m->string() : std::string("<none>");
}
using testing::parsed;

// One box line: the 13 team counts in the order fgm, fga, tpm, tpa, ftm, fta, orb, drb, ast,
// stl, blk, tov, pts, with pf 0 and 30 minutes.
std::string box_sql(int game, int player, int program, int slot, std::array<int, 13> c) {
  return fmt::format(
      "INSERT INTO box_lines (game_id, player_id, program_id, slot, position, started, sec, fgm, fga, tpm, tpa, "
      "ftm, fta, orb, drb, ast, stl, blk, tov, pf, pts, pm, dfga, dfgm, dsaved) VALUES ({}, {}, {}, {}, 'PG', 1, "
      "1800, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, {}, 0, 0, 0, 0);\n",
      game, player, program, slot, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12]);
}

// Programs 1 and 2 in conference 1, 3 in conference 2 (but its 2027 season row says 1), 4 in
// conference 2 with two players and no game. Game 1: 2 at 1 (away possessions never stored);
// game 2: 1 at 3; game 3: 3 at 2 with box lines of the home side only; game 4 a year earlier.
std::string hand_worked_league() {
  std::string sql = conference_sql(1) + conference_sql(2) + program_sql(1, 1, 50) + program_sql(2, 1, 50) +
                    program_sql(3, 2, 50) + program_sql(4, 2, 50);
  for (int p = 1; p <= 3; ++p) {
    sql += player_sql(p * 10 + 1, p, 0, 600) + player_sql(p * 10 + 2, p, 1, 600);
  }
  sql += player_sql(41, 4, 0, 600) + player_sql(42, 4, 4, 600);
  sql +=
      "INSERT INTO game (id, name, seed, created_at, year, phase, user_program_id) VALUES (1, 'L', 7, 't', 2027, "
      "'regular_season', 1);\n"
      "INSERT INTO games (id, year, day, stage, conference, home_id, away_id, home_pts, away_pts, home_poss, "
      "away_poss, linescore) VALUES (1, 2027, 3, 'regular', 1, 1, 2, 40, 35, 70, NULL, '20,15|22,18'),"
      " (2, 2027, 8, 'regular', 0, 3, 1, 33, 32, 72, 71, '10,12,9|11,13,8'),"
      " (3, 2027, 9, 'regular', 0, 2, 3, 50, 40, 70, 70, '20,20|25,25'),"
      " (4, 2026, 9, 'regular', 0, 1, 2, 50, 40, 70, 70, '20,20|25,25');\n"
      "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before, "
      "prestige_after, conference_id) VALUES (3, 2027, 0, 0, 0, 0, 1, 'none', 50, 50, 1);\n";
  //                         fgm fga tpm tpa ftm fta orb drb ast stl blk tov pts
  sql += box_sql(1, 11, 1, 0, {10, 20, 3, 8, 4, 6, 2, 5, 6, 2, 1, 3, 27});
  sql += box_sql(1, 12, 1, 1, {5, 12, 1, 4, 2, 2, 3, 4, 2, 1, 2, 2, 13});
  sql += box_sql(1, 21, 2, 0, {14, 30, 2, 10, 5, 7, 4, 10, 7, 4, 0, 6, 35});
  sql += box_sql(2, 11, 1, 0, {12, 25, 5, 10, 3, 4, 1, 8, 9, 5, 2, 4, 32});
  sql += box_sql(2, 31, 3, 0, {11, 28, 3, 9, 8, 10, 6, 7, 5, 3, 1, 7, 33});
  sql += box_sql(3, 22, 2, 0, {20, 40, 5, 15, 5, 5, 5, 5, 5, 5, 5, 5, 50});
  sql += box_sql(4, 11, 1, 0, {20, 40, 5, 15, 5, 5, 5, 5, 5, 5, 5, 5, 50});
  sql += box_sql(4, 21, 2, 0, {20, 40, 5, 15, 5, 5, 5, 5, 5, 5, 5, 5, 40});
  return sql;
}

TEST(TeamStatistics, TheTwentyOneCategoriesOfHandWorkedTotals) {
  testing::SaveSession s;
  s.open(hand_worked_league());
  auto totals = load_team_game_totals(s.db(), 2027);
  ASSERT_TRUE(totals);
  // Game 3 has one side only and counts for nobody; program 4 played nothing.
  ASSERT_EQ(totals->size(), 3u);
  EXPECT_EQ(totals->at(2).games, 1.0);
  EXPECT_EQ(totals->at(2).possessions, 68.0);  // away in game 1, never stored
  EXPECT_EQ(totals->at(3).possessions, 72.0);
  const TeamTotals& t = totals->at(1);
  EXPECT_EQ(t.games, 2.0);
  EXPECT_EQ(t.possessions, 141.0);  // 70 at home in game 1, 71 away in game 2

  // Program 1: own 27-57 (9-22 threes, 9-12 free throws), 6 + 17 rebounds, 17 assists, 8
  // steals, 5 blocks, 9 turnovers, 72 points; opponents 25-58 (5-19), 13-17, 10 + 17, 12, 7,
  // 1, 13, 68.
  const std::vector<std::pair<std::string_view, double>> expected = {
      {"ppg", 36.0},          {"oppg", 34.0},        {"rpg", 11.5},           {"net", 400.0 / 141},
      {"pace", 70.5},         {"ortg", 7200.0 / 141}, {"efg", 31.5 / 57},      {"tov", 900.0 / 141},
      {"orb", 600.0 / 23},    {"ftr", 12.0 / 57},    {"three", 9.0 / 22},     {"three_rate", 22.0 / 57},
      {"ft", 0.75},           {"ast_rate", 1700.0 / 27}, {"drtg", 6800.0 / 141}, {"opp_efg", 27.5 / 58},
      {"opp_tov", 1300.0 / 141}, {"drb", 1700.0 / 27}, {"opp_ftr", 17.0 / 58},  {"blk_rate", 500.0 / 39},
      {"stl_rate", 800.0 / 141}};
  const std::vector<StatCategory> categories = stat_categories();
  ASSERT_EQ(categories.size(), expected.size());
  std::set<std::string_view> lower;
  for (std::size_t i = 0; i < categories.size(); ++i) {
    EXPECT_EQ(categories[i].key, expected[i].first);
    EXPECT_DOUBLE_EQ(categories[i].value(t), expected[i].second) << categories[i].key;
    EXPECT_DOUBLE_EQ(categories[i].value(TeamTotals{}), 0.0) << categories[i].key << " of nothing";
    if (categories[i].lower) lower.insert(categories[i].key);
  }
  EXPECT_EQ(lower, (std::set<std::string_view>{"oppg", "tov", "drtg", "opp_efg", "opp_ftr"}));

  // An opponent who shot only threes leaves no twos to block.
  TeamTotals threes;
  threes.opp.fga = threes.opp.tpa = 20;
  threes.own.blk = 3;
  EXPECT_EQ(categories[19].value(threes), 0.0);
}

TEST(TeamStatistics, RanksShareTiesAndSkipTheNext) {
  const std::vector<double> field = {10, 8, 8, 5};
  struct Case {
    double value;
    bool lower;
    std::uint32_t rank;
  };
  for (const Case& c : {Case{10, false, 1}, Case{8, false, 2}, Case{5, false, 4}, Case{5, true, 1}, Case{8, true, 2},
                        Case{10, true, 4}}) {
    EXPECT_EQ(competition_rank(field, c.value, c.lower), c.rank) << c.value << (c.lower ? " lower" : "");
  }
  EXPECT_EQ(competition_rank(std::vector<double>{}, 3.0, false), 1u);

  // Program 1 of the hand-worked league: its conference holds 2 and, by its season row, 3.
  testing::SaveSession s;
  s.open(hand_worked_league());
  const json::Value ranks = parsed(s.ok("team_ranks", R"({"programId":1})"));
  ASSERT_EQ(ranks.array()->size(), 21u);
  std::map<std::string, const json::Value*> by_key;
  for (const json::Value& r : *ranks.array()) by_key[text(r, "key")] = &r;
  const json::Value& ppg = *by_key.at("ppg");  // 36, 35, 33
  EXPECT_EQ(num(ppg, "national"), 1);
  EXPECT_EQ(num(ppg, "teams"), 3);
  EXPECT_EQ(num(ppg, "conference_teams"), 3);
  EXPECT_DOUBLE_EQ(num(ppg, "league"), (36.0 + 35.0 + 33.0) / 3);
  EXPECT_EQ(text(ppg, "kind"), "per");
  const json::Value& oppg = *by_key.at("oppg");  // allowed 34, 40, 32: lower is better
  EXPECT_EQ(num(oppg, "national"), 2);
  EXPECT_EQ(text(*by_key.at("tov"), "kind"), "share");
  EXPECT_EQ(text(*by_key.at("efg"), "kind"), "pct");
  // Pace 70.5 against 68 and 72; blocks per opponent two: programs 2 and 3 each one game.
  EXPECT_EQ(num(*by_key.at("pace"), "national"), 2);

  // Two programs level on points per game share first place; the third is third.
  exec_ok(s.db(), "UPDATE box_lines SET pts = pts + 1 WHERE game_id = 1 AND player_id = 21");
  const json::Value tied = parsed(s.ok("team_ranks", R"({"programId":2})"));
  EXPECT_EQ(num((*tied.array())[0], "national"), 1);
  EXPECT_EQ(num((*parsed(s.ok("team_ranks", R"({"programId":1})")).array())[0], "national"), 1);
  EXPECT_EQ(num((*parsed(s.ok("team_ranks", R"({"programId":3})")).array())[0], "national"), 3);

  // Before a counted game, or for no program, there is nothing to rank.
  EXPECT_EQ(s.ok("team_ranks", R"({"programId":4})"), "[]");
  EXPECT_EQ(s.ok("team_ranks", R"({"programId":99})"), "[]");
}

TEST(BoxScore, NamesAndPeriodsAsStored) {
  struct NameCase {
    std::string_view first, last, shown;
  };
  for (const NameCase& c : {NameCase{"Ab", "Cd", "A. Cd"}, NameCase{"", "Cd", " . Cd"},
                            NameCase{"\xc3\x93" "b", "Cd", "\xc3\x93. Cd"}, NameCase{"\xe2\x82\xac", "X", "\xe2\x82\xac. X"}}) {
    EXPECT_EQ(box_score_name(c.first, c.last), c.shown) << c.first;
  }
  using V = std::vector<std::uint32_t>;
  struct PeriodCase {
    std::string_view linescore;
    V away, home;
  };
  for (const PeriodCase& c : {
           PeriodCase{"35,37|30,40", {35, 37}, {30, 40}},
           PeriodCase{"30,31,8|29,32,5", {30, 31, 8}, {29, 32, 5}},
           PeriodCase{"35,,37|+30,-40", {35, 37}, {30}},
           PeriodCase{"", {}, {}},
           PeriodCase{"35,37", {35, 37}, {}},
           PeriodCase{"1,2|3,4|5,6", {1, 2}, {3, 4}},
           PeriodCase{"+,a, 3,4294967295|4294967296,7", {4294967295u}, {7}},
       }) {
    const LinescorePeriods p = linescore_periods(c.linescore);
    EXPECT_EQ(p.away, c.away) << c.linescore;
    EXPECT_EQ(p.home, c.home) << c.linescore;
  }

  testing::SaveSession s;
  s.open(hand_worked_league());
  exec_ok(s.db(), "UPDATE box_lines SET started = 0 WHERE game_id = 1 AND player_id = 11");
  const json::Value box = parsed(s.ok("box_score", R"({"gameId":1})"));
  EXPECT_EQ(num(box, "week"), 1);
  EXPECT_EQ(text(box, "weekday"), "Thu");
  const json::Array& teams = *box.find("teams")->array();
  ASSERT_EQ(teams.size(), 2u);
  EXPECT_EQ(num(teams[0], "program_id"), 2);  // the away side first
  EXPECT_EQ(num(teams[0], "possessions"), 0);  // never stored
  EXPECT_EQ(json::to_string(*teams[0].find("periods")), "[20,15]");
  // The starter before the bench, whatever his slot; totals summed from the lines shown.
  const json::Array& home = *teams[1].find("players")->array();
  ASSERT_EQ(home.size(), 2u);
  EXPECT_EQ(num(home[0], "player_id"), 12);
  EXPECT_EQ(text(home[0], "name"), "F. L12");
  const json::Value& totals = *teams[1].find("totals");
  EXPECT_EQ(text(totals, "name"), "Totals");
  EXPECT_EQ(num(totals, "pts"), 40);
  EXPECT_EQ(num(totals, "sec"), 3600);
  // The second game went to overtime.
  EXPECT_EQ(json::to_string(*(*parsed(s.ok("box_score", R"({"gameId":2})")).find("teams")->array())[1].find("periods")),
            "[11,13,8]");
}

TEST(SeasonViews, UnknownIdsAnswerTheirTexts) {
  testing::SaveSession s;
  s.open(hand_worked_league());
  exec_ok(s.db(),
          "INSERT INTO games (id, year, day, stage, home_id, away_id) VALUES (9, 2027, 20, 'regular', 1, 2)");
  EXPECT_EQ(s.err("box_score", R"({"gameId":9})"), R"("save file is damaged: no played game 9")");
  EXPECT_EQ(s.err("box_score", R"({"gameId":12345})"), R"("save file is damaged: no played game 12345")");
  EXPECT_EQ(s.err("roster", R"({"programId":77})"), R"("save file is damaged: no program 77")");
  EXPECT_EQ(s.ok("schedule", R"({"programId":77})"), "[]");
  EXPECT_EQ(s.ok("team_stats", R"({"programId":77})"), R"({"players":[]})");
  EXPECT_EQ(s.ok("team_ranks", R"({"programId":77})"), "[]");
  // A played game without its periods is a database fault, not an empty line.
  exec_ok(s.db(), "UPDATE games SET linescore = NULL WHERE id = 1");
  EXPECT_NE(s.err("box_score", R"({"gameId":1})").find("database error"), std::string::npos);
}

// Every view of program 5 of a created Sample League save simmed four weeks in, after all but
// three of its players left.
TEST(SeasonViews, AProgramOfThreePlayersAnswersEveryView) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  s.ok("sim", R"({"scope":{"to_week":5}})");
  db::Connection& c = s.db();
  const std::int64_t kProgram = 5;
  exec_ok(c, fmt::format("UPDATE players SET status = 'departed' WHERE program_id = {0} AND status = 'rostered' AND "
                         "id NOT IN (SELECT id FROM players WHERE program_id = {0} AND status = 'rostered' ORDER BY id "
                         "LIMIT 3)",
                         kProgram));
  ASSERT_EQ(scalar_text(c, "SELECT COUNT(*) FROM players WHERE program_id = 5 AND status = 'rostered'"), "3");
  const std::string id = fmt::format(R"({{"programId":{}}})", kProgram);

  const json::Value roster = parsed(s.ok("roster", id));
  EXPECT_EQ(roster.find("players")->array()->size(), 3u);
  const json::Value schedule = parsed(s.ok("schedule", id));
  EXPECT_EQ(std::to_string(schedule.array()->size()),
            scalar_text(c, "SELECT COUNT(*) FROM games WHERE year = (SELECT year FROM game) AND (home_id = 5 OR away_id = 5)"));
  // The box lines stay with the players who have left.
  const json::Value stats = parsed(s.ok("team_stats", id));
  EXPECT_GT(stats.find("players")->array()->size(), 3u);
  const std::string played = scalar_text(
      c, "SELECT COUNT(DISTINCT program_id) FROM box_lines b JOIN games g ON g.id = b.game_id WHERE g.year = (SELECT year FROM game)");
  const json::Value ranks = parsed(s.ok("team_ranks", id));
  ASSERT_EQ(ranks.array()->size(), 21u);
  for (const json::Value& r : *ranks.array()) {
    EXPECT_EQ(num(r, "teams"), std::stod(played)) << text(r, "key");
    EXPECT_LE(num(r, "national"), num(r, "teams"));
    EXPECT_LE(num(r, "conference"), num(r, "conference_teams"));
  }
  const json::Value league = parsed(s.ok("league_team_stats"));
  EXPECT_EQ(std::to_string(league.find("teams")->array()->size()), played);
  EXPECT_EQ(league.find("columns")->array()->size(), 21u);

  // Each of its played games shows both sides, with the stored scores equal to the lines' sums.
  for (const json::Value& g : *schedule.array()) {
    if (g.find("points_for")->is_null()) continue;
    const json::Value box = parsed(s.ok("box_score", fmt::format(R"({{"gameId":{}}})", num(g, "id"))));
    for (const json::Value& side : *box.find("teams")->array()) {
      EXPECT_EQ(num(side, "points"), num(*side.find("totals"), "pts"));
      EXPECT_GE(side.find("players")->array()->size(), 5u);
      EXPECT_EQ(side.find("periods")->array()->size() >= 2, true);
    }
  }

  std::size_t listed = 0;
  for (int week = 1; week <= 15; ++week) {
    listed += parsed(s.ok("national_games", fmt::format(R"({{"week":{}}})", week))).array()->size();
  }
  EXPECT_EQ(std::to_string(listed), scalar_text(c, "SELECT COUNT(*) FROM games WHERE year = (SELECT year FROM game) AND stage = 'regular'"));
  const json::Value ratings = parsed(s.ok("player_ratings"));
  EXPECT_EQ(std::to_string(ratings.array()->size()), scalar_text(c, "SELECT COUNT(*) FROM players WHERE status = 'rostered'"));
}

}  // namespace
}  // namespace quill::app
