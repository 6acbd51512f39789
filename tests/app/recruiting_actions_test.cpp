// The user's scouting and pitches on the hand-made recruiting save: the checks in their order,
// allowances by rating and budget, the pitch set up and recorded once, and favourites.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/recruiting/pitch_checks.hpp"
#include "app/recruiting/scouting.hpp"
#include "app/shared/json_forms.hpp"
#include "app/tables/players.hpp"
#include "app/tables/recruiting.hpp"
#include "engine/recruiting/ai.hpp"
#include "engine/recruiting/seed_hash.hpp"
#include "tests/app/recruiting_fixture.hpp"

namespace quill::app {
namespace {

using testing::budget_sql;
using testing::recruiting_fixture_sql;
using testing_db::exec_ok;
using testing_db::memory_save;
using testing_db::scalar_text;

// The row's year is fixed at 2027, the fixture's year, so it counts in the current week's checks.
// Each statement ends with a semicolon, so several calls can be joined with + into one setup
// script.
std::string pitch_sql(int week, std::int64_t recruit, std::int64_t program, std::int64_t coach) {
  return fmt::format(
      "INSERT INTO recruit_pitches (year, week, recruit_id, program_id, coach_id, gain, busted) "
      "VALUES (2027, {}, {}, {}, {}, 1, 0);",
      week, recruit, program, coach);
}

// Order is proved by breaking several things at once: with recruit 999, coach 999 and no program,
// the answer must still be "choose a program first". Moving a check in check_pitch_start changes
// which message such a row gets.
TEST(PitchChecks, RefusalsInTheirOrder) {
  struct Case {
    // SQL run on a fresh copy of the fixture before the check; an empty string keeps the fixture
    // as it is.
    std::string setup;
    std::int64_t recruit;
    std::int64_t coach;
    const char* error;
  };
  // Weeks 0, 5 and 6 are all refused, while the fixture's week 1 passes. Three pitches by coach 1
  // use up his allowance, and that refusal comes before recruit 999 is looked up. In the last row
  // coach 2 made the earlier pitch and coach 1 is refused, so the limit belongs to the program and
  // recruit, not to the coach.
  const Case cases[] = {
      {"UPDATE game SET phase = 'preseason', user_program_id = NULL", 20, 1, "recruiting weeks are over"},
      {"UPDATE game SET recruiting_week = 0", 20, 1, "recruiting weeks are over"},
      {"UPDATE game SET recruiting_week = 5", 20, 1, "recruiting weeks are over"},
      {"UPDATE game SET recruiting_week = 6, user_program_id = NULL", 999, 999, "recruiting weeks are over"},
      {"UPDATE game SET user_program_id = NULL", 999, 999, "choose a program first"},
      {"", 999, 999, "no such coach"},
      {"", 20, 3, "that coach isn't on your staff"},
      {"", 20, 4, "that coach isn't on your staff"},
      {pitch_sql(1, 21, 1, 1) + pitch_sql(1, 22, 1, 1) + pitch_sql(1, 24, 1, 1), 999, 1,
       "that coach has no pitches left this week"},
      {"", 24, 1, "not a recruit in this class"},
      {"", 23, 1, "not a recruit in this class"},
      {"", 10, 1, "not a recruit in this class"},
      {pitch_sql(1, 20, 1, 2), 20, 1, "already pitched this week"},
  };
  for (const Case& k : cases) {
    db::Connection c = memory_save(recruiting_fixture_sql());
    if (!k.setup.empty()) exec_ok(c, k.setup);
    // The game row is read after the setup has run, because phase, week and program reach the
    // check through this row.
    auto r = check_pitch_start(c, load_game_row(c).value(), k.recruit, k.coach);
    ASSERT_FALSE(r) << k.error;
    EXPECT_EQ(format_app_error(r.error()), k.error) << k.setup;
    // The kind separates a rule saying no from a failed query, which the next test expects as
    // Database.
    EXPECT_EQ(r.error().kind, AppError::Kind::Refusal);
  }
}

// Renaming the column makes the coach query itself fail. That must come back as a database error
// and not be taken for a missing coach, which would give the refusal "no such coach".
TEST(PitchChecks, AFailedCoachReadIsItsOwnError) {
  db::Connection c = memory_save(recruiting_fixture_sql());
  exec_ok(c, "ALTER TABLE coaches RENAME COLUMN role TO job");
  auto r = check_pitch_start(c, load_game_row(c).value(), 20, 1);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, AppError::Kind::Database);
  EXPECT_EQ(format_app_error(r.error()), "database error: no such column: role");
}

// For an assistant only the rating counts: 33 gives 1, 34 and 67 give 2, 100 gives 3, and 130
// gives no more than 100. A head coach adds a budget bonus on top: rating 70 gives 3, 350000 adds
// 3 to make 6, and 1000000 adds 10 to make 13.
TEST(PitchChecks, AllowanceByRatingRoleAndBudget) {
  struct Case {
    std::string budgets;
    std::int64_t recruiting;
    const char* role;
    std::uint32_t allowed;
  };
  // The bonus stops at 10, since 99000000 also gives 13, and a negative budget takes nothing off
  // the base of 3. The same 5000000 that would help a head coach leaves an assistant at 3. The
  // role is compared exactly, so "Head" earns no bonus.
  const Case cases[] = {
      {"", 33, "assistant", 1},
      {"", 34, "assistant", 2},
      {"", 67, "assistant", 2},
      {"", 100, "assistant", 3},
      {"", 130, "assistant", 3},
      {budget_sql(1, 2026, 5000000), 100, "assistant", 3},
      {budget_sql(1, 2026, 350000), 70, "head", 6},
      {budget_sql(1, 2025, 5000000) + budget_sql(1, 2026, 1000000), 70, "head", 13},
      {budget_sql(1, 2026, 99000000), 70, "head", 13},
      {budget_sql(1, 2026, -350000), 70, "head", 3},
      {"", 70, "head", 3},
      {budget_sql(1, 2026, 350000), 70, "Head", 3},
  };
  for (const Case& k : cases) {
    // The budget rows are part of the script that builds the save, so each case starts without the
    // budgets of the one before.
    db::Connection c = memory_save(recruiting_fixture_sql() + k.budgets);
    auto r = pitch_allowance(c, 1, k.recruiting, k.role);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, k.allowed) << k.recruiting << " " << k.role << " " << k.budgets;
  }
}

TEST(PitchChecks, APitchIsDealtFromTheYearWeekAndRecruit) {
  // Coach 2 gets a rating of 60 so that he differs from coach 1, whose 130 counts as 100. The
  // comparison of their hands below depends on that difference.
  db::Connection c = memory_save(recruiting_fixture_sql() + "UPDATE coaches SET recruiting = 60 WHERE id = 2;");
  auto first = check_pitch_start(c, load_game_row(c).value(), 20, 1);
  ASSERT_TRUE(first) << format_app_error(first.error());
  EXPECT_EQ(first->recruit_id, 20);
  EXPECT_EQ(first->coach_id, 1);
  EXPECT_EQ(first->year, 2027);
  EXPECT_EQ(first->week, 1);
  EXPECT_FALSE(first->recorded);
  EXPECT_EQ(first->session.coach_rating, 100) << "recruiting 130 clamped";
  EXPECT_EQ(first->session.profile, standard_pitch_profile(100)) << "prestige 50 reaches a 3-star in full";
  // The generator as left after the first deal, from H(seed; 0x917c4000, year, week, recruit).
  Rng rng = rng_from_hash(seed_hash({7, hash_tag::user_pitch, 2027, 1, 20}));
  // Dealing advances rng, so this must be the first use of the generator. The later comparison of
  // the generators then also catches a deal that makes one draw more or fewer, even when the hand
  // looks the same.
  const PitchSession expected = start_pitch_session(100, standard_pitch_profile(100), rng);
  EXPECT_EQ(first->session, expected);
  EXPECT_EQ(first->rng, rng);
  // Starting again deals the same hand; another coach gets the same costs.
  auto again = check_pitch_start(c, load_game_row(c).value(), 20, 1);
  ASSERT_TRUE(again);
  // No pitch has been stored in between, so the second start is allowed. Abandoning and reopening
  // a pitch therefore cannot be used to draw a better hand.
  EXPECT_EQ(again->session.hand, first->session.hand);
  auto head = check_pitch_start(c, load_game_row(c).value(), 20, 2);
  ASSERT_TRUE(head);
  // The coach is not part of the hash, so both coaches meet the same draws. The costs come out
  // equal, while the rest of the hand follows the coach's rating and must differ.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(head->session.hand[i].cost, first->session.hand[i].cost);
  EXPECT_NE(head->session.hand, first->session.hand);
  // A 4-star from prestige 50: five points short of 55, 94 percent.
  auto four = check_pitch_start(c, load_game_row(c).value(), 21, 1);
  ASSERT_TRUE(four);
  EXPECT_EQ(four->session.profile.scale, 94);
  EXPECT_EQ(four->session.profile.scale, pitch_quality(4, 50));
}

// insert_pitch can be called at any stage: an open session succeeds without writing, an ended one
// writes its row and the favourite, and one already recorded succeeds without writing again.
TEST(PitchChecks, AnEndedPitchIsRecordedOnceWithTheRecruitFavourited) {
  db::Connection c = memory_save(recruiting_fixture_sql());
  auto pitch = check_pitch_start(c, load_game_row(c).value(), 20, 1);
  ASSERT_TRUE(pitch);
  ASSERT_TRUE(insert_pitch(*pitch, c, 1));
  // The filter on year and program is needed because the fixture already holds pitches by another
  // program.
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM recruit_pitches WHERE year = 2027 AND program_id = 1"), "0")
      << "an open pitch writes nothing";
  // The session is played to its end with the pitch's own generator, which carries on from the
  // deal. The returned gain is what the stored row must show.
  const std::int32_t gained = run_pitch(pitch->session, pitch->rng);
  ASSERT_TRUE(insert_pitch(*pitch, c, 1));
  // The repeated call has to succeed as well; the count of 1 below shows that it added no second
  // row.
  ASSERT_TRUE(insert_pitch(*pitch, c, 1));
  EXPECT_TRUE(pitch->recorded);
  // COUNT, MAX(gain) and MAX(busted) are joined into one text, so a single comparison covers the
  // number of rows and their content.
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) || ' ' || MAX(gain) || ' ' || MAX(busted) FROM recruit_pitches "
                           "WHERE year = 2027 AND program_id = 1"),
            fmt::format("1 {} 0", gained));
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM recruit_favorites WHERE recruit_id = 20"), "1");
  // The stored row is what refuses the next start, and it does so for the other coach too.
  auto refused = check_pitch_start(c, load_game_row(c).value(), 20, 2);
  ASSERT_FALSE(refused);
  EXPECT_EQ(format_app_error(refused.error()), "already pitched this week");

  // A busted pitch keeps no gain; a favourite already there stays one row.
  auto bust = check_pitch_start(c, load_game_row(c).value(), 21, 1);
  ASSERT_TRUE(bust);
  // The outcome is set by hand so that it does not hang on the draws. A gain of 40 is left in the
  // session to show that a busted pitch stores 0 in its place.
  bust->session.status = PitchStatus::Busted;
  bust->session.gained = 40;
  // Recruit 21 is made a favourite first, so recording the pitch meets an existing row. The total
  // of 2 is then recruit 20 from the first pitch and recruit 21 once.
  ASSERT_TRUE(favorite_recruit(c, 21));
  ASSERT_TRUE(insert_pitch(*bust, c, 1));
  EXPECT_EQ(scalar_text(c, "SELECT gain || ' ' || busted FROM recruit_pitches WHERE recruit_id = 21 AND program_id = 1"),
            "0 1");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM recruit_favorites"), "2");
  // A failed insert leaves the pitch unrecorded.
  auto late = check_pitch_start(c, load_game_row(c).value(), 22, 2);
  ASSERT_TRUE(late);
  // An ended status is needed here, because an open pitch would return success before reaching the
  // insert.
  late->session.status = PitchStatus::Banked;
  late->week = 9;  // outside the table's weeks
  EXPECT_FALSE(insert_pitch(*late, c, 1));
  // If the flag were set despite the failure, a later call would take the pitch as stored and skip
  // it.
  EXPECT_FALSE(late->recorded);
}

TEST(Scouting, ScoutingWithinTheWeeksCapacity) {
  // Alpha: assistant 1 (scouting 60, capacity 2) and head coach 2 (60, 2 + budget bonus).
  db::Connection c = memory_save(recruiting_fixture_sql() + budget_sql(1, 2026, 450000));
  auto game = load_game_row(c);
  ASSERT_TRUE(game);
  auto caps = scouting_capacity(c, *game, 1);
  ASSERT_TRUE(caps);
  EXPECT_EQ(*caps, (std::vector<ScoutCapacity>{{1, 0, 2}, {2, 0, 5}})) << "head: 1 + 1 + 3";
  // Only the copied row loses its program; the save itself is untouched. The answer is an empty
  // list rather than an error.
  GameRow no_program = *game;
  no_program.user_program_id.reset();
  EXPECT_EQ(scouting_capacity(c, no_program, 1)->size(), 0u);
  // The head coach has the most left, then ties go to the later coach.
  for (std::int64_t recruit = 20; recruit < 25; ++recruit) ASSERT_TRUE(scout_recruit(c, load_game_row(c).value(), recruit)) << recruit;
  // Coach 2 starts with 5 left and coach 1 with 2. Three reports bring coach 2 down to 2, the tie
  // at 2 goes to him as well, and then coach 1 has 2 against 1 and takes the fifth. The inner
  // query sorts by recruit, which is also the order of scouting.
  EXPECT_EQ(scalar_text(c, "SELECT group_concat(coach_id, ',') FROM (SELECT coach_id FROM scouting_reports ORDER BY recruit_id)"),
            "2,2,2,2,1");
  // Two of these new players use up the last two places of the seven, and the third is the one
  // refused.
  exec_ok(c, testing::player_sql(30, "NULL", "recruit", "PG", 2027, 500, "1"));
  exec_ok(c, testing::player_sql(31, "NULL", "recruit", "PG", 2027, 500, "1"));
  exec_ok(c, testing::player_sql(32, "NULL", "recruit", "PG", 2027, 500, "1"));
  ASSERT_TRUE(scout_recruit(c, load_game_row(c).value(), 30));  // 2 left 1 against 1 left 1: the later, the head coach
  ASSERT_TRUE(scout_recruit(c, load_game_row(c).value(), 31));
  auto none = scout_recruit(c, load_game_row(c).value(), 32);
  ASSERT_FALSE(none);
  EXPECT_EQ(format_app_error(none.error()), "no scouting left this week");
  // A recruit with a report succeeds even with nothing left, so that check has to come before the
  // one on capacity.
  EXPECT_TRUE(scout_recruit(c, load_game_row(c).value(), 20)) << "already scouted: nothing used, nothing refused";
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM scouting_reports"), "7");
  // Next week the capacity is back.
  exec_ok(c, "UPDATE game SET recruiting_week = 2");
  // Capacity is counted against the week in the game row, so moving the week on is enough; the
  // seven older reports stay in the table.
  EXPECT_TRUE(scout_recruit(c, load_game_row(c).value(), 32));
  EXPECT_EQ(scalar_text(c, "SELECT week FROM scouting_reports WHERE recruit_id = 32"), "2");
}

TEST(Scouting, RefusalsInTheirOrder) {
  struct Case {
    const char* setup;
    const char* error;
  };
  // The first row breaks both phase and program, and the phase is reported. The last moves Alpha's
  // coaches to program 2, so an empty staff gets the same refusal as a staff with nothing left.
  const Case cases[] = {
      {"UPDATE game SET phase = 'development', user_program_id = NULL", "recruiting weeks are over"},
      {"UPDATE game SET recruiting_week = 5", "recruiting weeks are over"},
      {"UPDATE game SET user_program_id = NULL", "choose a program first"},
      {"UPDATE coaches SET program_id = 2 WHERE program_id = 1", "no scouting left this week"},
  };
  for (const Case& k : cases) {
    db::Connection c = memory_save(recruiting_fixture_sql());
    exec_ok(c, k.setup);
    auto r = scout_recruit(c, load_game_row(c).value(), 20);
    ASSERT_FALSE(r);
    EXPECT_EQ(format_app_error(r.error()), k.error);
  }
  db::Connection c = memory_save(recruiting_fixture_sql());
  auto r = scout_recruit(c, load_game_row(c).value(), 777);
  ASSERT_FALSE(r) << "an id that names no player fails on the foreign key";
  // The refusal comes from the table and not from a rule of scouting, so the kind is Database.
  EXPECT_EQ(r.error().kind, AppError::Kind::Database);
}

TEST(PlayerRows, TheOneInserterWritesWhatItIsGiven) {
  db::Connection c = memory_save(recruiting_fixture_sql());
  GeneratedPlayer p;
  // Ratings are stored in tenths, and the same 645 must come back from the columns unrounded.
  p.ratings.fill(645);
  p.first_name = "Ann";
  p.last_name = "Bee";
  p.hand = "L";
  p.hometown = "Town";
  p.home_state = "OH";
  p.home_lat = 39.5;
  p.home_lon = -83.25;
  p.height = 80;
  p.hs_class = 2028;
  p.position = Position::C;
  p.potential = Grade::DMinus;
  auto a = insert_player_row(c, std::nullopt, "recruit", p);
  ASSERT_TRUE(a);
  p.potential = Grade::APlus;
  auto b = insert_player_row(c, 2, "rostered", p);
  ASSERT_TRUE(b);
  EXPECT_GT(*b, *a);
  // quote() turns a missing program or stars value into the text NULL; without it, joining with ||
  // would make the whole result null. Stars stay NULL because the inserter does not set them.
  EXPECT_EQ(scalar_text(c, fmt::format("SELECT quote(program_id) || ' ' || status || ' ' || position || ' ' || potential "
                                       "|| ' ' || finishing || ' ' || stamina || ' ' || home_lon || ' ' || quote(stars) "
                                       "FROM players WHERE id = {}",
                                       *a)),
            "NULL recruit C D- 645 645 -83.25 NULL");
  EXPECT_EQ(scalar_text(c, fmt::format("SELECT program_id || potential FROM players WHERE id = {}", *b)), "2A+");
  // The inserter passes the hand on as given, and the failure for X comes back as a database
  // error.
  p.hand = "X";
  auto bad = insert_player_row(c, std::nullopt, "recruit", p);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().kind, AppError::Kind::Database);
}

TEST(JsonForms, PositionColoursStandingsAndClassRank) {
  json::Writer w;
  w.begin_object();
  // The name serves as key and the position as value, so the expected text also fixes the order of
  // kPositions, by which roster lists are indexed elsewhere.
  for (const Position p : kPositions) write_json_position_entry(w, position_name(p), p);
  w.end_object();
  EXPECT_EQ(w.str(), R"({"PG":"PG","SG":"SG","SF":"SF","PF":"PF","C":"C"})");

  const StandingProgram a{"Alpha", {"#111111", "#222222"}, 2};
  const StandingProgram b{"Beta", {"#5a5f66", "#5a5f66"}, 1};
  json::Writer lead;
  write_recruit_standing(lead, LineStanding{1, 0, {}, b});
  EXPECT_EQ(lead.str(),
            R"({"place":1,"out":0,"ahead":[],"next":{"school":"Beta","colors":{"primary":"#5a5f66","secondary":"#5a5f66"},"open":1}})");
  json::Writer five;
  // Five programs are ahead, but only the first three are written, in the order given. An absent
  // next program is written as null and not left out.
  write_recruit_standing(five, LineStanding{6, 2, {a, b, a, b, a}, std::nullopt});
  EXPECT_EQ(five.str(),
            R"({"place":6,"out":2,"ahead":[{"school":"Alpha","colors":{"primary":"#111111","secondary":"#222222"},"open":2},)"
            R"({"school":"Beta","colors":{"primary":"#5a5f66","secondary":"#5a5f66"},"open":1},)"
            R"({"school":"Alpha","colors":{"primary":"#111111","secondary":"#222222"},"open":2}],"next":null})");
  json::Writer cls;
  cls.begin_object();
  // Points can be negative, and the sign must survive the writing.
  write_json_class_standing_entry(cls, "class", ClassStanding{3, -2});
  cls.end_object();
  EXPECT_EQ(cls.str(), R"({"class":{"rank":3,"points":-2}})");
}

}  // namespace
}  // namespace quill::app
