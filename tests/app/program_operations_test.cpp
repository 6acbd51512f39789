// Program operations on the roster, the schedule and the conferences: the stored-ratings
// reader's forms, the class labels and fitted overalls, the roster loader's order, and on a
// real new save moved to each phase by SQL every command's gates and refusals in their order,
// each leaving the save as it was, a swap that exchanges exactly two games, and an accepted
// invitation that settles only the user's invites, whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/operations/development_report.hpp"
#include "app/operations/roster_moves.hpp"
#include "app/tables/development.hpp"
#include "app/tables/program_cards.hpp"
#include "app/tables/schedule.hpp"
#include "common/json/json.hpp"
#include "tests/app/new_save_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

// Joins v fourteen times with commas and none at either end. The refused forms lean on that shape:
// with v as "5" each field takes two characters, so substr(2) drops one field and leaves thirteen,
// and substr(4) drops two and leaves twelve.
std::string fourteen(std::string_view v) {
  std::string out;
  for (int i = 0; i < 14; ++i) out += (i ? "," : "") + std::string(v);
  return out;
}

// Writes every rating name with the values 40, 41, 42 and so on in table order, the same numbers
// as the comma list it is compared with. The extra text goes in just before the closing brace, so
// it has to bring its own leading comma.
std::string object_form(std::string_view extra = "") {
  std::string out = "{";
  for (std::size_t i = 0; i < kRatingCount; ++i) out += fmt::format("{}\"{}\":{}", i ? "," : "", kRatingNames[i], 40 + i);
  return out + std::string(extra) + "}";
}

// The comma list and the object must read to the same array. The signs row has an explicit plus on
// its second and last fields and a minus on its first, so both signs are tried at an end of the
// list.
TEST(StoredRatings, AcceptedForms) {
  StoredRatings forty{};
  for (std::size_t i = 0; i < kRatingCount; ++i) forty[i] = static_cast<std::int32_t>(40 + i);
  StoredRatings signs{};
  signs.fill(7);
  signs[0] = -7;
  // Only index 0 differs from the plain object, because "finishing" is the name at that index: the
  // first 40 is overwritten by the later 99.
  StoredRatings last_kept = forty;
  last_kept[0] = 99;
  struct Case {
    std::string text;
    StoredRatings want;
  } cases[] = {
      {"40,41,42,43,44,45,46,47,48,49,50,51,52,53", forty},
      {"-7,+7,7,7,7,7,7,7,7,7,7,7,7,+7", signs},
      {object_form(), forty},
      {object_form(",\"note\":-3") + " \n\t", forty},  // other members, trailing blanks
      {object_form(",\"finishing\":99"), last_kept},    // a repeated name keeps its last value
  };
  for (const Case& c : cases) {
    const auto got = parse_stored_ratings(c.text);
    // Stops here on a refused text, since the next line dereferences the result.
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_EQ(*got, c.want) << c.text;
  }
}

// Most list cases keep exactly fourteen fields, so that only the one bad field can cause the
// refusal: "5,," is followed by twelve fields, making fourteen with the second empty, and
// "2147483648," by thirteen, where the number is one more than an int32 can hold. Other cases get
// the count wrong, with three or fifteen fields. Blanks are refused at either end of a list and
// before an object, though the accepted forms allow them after an object.
TEST(StoredRatings, RefusedForms) {
  const std::string refused[] = {
      "", "{}", "1,2,3", fourteen("5") + ",5", " " + fourteen("5"), fourteen("5") + " ", "5, " + fourteen("5").substr(2),
      "5,," + fourteen("5").substr(4), "2147483648," + fourteen("5").substr(2), "++5," + fourteen("5").substr(2),
      "-," + fourteen("5").substr(2), "5.5," + fourteen("5").substr(2), "0x5," + fourteen("5").substr(2),
      "[" + fourteen("5") + "]",
      object_form().replace(object_form().find("\"stamina\""), 9, "\"Stamina\""),  // a name missing
      object_form(",\"note\":\"x\""),                                              // every member an integer
      object_form(",\"note\":2147483648"), object_form(",\"note\":1.5"), object_form() + " x",
      object_form() + "{}", "{\"finishing\":40", " {}",
  };
  for (const std::string& text : refused) EXPECT_FALSE(parse_stored_ratings(text).has_value()) << text;
}

// A null pointer means no gains, and the ratings come back unchanged. Gains are 64-bit while
// ratings are 32-bit, so a sum that is too large must stop at the int32 maximum instead of
// wrapping.
TEST(StoredRatings, TrainingGainsAddToTheirRating) {
  StoredRatings fifty{};
  fifty.fill(50);
  // Each pair is a rating index and the amount to add: index 2 goes from 50 to 52, and 13, the
  // last index, from 50 to 51.
  const RatingGains gains{{2, 2}, {13, 1}};
  StoredRatings want = fifty;
  want[2] = 52;
  want[13] = 51;
  EXPECT_EQ(add_training_gains(fifty, &gains), want);
  EXPECT_EQ(add_training_gains(fifty, nullptr), fifty);
  // 50 + INT64_MAX does not fit even in 64 bits, so adding first and clamping afterwards would
  // already overflow.
  const RatingGains huge{{0, INT64_MAX}};
  EXPECT_EQ(add_training_gains(fifty, &huge)[0], INT32_MAX);
}

// The two labellers take their arguments in opposite order and sit one class apart: a player of
// 2029 seen in 2030 is FR on the roster but SO in the report. They meet again at SR for 2026,
// because the report has nothing above it. Years outside the table give "--", and so does
// INT64_MIN, where a plain 2030 - hs_class would overflow.
TEST(ClassLabels, ByYearsOnCampus) {
  struct Case {
    std::int64_t hs_class;
    std::string_view roster, report;
  } cases[] = {{2030, "IN", "FR"}, {2029, "FR", "SO"}, {2028, "SO", "JR"}, {2027, "JR", "SR"},
               {2026, "SR", "SR"}, {2025, "--", "--"}, {2031, "--", "--"}, {INT64_MIN, "--", "--"}};
  for (const Case& c : cases) {
    EXPECT_EQ(class_label(2030, c.hs_class), c.roster) << c.hs_class;
    EXPECT_EQ(report_class_label(c.hs_class, 2030), c.report) << c.hs_class;
  }
}

// All ratings are 60, so the overall before the height penalty is 60 at every position and each
// result shows the penalty alone. The 58.5 case settles the rounding: the penalty comes off first
// and the half then goes up to 59, while rounding to even, or rounding 1.5 to 2 before
// subtracting, would give 58.
TEST(PositionBoard, FittedOverallRoundsThePenaltyHalvesAway) {
  std::array<std::int32_t, kRatingCount> sixty{};
  sixty.fill(60);
  struct Case {
    Position at;
    std::int32_t height;
    std::int32_t want;
  } cases[] = {
      {Position::SG, 82, 58},  // 60 - 2.25
      {Position::SF, 82, 59},  // 60 - 0.75
      {Position::PG, 82, 56},  // 60 - 3.75 = 56.25
      {Position::SG, 73, 59},  // 60 - 1.5 = 58.5
      {Position::C, 83, 60},   // inside the band
      {Position::C, 50, 15},   // 60 - 45
  };
  for (const Case& c : cases) EXPECT_EQ(fitted_overall(c.at, sixty, c.height), c.want) << c.height;
}

// Each odd row tests one filter. Player 5 has departed and must be absent. Player 4's draft row is
// from 2029 and player 2's names program 2, so neither may show in program 1's roster for 2030.
// Player 3's row matches but has a NULL pick, so he has a draft entry without a number. Player 6,
// of the class of 2031, is still listed, with "--" as his class.
TEST(PlayersWithRatings, RosterOrderClassesDraftsAndRounding) {
  auto db = testing_db::memory_save(
      "INSERT INTO conferences (id, name, abbrev) VALUES (1, 'Lakes', 'LAK');"
      "INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige, roster_limit,"
      " primary_color, secondary_color) VALUES (1, 1, 'Birch', 'Owls', 'A', 'OH', 0, 0, 50, 13, '#000000', '#ffffff'),"
      " (2, 1, 'Alder', 'Elks', 'B', 'OH', 0, 0, 50, 13, '#000000', '#ffffff');"
      "INSERT INTO players (id, program_id, status, first_name, last_name, position, hand, height, hs_class, hometown,"
      " home_state, home_lat, home_lon, finishing, post, mid_range, three, free_throw, handle, passing, iq, off_rebound,"
      " def_rebound, perimeter_d, interior_d, athleticism, stamina) VALUES"
      " (1, 1, 'rostered', 'C', 'One', 'C', 'R', 84, 2030, 'T', 'OH', 0, 0, 455,454,455,454,455,454,455,454,455,454,455,454,455,454),"
      " (2, 1, 'rostered', 'S', 'Guard', 'SG', 'R', 76, 2029, 'T', 'OH', 0, 0, 800,800,800,800,800,800,800,800,800,800,800,800,800,800),"
      " (3, 1, 'rostered', 'C', 'Two', 'C', 'R', 84, 2026, 'T', 'OH', 0, 0, 455,454,455,454,455,454,455,454,455,454,455,454,455,454),"
      " (4, 1, 'rostered', 'P', 'Guard', 'PG', 'R', 72, 2025, 'T', 'OH', 0, 0, 500,500,500,500,500,500,500,500,500,500,500,500,500,500),"
      " (5, 1, 'departed', 'G', 'Gone', 'PG', 'R', 72, 2027, 'T', 'OH', 0, 0, 500,500,500,500,500,500,500,500,500,500,500,500,500,500),"
      " (6, 1, 'rostered', 'N', 'Next', 'SF', 'R', 78, 2031, 'T', 'OH', 0, 0, 500,500,500,500,500,500,500,500,500,500,500,500,500,500);"
      "INSERT INTO draft_picks (year, player_id, program_id, pick, seasons, early) VALUES"
      " (2030, 3, 1, NULL, 4, 1), (2030, 2, 2, 5, 1, 0), (2029, 4, 1, 9, 4, 0);");
  // The year picks the draft rows and is also what the class labels are counted from: with 2030,
  // the 2030 class is IN and the 2026 class SR.
  auto roster = load_players_with_ratings(db, 1, 2030);
  ASSERT_TRUE(roster) << format_app_error(roster.error());
  EXPECT_EQ(roster->program.school, "Birch");
  std::vector<std::string> got;
  for (const RosterPlayer& p : roster->players) {
    // A missing pick is printed as -1 and a missing draft entry as "-", so the two cases stay
    // apart in the expected text.
    got.push_back(fmt::format("{} {} {} {} {}", p.id, position_name(p.position), p.class_label, p.ovr,
                              p.draft ? fmt::format("{}/{}", p.draft->pick ? *p.draft->pick : -1, p.draft->early) : "-"));
  }
  // The point guard of 50 before the guard of 80; equal centres by id; 455 and 454 tenths are 46 and 45.
  EXPECT_EQ(got, (std::vector<std::string>{"4 PG -- 50 -", "2 SG FR 80 -", "6 SF -- 50 -", "1 C IN 46 -",
                                           "3 C SR 46 -1/true"}));
  // Index 3 is player 1 in the order just checked. His first two ratings are stored as 455 and
  // 454, one on each side of the rounding.
  EXPECT_EQ(roster->players[3].ratings[0], 46);
  EXPECT_EQ(roster->players[3].ratings[1], 45);
  // A program that exists but has no players gives an empty roster, not an error.
  auto empty = load_players_with_ratings(db, 2, 2030);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->players.empty());
  // A program id that isn't in the table is an error, reported as a damaged save, unlike the empty
  // roster above.
  auto none = load_players_with_ratings(db, 9, 2030);
  ASSERT_FALSE(none);
  EXPECT_EQ(format_app_error(none.error()), "save file is damaged: no program 9");
}

// The games go in out of order, so the result has to be sorted by day and then by id, which puts 4
// before 5 on day 7. Game 2 doesn't involve program 1 and game 1 belongs to 2029, so both are left
// out. Day 0 is a Monday in week 1; day 20 gives 20 / 7 + 1 = week 3, and remainder 6 is Sunday.
TEST(ScheduleRows, FromTheProgramsSideInDayOrder) {
  auto db = testing_db::memory_save(
      "INSERT INTO conferences (id, name, abbrev) VALUES (1, 'Lakes', 'LAK');"
      "INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige, roster_limit)"
      " VALUES (1, 1, 'Birch', 'Owls', 'A', 'OH', 0, 0, 50, 13), (2, 1, 'Alder', 'Elks', 'B', 'OH', 0, 0, 50, 13),"
      " (3, 1, 'Cedar', 'Jays', 'C', 'OH', 0, 0, 50, 13);"
      "INSERT INTO rivalries (program_a, program_b, since, heat) VALUES (1, 3, 2020, 1.0);"
      "INSERT INTO games (id, year, day, stage, conference, neutral, home_id, away_id, home_pts, away_pts, managed) VALUES"
      " (9, 2030, 20, 'conference', 1, 1, 3, 1, 60, 71, 1), (5, 2030, 7, 'regular', 0, 0, 1, 2, 80, 70, 0),"
      " (4, 2030, 7, 'regular', 0, 0, 3, 1, NULL, NULL, 0), (3, 2030, 0, 'regular', 1, 0, 1, 3, NULL, NULL, 0),"
      " (2, 2030, 6, 'regular', 0, 0, 2, 3, NULL, NULL, 0), (1, 2029, 6, 'regular', 0, 0, 1, 2, NULL, NULL, 0);");
  auto rows = load_schedule_rows(db, 1, 2030);
  ASSERT_TRUE(rows) << format_app_error(rows.error());
  std::vector<std::string> got;
  // An unplayed game has no points on either side, so it prints as "---": a dash for each side
  // around the separator. The final score of game 9 is stored as 60-71 with program 1 away, and
  // comes out as 71-60.
  const auto pts = [](std::optional<std::uint32_t> v) { return v ? std::to_string(*v) : std::string("-"); };
  for (const ScheduleGame& g : *rows) {
    got.push_back(fmt::format("{} d{} w{} {} {} conf{} home{} neutral{} vs{} {} {}-{} managed{} rival{}", g.game_id, g.day,
                              g.week, g.weekday, g.stage, g.conference, g.home, g.neutral, g.opponent_id, g.opponent,
                              pts(g.ours), pts(g.theirs), g.managed, g.rival));
  }
  EXPECT_EQ(got, (std::vector<std::string>{
                     "3 d0 w1 Mon regular conftrue hometrue neutralfalse vs3 Cedar --- managedfalse rivaltrue",
                     "4 d7 w2 Mon regular conffalse homefalse neutralfalse vs3 Cedar --- managedfalse rivaltrue",
                     "5 d7 w2 Mon regular conffalse hometrue neutralfalse vs2 Alder 80-70 managedfalse rivalfalse",
                     "9 d20 w3 Sun conference conftrue homefalse neutraltrue vs3 Cedar 71-60 managedtrue rivaltrue"}));
  // A year without games is an empty list, not a failure.
  auto none = load_schedule_rows(db, 2, 2031);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

// Everything these commands may write.
constexpr std::string_view kWritten[] = {
    "SELECT id, program_id, status, position FROM players ORDER BY id",
    "SELECT * FROM position_changes ORDER BY player_id, year",
    "SELECT id, home_id, away_id, day, conference, neutral FROM games ORDER BY id",
    "SELECT id, conference_id FROM programs ORDER BY id",
    "SELECT * FROM conference_invites ORDER BY year, program_id, conference_id",
};

// The snapshot is the text of the queries in kWritten, so two snapshots compare equal only if all
// those columns do. The game row, the training table, hs_class and the points of games are not
// among them: a test that changes those has to put them back itself, as no comparison will notice.
struct LeagueSave : testing::ProgramSaveTest {
  std::string snapshot() { return snapshot_of(kWritten); }
};

// Most gate cases break several rules at once, so the message that comes back shows which rule is
// checked first. A relist with position "Centre", in the wrong phase and without a program, must
// answer "no such position"; with a valid position the phase answers, and with the phase right as
// well, the missing program does.
TEST_F(LeagueSave, EveryGateAndRefusalInItsOrderLeavesTheSaveAsItWas) {
  // In these statements {0} stands for the user's program and {1} for the current year. They are
  // filled in when the text is run, not here.
  const std::string player = value("SELECT MIN(id) FROM players WHERE program_id = {0} AND status = 'rostered'");
  const std::string listed = value("SELECT position FROM players WHERE id = " + player);
  const std::string other = value("SELECT MIN(id) FROM players WHERE program_id <> {0} AND status = 'rostered'");
  // A conference game and a non-conference one are both needed, since the swap commands refuse the
  // first for its kind and look further at the second. The free game must not be neutral either,
  // or the holiday refusal would come first.
  const std::string conf_game = value("SELECT MIN(id) FROM games WHERE year = {1} AND conference = 1 AND (home_id = {0} OR away_id = {0})");
  const std::string free_game = value("SELECT MIN(id) FROM games WHERE year = {1} AND conference = 0 AND neutral = 0 AND (home_id = {0} OR away_id = {0})");
  const std::string not_mine = value("SELECT MIN(id) FROM games WHERE year = {1} AND home_id <> {0} AND away_id <> {0}");
  // The doubled braces leave a literal {0} after fmt::format, so that the program can still be
  // filled in when the statement runs.
  const std::string opponent = value(fmt::format("SELECT CASE WHEN home_id = {{0}} THEN away_id ELSE home_id END FROM games WHERE id = {}", free_game));
  const std::string conference = value("SELECT conference_id FROM programs WHERE id = {0}");
  // A program from another conference, which would take the user's place when he moves to its
  // conference. The invite below names it as swap_id.
  const std::string swap = value("SELECT MAX(id) FROM programs WHERE conference_id <> (SELECT conference_id FROM programs WHERE id = {0})");
  const std::string swap_conf = value(fmt::format("SELECT conference_id FROM programs WHERE id = {}", swap));
  // This leaves status to the column's default, which has to be 'open' for the later cases to get
  // past the open-invite check. The invite stays in the save for the whole table of cases.
  exec(fmt::format("INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, swap_id, exit_fee)"
                   " VALUES ({}, {}, {}, {}, {}, 100)", year, program, swap_conf, conference, swap));
  // The value goes in without quotes, so the argument is a JSON number although the ids are held
  // as strings here.
  const auto id = [](std::string_view key, const std::string& v) { return fmt::format(R"({{"{}":{}}})", key, v); };
  // The setup and undo texts may use {0} and {1}, filled in by sql() in the loop, while args must
  // already be complete. The signee case has no undo: it leaves hs_class at the current year, and
  // the next case sets it to the year before. The trained-player cases after it need that value,
  // or the signee refusal would answer for them, so their order matters.
  struct Case {
    std::string setup, undo, command, args, error;
  } cases[] = {
      // Releases: the phase before anything, then one of the user's rostered players, even without a program.
      {"UPDATE game SET user_program_id = NULL", "UPDATE game SET user_program_id = {0}", "release_player", id("playerId", "-1"),
       "players can only be released during roster turnover"},
      {"UPDATE game SET phase = 'roster_attrition', user_program_id = NULL",
       "UPDATE game SET phase = 'preseason', user_program_id = {0}", "release_player", id("playerId", player),
       "that player isn't on your roster"},
      {"UPDATE game SET phase = 'roster_attrition'", "UPDATE game SET phase = 'preseason'", "release_player",
       id("playerId", other), "that player isn't on your roster"},
      // Relisting: the position, the preseason, a program, the player, a signee, a trained player.
      {"UPDATE game SET phase = 'development', user_program_id = NULL", "UPDATE game SET phase = 'preseason', user_program_id = {0}",
       "relist_player", R"({"playerId":-1,"position":"Centre"})", "no such position"},
      {"UPDATE game SET phase = 'development', user_program_id = NULL", "UPDATE game SET phase = 'preseason', user_program_id = {0}",
       "relist_player", R"({"playerId":-1,"position":"C"})", "positions change in the preseason"},
      {"UPDATE game SET user_program_id = NULL", "UPDATE game SET user_program_id = {0}", "relist_player",
       R"({"playerId":-1,"position":"C"})", "choose a program first"},
      {"", "", "relist_player", fmt::format(R"({{"playerId":{},"position":"C"}})", other), "that player isn't on your roster"},
      {"UPDATE players SET hs_class = {1} WHERE id = " + player, "", "relist_player",
       fmt::format(R"({{"playerId":{},"position":"C"}})", player), "signees arrive next season"},
      {"UPDATE players SET hs_class = {1} - 1 WHERE id = " + player + "; INSERT INTO training (player_id, year, rating, gain) VALUES (" +
           player + ", {1}, 'IQ', 0)",
       "DELETE FROM training", "relist_player",
       fmt::format(R"({{"playerId":{},"position":"C"}})", player), "he's already been trained at his position this preseason"},
      {"INSERT INTO training (player_id, year, rating, gain) VALUES (" + player + ", {1}, 'IQ', 0); UPDATE players SET position = 'PF' WHERE id = " + player,
       "DELETE FROM training; UPDATE players SET position = '" + listed + "' WHERE id = " + player, "relist_player", fmt::format(R"({{"playerId":{},"position":"PF"}})", player),
       "he's already been trained at his position this preseason"},
      {"UPDATE game SET user_program_id = NULL", "UPDATE game SET user_program_id = {0}", "position_board", "{}",
       "choose a program first"},
      // Swaps: the phase, a program, the game, its kind; then the other program.
      {"UPDATE game SET phase = 'regular_season', user_program_id = NULL",
       "UPDATE game SET phase = 'preseason', user_program_id = {0}", "swap_options", id("gameId", "-1"),
       "the schedule is set once the season starts"},
      {"UPDATE game SET user_program_id = NULL", "UPDATE game SET user_program_id = {0}", "swap_opponent",
       R"({"gameId":-1,"programId":-1})", "choose a program first"},
      {"UPDATE game SET user_program_id = NULL", "UPDATE game SET user_program_id = {0}", "swap_slate", "{}",
       "choose a program first"},
      {"", "", "swap_options", id("gameId", not_mine), "that isn't one of your games"},
      {"UPDATE games SET home_pts = 1, away_pts = 0 WHERE id = " + free_game, "UPDATE games SET home_pts = NULL, away_pts = NULL",
       "swap_options", id("gameId", free_game), "that isn't one of your games"},
      {"UPDATE games SET neutral = 1 WHERE id = " + conf_game, "UPDATE games SET neutral = 0 WHERE id = " + conf_game,
       "swap_opponent", fmt::format(R"({{"gameId":{},"programId":-1}})", conf_game), "conference games can't be swapped"},
      {"UPDATE games SET neutral = 1 WHERE id = " + free_game, "UPDATE games SET neutral = 0 WHERE id = " + free_game,
       "swap_opponent", fmt::format(R"({{"gameId":{},"programId":-1}})", free_game), "holiday events can't be swapped"},
      {"", "", "swap_opponent", fmt::format(R"({{"gameId":{},"programId":{}}})", free_game, opponent), "you already play them"},
      {"", "", "swap_opponent", fmt::format(R"({{"gameId":{},"programId":{}}})", free_game, program), "you already play them"},
      {"", "", "swap_opponent", fmt::format(R"({{"gameId":{},"programId":-1}})", free_game),
       "they don't have a non-conference game that day"},
      // A game of the user that day comes before the chosen one and is not its pairing.
      {fmt::format("INSERT INTO games (id, year, day, stage, conference, home_id, away_id) SELECT -5, year, day, 'regular', 1, {{0}}, {} FROM games WHERE id = {}", swap, free_game),
       "DELETE FROM games WHERE id = -5", "swap_opponent", fmt::format(R"({{"gameId":{},"programId":-1}})", free_game),
       "that game can't be swapped"},
      // Invitations: the season review, a program, an open invite, the league as it was.
      {"UPDATE game SET user_program_id = NULL", "UPDATE game SET user_program_id = {0}", "accept_invite",
       id("conferenceId", swap_conf), "invites are taken during Season Review"},
      {"UPDATE game SET phase = 'postseason_wrap', user_program_id = NULL",
       "UPDATE game SET phase = 'preseason', user_program_id = {0}", "accept_invite", id("conferenceId", swap_conf),
       "choose a program first"},
      {"UPDATE game SET phase = 'postseason_wrap'", "UPDATE game SET phase = 'preseason'", "accept_invite",
       id("conferenceId", conference), "that invite isn't open"},
      {"UPDATE game SET phase = 'postseason_wrap'; UPDATE conference_invites SET status = 'declined'",
       "UPDATE game SET phase = 'preseason'; UPDATE conference_invites SET status = 'open'", "accept_invite",
       id("conferenceId", swap_conf), "that invite isn't open"},
      {"UPDATE game SET phase = 'postseason_wrap'; UPDATE programs SET conference_id = " + conference + " WHERE id = " + swap,
       "UPDATE game SET phase = 'preseason'; UPDATE programs SET conference_id = " + swap_conf + " WHERE id = " + swap,
       "accept_invite", id("conferenceId", swap_conf), "the league has changed since that invite"},
      {"UPDATE game SET phase = 'postseason_wrap'; UPDATE programs SET conference_id = " + swap_conf + " WHERE id = {0}",
       "UPDATE game SET phase = 'preseason'; UPDATE programs SET conference_id = " + conference + " WHERE id = {0}",
       "accept_invite", id("conferenceId", swap_conf), "the league has changed since that invite"},
  };
  // All cases run on one save, one after another, so a setup that isn't undone carries over into
  // the cases below it.
  for (const Case& c : cases) {
    const std::string original = snapshot();
    if (!c.setup.empty()) exec(sql(c.setup));
    // Taken again after the setup, because some setups change rows the snapshot covers, such as a
    // player's position or a program's conference. The refusal is held against this one, and the
    // undo against the original.
    const std::string before = snapshot();
    EXPECT_EQ(s.err(c.command, c.args), fmt::format("\"{}\"", c.error)) << c.command << " " << c.setup;
    EXPECT_EQ(snapshot(), before) << c.command << " " << c.setup;
    // A refusal must also end any transaction the command began, or it would still be open when
    // the undo runs.
    EXPECT_FALSE(s.db().in_transaction());
    if (!c.undo.empty()) exec(sql(c.undo));
    EXPECT_EQ(snapshot(), original) << "undo of " << c.command << " " << c.setup;
  }
  EXPECT_EQ(s.log(), "");  // refusals are not faults
}

// The exchange keeps each game in its place and trades opponents. If the user's program 1 meets 2
// and the chosen program 5 meets 6 on the same day, afterwards 1 meets 5 and 2 meets 6, with home
// and away sides as they were.
TEST_F(LeagueSave, ASwapExchangesExactlyTwoGamesAndOptionsComeNearestFirst) {
  // An unplayed home-and-away game of the user on a day with other such games.
  const std::string pick =
      "SELECT g.id FROM games g WHERE g.year = {1} AND g.stage = 'regular' AND g.conference = 0 AND g.neutral = 0"
      " AND (g.home_id = {0} OR g.away_id = {0}) AND EXISTS (SELECT 1 FROM games o WHERE o.year = g.year AND o.day = g.day"
      " AND o.stage = 'regular' AND o.conference = 0 AND o.neutral = 0 AND o.home_id <> {0} AND o.away_id <> {0})"
      " ORDER BY g.id LIMIT 1";
  const std::string game = value(pick);
  // "NULL" would mean that no game fits. The EXISTS clause in the query also makes sure there is
  // another game that day, so the options can't be empty when the first one is taken below.
  ASSERT_NE(game, "NULL");
  const std::string others = value(
      fmt::format("SELECT COUNT(*) FROM games o JOIN games g ON g.id = {} WHERE o.year = g.year AND o.day = g.day AND"
                  " o.stage = 'regular' AND o.conference = 0 AND o.neutral = 0 AND o.home_pts IS NULL AND o.home_id <> {{0}}"
                  " AND o.away_id <> {{0}}",
                  game));
  auto options = json::parse(s.ok("swap_options", fmt::format(R"({{"gameId":{}}})", game)));
  ASSERT_TRUE(options);
  const json::Array& list = *options->find("options")->array();
  // Each other game that day offers both its home and its away program, so three such games give
  // six options.
  ASSERT_EQ(list.size(), 2 * std::stoul(others));
  // Starts below any distance, so the first option passes; equal distances are allowed after that.
  double last = -1.0;
  for (const json::Value& o : list) {
    json::ValueReader r(*o.find("miles"));
    double miles = 0.0;
    ASSERT_TRUE(r.read_real(miles, "f64"));
    EXPECT_LE(last, miles);
    last = miles;
  }
  // The first option is the nearest program, and it is the one swapped in below.
  json::ValueReader pr(*list.front().find("program_id"));
  std::int64_t chosen = 0;
  ASSERT_TRUE(pr.read_int(chosen, INT64_MIN, INT64_MAX, "i64"));
  // The old opponent and the chosen program's game have to be read before the swap, since
  // afterwards both pairings are different.
  const std::string old_opponent = value(fmt::format("SELECT CASE WHEN home_id = {{0}} THEN away_id ELSE home_id END FROM games WHERE id = {}", game));
  const std::string their_game = value(fmt::format(
      "SELECT o.id FROM games o JOIN games g ON g.id = {} WHERE o.year = g.year AND o.day = g.day AND o.stage = 'regular'"
      " AND (o.home_id = {} OR o.away_id = {}) ORDER BY o.id LIMIT 1", game, chosen, chosen));
  // Ordering by id puts the same game on the same line before and after, which the line-by-line
  // comparison below relies on.
  const std::string all = "SELECT id, year, day, stage, conference, neutral, home_id, away_id FROM games ORDER BY id";
  const std::string before = rows_text(s.db(), all);
  // The last column is whether the user is at home, not the ids, since the opponent is meant to
  // change while the side is not.
  const std::string mine_before = rows_text(s.db(), "SELECT id, day, conference, neutral, home_id = " + std::to_string(program) + " FROM games WHERE id = " + game);
  const std::string theirs_before = rows_text(s.db(), "SELECT home_id, away_id FROM games WHERE id = " + their_game);

  s.ok("swap_opponent", fmt::format(R"({{"gameId":{},"programId":{}}})", game, chosen));
  // Only the two games changed, each by the one exchange.
  const std::string after = rows_text(s.db(), all);
  std::vector<std::string> changed;
  std::istringstream a(before), b(after);
  // Compares the two texts in step and keeps the id, the part before the first bar, of every line
  // that differs.
  for (std::string x, y; std::getline(a, x) && std::getline(b, y);) {
    if (x != y) changed.push_back(x.substr(0, x.find('|')));
  }
  // Both lists hold ids as text and are sorted as text, so "10" comes before "9" in each and they
  // still match.
  std::sort(changed.begin(), changed.end());
  std::vector<std::string> want{game, their_game};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(changed, want);
  EXPECT_EQ(rows_text(s.db(), "SELECT id, day, conference, neutral, home_id = " + std::to_string(program) + " FROM games WHERE id = " + game), mine_before);
  EXPECT_EQ(value(fmt::format("SELECT CASE WHEN home_id = {{0}} THEN away_id ELSE home_id END FROM games WHERE id = {}", game)),
            std::to_string(chosen));
  // The chosen program's side of its game now holds the old opponent: compared field by field,
  // since one id can be a substring of the other ("2" in "12").
  const std::string c = std::to_string(chosen);
  const std::size_t bar = theirs_before.find('|');
  // The end stays npos when the row has no newline after it; the rebuilt text below adds back
  // whatever followed the away id.
  const std::size_t end = theirs_before.find_first_of("\n", bar);
  std::string home = theirs_before.substr(0, bar);
  std::string away = theirs_before.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
  ASSERT_TRUE(home == c || away == c) << theirs_before;
  (home == c ? home : away) = old_opponent;
  const std::string theirs_want = home + "|" + away + (end == std::string::npos ? "" : theirs_before.substr(end));
  EXPECT_EQ(rows_text(s.db(), "SELECT home_id, away_id FROM games WHERE id = " + their_game), theirs_want);
}

// Three invites are open: two for the user, to the conferences of a and b, and one for another
// program of his own conference. That last one also leads to a's conference with a as the swap, so
// settling by conference or swap instead of by program would wrongly close it.
TEST_F(LeagueSave, AcceptingAnInviteSettlesOnlyTheUsersInvitesWholeOrNotAtAll) {
  const std::string conference = value("SELECT conference_id FROM programs WHERE id = {0}");
  const std::string a = value("SELECT MAX(id) FROM programs WHERE conference_id <> (SELECT conference_id FROM programs WHERE id = {0})");
  const std::string a_conf = value("SELECT conference_id FROM programs WHERE id = " + a);
  // Has to come from a third conference, so that the user's second invite differs from the first
  // in both conference and swap.
  const std::string b = value(fmt::format("SELECT MAX(id) FROM programs WHERE conference_id NOT IN ({}, {})", conference, a_conf));
  const std::string b_conf = value("SELECT conference_id FROM programs WHERE id = " + b);
  const std::string rival = value("SELECT MAX(id) FROM programs WHERE conference_id = (SELECT conference_id FROM programs WHERE id = {0})");
  // Two rounds of filling in: fmt::format takes the single-braced numbers, and sql() then takes
  // the doubled ones, which have become {0} for the program and {1} for the year.
  exec(sql(fmt::format("UPDATE game SET phase = 'postseason_wrap';"
                       "INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, swap_id, exit_fee) VALUES"
                       " ({{1}}, {{0}}, {0}, {2}, {1}, 100), ({{1}}, {{0}}, {3}, {2}, {4}, 100), ({{1}}, {5}, {0}, {2}, {1}, 100)",
                       a_conf, a, conference, b_conf, b, rival)));
  // A fault on the swap's move rolls back the user's move and the settlement.
  exec("CREATE TRIGGER no_swap BEFORE UPDATE OF conference_id ON programs WHEN NEW.id = " + a +
       " BEGIN SELECT RAISE(ABORT, 'no swap'); END");
  // Covers both the programs' conferences and the status of the invites, so a half-finished
  // acceptance would show in either.
  const std::string before = snapshot();
  EXPECT_EQ(s.err("accept_invite", fmt::format(R"({{"conferenceId":{}}})", a_conf)), R"("database error: no swap")");
  EXPECT_EQ(snapshot(), before);
  exec("DROP TRIGGER no_swap");

  // The same call goes through once the trigger is gone. Accepting does not move the season on:
  // the returned state is still in postseason_wrap.
  const std::string state = s.ok("accept_invite", fmt::format(R"({{"conferenceId":{}}})", a_conf));
  EXPECT_NE(state.find("\"phase\":\"postseason_wrap\""), std::string::npos);
  EXPECT_EQ(value("SELECT conference_id FROM programs WHERE id = {0}"), a_conf);
  EXPECT_EQ(value("SELECT conference_id FROM programs WHERE id = " + a), conference);
  // The comparisons in ORDER BY give 0 or 1, so the user's rows come first, and among them the
  // accepted conference before b's.
  EXPECT_EQ(rows_text(s.db(), sql("SELECT program_id = {0}, conference_id, status FROM conference_invites ORDER BY program_id <> {0}, conference_id = " + b_conf)),
            fmt::format("1|{}|accepted\n1|{}|declined\n0|{}|open", a_conf, b_conf, a_conf));
  // The second invite was declined by the acceptance, so it can't be taken afterwards.
  EXPECT_EQ(s.err("accept_invite", fmt::format(R"({{"conferenceId":{}}})", b_conf)), R"("that invite isn't open")");
}

// A relist writes both the player's position and a row in position_changes. The trigger stops the
// first, and the snapshot covers both, so a history row left behind would show.
TEST_F(LeagueSave, ARelistThatFailsHalfwayWritesNothing) {
  // Players of the current year's class are left out, since they would be refused as signees
  // before anything is written.
  const std::string player = value("SELECT MIN(id) FROM players WHERE program_id = {0} AND status = 'rostered' AND hs_class < {1}");
  const std::string position = value("SELECT position FROM players WHERE id = " + player);
  // Must differ from his current position so that there is a real move to make.
  const std::string to = position == "C" ? "PG" : "C";
  exec("CREATE TRIGGER no_move BEFORE UPDATE OF position ON players BEGIN SELECT RAISE(ABORT, 'no move'); END");
  const std::string before = snapshot();
  EXPECT_EQ(s.err("relist_player", fmt::format(R"({{"playerId":{},"position":"{}"}})", player, to)),
            R"("database error: no move")");
  EXPECT_EQ(snapshot(), before);
  exec("DROP TRIGGER no_move");
  s.ok("relist_player", fmt::format(R"({{"playerId":{},"position":"{}"}})", player, to));
  // The history keeps the position he left, not the new one, with exactly one row: the failed
  // attempt has added none.
  EXPECT_EQ(rows_text(s.db(), sql("SELECT player_id, year, from_position FROM position_changes")),
            fmt::format("{}|{}|{}", player, year, position));
}

}  // namespace
}  // namespace quill::app
