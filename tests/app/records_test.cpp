// The record book: the statistics' minimums at their edges and the values that leave a line
// off a board; the leader boards of a save played for five seasons against sums the database
// computes from the box lines and the season rows, their ranks and limits, careers across a
// move of program, and the years the record pages offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/records/record_stats.hpp"
#include "common/json/json.hpp"
#include "tests/app/played_seasons_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

// Searches the table by its label. A wrong label is recorded as a failure and the first statistic
// returned, so the caller still has a valid reference and the remaining cases run.
const StatDefinition& stat_named(std::string_view label) {
  for (const StatDefinition& d : record_stats())
    if (d.label == label) return d;
  ADD_FAILURE() << "no stat " << label;
  return record_stats().front();
}

// Each minimum is tried at its exact value and one below, once for a single season and once for a
// career, so a change from "at least" to "more than" shows up as a failed case.
TEST(RecordStats, MinimumsHoldAtTheirEdges) {
  struct Case {
    Qualifier q;
    std::optional<double> team_games;  // none: a career line
    // Sets the one total under test; the rest of the line keeps its defaults.
    std::function<void(StatTotals&)> set;
    bool qualifies;
  };
  // Season minimums grow with the team's games. For 32 games, 24 played is three quarters. For 30
  // games, 18000 seconds is 10 minutes a game, 180 field goal attempts 6 a game, 75 threes 2.5, 60
  // free throws 2 and 120 shots defended 4. Career minimums are fixed: 60 games, 36000 seconds
  // (600 minutes), 400, 150, 120 and 300 attempts or shots.
  const std::vector<Case> cases = {
      {Qualifier::Games, 32.0, [](StatTotals& t) { t.g = 24; }, true},
      {Qualifier::Games, 32.0, [](StatTotals& t) { t.g = 23; }, false},
      {Qualifier::Games, {}, [](StatTotals& t) { t.g = 60; }, true},
      {Qualifier::Games, {}, [](StatTotals& t) { t.g = 59; }, false},
      {Qualifier::Minutes, 30.0, [](StatTotals& t) { t.sec = 18000; }, true},
      {Qualifier::Minutes, 30.0, [](StatTotals& t) { t.sec = 17999; }, false},
      {Qualifier::Minutes, {}, [](StatTotals& t) { t.sec = 36000; }, true},
      {Qualifier::Minutes, {}, [](StatTotals& t) { t.sec = 35999; }, false},
      {Qualifier::FieldGoalAttempts, 30.0, [](StatTotals& t) { t.fga = 180; }, true},
      {Qualifier::FieldGoalAttempts, 30.0, [](StatTotals& t) { t.fga = 179; }, false},
      {Qualifier::FieldGoalAttempts, {}, [](StatTotals& t) { t.fga = 400; }, true},
      {Qualifier::FieldGoalAttempts, {}, [](StatTotals& t) { t.fga = 399; }, false},
      {Qualifier::ThreePointAttempts, 30.0, [](StatTotals& t) { t.tpa = 75; }, true},
      {Qualifier::ThreePointAttempts, 30.0, [](StatTotals& t) { t.tpa = 74; }, false},
      {Qualifier::ThreePointAttempts, {}, [](StatTotals& t) { t.tpa = 150; }, true},
      {Qualifier::ThreePointAttempts, {}, [](StatTotals& t) { t.tpa = 149; }, false},
      {Qualifier::FreeThrowAttempts, 30.0, [](StatTotals& t) { t.fta = 60; }, true},
      {Qualifier::FreeThrowAttempts, 30.0, [](StatTotals& t) { t.fta = 59; }, false},
      {Qualifier::FreeThrowAttempts, {}, [](StatTotals& t) { t.fta = 120; }, true},
      {Qualifier::FreeThrowAttempts, {}, [](StatTotals& t) { t.fta = 119; }, false},
      {Qualifier::ShotsDefended, 30.0, [](StatTotals& t) { t.dfga = 120; }, true},
      {Qualifier::ShotsDefended, 30.0, [](StatTotals& t) { t.dfga = 119; }, false},
      {Qualifier::ShotsDefended, {}, [](StatTotals& t) { t.dfga = 300; }, true},
      {Qualifier::ShotsDefended, {}, [](StatTotals& t) { t.dfga = 299; }, false},
      {Qualifier::None, 30.0, [](StatTotals&) {}, true},
      {Qualifier::None, {}, [](StatTotals&) {}, true},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // A fresh line for each case, so no total carries over from the one before.
    RecordLine line;
    line.team_games = cases[i].team_games;
    cases[i].set(line.totals);
    EXPECT_EQ(qualifies(line, cases[i].q), cases[i].qualifies) << "case " << i;
  }
}

// A statistic answers with no value when a line does not belong on its board. That differs from a
// value of zero or below, which some boards do rank.
TEST(RecordStats, ValuesLeaveOffTheLinesWithoutOne) {
  // Ten games and nothing else: enough to count as having played, but with every numerator and
  // denominator zero.
  StatTotals none;
  none.g = 10;
  // Copied before the other totals are set, so it has the same ten games. Its ratios come out
  // exactly in binary: 30 assists over 10 turnovers is 3.0, and 1 make in 4 shots defended is
  // 0.25.
  StatTotals some = none;
  some.ast = 30;
  some.tov = 10;
  some.dfga = 4;
  some.dfgm = 1;
  some.dsaved = -1.5;
  // The last member is what separates these two: with 0.0 there OBPM has no value, and with 50.0
  // BPM is 6.0. The fourth member is the one the WS board shows, here -0.25.
  const WinShares negative{-3.0, -1.0, 0.5, -0.25, 0.0};
  const WinShares on_floor{2.0, 1.0, 0.5, 1.0, 50.0};
  struct Case {
    std::string_view label;
    StatTotals t;
    WinShares w;
    std::optional<double> value;
  };
  const std::vector<Case> cases = {
      {"BLK", none, {}, std::nullopt},       // a counting stat leaves off a zero
      {"AST/TO", none, {}, std::nullopt},    // no turnovers, whatever the assists
      {"AST/TO", some, {}, 3.0},
      {"WS", none, negative, -0.25},         // no minimum, negative values ranked
      {"WS", StatTotals{}, negative, std::nullopt},  // but a game is needed
      {"OBPM", none, negative, std::nullopt},  // no possessions (a year without a baseline)
      {"BPM", none, on_floor, 6.0},
      {"DPS", none, {}, std::nullopt},       // needs a shot defended
      {"DPS", some, {}, -1.5},
      {"Opp FG%", some, {}, 0.25},
      {"TS%", none, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    // Two optionals are equal only if both are empty or both hold the same number, so a zero
    // returned in place of no value fails here.
    EXPECT_EQ(stat_named(c.label).stat_value(c.t, c.w), c.value) << c.label;
  }
  // the table's order is the boards' order, and only the opponents' percentage ranks upwards
  std::vector<std::string_view> labels, lower;
  for (const StatDefinition& d : record_stats()) {
    labels.push_back(d.label);
    if (d.lower_is_better) lower.push_back(d.label);
  }
  // Tests below pick a board by its position in this list, as with index 7 for STL, so a statistic
  // inserted earlier shifts those indexes too.
  EXPECT_EQ(labels, (std::vector<std::string_view>{"PPG", "PTS", "RPG", "REB", "APG", "AST", "SPG", "STL",
                                                   "BPG", "BLK", "FG%", "3P%", "FT%", "3PM", "ORB", "AST/TO",
                                                   "eFG%", "TS%", "WS", "OBPM", "DBPM", "BPM", "DPS", "Opp FG%"}));
  EXPECT_EQ(lower, std::vector<std::string_view>{"Opp FG%"});
}

// One row of a board as the tests compare it.
struct BoardRow {
  // Unsigned, to compare with a row's index plus one without a sign conversion.
  std::uint64_t rank = 0;
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  // A single year stands alone, while a span is written as the first year, a dash and the last two
  // digits of the final one.
  std::string years;
  double value = 0.0;
};

// Throws if the value is not held as an integer, which ends the test rather than comparing a wrong
// id.
std::int64_t int_of(const json::Value& v) { return std::get<std::int64_t>(v.v); }
// A board's value may be held as an integer, such as a points total, or as a real, such as an
// average. Both become double here, because std::get for double would throw on an integer.
double real_of(const json::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v.v)) return static_cast<double>(*i);
  return std::get<double>(v.v);
}

// Turns the answer of either board command into plain rows, keeping the order of the boards and of
// the rows within them, since callers check both.
std::vector<std::vector<BoardRow>> boards_of(const std::string& answer) {
  auto parsed = json::parse(answer);
  EXPECT_TRUE(parsed) << answer;
  std::vector<std::vector<BoardRow>> out;
  // The expectation above records the failure but does not stop the function, so an unreadable
  // answer has to leave here before it is dereferenced.
  if (!parsed) return out;
  for (const json::Value& b : *parsed->find("boards")->array()) {
    std::vector<BoardRow> rows;
    for (const json::Value& r : *b.find("rows")->array()) {
      rows.push_back(BoardRow{static_cast<std::uint64_t>(int_of(*r.find("rank"))), int_of(*r.find("player_id")),
                              int_of(*r.find("program_id")), *r.find("years")->string(), real_of(*r.find("value"))});
    }
    out.push_back(std::move(rows));
  }
  return out;
}

// Asks for one board in full. The span and scope are JSON objects put in as they are, while the
// statistic is a bare label that gets its quotes here. On a wrong answer the result can be empty,
// so callers that index into it first assert its size.
std::vector<BoardRow> board(testing::SaveSession& s, std::string_view span, std::string_view scope,
                            std::string_view stat) {
  auto boards =
      boards_of(s.ok("leaderboard", fmt::format(R"({{"span":{},"scope":{},"stat":"{}"}})", span, scope, stat)));
  EXPECT_EQ(boards.size(), 1u) << stat;
  return boards.empty() ? std::vector<BoardRow>{} : boards.front();
}

// "player|value" per row, the value with six decimals, as the database's sums are written.
std::string ids_and_values(const std::vector<BoardRow>& rows) {
  std::string out;
  for (const BoardRow& r : rows) {
    // The newline goes between rows and not after the last, so the text can be compared directly
    // with the rows the database query gives.
    if (!out.empty()) out += "\n";
    out += fmt::format("{}|{:.6f}", r.player_id, r.value);
  }
  return out;
}

// Ranks are positions, equal values keeping the rank before them (1, 2, 2, 4).
void expect_ranks_follow_values(const std::vector<BoardRow>& rows, std::string_view what) {
  // For values 9, 7, 7, 5 the third row repeats rank 2, and the fourth takes its position, 4,
  // rather than 3. Exact comparison of doubles is right here because tied rows hold the same
  // count.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool tie = i > 0 && rows[i].value == rows[i - 1].value;
    EXPECT_EQ(rows[i].rank, tie ? rows[i - 1].rank : i + 1) << what << " row " << i;
    if (tie) {
      // Strictly ascending player ids within a tie, so this helper suits only boards where a
      // player does not appear twice with the same value.
      EXPECT_LT(rows[i - 1].player_id, rows[i].player_id) << what << " row " << i;
    }
  }
}

// Passed to fmt as an argument and not as part of the format, so its braces stay single.
constexpr std::string_view kNational = R"({"kind":"national"})";

// The open year's games counted per program, for the single-season minimums.
constexpr std::string_view kOpenYearLinesSql =
    "WITH tg AS (SELECT t, COUNT(*) AS n FROM (SELECT home_id AS t FROM games WHERE year = {0} AND home_pts IS NOT "
    "NULL UNION ALL SELECT away_id FROM games WHERE year = {0} AND home_pts IS NOT NULL) GROUP BY t),\n"
    "l AS (SELECT b.player_id AS id, COUNT(*) AS g, SUM(b.pts) AS pts, SUM(b.dfga) AS dfga, SUM(b.dfgm) AS dfgm, "
    "MAX(tg.n, 1) AS n FROM box_lines b JOIN games g ON g.id = b.game_id JOIN tg ON tg.t = b.program_id "
    "WHERE g.year = {0} GROUP BY b.player_id, b.program_id)\n";

TEST(LeaderBoards, TheOpenSeasonAndCareersMatchTheSumsOfTheBoxLinesAndSeasons) {
  testing::SaveSession s;
  testing::open_played_save(s, 5);
  // The regular season is reached but no game of it is played yet, which is the state the first
  // check of the years needs.
  ASSERT_EQ(testing::advance_to(s), R"("regular_season")");
  db::Connection& c = s.db();
  // the years with statistics, as every row of the games and the closed seasons gives them
  const auto stat_years = [&] {
    // Asks afresh at each call, so the same lambda serves before and after the open year's first
    // games.
    auto meta = json::parse(s.ok("records_meta"));
    EXPECT_TRUE(meta);
    std::string years;
    for (const json::Value& y : *meta->find("years")->array()) years += (years.empty() ? "" : "\n") + std::to_string(int_of(y));
    return years;
  };
  // UNION drops repeated years, and the test on home_pts leaves out games that are only scheduled.
  // The descending order is part of what is compared.
  constexpr std::string_view kStatYearsSql = "SELECT DISTINCT year FROM player_seasons UNION SELECT year FROM games "
                                             "WHERE home_pts IS NOT NULL ORDER BY year DESC";
  // Makes sure that the open year has games scheduled; without them its absence from the list
  // below would prove nothing.
  ASSERT_NE(scalar_text(c, "SELECT COUNT(*) FROM games WHERE year = (SELECT year FROM game)"), "0");
  EXPECT_EQ(stat_years(), rows_text(c, kStatYearsSql)) << "a scheduled year without a played game is none";
  EXPECT_EQ(stat_years().find(scalar_text(c, "SELECT year FROM game")), std::string::npos);
  s.ok("sim", R"({"scope":"week"})");
  s.ok("sim", R"({"scope":"week"})");
  // The open year is read from the save and used in both the command and the SQL, so the two sides
  // cannot drift apart.
  const std::string year = scalar_text(c, "SELECT year FROM game");
  const std::string season = fmt::format(R"({{"kind":"season","year":{}}})", year);
  // Formatted once, then each query adds its own SELECT on l. The added text is joined after
  // formatting, so its percent signs and quotes need no escaping.
  const std::string lines = fmt::format(kOpenYearLinesSql, year);

  const auto pts = board(s, season, kNational, "PTS");
  ASSERT_GT(pts.size(), 10u);
  // The SQL sums the raw box lines, a separate path to the same figures. Since the compared text
  // keeps the order, this also checks that equal points are listed by player id.
  EXPECT_EQ(ids_and_values(pts),
            rows_text(c, lines + "SELECT id, printf('%.6f', pts) FROM l WHERE pts > 0 ORDER BY pts DESC, id"));
  expect_ranks_follow_values(pts, "PTS");
  // points per game needs three quarters of the program's games so far, equality included
  const auto ppg = board(s, season, kNational, "PPG");
  ASSERT_FALSE(ppg.empty());
  // With 4 team games so far the minimum is 0.75 * 4 = 3, so a player with exactly 3 games is
  // listed and one with 2 is not.
  EXPECT_EQ(ids_and_values(ppg),
            rows_text(c, lines + "SELECT id, printf('%.6f', pts * 1.0 / g) FROM l WHERE g >= 0.75 * n "
                                 "ORDER BY pts * 1.0 / g DESC, id"));
  // Without a line below the minimum, a board that ignored the minimum would pass the comparison
  // above as well.
  EXPECT_GT(std::stoi(scalar_text(c, lines + "SELECT COUNT(*) FROM l WHERE g < 0.75 * n")), 0)
      << "some lines fall short of the minimum";
  // the opponents' percentage ranks the lowest first
  const auto opp = board(s, season, kNational, "Opp FG%");
  ASSERT_FALSE(opp.empty());
  // The minimum is 4 shots defended per team game, so 16 after 4 games. The order has no DESC: the
  // smallest share of shots made comes first.
  EXPECT_EQ(ids_and_values(opp),
            rows_text(c, lines + "SELECT id, printf('%.6f', dfgm * 1.0 / dfga) FROM l WHERE dfga >= 4 * n "
                                 "ORDER BY dfgm * 1.0 / dfga, id"));

  // careers: every closed season and the open year's games so far, one row per player
  const auto career = board(s, R"({"kind":"career"})", kNational, "PTS");
  // UNION ALL matters: a plain UNION would merge two seasons in which a player scored the same
  // points, and his sum would come out short. A career of no points is left off, as on the season
  // board.
  EXPECT_EQ(ids_and_values(career),
            rows_text(c, fmt::format("SELECT player_id, printf('%.6f', SUM(pts)) FROM (SELECT player_id, pts FROM "
                                     "player_seasons UNION ALL SELECT b.player_id, b.pts FROM box_lines b JOIN games "
                                     "g ON g.id = b.game_id WHERE g.year = {}) GROUP BY player_id HAVING SUM(pts) > 0 "
                                     "ORDER BY SUM(pts) DESC, player_id",
                                     year)));
  expect_ranks_follow_values(career, "career PTS");

  // every board of the record book sorts its way: downwards, but upwards for "Opp FG%"
  auto parsed = json::parse(
      s.ok("leaders", fmt::format(R"({{"span":{{"kind":"best_seasons"}},"scope":{}}})", kNational)));
  ASSERT_TRUE(parsed);
  // A reference into the parsed answer, which has to stay alive for the whole loop below.
  const json::Array& all = *parsed->find("boards")->array();
  ASSERT_EQ(all.size(), kRecordStatCount);
  // The same command is asked again and read as plain rows. Both answers list the boards in the
  // same order, so index b is the same statistic in each.
  const auto rows = boards_of(s.ok("leaders", fmt::format(R"({{"span":{{"kind":"best_seasons"}},"scope":{}}})",
                                                         kNational)));
  for (std::size_t b = 0; b < rows.size(); ++b) {
    const std::string& stat = *all[b].find("stat")->string();
    const bool up = stat == "Opp FG%";
    // Five seasons give every statistic, even those with a minimum, at least ten qualifying lines.
    EXPECT_EQ(rows[b].size(), 10u) << stat;
    // the short board is the head of the whole one
    auto whole = board(s, R"({"kind":"best_seasons"})", kNational, stat);
    // Cuts the full board to ten and never lengthens it; growing it would add blank rows and blur
    // the comparison.
    whole.resize(std::min<std::size_t>(whole.size(), 10));
    EXPECT_EQ(ids_and_values(rows[b]), ids_and_values(whole)) << stat;
    // Neighbours may be equal, so the checks allow ties in both directions.
    for (std::size_t i = 1; i < rows[b].size(); ++i) {
      if (up) {
        EXPECT_LE(rows[b][i - 1].value, rows[b][i].value) << *all[b].find("stat")->string();
      } else {
        EXPECT_GE(rows[b][i - 1].value, rows[b][i].value) << *all[b].find("stat")->string();
      }
    }
  }

  // the years with statistics: the open one with games, and every closed one
  auto meta = json::parse(s.ok("records_meta"));
  ASSERT_TRUE(meta);
  // The same query as before the two weeks were played, now with the open year in its result.
  EXPECT_EQ(stat_years(), rows_text(c, kStatYearsSql));
  // Five closed seasons and the open one make six years with statistics, but only the five closed
  // ones have awards to show.
  EXPECT_EQ(meta->find("years")->array()->size(), 6u);
  EXPECT_EQ(meta->find("award_years")->array()->size(), 5u);
}

// One player's last season is moved to another program, then his career is read from three scopes:
// the whole country, the old program and the new one. Each must show its own sum, years and
// program.
TEST(LeaderBoards, ACareerAcrossAMoveOfProgramCountsWhereTheScopeSays) {
  testing::SaveSession s;
  testing::open_played_save(s, 5);
  db::Connection& c = s.db();
  // a player with three seasons or more at one program, whose last season moves to another
  const std::string player = scalar_text(c, "SELECT player_id FROM player_seasons GROUP BY player_id HAVING COUNT(*) "
                                            ">= 3 AND COUNT(DISTINCT program_id) = 1 AND MIN(pts) > 0 "
                                            "ORDER BY player_id LIMIT 1");
  // Read before the move, while all his seasons are at one program; afterwards this query could
  // return either program.
  const std::string from = scalar_text(c, "SELECT program_id FROM player_seasons WHERE player_id = " + player);
  const std::string first = scalar_text(c, "SELECT MIN(year) FROM player_seasons WHERE player_id = " + player);
  const std::string last = scalar_text(c, "SELECT MAX(year) FROM player_seasons WHERE player_id = " + player);
  const std::string to = scalar_text(c, "SELECT MIN(id) FROM programs WHERE id != " + from);
  // Only the last season moves. He has at least three, so two or more remain at the old program
  // and its span of years still has two ends.
  exec_ok(c, fmt::format("UPDATE player_seasons SET program_id = {} WHERE player_id = {} AND year = {}", to, player,
                         last));
  const int last_year = std::stoi(last);
  // The last season left at the old program, looked up rather than taken as the year before, so a
  // gap between his seasons would not matter.
  const int before_last = std::stoi(
      scalar_text(c, fmt::format("SELECT MAX(year) FROM player_seasons WHERE player_id = {} AND year < {}", player, last)));
  // Empty when the player is not on the board, which the assertion in the loop reports together
  // with the scope.
  auto find = [&](std::string_view scope) -> std::optional<BoardRow> {
    for (const BoardRow& r : board(s, R"({"kind":"career"})", scope, "PTS"))
      if (r.player_id == std::stoll(player)) return r;
    return std::nullopt;
  };
  // The argument is an SQL condition on his seasons, and "1" takes them all. The sums come from
  // the rows after the move, the same ones the boards read.
  auto pts = [&](std::string_view where) {
    return std::stod(scalar_text(c, fmt::format("SELECT SUM(pts) FROM player_seasons WHERE player_id = {} AND {}",
                                                player, where)));
  };
  struct Case {
    std::string scope;
    std::string program;
    std::string years;
    double value;
  };
  // Nationally the whole career counts and is shown under the last program. Each program's scope
  // counts only the seasons played there. Seasons 2001 to 2004 would read 2001–04 nationally,
  // 2001–03 at the old program and 2004 alone at the new one; two padded digits keep 2009 as 09.
  const std::vector<Case> cases = {
      {std::string(kNational), to, fmt::format("{}\u2013{:02}", first, last_year % 100), pts("1")},
      {fmt::format(R"({{"kind":"program","id":{}}})", from), from, fmt::format("{}\u2013{:02}", first, before_last % 100),
       pts("year < " + last)},
      {fmt::format(R"({{"kind":"program","id":{}}})", to), to, last, pts("year = " + last)},
  };
  for (const Case& k : cases) {
    const auto row = find(k.scope);
    ASSERT_TRUE(row) << k.scope;
    EXPECT_EQ(row->program_id, std::stoll(k.program)) << k.scope;
    EXPECT_EQ(row->years, k.years) << k.scope;
    // Point sums are whole numbers small enough for a double to hold exactly, so plain equality is
    // enough.
    EXPECT_EQ(row->value, k.value) << k.scope;
  }
}

TEST(LeaderBoards, EqualValuesShareARankAndTheLimitCountsPlacesNotRows) {
  testing::SaveSession s;
  testing::open_played_save(s, 5);
  db::Connection& c = s.db();
  const std::string year = scalar_text(c, "SELECT MIN(year) FROM player_seasons");
  const std::string season = fmt::format(R"({{"kind":"season","year":{}}})", year);
  auto before = board(s, season, kNational, "STL");
  // The ties below reach index 10, and this stops the test before a shorter board is indexed past
  // its end.
  ASSERT_GE(before.size(), 12u);
  // the third ties the second, the eleventh the tenth
  auto tie = [&](const BoardRow& to, const BoardRow& row) {
    // Writes to the stored season, not to the rows already read, so both calls below still use the
    // values of the first board.
    exec_ok(c, fmt::format("UPDATE player_seasons SET stl = {} WHERE player_id = {} AND program_id = {} AND year = {}",
                           to.value, row.player_id, row.program_id, year));
  };
  tie(before[1], before[2]);
  tie(before[9], before[10]);
  const auto after = board(s, season, kNational, "STL");
  expect_ranks_follow_values(after, "STL");
  // Compared by position and not by player, since the two tied rows may change places when their
  // ids decide the order.
  EXPECT_EQ(after[2].rank, after[1].rank);
  EXPECT_EQ(after[10].rank, after[9].rank);
  auto leaders = boards_of(s.ok("leaders", fmt::format(R"({{"span":{},"scope":{}}})", season, kNational)));
  ASSERT_EQ(leaders.size(), kRecordStatCount);
  // Index 7 is STL in the order of the statistics. The cut falls between two equal rows, so the
  // tenth is listed and the eleventh is not, though both have the same rank.
  EXPECT_EQ(leaders[7].size(), 10u) << "ten rows even when the eleventh ties the tenth";

  // a player's two programs of one season with equal values: the lower program id first
  const BoardRow& twice = after[4];
  const std::string other =
      scalar_text(c, fmt::format("SELECT MIN(id) FROM programs WHERE id != {}", twice.program_id));
  // The second program's row needs only one game and the same steals, since STL has no minimum of
  // games.
  exec_ok(c, fmt::format("INSERT INTO player_seasons (player_id, year, program_id, g, stl) VALUES ({}, {}, {}, 1, {})",
                         twice.player_id, year, other, twice.value));
  const auto both = board(s, season, kNational, "STL");
  std::vector<std::int64_t> programs;
  for (const BoardRow& r : both)
    if (r.player_id == twice.player_id) programs.push_back(r.program_id);
  ASSERT_EQ(programs.size(), 2u);
  // The other program is the lowest id that differs, so it may lie below or above the first; the
  // board must put the lower one first in either case.
  EXPECT_LT(programs[0], programs[1]);
  // Takes the added row away again, so the checks that follow count places on the same board as
  // before.
  exec_ok(c, fmt::format("DELETE FROM player_seasons WHERE player_id = {} AND year = {} AND program_id = {}",
                         twice.player_id, year, other));

  // a player gone from the save drops his row, but his place still counts
  exec_ok(c, fmt::format("PRAGMA foreign_keys = 0; DELETE FROM players WHERE id = {}", after[0].player_id));
  // With foreign keys off, deleting the player leaves his season rows behind, so the board still
  // ranks a line for which there is no name to show.
  const auto gone = board(s, season, kNational, "STL");
  ASSERT_FALSE(gone.empty());
  // The leader's line was ranked before it was dropped, so the list now opens with rank 2 and
  // nobody moves up.
  EXPECT_EQ(gone[0].rank, 2u);
  EXPECT_EQ(gone[0].player_id, after[1].player_id);
  leaders = boards_of(s.ok("leaders", fmt::format(R"({{"span":{},"scope":{}}})", season, kNational)));
  // The short board takes its ten places first and then drops the one without a player: 10 - 1 =
  // 9, with no eleventh row moved up to fill it.
  EXPECT_EQ(leaders[7].size(), 9u);

  // a stored position that names none is damage
  exec_ok(c, fmt::format("PRAGMA ignore_check_constraints = 1; UPDATE players SET position = 'Q' WHERE id = {}",
                         after[1].player_id));
  // The damaged player now heads the list. One unreadable position fails the entire command
  // instead of leaving out a row, and the message names the value found.
  EXPECT_EQ(s.err("leaderboard", fmt::format(R"({{"span":{},"scope":{},"stat":"STL"}})", season, kNational)),
            R"("save file is damaged: unknown position: Q")");
}

// A board of thousands of rows is named and ranked in runs at once: the same ranks as one
// pass would give across the runs' edges, inside long ties too, and every row's own names.
TEST(LeaderBoards, AWholeBoardOfThousandsOfRowsRanksAndNamesEveryRow) {
  // The five played seasons are multiplied in the database instead of simulated, which gives a
  // board of this size without playing more years.
  testing::SaveSession s;
  testing::open_played_save(s, 5);
  db::Connection& c = s.db();
  // every stored season three times more, twenty and forty years back, and steals in seven
  // values only: ties everywhere
  exec_ok(c, "INSERT INTO player_seasons (player_id, year, program_id, g, stl) SELECT player_id, year - 20, "
             "program_id, g, stl FROM player_seasons;"
             "INSERT INTO player_seasons (player_id, year, program_id, g, stl) SELECT player_id, year - 40, "
             "program_id, g, stl FROM player_seasons;"
             "UPDATE player_seasons SET stl = player_id % 7");
  // The second insert also copies the rows of the first, so a season of year Y ends up in Y, Y -
  // 20, Y - 40 and Y - 60. With only five seasons played, the copies do not collide. Steals run
  // from 0 to 6, and players whose id divides by 7 have none and are left off.
  auto answer = json::parse(
      s.ok("leaderboard", fmt::format(R"({{"span":{{"kind":"best_seasons"}},"scope":{},"stat":"STL"}})", kNational)));
  ASSERT_TRUE(answer);
  const json::Value& rows = *(*answer->find("boards")->array())[0].find("rows");
  // The rows are read here and not through the helper, because the name and school of each row are
  // needed from the same answer later.
  std::vector<BoardRow> board;
  for (const json::Value& r : *rows.array()) {
    board.push_back(BoardRow{static_cast<std::uint64_t>(int_of(*r.find("rank"))), int_of(*r.find("player_id")),
                             int_of(*r.find("program_id")), *r.find("years")->string(), real_of(*r.find("value"))});
  }
  ASSERT_GT(board.size(), 6000u) << "rows enough for several runs";
  // The helper for ranks is not used, as it wants ascending player ids inside a tie, and here a
  // player has the same value in several years. Assertions stop at the first bad row rather than
  // reporting thousands.
  for (std::size_t i = 1; i < board.size(); ++i) {
    const bool tie = board[i].value == board[i - 1].value;
    ASSERT_TRUE(tie || board[i].value < board[i - 1].value) << "row " << i;
    // In a long tie every row repeats the rank of its first: if one starts at index 1000 and has
    // 900 rows, all have rank 1001 and the next row has 1901. A run that counted from its own
    // start would break this at its edge.
    ASSERT_EQ(board[i].rank, tie ? board[i - 1].rank : i + 1) << "row " << i;
  }
  std::string names;
  for (const json::Value& r : *rows.array()) {
    names += fmt::format("{}|{}|{}\n", int_of(*r.find("player_id")), *r.find("name")->string(),
                         *r.find("school")->string());
  }
  std::string expected;
  // Walks the board in its own order and looks each row up by its two ids, one query per row, so a
  // name shifted by even one place makes the texts differ.
  for (const BoardRow& r : board) {
    expected += scalar_text(c, fmt::format("SELECT p.id || '|' || p.first_name || ' ' || p.last_name || '|' || "
                                           "g.school FROM players p, programs g WHERE p.id = {} AND g.id = {}",
                                           r.player_id, r.program_id)) +
                "\n";
  }
  // Compares inside EXPECT_TRUE, so a failure prints the short message and not two texts of
  // thousands of lines.
  EXPECT_TRUE(names == expected) << "a row named after another player or school";
}

}  // namespace
}  // namespace quill::app
