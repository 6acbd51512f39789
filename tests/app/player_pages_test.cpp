// Players' pages on saves played through whole seasons: each kind of player (a recruit, a
// signee arriving next season, a rostered senior, a player who has gone), this season's game
// log by week and weekday, season lines whose win shares add up, the running season's line
// agreeing with the line the season close writes, and the rules of the spot a player plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "app/legends/player_profile.hpp"
#include "app/tables/season_close.hpp"
#include "tests/app/played_seasons_fixture.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing::SaveSession;
using testing_db::rows_text;
using testing_db::scalar_text;

using testing::parsed;
// A JSON number as a double, whether it was parsed as an integer or not. Anything else, a missing
// member included, gives NAN, which is equal to nothing, so an EXPECT_EQ or EXPECT_NEAR on it
// fails instead of passing by chance.
double num(const json::Value* v) {
  if (v == nullptr) return NAN;
  if (const auto* i = std::get_if<std::int64_t>(&v->v)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v->v)) return *d;
  return NAN;
}
double num(const json::Value& object, std::string_view key) { return num(object.find(key)); }
std::string text(const json::Value& object, std::string_view key) {
  const json::Value* m = object.find(key);
  if (m == nullptr) return "<none>";
  if (m->is_null()) return "null";
  return m->string() != nullptr ? *m->string() : json::to_string(*m);
}
// Gives an empty array for a missing member or one that isn't an array, so loops over it simply
// don't run. The reference otherwise points into the object, which must outlive it; callers that
// pass a temporary page copy what they need in the same statement.
const json::Array& list(const json::Value& object, std::string_view key) {
  static const json::Array kNone;
  const json::Value* m = object.find(key);
  return m != nullptr && m->array() != nullptr ? *m->array() : kNone;
}

json::Value profile(SaveSession& s, const std::string& id) {
  return parsed(s.ok("player_profile", fmt::format(R"({{"playerId":{}}})", id)));
}

// The figures of every season line: ws = ows + dws, and the line's minutes from its seconds.
void expect_lines_add_up(const json::Value& page) {
  // A page without seasons passes, so callers that expect a line check for it themselves. Each
  // season must have its stats, which are used here without a check.
  for (const json::Value& season : list(page, "seasons")) {
    const json::Value& line = *season.find("stats");
    // Compared with a tolerance, since a sum of doubles may differ from the stored total in its
    // last digits.
    EXPECT_NEAR(num(line, "ws"), num(line, "ows") + num(line, "dws"), 1e-9) << json::to_string(season);
    EXPECT_EQ(text(season, "position"), text(line, "position"));
  }
}

// Follows one save forward in time, and the blocks depend on that order: the senior and the
// departed player are read in the preseason, the running lines before the season closes, the
// recruit in the recruiting phase, and the signee after signing.
TEST(PlayerPage, EachKindOfPlayerThroughASeasonOfAPlayedSave) {
  SaveSession s;
  testing::open_played_save(s, 2);
  const std::int64_t year = std::stoll(scalar_text(s.db(), "SELECT year FROM game"));

  // A senior: his closed seasons are the rows the closes wrote, his overall and ratings those
  // of his roster screen (no games yet, so no other spot).
  const std::string senior = scalar_text(
      s.db(), fmt::format("SELECT id FROM players WHERE status = 'rostered' AND hs_class = {} "
                          "AND id IN (SELECT player_id FROM player_seasons) ORDER BY id LIMIT 1",
                          year - 4));
  const std::string senior_program = scalar_text(s.db(), "SELECT program_id FROM players WHERE id = " + senior);
  json::Value page = profile(s, senior);
  EXPECT_EQ(text(page, "status"), "rostered");
  // A player's first season is the year after his hs_class, so a class of year - 4 is in its
  // fourth: in 2031 the class of 2027 is SR and that of 2030 FR.
  EXPECT_EQ(text(page, "class"), "SR");
  EXPECT_EQ(text(page, "playing"), "null");
  EXPECT_EQ(list(page, "seasons").size(),
            std::stoul(scalar_text(s.db(), "SELECT COUNT(*) FROM player_seasons WHERE player_id = " + senior)));
  // The seasons run from oldest to newest. This year's has no games yet, so the last one listed is
  // last year's, when he was a junior.
  EXPECT_EQ(text(list(page, "seasons").back(), "class"), "JR");
  expect_lines_add_up(page);
  const json::Value roster = parsed(s.ok("roster", fmt::format(R"({{"programId":{}}})", senior_program)));
  // Counts the matches, because a roster without him would skip the comparisons in the loop and
  // pass unnoticed.
  int listed = 0;
  for (const json::Value& p : list(roster, "players")) {
    if (text(p, "id") != senior) continue;
    ++listed;
    EXPECT_EQ(text(page, "ovr"), text(p, "ovr"));
    EXPECT_EQ(json::to_string(*page.find("ratings")), json::to_string(*p.find("ratings")));
  }
  EXPECT_EQ(listed, 1);
  // His history is one point a development step and the coming season, the last one this
  // season's, never trimmed while he plays.
  const json::Array& history = list(page, "rating_history");
  // back() on an empty array is undefined, so the test stops here rather than go on to it.
  ASSERT_FALSE(history.empty());
  EXPECT_EQ(num(history.back(), "year"), static_cast<double>(year));
  EXPECT_EQ(parsed(s.ok("player_history", fmt::format(R"({{"playerId":{}}})", senior))).array()->size(),
            history.size());

  // A player who has gone: "graduated" after his fourth season, else "left"; his history
  // ends with his last season.
  const std::string gone = scalar_text(
      s.db(), "SELECT id FROM players WHERE status = 'departed' AND id IN (SELECT player_id FROM player_seasons) "
              "AND id IN (SELECT player_id FROM development) ORDER BY id LIMIT 1");
  page = profile(s, gone);
  const std::int64_t hs_class = std::stoll(scalar_text(s.db(), "SELECT hs_class FROM players WHERE id = " + gone));
  const double last_season = num(list(page, "seasons").back(), "year");
  // The fourth season of a class is hs_class + 4. For the class of 2026 a last season of 2030
  // reads "graduated" and one of 2029 "left".
  EXPECT_EQ(text(page, "status"), last_season == static_cast<double>(hs_class + 4) ? "graduated" : "left");
  EXPECT_EQ(text(page, "class"), "--");
  EXPECT_LE(num(list(page, "rating_history").back(), "year"), last_season);
  expect_lines_add_up(page);

  // The season is played: the running lines of the user's players, taken before the close,
  // are the lines the close writes.
  EXPECT_EQ(testing::advance_to(s), R"("regular_season")");
  s.ok("sim", R"({"scope":"phase"})");
  EXPECT_EQ(testing::advance_to(s), R"("postseason")");
  s.ok("sim", R"({"scope":"phase"})");
  const std::vector<std::string> players = [&] {
    std::vector<std::string> ids;
    const std::string rows = rows_text(
        s.db(), fmt::format("SELECT DISTINCT b.player_id FROM box_lines b JOIN games g ON g.id = b.game_id "
                            "WHERE g.year = {} AND b.program_id = 1 ORDER BY b.player_id",
                            year));
    // Splits the rows at their newlines. The last row has none after it: find gives npos, substr
    // then takes the rest, and at moves to the end to stop the loop.
    for (std::size_t at = 0; at < rows.size();) {
      const std::size_t end = rows.find('\n', at);
      ids.push_back(rows.substr(at, end - at));
      at = end == std::string::npos ? rows.size() : end + 1;
    }
    return ids;
  }();
  // With too few players the comparisons before and after the close would prove little or nothing.
  ASSERT_GE(players.size(), 5u);
  std::map<std::string, std::string> running;
  for (const std::string& id : players) {
    page = profile(s, id);
    ASSERT_FALSE(list(page, "seasons").empty()) << id;
    const json::Value& line = list(page, "seasons").back();
    EXPECT_EQ(num(line, "year"), static_cast<double>(year));
    expect_lines_add_up(page);
    json::Value stats = *line.find("stats");
    // Kept as JSON text, so that the comparison after the close is exact to the last digit and
    // covers each member of the line.
    running[id] = json::to_string(stats);
  }
  EXPECT_EQ(testing::advance_to(s), R"("postseason_wrap")");
  for (const std::string& id : players) {
    page = profile(s, id);
    const json::Array& seasons = list(page, "seasons");
    ASSERT_FALSE(seasons.empty());
    EXPECT_EQ(json::to_string(*seasons.back().find("stats")), running[id]) << "player " << id;
    // Once the close has written the season, the page must show the stored line in place of the
    // running one. Showing both would list the year twice.
    EXPECT_EQ(std::count_if(seasons.begin(), seasons.end(),
                            [&](const json::Value& v) { return num(v, "year") == static_cast<double>(year); }),
              1);
  }

  // Through signing: this year's signee arrives next season, his ability shown.
  for (const char* phase : {R"("program_investment")", R"("roster_attrition")", R"("recruiting")"}) {
    EXPECT_EQ(testing::advance_to(s), phase);
  }
  // A recruit of the new class: his ability is hidden, his recruiting facts are not.
  const std::string recruit =
      scalar_text(s.db(), "SELECT id FROM players WHERE status = 'recruit' AND stars IS NOT NULL ORDER BY id LIMIT 1");
  page = profile(s, recruit);
  EXPECT_EQ(text(page, "status"), "recruit");
  EXPECT_EQ(text(page, "class"), "--");
  EXPECT_EQ(text(page, "program"), "null");
  // The keys are there with null values: a recruit's ability is withheld, while his stars and
  // position below are shown.
  for (const char* hidden : {"potential", "ovr", "ratings"}) EXPECT_EQ(text(page, hidden), "null") << hidden;
  EXPECT_TRUE(list(page, "rating_history").empty());
  EXPECT_NE(text(page, "stars"), "null");
  EXPECT_NE(text(page, "recruit_position"), "null");

  for (int week = 1; week <= 4; ++week) s.ok("auto_recruit_week"), s.ok("end_recruiting_week");
  s.ok("finish_signing");
  // A signee is already stored as rostered, but his class is this year's, so his first season is
  // the next one. That is what sets "incoming" apart from "rostered".
  const std::string signee = scalar_text(
      s.db(), fmt::format("SELECT recruit_id FROM commitments c JOIN players p ON p.id = c.recruit_id "
                          "WHERE p.status = 'rostered' AND p.hs_class = {} ORDER BY recruit_id LIMIT 1",
                          year));
  page = profile(s, signee);
  EXPECT_EQ(text(page, "status"), "incoming");
  EXPECT_EQ(text(page, "class"), "IN");
  EXPECT_EQ(text(page, "playing"), "null");
  EXPECT_NE(text(page, "ovr"), "null");
  EXPECT_EQ(list(page, "ratings").size(), 14u);
  EXPECT_TRUE(list(page, "seasons").empty());
  // No development step has added to it yet, so the history holds a single point.
  EXPECT_EQ(list(page, "rating_history").size(), 1u);
  // signed is an array, so text() gives its JSON form, which is compared with the year and the
  // wave of his commitment.
  EXPECT_EQ(text(page, "signed"), fmt::format("[{},{}]", year, scalar_text(s.db(), "SELECT wave FROM commitments "
                                                                                     "WHERE recruit_id = " + signee)));
}

TEST(PlayerPage, TheGameLogOfAWeekByWeekAndWeekday) {
  SaveSession s;
  testing::open_played_save(s, 2);
  const std::int64_t year = std::stoll(scalar_text(s.db(), "SELECT year FROM game"));
  EXPECT_EQ(testing::advance_to(s), R"("regular_season")");
  // Two weeks are played so that the log crosses from one week into the next.
  s.ok("sim", R"({"scope":"week"})");
  s.ok("sim", R"({"scope":"week"})");
  // The user's player with the most games so far, and another program's.
  for (const char* program : {"1", "2"}) {
    // The player with the most lines is sure to have games if anyone has, and the second sort key
    // settles ties the same way each time.
    const std::string id = scalar_text(
        s.db(), fmt::format("SELECT b.player_id FROM box_lines b JOIN games g ON g.id = b.game_id WHERE g.year = {} "
                            "AND b.program_id = {} GROUP BY b.player_id ORDER BY COUNT(*) DESC, b.player_id LIMIT 1",
                            year, program));
    const json::Value page = profile(s, id);
    const json::Array& games = list(page, "games");
    // One "id|day" row for each played game, in order of day and then id. The loop below builds
    // the same text from the page, so one comparison covers which games are listed and their
    // order.
    const std::string days = rows_text(
        s.db(), fmt::format("SELECT g.id, g.day FROM box_lines b JOIN games g ON g.id = b.game_id WHERE g.year = {} "
                            "AND b.player_id = {} AND g.home_pts IS NOT NULL ORDER BY g.day, g.id",
                            year, id));
    static constexpr std::array<const char*, 7> kDays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    std::string shown;
    double points = 0;
    for (const json::Value& g : games) {
      const std::int64_t day = std::stoll(scalar_text(s.db(), "SELECT day FROM games WHERE id = " + text(g, "game_id")));
      // Days count from 0, a Monday, in the first week: day 9 is 9 / 7 + 1 = week 2, and 9 % 7 = 2
      // makes it a Wednesday.
      EXPECT_EQ(num(g, "week"), static_cast<double>(day / 7 + 1));
      EXPECT_EQ(text(g, "weekday"), kDays[static_cast<std::size_t>(day % 7)]);
      // The name is left blank in the lines of a player's own page; the id still says whose line
      // it is.
      EXPECT_EQ(text(*g.find("line"), "name"), "");
      EXPECT_EQ(text(*g.find("line"), "player_id"), id);
      shown += fmt::format("{}{}|{}", shown.empty() ? "" : "\n", text(g, "game_id"), day);
      points += num(*g.find("line"), "pts");
      // his side's score from the games table
      const std::string score = scalar_text(
          s.db(), fmt::format("SELECT CASE WHEN home_id = {1} THEN home_pts || '-' || away_pts "
                              "ELSE away_pts || '-' || home_pts END FROM games WHERE id = {0}",
                              text(g, "game_id"), program));
      // The score is told from his program's side, so a game the home side won 60-50 reads 50-60
      // on a visitor's page.
      EXPECT_EQ(fmt::format("{}-{}", text(g, "points_for"), text(g, "points_against")), score);
    }
    ASSERT_GE(games.size(), 2u) << "program " << program;
    EXPECT_EQ(shown, days);
    // the running line sums the same games
    const json::Value& line = *list(page, "seasons").back().find("stats");
    // The totals of the running line are checked against the games listed on the same page, so the
    // two can't disagree about which games count.
    EXPECT_EQ(num(line, "g"), static_cast<double>(games.size()));
    EXPECT_EQ(num(line, "pts"), points);
    EXPECT_NE(num(line, "ws"), 0.0);
    expect_lines_add_up(page);
  }
}

// One player of program 1 with box lines of 2027 at the given spots, one game each.
std::string spot_league(const std::vector<std::string>& spots) {
  std::string sql = testing::conference_sql(1) + testing::program_sql(1, 1, 50) + testing::program_sql(2, 1, 50) +
                    testing::player_sql(1, 1, 0, 500) + testing::player_sql(2, 2, 0, 500);
  // The league stands in the regular season of 2027, the year of the box lines, so the page has to
  // work out a running line for them.
  sql += "INSERT INTO game (id, name, seed, created_at, year, phase, user_program_id) VALUES (1, 'L', 7, 't', 2027, "
         "'regular_season', 1);\n";
  // Game i has i + 1 as both id and day, and the lines differ in nothing but the spot. The figures
  // agree with each other: three field goals, one of them a three, and one free throw make 2 x 2 +
  // 3 + 1 = 8 points.
  for (std::size_t i = 0; i < spots.size(); ++i) {
    sql += fmt::format(
        "INSERT INTO games (id, year, day, stage, home_id, away_id, home_pts, away_pts) VALUES ({0}, 2027, {0}, "
        "'regular', 1, 2, 60, 50);\n"
        "INSERT INTO box_lines (game_id, player_id, program_id, slot, position, started, sec, fgm, fga, tpm, tpa, "
        "ftm, fta, orb, drb, ast, stl, blk, tov, pf, pts, pm, dfga, dfgm, dsaved) VALUES ({0}, 1, 1, 1, '{1}', 1, "
        "1200, 3, 6, 1, 2, 1, 2, 1, 2, 3, 1, 0, 1, 2, 8, 4, 5, 2, 300);\n",
        i + 1, spots[i]);
  }
  return sql;
}

// The spot he filled most often is the season's. With two games each at PG and SG it is PG, and
// with one each at SF and C it is C. Blank spots don't count against a named one, so a single SF
// between two blanks gives SF, and blanks alone give a blank.
TEST(PlayerPage, TheRunningSeasonsSpotIsTheOneTheCloseWrites) {
  struct Case {
    std::vector<std::string> spots;
    std::string spot;
  };
  const std::vector<Case> cases = {
      {{"PG", "SG", "SG", "PG"}, "PG"},
      {{"SF", "C"}, "C"},
      {{"SG", "PF", "SG", "PF", "C"}, "PF"},
      {{"", "SF", ""}, "SF"},
      {{"", ""}, ""},
  };
  for (const Case& c : cases) {
    // A new session for each case, since each league inserts the same ids.
    SaveSession s;
    s.open(spot_league(c.spots));
    // A copy, because the page it is taken from is gone at the end of the statement.
    const json::Value running = list(profile(s, "1"), "seasons").at(0);
    EXPECT_EQ(text(running, "position"), c.spot) << c.spots.size();
    // Writes the closed season directly, without taking the league through the rest of its year,
    // so the page is read before and after over the same box lines.
    ASSERT_TRUE(insert_player_seasons(s.db(), 2027));
    EXPECT_EQ(scalar_text(s.db(), "SELECT position FROM player_seasons WHERE player_id = 1"), c.spot);
    const json::Array closed = list(profile(s, "1"), "seasons");
    ASSERT_EQ(closed.size(), 1u);
    // The whole season is compared as text, so the change from the running line to the stored one
    // must not show anywhere in it.
    EXPECT_EQ(json::to_string(closed[0]), json::to_string(running));
  }
}

// The most frequent spot counts if there are at least ten lines, it has at least half of them, and
// it isn't the listed one. Seven of twelve at SF passes, as 7 x 2 is 14. Six of twelve is exactly
// half and still passes, which is why the tie in the second case gives a spot at all.
TEST(PlayerPage, ThePlayingSpotNeedsTenLinesAndHalfOfThemAwayFromTheListing) {
  using P = Position;
  struct Case {
    std::vector<std::pair<Position, std::int64_t>> counts;
    Position listed;
    std::optional<Position> playing;
  };
  const std::vector<Case> cases = {
      {{{P::SF, 7}, {P::PG, 5}}, P::PG, P::SF},
      {{{P::SF, 6}, {P::PG, 6}}, P::SF, P::PG},            // a tie goes to the lower position
      {{{P::SF, 4}, {P::PG, 3}, {P::SG, 3}}, P::PG, {}},   // 4 x 2 < 10
      {{{P::C, 9}}, P::PF, {}},                            // fewer than 10 lines
      {{{P::C, 10}}, P::C, {}},                            // his listed spot
      {{}, P::C, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(playing_position(c.counts, c.listed), c.playing) << c.counts.size() << " " << position_name(c.listed);
  }
}

TEST(PlayerPage, StatusAndClassOfEachStoredStatus) {
  // The year is the one member set, as the status is judged by when he last played.
  const auto season = [](std::int64_t year) {
    ProfileSeason s;
    s.year = year;
    return s;
  };
  // The first list has two seasons and no more, yet ends in 2030, the fourth year of the class of
  // 2026. It is the last year that makes a graduate, not the number of lines.
  const std::vector<ProfileSeason> fourth{season(2027), season(2030)};
  const std::vector<ProfileSeason> third{season(2029)};
  // The cases point at the lists above, which have to outlive the loop.
  struct Case {
    std::string_view stored;
    std::int64_t hs_class;
    const std::vector<ProfileSeason>* seasons;
    std::string_view status;
    std::string_view class_label;
  };
  const std::vector<ProfileSeason> none;
  // The present year is 2031 throughout. The class of 2031 is still to arrive, those of 2030 to
  // 2027 are in their four seasons, and a rostered player of 2026 is past them and has no class
  // label. A departed player without seasons has left, not graduated.
  const std::vector<Case> cases = {
      {"rostered", 2031, &none, "incoming", "IN"},  {"rostered", 2030, &none, "rostered", "FR"},
      {"rostered", 2027, &none, "rostered", "SR"},  {"rostered", 2026, &none, "rostered", "--"},
      {"departed", 2026, &fourth, "graduated", "--"}, {"departed", 2026, &third, "left", "--"},
      {"departed", 2026, &none, "left", "--"},      {"unsigned", 2031, &none, "unsigned", "--"},
      {"recruit", 2032, &none, "recruit", "--"},    {"walk-on", 2032, &none, "recruit", "--"},
  };
  for (const Case& c : cases) {
    const std::string_view status = profile_status(c.stored, c.hs_class, 2031, *c.seasons);
    EXPECT_EQ(status, c.status) << c.stored << " " << c.hs_class;
    // The label is worked out from the status just computed and not from the stored one, as
    // "incoming" exists only in the former.
    EXPECT_EQ(profile_class(status, c.hs_class, 2031), c.class_label) << c.stored << " " << c.hs_class;
  }
}

}  // namespace
}  // namespace quill::app
