// The rivalry views: the figures of a head-to-head from its meetings, the rivals list in heat
// order from either column of the table, a series with its seasons and the postseason meetings
// that ended a season, the pairs that answer null, and every rivalry of a save played through
// five seasons seen from both sides and counted again from its games.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/legends/head_to_head.hpp"
#include "app/legends/rivals.hpp"
#include "common/json/json.hpp"
#include "tests/app/game_state_fixture.hpp"
#include "tests/app/played_seasons_fixture.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::game_sql;
using testing_db::rows_text;

// Builds a 2027 home game with the points of the program being looked at first, so meeting(70, 60)
// is a win and meeting(60, 70) a loss.
SeriesGame meeting(std::uint32_t pf, std::uint32_t pa, std::string stage = "regular", std::int64_t id = 0) {
  return SeriesGame{id, 2027, std::move(stage), true, pf, pa};
}

// Runs the summary on hand-made lists with no save behind them, so each count can be checked on
// its own.
TEST(HeadToHead, FiguresOfAListOfMeetings) {
  const SeriesGame W = meeting(70, 60), L = meeting(60, 70);
  std::vector<SeriesGame> eleven{L};
  // Meetings are ordered oldest first, so the single loss is the one the last-ten window leaves
  // out: 10-1 overall, but 10-0 in the last ten and a streak of 10.
  eleven.insert(eleven.end(), 10, W);
  struct Case {
    std::string_view what;
    std::vector<SeriesGame> meetings;
    std::uint32_t w, l, last10_w, last10_l;
    std::int32_t streak;
    std::uint32_t post_w, post_l, close_w, close_l;
  };
  // A streak is positive for wins and negative for losses, counted back from the newest meeting: W
  // W L L L gives -3. The last case wins by 10, loses by 10 and wins by 1, so only the last is
  // close and only the first two are postseason.
  const Case cases[] = {
      {"no meetings", {}, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"one win", {W}, 1, 0, 1, 0, 1, 0, 0, 0, 0},
      {"W W L L L", {W, W, L, L, L}, 2, 3, 2, 3, -3, 0, 0, 0, 0},
      {"L W", {L, W}, 1, 1, 1, 1, 1, 0, 0, 0, 0},
      {"the oldest of eleven drops out of the last ten", eleven, 10, 1, 10, 0, 10, 0, 0, 0, 0},
      {"a margin of 3 is close, 4 is not", {meeting(70, 67), meeting(66, 70), meeting(70, 73)}, 1, 2, 1, 2, -2, 0, 0, 1,
       1},
      {"conference tournaments are postseason, conference games are not",
       {meeting(70, 60, "conference"), meeting(60, 70, "final_four"), meeting(70, 69, "regular")},
       2, 1, 2, 1, 1, 1, 1, 1, 0},
  };
  // The rival's id, the first season and the heat, which the summary must pass through unchanged
  // whatever the meetings are.
  const RivalRow row{2, 2025, 15.0};
  for (const Case& c : cases) {
    // The second argument is the highest heat in the save, the divisor for heat_share.
    const RivalrySummary s = summarize_meetings(row, 30.0, c.meetings);
    // Comparing the eight counts as one vector prints them all on a failure, not just the first
    // that differs.
    EXPECT_EQ((std::vector<std::uint32_t>{s.w, s.l, s.last10_w, s.last10_l, s.post_w, s.post_l, s.close_w, s.close_l}),
              (std::vector<std::uint32_t>{c.w, c.l, c.last10_w, c.last10_l, c.post_w, c.post_l, c.close_w, c.close_l}))
        << c.what;
    EXPECT_EQ(s.streak, c.streak) << c.what;
    // With no meetings there is no last one, so the expected value must not call back() on an
    // empty list.
    EXPECT_EQ(s.last, c.meetings.empty() ? std::nullopt : std::optional(c.meetings.back())) << c.what;
    EXPECT_EQ(s.program_id, 2);
    EXPECT_EQ(s.since, 2025);
    EXPECT_EQ(s.heat, 15.0);
  }
  EXPECT_EQ(summarize_meetings(row, 30.0, {}).heat_share, 0.5);
  EXPECT_EQ(summarize_meetings(row, 15.0, {}).heat_share, 1.0) << "the hottest rivalry of the save";
  // Here the hottest heat is 0 as well; the share must come out as 0 and not as the result of 0 /
  // 0.
  EXPECT_EQ(summarize_meetings(RivalRow{2, 2025, 0.0}, 0.0, {}).heat_share, 0.0) << "every heat 0";
}

using testing::parsed;

// A missing member or one of another type, a double included, fails the test and gives -1. The
// caller can carry on without following a null pointer.
std::int64_t int_of(const json::Value& v, std::string_view key) {
  const json::Value* m = v.find(key);
  const auto* i = m ? std::get_if<std::int64_t>(&m->v) : nullptr;
  EXPECT_NE(i, nullptr) << key;
  return i ? *i : -1;
}

// A copy, so that it may be taken from a temporary answer in a range-for.
json::Array array_of(const json::Value& v) {
  // Anything but an array fails the test and gives an empty one, so the loops over the result
  // still run.
  EXPECT_TRUE(v.is_array());
  return v.array() ? *v.array() : json::Array{};
}

// Keeps the order of the answer, because the order is what the list tests check.
std::vector<std::int64_t> rival_ids(const std::string& answer) {
  std::vector<std::int64_t> ids;
  for (const json::Value& row : array_of(parsed(answer))) ids.push_back(int_of(row, "program_id"));
  return ids;
}

// An answer seen from the other side: won-lost and for-against pairs swapped, home flipped,
// the streak negated. The rival's own members (program_id, school, conference) stay as they are.
json::Value mirrored(const json::Value& v) {
  // Arrays are mirrored element by element, which carries the swap into the seasons and the
  // postseason meetings.
  if (const json::Array* a = v.array()) {
    json::Array out;
    for (const json::Value& e : *a) out.push_back(mirrored(e));
    return out;
  }
  const json::Object* o = v.object();
  // Plain values, null among them, are returned as they are. They change only when the object
  // holding them sees a key it knows.
  if (!o) return v;
  const std::pair<std::string_view, std::string_view> pairs[] = {
      {"w", "l"}, {"last10_w", "last10_l"}, {"post_w", "post_l"}, {"close_w", "close_l"}, {"points_for", "points_against"}};
  // Starting from a copy keeps the members that have no counterpart, such as year, heat and
  // eliminated.
  json::Value out = v;
  // Reads from the original and writes to the copy. With w 2 and l 1, the 2 goes to l and the 1 to
  // w; reading from the copy would pick up values already overwritten.
  for (const auto& [key, member] : *o) {
    std::string_view name = key;
    for (const auto& [a, b] : pairs) {
      if (key == a) name = b;
      if (key == b) name = a;
    }
    // The member is mirrored before it is stored, so nested objects such as the last meeting are
    // turned round too.
    json::Value value = mirrored(member);
    if (key == "home") value = !std::get<bool>(member.v);
    if (key == "streak") value = -std::get<std::int64_t>(member.v);
    out.set(name, std::move(value));
  }
  return out;
}

// The rival's own members of a summary, dropped where the two sides name different programs.
json::Value without_names(json::Value summary) {
  // The members are set to null rather than removed. Both sides of a comparison go through this,
  // so they match again afterwards.
  for (std::string_view key : {"program_id", "school", "conference"}) summary.set(key, nullptr);
  return summary;
}

// Only 2026 gets season rows, and that is what makes it the closed year. 2027 has games but no
// rows, so it counts as still running.
constexpr std::string_view kSeasons2026 =
    "INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before, prestige_after)"
    " VALUES (1, 2026, 20, 8, 10, 2, 1, 'second_round', 60, 61), (2, 2026, 19, 9, 9, 3, 2, 'first_round', 50, 50),"
    " (3, 2026, 10, 15, 5, 7, 1, 'first_round', 40, 40), (4, 2026, 9, 16, 4, 8, 2, 'none', 30, 30);";

// 1 and 2, rivals since 2026: in 2026 (closed) they split two regular-season games, 2 wins the
// conference tournament game (1 plays on), and 1 ends 2's season in the national tournament;
// in 2027 (running) they meet twice on one day, slot 1 before slot 2 whatever the ids.
std::string series_league() {
  // Games 6 and 10 fall on the same day, and the slots put 10 first although its id is higher.
  // Game 11 has no score and must not show up anywhere. The second rivalry, with a heat of 48,
  // makes the 24 of the first a share of 0.5.
  return std::string(testing_db::kLeague) + std::string(kSeasons2026) +
         game_sql(1, 5, "regular", 1, 2, "70, 60", 0, "NULL", 2026) + game_sql(2, 9, "regular", 2, 1, "80, 77", 0, "NULL", 2026) +
         game_sql(3, 100, "conference", 1, 2, "65, 66", 0, "NULL", 2026) +
         game_sql(4, 110, "region", 1, 3, "75, 70", 0, "NULL", 2026) +
         game_sql(5, 112, "region", 2, 1, "70, 72", 0, "NULL", 2026) + game_sql(6, 100, "conference", 1, 2, "60, 50") +
         game_sql(10, 100, "conference", 2, 1, "58, 55") + game_sql(11, 120, "regular", 1, 2) +
         "UPDATE games SET slot = 2 WHERE id = 6; UPDATE games SET slot = 1 WHERE id = 10;"
         "INSERT INTO rivalries (program_a, program_b, since, heat) VALUES (1, 2, 2026, 24.0), (3, 4, 2026, 48.0);";
}

// Checks one side against text worked out by hand, then derives the other side from it with
// mirrored, so the two answers can't drift apart.
TEST(RivalrySeries, SeasonsAndPostseasonMeetingsMirroredFromTheOtherSide) {
  testing::SaveSession s;
  s.open(series_league());
  const std::string north = s.ok("rivalry_series", R"({"programId":1,"rivalId":2})");
  // For program 1, 2026 reads 70-60, 77-80, 65-66 and 72-70, and 2027 reads 55-58 and 60-50. That
  // makes 3-3, with one close win by 2 and close losses by 3, 1 and 3. Seasons are listed oldest
  // first, postseason meetings newest first, and the streak of 1 depends on game 6 coming after
  // game 10.
  EXPECT_EQ(north,
            R"({"rival":{"program_id":2,"school":"South","conference":"E","since":2026,"heat":24.0,"heat_share":0.5,)"
            R"("w":3,"l":3,"last10_w":3,"last10_l":3,"streak":1,"post_w":2,"post_l":2,"close_w":1,"close_l":3,)"
            R"("last":{"game_id":6,"year":2027,"stage":"conference","home":true,"points_for":60,"points_against":50}},)"
            R"("seasons":[{"year":2026,"w":2,"l":2,"points_for":284,"points_against":276},)"
            R"({"year":2027,"w":1,"l":1,"points_for":115,"points_against":108}],)"
            R"("postseason":[)"
            R"({"game_id":6,"year":2027,"stage":"conference","home":true,"points_for":60,"points_against":50,"eliminated":false},)"
            R"({"game_id":10,"year":2027,"stage":"conference","home":false,"points_for":55,"points_against":58,"eliminated":false},)"
            R"({"game_id":5,"year":2026,"stage":"region","home":false,"points_for":72,"points_against":70,"eliminated":true},)"
            R"({"game_id":3,"year":2026,"stage":"conference","home":true,"points_for":65,"points_against":66,"eliminated":false}]})")
      << "2027 is not closed, so nothing of it eliminates; 1 lost its conference game but played on";

  const json::Value from_north = parsed(north);
  json::Value from_south = parsed(s.ok("rivalry_series", R"({"programId":2,"rivalId":1})"));
  // Checked separately, because the rival's names are blanked before the mirrored comparison and a
  // wrong program would go unnoticed there.
  EXPECT_EQ(int_of(*from_south.find("rival"), "program_id"), 1);
  EXPECT_EQ(from_south.find("rival")->find("school")->string() ? *from_south.find("rival")->find("school")->string() : "",
            "North");
  from_south.set("rival", without_names(*from_south.find("rival")));
  json::Value expected = mirrored(from_north);
  expected.set("rival", without_names(*expected.find("rival")));
  // Compared as serialised text, so the order of the members has to match as well as their values.
  EXPECT_EQ(json::to_string(from_south), json::to_string(expected));

  // The rivals list carries the same summary.
  EXPECT_EQ(s.ok("rivals", R"({"programId":1})"), "[" + json::to_string(*from_north.find("rival")) + "]");
}

// Null is a normal answer here and not an error, whether the programs are unknown or simply not
// rivals.
TEST(RivalrySeries, APairThatIsNoRivalryAnswersNull) {
  testing::SaveSession s;
  s.open(series_league());
  // A program against itself, an unknown rival, an unknown program, and 1 with 3, who have played
  // each other but have no rivalry row.
  for (std::string_view args : {R"({"programId":1,"rivalId":1})", R"({"programId":1,"rivalId":99})",
                                R"({"programId":99,"rivalId":1})", R"({"programId":1,"rivalId":3})"})
    EXPECT_EQ(s.ok("rivalry_series", std::string(args)), "null") << args;
  // The six games between 1 and 2 stay in the save; the rivalry row alone decides whether there is
  // a series to show.
  exec_ok(s.db(), "DELETE FROM rivalries WHERE program_a = 1");
  EXPECT_EQ(s.ok("rivalry_series", R"({"programId":2,"rivalId":1})"), "null") << "dropped at the last close";
  EXPECT_EQ(s.ok("rivals", R"({"programId":1})"), "[]");
}

// A pair is stored once, so a program's rivals have to be gathered from both columns before they
// are sorted.
TEST(Rivals, HottestFirstFromEitherColumnWithEqualHeatsByTheRivalsId) {
  testing::SaveSession s;
  s.open(std::string(testing_db::kLeague) +
         "INSERT INTO rivalries (program_a, program_b, since, heat) VALUES (1, 2, 2026, 9.4), (1, 3, 2025, 30.5),"
         " (1, 4, 2027, 12.0), (3, 4, 2026, 12.0), (2, 3, 2026, 12.0);");
  // Heats of 30.5, 12 and 9.4 put 3 before 4 and 2, so neither the id nor the order of insertion
  // decides.
  EXPECT_EQ(rival_ids(s.ok("rivals", R"({"programId":1})")), (std::vector<std::int64_t>{3, 4, 2}));
  EXPECT_EQ(rival_ids(s.ok("rivals", R"({"programId":3})")), (std::vector<std::int64_t>{1, 2, 4}))
      << "3 is program_b twice and program_a once; 2 and 4 tie at 12";
  // 4 is always in the second column, and both of its rivalries have a heat of 12, so the lower id
  // comes first.
  EXPECT_EQ(rival_ids(s.ok("rivals", R"({"programId":4})")), (std::vector<std::int64_t>{1, 3}));
  const json::Value first = array_of(parsed(s.ok("rivals", R"({"programId":4})"))).at(0);
  // The share is 12 / 30.5, and 30.5 belongs to 1 and 3, a pair that 4 has no part in.
  EXPECT_EQ(json::to_string(first),
            R"({"program_id":1,"school":"North","conference":"E","since":2027,"heat":12.0,"heat_share":0.39344262295081966,)"
            R"("w":0,"l":0,"last10_w":0,"last10_l":0,"streak":0,"post_w":0,"post_l":0,"close_w":0,"close_l":0,"last":null})")
      << "a rival never met is listed with zero counts; the share is against the save's hottest rivalry";
  EXPECT_EQ(s.ok("rivals", R"({"programId":99})"), "[]");
  exec_ok(s.db(), "DELETE FROM rivalries");
  // With no rivalry left there is no hottest heat to divide by, and the list is still just empty.
  EXPECT_EQ(s.ok("rivals", R"({"programId":1})"), "[]");
}

// One rival that can't be loaded fails the list as a whole; it isn't skipped, so a damaged save
// shows itself instead of giving a shorter list.
TEST(Rivals, ARivalWithoutItsProgramFailsTheWholeList) {
  testing::SaveSession s;
  // Foreign keys are switched off first, since the rivalry row still refers to program 4 and would
  // otherwise stand in the way of deleting it.
  s.open(std::string(testing_db::kLeague) +
         "INSERT INTO rivalries (program_a, program_b, since, heat) VALUES (1, 2, 2026, 20.0), (1, 4, 2026, 10.0);"
         "PRAGMA foreign_keys = OFF; DELETE FROM coaches WHERE program_id = 4; DELETE FROM programs WHERE id = 4;");
  EXPECT_EQ(s.err("rivals", R"({"programId":1})"), R"("database error: Query returned no rows")");
  EXPECT_NE(s.log().find("database error: Query returned no rows"), std::string::npos);
  // The series fails only for the damaged pair; program 1's other rivalry is still answered below.
  EXPECT_EQ(s.err("rivalry_series", R"({"programId":1,"rivalId":4})"), R"("database error: Query returned no rows")");
  EXPECT_NE(s.ok("rivalry_series", R"({"programId":1,"rivalId":2})"), "null") << "a whole rival still has its series";
}

// Every rivalry of five played seasons: both sides of the series mirror each other, the rivals
// list carries the series' summary, and the figures agree with the games counted in SQL.
TEST(RivalriesOfPlayedSeasons, EverySeriesMirrorsAndAgreesWithItsGames) {
  testing::SaveSession s;
  // Real simulated seasons take the place of hand-made rows, so the pairs are not known beforehand
  // and have to be read from the table.
  testing::open_played_save(s, 5);
  const std::string pairs = rows_text(s.db(), "SELECT program_a, program_b FROM rivalries ORDER BY program_a, program_b");
  ASSERT_FALSE(pairs.empty()) << "five seasons make rivalries";
  int checked = 0, postseason = 0;
  for (const std::string& line : testing::lines_of(pairs)) {
    // Each line holds the two ids with a bar between them, program_a first.
    const auto bar = line.find('|');
    const std::int64_t a = std::stoll(line.substr(0, bar)), b = std::stoll(line.substr(bar + 1));
    const json::Value ab = parsed(s.ok("rivalry_series", fmt::format(R"({{"programId":{},"rivalId":{}}})", a, b)));
    json::Value ba = parsed(s.ok("rivalry_series", fmt::format(R"({{"programId":{},"rivalId":{}}})", b, a)));
    // A null answer has no rival member, and the lines below dereference it, so the test has to
    // stop here.
    ASSERT_TRUE(ab.is_object() && ba.is_object()) << line;
    ba.set("rival", without_names(*ba.find("rival")));
    json::Value expected = mirrored(ab);
    expected.set("rival", without_names(*expected.find("rival")));
    EXPECT_EQ(json::to_string(ba), json::to_string(expected)) << line;

    // One row of a's list must equal the series' summary in full; sharing the program id is not
    // enough.
    bool listed = false;
    for (const json::Value& row : array_of(parsed(s.ok("rivals", fmt::format(R"({{"programId":{}}})", a)))))
      listed = listed || row == *ab.find("rival");
    EXPECT_TRUE(listed) << line;

    const json::Value& rival = *ab.find("rival");
    // Counts the same figures in SQL from a's side: the CASE expressions turn each game into
    // points for and against, whether a was at home or away. Adding up comparisons counts the rows
    // where they hold, and games without a score are left out.
    const std::string counted = rows_text(
        s.db(),
        fmt::format("SELECT SUM(f > g), SUM(f <= g), SUM(stage <> 'regular' AND f > g), SUM(stage <> 'regular' AND f <= g),"
                    " SUM(ABS(f - g) <= 3 AND f > g), SUM(ABS(f - g) <= 3 AND f <= g) FROM (SELECT stage,"
                    " CASE WHEN home_id = {0} THEN home_pts ELSE away_pts END AS f,"
                    " CASE WHEN home_id = {0} THEN away_pts ELSE home_pts END AS g FROM games"
                    " WHERE home_pts IS NOT NULL AND ((home_id = {0} AND away_id = {1}) OR (home_id = {1} AND away_id = {0})))",
                    a, b));
    EXPECT_EQ(counted, fmt::format("{}|{}|{}|{}|{}|{}", int_of(rival, "w"), int_of(rival, "l"), int_of(rival, "post_w"),
                                   int_of(rival, "post_l"), int_of(rival, "close_w"), int_of(rival, "close_l")))
        << line;
    // The season lines must add up to the overall record, so no meeting is missing from them or
    // counted in two years.
    std::int64_t season_games = 0;
    for (const json::Value& season : array_of(*ab.find("seasons"))) season_games += int_of(season, "w") + int_of(season, "l");
    EXPECT_EQ(season_games, int_of(rival, "w") + int_of(rival, "l")) << line;
    EXPECT_GE(int_of(rival, "w") + int_of(rival, "l"), 6) << "a rivalry needs six meetings";
    postseason += static_cast<int>(array_of(*ab.find("postseason")).size());
    ++checked;
  }
  // Keeps the loop from passing on a single pair.
  EXPECT_GT(checked, 1);
  // The number of postseason meetings is only written to the test report. Nothing is asserted
  // about it, so a total of 0 would go unnoticed without it.
  RecordProperty("postseason_meetings", postseason);
}

}  // namespace
}  // namespace quill::app
