// The standings of one year from the games of a small save: the played regular-season game
// list, the table order with and without promotion, form, quadrant-1 records, the NET ranks
// at the start of the week, tournament places with their status, and promotion places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/tables/schedule.hpp"
#include "app/tables/season_games.hpp"
#include "app/tables/season_results.hpp"
#include "app/views/standings.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::memory_save;

// year, day, stage, conference, neutral, home, away, home_pts, away_pts
std::string game_sql(int day, std::string_view stage, bool conference, bool neutral, int home, int away,
                     std::optional<int> home_pts, std::optional<int> away_pts, int year = 2027) {
  // A missing score becomes SQL NULL, which is how these fixtures mark a game that is still to be
  // played. Each statement ends with a semicolon and a newline, so the results can be appended to
  // one script. No id is given here, so tests that depend on ids write their own INSERT.
  const auto pts = [](std::optional<int> p) { return p ? std::to_string(*p) : std::string("NULL"); };
  return fmt::format(
      "INSERT INTO games (year, day, stage, conference, neutral, home_id, away_id, home_pts, away_pts) VALUES "
      "({}, {}, '{}', {}, {}, {}, {}, {}, {});\n",
      year, day, stage, conference ? 1 : 0, neutral ? 1 : 0, home, away, pts(home_pts), pts(away_pts));
}

// Flattening an entry to text lets one comparison cover the day, both sides, score, possessions
// and venue, and a mismatch prints readably. " won" is added only when the flag is set, so a tie
// shows as two lines without it.
std::string entry_text(const DatedTeamGame& g) {
  return fmt::format("d{} {} v {} {}-{} poss {} venue {}{}", g.day, g.game.program, g.game.opponent,
                     g.game.points_for, g.game.points_against, g.game.possessions, g.game.venue,
                     g.game.won ? " won" : "");
}

// A failed load is recorded as a test failure and then yields an empty list. An expectation of "no
// entries" therefore cannot hide an error, because the failure inside this helper still counts.
std::vector<std::string> entries(db::Connection& c, std::int32_t before_day) {
  auto r = load_regular_team_games(c, 2027, before_day);
  EXPECT_TRUE(r) << (r ? "" : format_app_error(r.error()));
  std::vector<std::string> out;
  if (r) {
    for (const DatedTeamGame& g : *r) out.push_back(entry_text(g));
  }
  return out;
}

// Days and ids out of step, ties, neutral sites, other stages, unplayed games, another year.
std::string game_list_league() {
  // Each game covers one case: 9 and 2 share day 3 but are inserted against id order, 2 is on a
  // neutral floor, 5 is a tie, 6 and 7 belong to other stages, 8 has no score and 10 is from 2026.
  // Only 2, 5 and 9 may appear in the 2027 regular-season list.
  std::string sql = testing::conference_sql(1);
  for (int i = 1; i <= 4; ++i) sql += testing::program_sql(i, 1, 50);
  sql += std::string(testing_db::kGameRow);
  sql +=
      "INSERT INTO games (id, year, day, stage, neutral, home_id, away_id, home_pts, away_pts, home_poss, away_poss) "
      "VALUES (9, 2027, 3, 'regular', 0, 1, 2, 80, 70, NULL, NULL), (2, 2027, 3, 'regular', 1, 3, 4, 60, 61, 0, 1),"
      "(5, 2027, 8, 'regular', 0, 2, 1, 70, 70, 70, 71), (6, 2027, 8, 'conference', 0, 1, 3, 70, 60, 70, 70),"
      "(7, 2027, 2, 'region', 1, 1, 4, 70, 60, 70, 70), (8, 2027, 9, 'regular', 0, 1, 4, NULL, NULL, NULL, NULL),"
      "(10, 2026, 1, 'regular', 0, 1, 4, 50, 40, 70, 70);";
  return sql;
}

TEST(SeasonGameList, PlayedRegularSeasonGamesBeforeADayInPlayedOrder) {
  auto c = memory_save(game_list_league());
  // One game gives two entries, one from each side, with the scores swapped and the venue as 1 at
  // home, -1 away and 0 on a neutral floor. Possessions of 0 and 1 give 1, and game 9, which has
  // none stored, is expected to report 68.
  const std::vector<std::string> day_three = {
      "d3 3 v 4 60-61 poss 1 venue 0", "d3 4 v 3 61-60 poss 1 venue 0 won",
      "d3 1 v 2 80-70 poss 68 venue 1 won", "d3 2 v 1 70-80 poss 68 venue -1"};
  // The day bound is exclusive, so the two games of day 3 are not in yet. Game 7 was played on day
  // 2 but in the region stage, so the list is still empty.
  EXPECT_TRUE(entries(c, 3).empty());
  EXPECT_EQ(entries(c, 4), day_three) << "same day by game id, home entry first";
  std::vector<std::string> all = day_three;
  all.push_back("d8 2 v 1 70-70 poss 70 venue 1");
  all.push_back("d8 1 v 2 70-70 poss 70 venue -1");
  // Day 8 is still outside a bound of 8. The tie enters only with a bound of 9, and its 70 and 71
  // possessions are reported as 70 for both sides.
  EXPECT_EQ(entries(c, 8), day_three);
  EXPECT_EQ(entries(c, 9), all) << "a tie is won by neither side; other stages and unplayed games never appear";
  EXPECT_EQ(entries(c, kEveryDay), all);
  // Only the home score of game 9 becomes negative. It is not NULL, so the row still counts as
  // played, and the load has to fail as a database error instead of dropping the game or passing
  // the number on.
  exec_ok(c, "UPDATE games SET home_pts = -1 WHERE id = 9");
  auto bad = load_regular_team_games(c, 2027, kEveryDay);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().kind, AppError::Kind::Database);
}

// Scores are compared through this text, while the other shapes in the test below are compared
// directly with their own equality.
std::string score_text(const GameScore& g) { return fmt::format("{} v {} {}-{}", g.home_id, g.away_id, g.home_pts, g.away_pts); }

// The one read of the year's games gives each shape exactly what its own read gives, and
// fails where one of them fails.
TEST(SeasonGameList, TheYearsGamesReadOnceMatchEachOwnRead) {
  // The changes reach different branches. Flagging 2, 5 and 8 gives played conference games and
  // one still open. Clearing the scores leaves a year without results. Clearing 5 and 6 leaves an
  // open conference game in two different stages. Moving game 5 to day 1 puts it ahead of games
  // with a lower id or an earlier insert.
  const std::vector<std::string> changes = {
      "", "UPDATE games SET conference = 1 WHERE id IN (2, 5, 8)", "UPDATE games SET home_pts = NULL, away_pts = NULL",
      "UPDATE games SET home_pts = NULL, away_pts = NULL, conference = 1 WHERE id IN (5, 6)",
      "UPDATE games SET day = 1 WHERE id = 5"};
  for (const std::string& change : changes) {
    SCOPED_TRACE(change);
    // Each change gets a fresh save, so the changes do not add up.
    auto c = memory_save(game_list_league());
    if (!change.empty()) exec_ok(c, change);
    auto once = load_year_games(c, 2027);
    ASSERT_TRUE(once) << format_app_error(once.error());
    auto results = load_season_results(c, 2027);
    auto scores = load_year_scores(c, 2027);
    auto regular = load_regular_team_games(c, 2027, kEveryDay);
    auto left = load_conference_games_left(c, 2027);
    auto open = has_unplayed_regular_games(c, 2027);
    // The separate reads are dereferenced below, so the test stops here if one of them failed.
    ASSERT_TRUE(results && scores && regular && left && open);
    EXPECT_EQ(once->results.games, results->games);
    EXPECT_EQ(once->results.records, results->records);
    std::vector<std::string> once_scores, own_scores;
    for (const GameScore& g : once->scores) once_scores.push_back(score_text(g));
    for (const GameScore& g : *scores) own_scores.push_back(score_text(g));
    EXPECT_EQ(once_scores, own_scores);
    EXPECT_EQ(once->regular, *regular);
    EXPECT_EQ(once->conference_left, *left);
    EXPECT_EQ(once->regular_open, *open);
  }
  // Game 7 is a region game, so the first damage lies outside the regular season. The second
  // leaves game 9 with one score out of two. The combined read must fail with the same message as
  // the season results read, not merely fail.
  for (std::string_view damage : {"UPDATE games SET home_pts = -1 WHERE id = 7",
                                  "UPDATE games SET away_pts = NULL WHERE id = 9"}) {
    SCOPED_TRACE(damage);
    auto c = memory_save(game_list_league());
    exec_ok(c, damage);
    auto once = load_year_games(c, 2027);
    auto own = load_season_results(c, 2027);
    ASSERT_FALSE(once);
    ASSERT_FALSE(own);
    EXPECT_EQ(format_app_error(once.error()), format_app_error(own.error()));
  }
}

// A program's games of the year through its home and away indexes are the rows of the plain
// conditions, each once and in day and id order, also for a game naming it on both sides.
TEST(SeasonGameList, AProgramsGamesAndMeetingsAsThePlainConditionsGiveThem) {
  std::string sql = testing::conference_sql(1);
  for (int i = 1; i <= 3; ++i) sql += testing::program_sql(i, 1, 50);
  sql += std::string(testing_db::kGameRow);
  // Games 15 and 16 have program 1 on both sides, so a lookup by home and then by away id meets
  // them twice and must return them once. Games 20 and 11 share day 4 with the higher id inserted
  // first, which shows whether ties in the day are ordered by id. Games 17 and 18 belong to 2026.
  sql += "INSERT INTO games (id, year, day, stage, home_id, away_id, home_pts, away_pts) VALUES "
         "(20, 2027, 4, 'regular', 1, 2, 70, 60), (11, 2027, 4, 'regular', 2, 1, 61, 62), "
         "(12, 2027, 2, 'conference', 1, 2, 50, 40), (13, 2027, 9, 'regular', 2, 1, NULL, NULL), "
         "(14, 2027, 7, 'regular', 1, 3, NULL, NULL), (15, 2027, 7, 'regular', 1, 1, NULL, NULL), "
         "(16, 2027, 3, 'regular', 1, 1, 70, 71), (17, 2026, 1, 'regular', 1, 2, 80, 70), "
         "(18, 2026, 8, 'regular', 2, 1, NULL, NULL), (19, 2027, 6, 'region', 3, 1, NULL, NULL);";
  auto c = memory_save(sql);
  // The order of the two ids must not matter: 1, 2 and 2, 1 both give games 12, 11, 20. The pair
  // 1, 1 gives only 16, since 15 is unplayed. Programs 1 and 3 have only open games between them
  // and 2 and 3 have none, so both pairs give an empty list.
  for (const auto& [a, b] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {1, 1}, {1, 3}, {2, 3}}) {
    SCOPED_TRACE(fmt::format("{} {}", a, b));
    auto meetings = load_meetings(c, 2027, a, b);
    ASSERT_TRUE(meetings);
    std::string got;
    for (const MeetingRow& m : *meetings)
      got += fmt::format("{}|{}|{}|{}|{}|{}\n", m.game_id, m.day, m.stage, m.home_id, m.home_pts, m.away_pts);
    // The expected rows come from a plain query over the same save, so the fixture can be changed
    // without rewriting expected values. The text built above ends with a newline that the
    // helper's text lacks, so one is added unless there are no rows.
    EXPECT_EQ(got, testing_db::rows_text(c, fmt::format("SELECT id, day, stage, home_id, home_pts, away_pts FROM games "
                                                        "WHERE year = 2027 AND home_pts IS NOT NULL AND ((home_id = {0} "
                                                        "AND away_id = {1}) OR (home_id = {1} AND away_id = {0})) "
                                                        "ORDER BY day, id",
                                                        a, b)) +
                       (got.empty() ? "" : "\n"));
  }
  // Program 1 has open games 19, 14, 15 and 13 in that order, program 2 has only 13, and program 3
  // has 19 and 14. The unplayed game 18 is left out because of its year.
  for (const int program : {1, 2, 3}) {
    SCOPED_TRACE(program);
    auto open = load_open_games_of(c, 2027, program);
    ASSERT_TRUE(open);
    std::string got;
    for (const ScheduledGameRow& g : *open) got += fmt::format("{}|{}|{}|{}|{}\n", g.id, g.stage, g.home_id, g.away_id, g.day);
    const std::string want = testing_db::rows_text(
        c, fmt::format("SELECT id, stage, home_id, away_id, day FROM games WHERE year = 2027 AND (home_id = {0} OR "
                       "away_id = {0}) AND home_pts IS NULL ORDER BY day, id",
                       program));
    EXPECT_EQ(got, want + (got.empty() ? "" : "\n"));
    // The next game day must agree with the first row of the ordered open list: day 6 for programs
    // 1 and 3, day 9 for program 2.
    auto next = next_game_day_of(c, 2027, program);
    ASSERT_TRUE(next);
    EXPECT_EQ(next.value(), open->empty() ? std::nullopt : std::optional<std::int32_t>(open->front().day));
  }
}

// An error is recorded as a failure and gives no tables, so a test that indexes the result should
// first assert its size.
std::vector<ConferenceStandings> standings_of(db::Connection& c) {
  auto r = compute_standings(c, 2027);
  EXPECT_TRUE(r) << (r ? "" : format_app_error(r.error()));
  return r ? std::move(r).value() : std::vector<ConferenceStandings>{};
}

std::vector<std::int64_t> order_of(const ConferenceStandings& k) {
  std::vector<std::int64_t> out;
  for (const StandingsRow& r : k.rows) out.push_back(r.program_id);
  return out;
}

// The reference points into the tables passed in, so they must outlive it. A missing row fails the
// test but still returns a static empty row, which keeps the following expectations from
// dereferencing null.
const StandingsRow& row_of(const std::vector<ConferenceStandings>& tables, std::int64_t id) {
  const StandingsRow* r = find_standings_row(tables, id);
  EXPECT_NE(r, nullptr) << id;
  static const StandingsRow none;
  return r ? *r : none;
}

// Conference 1 holds 1, 2, 3, 7, 8 and, by its season row, 4 (now of conference 2); 5 is the
// only member of conference 2 and conference 3 has none. 2 and 3 are 1-1 in the conference;
// 2 has the better overall record, 3 the far better margins.
std::string order_league() {
  std::string sql = testing::conference_sql(1) + testing::conference_sql(2) + testing::conference_sql(3);
  for (int id : {1, 2, 3, 7, 8}) sql += testing::program_sql(id, 1, 50);
  sql += testing::program_sql(4, 2, 50) + testing::program_sql(5, 2, 50);
  sql += std::string(testing_db::kGameRow);
  // This row ties program 4 to conference 1 for 2027 although its program record says conference
  // 2. Its stored record is all zero while program 4 loses three games below.
  sql += "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before, "
         "prestige_after, conference_id) VALUES (4, 2027, 0, 0, 0, 0, 0, 'none', 50, 50, 1);\n";
  // Program 1 ends 3-0 in the conference and program 4 ends 0-3. Program 2 loses once by forty and
  // then wins three times by one point, 3-1 overall. Program 3 wins once by fifty and then loses
  // twice by one point, 1-2 overall. That is what sets NET against the overall record.
  sql += game_sql(1, "regular", true, false, 3, 4, 100, 50);
  sql += game_sql(1, "regular", true, false, 2, 1, 50, 90);
  sql += game_sql(2, "regular", true, false, 1, 3, 71, 70);
  sql += game_sql(2, "regular", true, false, 2, 4, 61, 60);
  sql += game_sql(3, "regular", false, false, 3, 5, 60, 61);
  sql += game_sql(3, "regular", false, false, 2, 5, 61, 60);
  sql += game_sql(4, "regular", false, false, 5, 2, 60, 61);
  sql += game_sql(4, "regular", true, false, 1, 4, 70, 60);
  // Two open conference games: 7 has both of them, 8 and 1 have one each. They give the remaining
  // counts something to find, while 7 and 8 stay without a result.
  sql += game_sql(20, "regular", true, false, 7, 8, std::nullopt, std::nullopt);
  sql += game_sql(21, "regular", true, false, 1, 7, std::nullopt, std::nullopt);
  return sql;
}

TEST(Standings, OrderFormPointsAndMembersOfTheYear) {
  auto c = memory_save(order_league());
  auto tables = standings_of(c);
  ASSERT_EQ(tables.size(), 2u) << "a conference without members is left out";
  EXPECT_EQ(tables[0].conference_id, 1);
  EXPECT_EQ(tables[1].conference_id, 2);
  EXPECT_EQ(order_of(tables[1]), (std::vector<std::int64_t>{5})) << "4 plays this year in conference 1";
  const StandingsRow& two = row_of(tables, 2);
  const StandingsRow& three = row_of(tables, 3);
  // The ranks are optional and are dereferenced in the next assertion, so both must be present
  // first.
  ASSERT_TRUE(two.net_rank && three.net_rank);
  ASSERT_LT(*three.net_rank, *two.net_rank) << "the fixture needs NET to disagree with the overall record";
  // Program 4 at 0-3 still comes ahead of 7 and 8, which have not played.
  EXPECT_EQ(order_of(tables[0]), (std::vector<std::int64_t>{1, 2, 3, 4, 7, 8}))
      << "without promotion the overall record splits 2 and 3; 7 and 8 have no NET and go by id";

  EXPECT_EQ((std::vector<std::uint32_t>{three.conf_w, three.conf_l, three.w, three.l}),
            (std::vector<std::uint32_t>{1, 1, 1, 2}));
  // Program 3 scored 100, 70 and 60, which makes 230, and allowed 50, 71 and 61, which makes 182.
  // The game against 5 is outside the conference but counts here.
  EXPECT_EQ(three.points_for, 230u);
  EXPECT_EQ(three.points_against, 182u);
  // With fewer than ten games played, the last-ten record covers the three there are.
  EXPECT_EQ(three.last10, (WinLoss{1, 2}));
  // A streak is signed: two losses after the opening win give -2, and program 2's three wins after
  // its opening loss give 3.
  EXPECT_EQ(three.streak, -2);
  EXPECT_EQ(row_of(tables, 2).streak, 3);
  // Only unplayed conference games count as remaining: 1 still meets 7, and 7 still meets both 8
  // and 1.
  EXPECT_EQ(row_of(tables, 1).conf_rem, 1u);
  EXPECT_EQ(row_of(tables, 7).conf_rem, 2u);
  const StandingsRow& seven = row_of(tables, 7);
  EXPECT_EQ(seven.last10, (WinLoss{0, 0}));
  EXPECT_EQ(seven.streak, 0);
  EXPECT_FALSE(seven.net || seven.net_rank || seven.sos_rank || seven.power || seven.net_prior);
  ASSERT_TRUE(three.power && three.sos_rank && three.net);
  EXPECT_GE(three.power->rank, 1u);
  EXPECT_EQ(tables[0].berths, 6u) << "every member under the default rule";
  // When every member has a place there is nothing to clinch or miss, so no status is set.
  for (const StandingsRow& r : tables[0].rows) EXPECT_FALSE(r.berth);
  EXPECT_EQ(tables[1].berths, 0u) << "one member has no tournament";

  exec_ok(c, "UPDATE game SET rules = '{\"promotion\":1}'");
  // Assigning new tables destroys the old ones, so the row references taken above must not be used
  // from here on.
  tables = standings_of(c);
  EXPECT_EQ(order_of(tables[0]), (std::vector<std::int64_t>{1, 3, 2, 4, 7, 8})) << "with promotion NET decides";
}

TEST(Standings, BeforeAnyGameEveryRowIsEmptyAndInIdOrder) {
  auto c = memory_save(order_league());
  // Clearing every score keeps the schedule and the season row, so program 4 is still listed in
  // conference 1. With no results to compare, only the id is left to order the rows.
  exec_ok(c, "UPDATE games SET home_pts = NULL, away_pts = NULL");
  auto tables = standings_of(c);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(order_of(tables[0]), (std::vector<std::int64_t>{1, 2, 3, 4, 7, 8}));
  for (const StandingsRow& r : tables[0].rows) {
    EXPECT_EQ(r.w + r.l + r.conf_w + r.conf_l + r.points_for + r.points_against, 0u);
    EXPECT_EQ(r.quad1, (WinLoss{0, 0}));
    EXPECT_EQ(r.streak, 0);
    EXPECT_FALSE(r.net || r.net_rank || r.net_prior || r.sos_rank || r.power);
  }
}

TEST(Standings, QuadrantOneCountsByTheOpponentsRankAndTheVenue) {
  // 32 loses every game by fifty, so it is NET #32: a home win over it is no quadrant-1 win,
  // a neutral or an away one is.
  std::string sql = testing::conference_sql(1);
  for (int i = 1; i <= 32; ++i) sql += testing::program_sql(i, 1, 50);
  sql += std::string(testing_db::kGameRow);
  // Programs 1, 2 and 3 each beat 32 by the same fifty points, so only the venue differs between
  // their rows: home, away and neutral.
  sql += game_sql(1, "regular", false, false, 1, 32, 100, 50);
  sql += game_sql(1, "regular", false, false, 32, 2, 50, 100);
  sql += game_sql(1, "regular", false, true, 3, 32, 100, 50);
  for (int i = 4; i <= 29; ++i) sql += game_sql(2, "regular", false, false, i, 32, 100, 50);
  // This game gives 30 and 31 a result and so a NET rank. Without it only thirty programs would be
  // ranked, 32 would be last at #30, and the home win would fall within the home limit.
  sql += game_sql(2, "regular", false, false, 30, 31, 70, 69);
  auto c = memory_save(sql);
  auto tables = standings_of(c);
  // The rest of the test depends on this exact rank, so it stops here if the fixture no longer
  // produces it.
  ASSERT_EQ(row_of(tables, 32).net_rank, 32u);
  EXPECT_EQ(row_of(tables, 1).quad1, (WinLoss{0, 0}));
  EXPECT_EQ(row_of(tables, 2).quad1, (WinLoss{1, 0}));
  EXPECT_EQ(row_of(tables, 3).quad1, (WinLoss{1, 0}));
}

TEST(Standings, PriorNetRanksOnlyAfterTheFirstWeekAndWhileRegularGamesRemain) {
  std::string sql = testing::conference_sql(1);
  for (int i = 1; i <= 4; ++i) sql += testing::program_sql(i, 1, 50);
  sql += std::string(testing_db::kGameRow);
  // The last played game is on day 10, so the current week starts on day 7 and prior ranks use
  // only days 2 and 3. Programs 3 and 4 first play on days 9 and 10. The unplayed game on day 30
  // keeps the regular season open.
  sql += game_sql(2, "regular", false, false, 1, 2, 80, 60);
  sql += game_sql(3, "regular", false, false, 2, 1, 75, 70);
  sql += game_sql(9, "regular", false, false, 3, 1, 90, 60);
  sql += game_sql(10, "regular", false, false, 4, 2, 70, 60);
  sql += game_sql(30, "regular", false, false, 4, 3, std::nullopt, std::nullopt);
  auto c = memory_save(sql);
  auto tables = standings_of(c);
  // Before day 7 only 1 and 2 had played: 1 won by twenty and lost by five.
  EXPECT_EQ(row_of(tables, 1).net_prior, 1u);
  EXPECT_EQ(row_of(tables, 2).net_prior, 2u);
  EXPECT_EQ(row_of(tables, 3).net_prior, std::nullopt) << "first game in the current week";
  EXPECT_TRUE(row_of(tables, 3).net_rank);

  // Without days 9 and 10 the last played day is 3, so no earlier week exists to take a prior rank
  // from.
  exec_ok(c, "UPDATE games SET home_pts = NULL, away_pts = NULL WHERE day >= 7");
  for (const StandingsRow& r : standings_of(c)[0].rows) EXPECT_FALSE(r.net_prior) << "still in the first week";
  // This also gives the day 30 game a score, so no regular-season game is left open.
  exec_ok(c, "UPDATE games SET home_pts = 70, away_pts = 60");
  for (const StandingsRow& r : standings_of(c)[0].rows) EXPECT_FALSE(r.net_prior) << "no regular game left";
}

// A conference of `members` programs from id `first`, every pair meeting once in a conference
// game that the lower id wins, played or not.
std::string round_robin(int conference, int first, int members, bool played) {
  std::string sql = testing::conference_sql(conference);
  for (int i = 0; i < members; ++i) sql += testing::program_sql(first + i, conference, 50);
  // The inner loop starts above the outer id, so each pair meets once: nine members give 36 games.
  // The lower id is at home and wins 70-60, so the wins fall by one from each id to the next.
  for (int a = first; a < first + members; ++a) {
    for (int b = a + 1; b < first + members; ++b) {
      sql += played ? game_sql(1, "regular", true, false, a, b, 70, 60)
                    : game_sql(1, "regular", true, false, a, b, std::nullopt, std::nullopt);
    }
  }
  return sql;
}

TEST(Standings, TournamentPlacesAndTheirStatus) {
  struct Case {
    const char* rule;
    int members;
    std::uint32_t berths;
    bool statuses;
  };
  // Under "all" three members get no tournament but four do. A status is expected only when there
  // are fewer places than members, as with nine members and eight places. A conference of one has
  // no tournament even under "top_eight".
  const std::vector<Case> cases = {
      {"all", 3, 0, false},        {"all", 4, 4, false},       {"top_eight", 8, 8, false},
      {"top_eight", 9, 8, true},   {"none", 9, 0, false},      {"top_eight", 1, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} with {}", k.rule, k.members));
    auto c = memory_save(round_robin(1, 1, k.members, false) + std::string(testing_db::kGameRow));
    // The doubled braces are fmt escapes and become the single braces of the JSON object.
    exec_ok(c, fmt::format("UPDATE game SET rules = '{{\"conference_tournaments\":\"{}\"}}'", k.rule));
    auto tables = standings_of(c);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].berths, k.berths);
    for (const StandingsRow& r : tables[0].rows) {
      if (k.statuses) EXPECT_EQ(r.berth, ClinchStatus::Alive) << "nothing played, everything to play";
      else EXPECT_FALSE(r.berth);
    }
  }
  // Every game played: the top eight are in and the ninth is out.
  auto c = memory_save(round_robin(1, 1, 9, true) + std::string(testing_db::kGameRow));
  exec_ok(c, "UPDATE game SET rules = '{\"conference_tournaments\":\"top_eight\"}'");
  auto tables = standings_of(c);
  // Program n has 9 - n wins, so there are no ties. Program 8 has one win and 9 has none, which
  // puts the cut exactly between them.
  ASSERT_EQ(order_of(tables[0]), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  for (const StandingsRow& r : tables[0].rows) {
    EXPECT_EQ(r.berth, r.program_id == 9 ? ClinchStatus::Eliminated : ClinchStatus::Clinched) << r.program_id;
  }
}

TEST(Standings, PromotionAndRelegationPlacesByTier) {
  // The id ranges 1 to 7, 11 to 15 and 21 to 22 do not overlap, so the three conferences fit in
  // one save.
  std::string sql = round_robin(1, 1, 7, false) + round_robin(2, 11, 5, false) + round_robin(3, 21, 2, false);
  // Conference 3 gets no tier on purpose, to show where an untiered conference is listed and that
  // it exchanges nobody.
  sql += "UPDATE conferences SET tier = 1 WHERE id = 1; UPDATE conferences SET tier = 2 WHERE id = 2;\n";
  sql += std::string(testing_db::kGameRow) + "UPDATE game SET rules = '{\"promotion\":3}';";
  auto c = memory_save(sql);
  auto tables = standings_of(c);
  ASSERT_EQ(tables.size(), 3u);
  // The table is captured by reference, so a call reads whatever it holds at that moment. A
  // missing tier is shown as 0.
  const auto places = [&](std::size_t i) {
    return std::vector<std::uint32_t>{static_cast<std::uint32_t>(tables[i].conference_id), tables[i].tier.value_or(0),
                                      tables[i].up, tables[i].down};
  };
  // The rule asks for three places. The seven members of tier 1 send three down, while the five
  // members of tier 2 send only two up. The top tier has nowhere to promote to, and the lowest
  // tier has nowhere to relegate to.
  EXPECT_EQ(places(0), (std::vector<std::uint32_t>{1, 1, 0, 3}));
  EXPECT_EQ(places(1), (std::vector<std::uint32_t>{2, 2, 2, 0}));
  EXPECT_EQ(places(2), (std::vector<std::uint32_t>{3, 0, 0, 0})) << "untiered, last";
  // With one tiered conference left there is no neighbour to exchange programs with, so both
  // counts must drop to zero.
  exec_ok(c, "UPDATE conferences SET tier = NULL WHERE id = 2");
  tables = standings_of(c);
  EXPECT_EQ(tables[0].up + tables[0].down, 0u) << "the only tiered conference";
}

}  // namespace
}  // namespace quill::app
