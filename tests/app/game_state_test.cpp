// The game state of fixture saves: the gate of each phase, Game Day, the postseason standing,
// the week of the next day and the whole answer.
#include <optional>
#include <string>
#include <vector>

#include "app/game_state.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/game.hpp"
#include "app/tables/schedule.hpp"
#include "common/panic.hpp"
#include "tests/app/game_state_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::bracket_sql;
using testing_db::exec_ok;
using testing_db::game_sql;
using testing_db::league;

// Each case starts from the same four-program league, sets a phase, adds a few rows by SQL and
// compares what is derived from them. The gate, Game Day and standing tests call one function with
// the loaded game row, and the gate is also checked through the full build. Other tests build the
// whole state and compare its members or its JSON text. The two loading helpers report a failure
// and then return a default value, so a test goes on without reading an empty result. The last
// test covers the queries underneath.
GameRow row_of(db::Connection& c) {
  auto r = load_game_row(c);
  EXPECT_TRUE(r) << format_app_error(r.error());
  return r ? *r : GameRow{};
}

GameState state_of(db::Connection& c) {
  auto s = build_game_state(c, "my-league");
  EXPECT_TRUE(s) << format_app_error(s.error());
  return s ? *s : GameState{};
}

// The league starts with program 1 as the user's, so this has to run after the game row is
// inserted. The column becomes NULL, which stands for no program chosen; there is no special id
// for it.
constexpr const char* kNoUser = "UPDATE game SET user_program_id = NULL;";

TEST(GameState, ANewSaveBeforeAProgramIsChosen) {
  db::Connection c = league("preseason", kNoUser);
  auto s = build_game_state(c, "my-league");
  ASSERT_TRUE(s) << format_app_error(s.error());
  // The whole text is compared, so the order of the members counts as well as their values. The
  // league's game row sets no naming, so the names shown are the defaults. With no games next_day
  // and week are null, and with no program chosen the preseason cannot be advanced.
  EXPECT_EQ(game_state_json(std::move(s).value()),
            R"({"naming":{"playoff":"National Tournament","first_four":"Opening Round",)"
            R"("sweet_sixteen":"Regional Semifinals","elite_eight":"Regional Finals","final_four":"National Semifinals",)"
            R"("finals":"National Championship","player_of_year":"Player of the Year",)"
            R"("defensive_player_of_year":"Defensive Player of the Year","freshman_of_year":"Freshman of the Year",)"
            R"("sixth_man":"Sixth Man of the Year","coach_of_year":"Coach of the Year","all_american":"All-National",)"
            R"("all_conference":"All-Conference","all_defense":"All-Defense","position_award":"Position Award"},)"
            R"("save_id":"my-league","name":"My League","year":2027,"phase":"preseason","user_program_id":null,)"
            R"("transfers_enabled":false,"next_day":null,"week":null,"can_advance":false,"recruiting_week":0,)"
            R"("signing_wave":0,"game_day":null,"standing":null,"promotion":0})");
}

TEST(GameState, EveryMemberComesFromTheSave) {
  // Each column gets a value that differs from the new save's wherever the case allows it, so a
  // member that was not read would show. The one open game also feeds next_day, week, game_day and
  // standing.
  db::Connection c = league("postseason",
                            "UPDATE game SET transfers_enabled = 1, recruiting_week = 0, signing_wave = 3,"
                            " naming = '{\"playoff\":\"Big Dance\",\"finals\":\"Title Game\"}',"
                            " rules = '{\"promotion\":2}';" +
                                bracket_sql(1, "region", "NULL", "1,2") +
                                game_sql(1, 101, "region", 1, 2, "NULL, NULL", 1, "1"));
  GameState s = state_of(c);
  EXPECT_EQ(s.naming.playoff, "Big Dance");
  EXPECT_EQ(s.naming.finals, "Title Game");
  // The naming text holds only two keys, and a key that is left out keeps its default name.
  EXPECT_EQ(s.naming.first_four, "Opening Round");
  EXPECT_EQ(s.save_id, "my-league");
  EXPECT_EQ(s.name, "My League");
  EXPECT_EQ(s.year, 2027);
  EXPECT_EQ(s.phase, Phase::Postseason);
  EXPECT_EQ(s.user_program_id, 1);
  EXPECT_TRUE(s.transfers_enabled);
  EXPECT_EQ(s.next_day, 101);
  // Day 101 is 14 full weeks and 3 days, so it falls in week 15.
  EXPECT_EQ(s.week, 15);
  // The postseason needs a decided final four, and this save has only an open region.
  EXPECT_FALSE(s.can_advance);
  EXPECT_EQ(s.signing_wave, 3);
  // The user's game is managed and lies on the next open day, but it has no live_games row, so it
  // counts as not started.
  EXPECT_EQ(s.game_day, (GameDayCard{1, false}));
  EXPECT_EQ(s.standing, TournamentStanding::Alive);
  EXPECT_EQ(s.promotion, 2);

  json::Writer w;
  serialize_game_state(s, w);
  const std::string text = w.take();
  // Only the tail is compared here, because it holds what the new save could not show: a filled
  // game_day object and a standing written as a lower-case word.
  EXPECT_NE(text.find(R"("next_day":101,"week":15,"can_advance":false,"recruiting_week":0,"signing_wave":3,)"
                      R"("game_day":{"game_id":1,"started":false},"standing":"alive","promotion":2})"),
            std::string::npos)
      << text;
}

TEST(GameState, WeekIsTheFloorOfTheDayOverSevenPlusOne) {
  // The negative days tell a floor from C++ division, which rounds toward zero. Day -1 has the
  // floor -1 and so week 0, where plain division would give week 1; day -8 has the floor -2 and so
  // week -1. The two limits show that the sum does not overflow: 2147483647 / 7 has the floor
  // 306783378, and one more is the week.
  const std::pair<int, int> cases[] = {{0, 1}, {6, 1}, {7, 2}, {13, 2}, {14, 3}, {-1, 0}, {-7, 0}, {-8, -1},
                                       {INT32_MAX, 306'783'379}, {INT32_MIN, -306'783'378}};
  for (const auto& [day, week] : cases) EXPECT_EQ(week_of_day(day), week) << "day " << day;

  for (const auto& [day, week] : {std::pair{0, 1}, std::pair{6, 1}, std::pair{7, 2}}) {
    // The second game is three days later, so next_day has to be the earliest open day and not
    // just some open one.
    db::Connection c = league("regular_season", game_sql(1, day, "regular", 1, 2) + game_sql(2, day + 3, "regular", 3, 4));
    GameState s = state_of(c);
    EXPECT_EQ(s.next_day, day);
    EXPECT_EQ(s.week, week);
  }
}

TEST(GameState, EveryGamePlayedLeavesNoNextDay) {
  // A game counts as played once it has scores. Game 1 has them, and game 2 is open but belongs to
  // 2026, so the season of 2027 has no open day left.
  db::Connection c = league("regular_season", game_sql(1, 3, "regular", 1, 2, "70, 60") +
                                                  game_sql(2, 1, "regular", 3, 4, "NULL, NULL", 0, "NULL", 2026));
  GameState s = state_of(c);
  EXPECT_EQ(s.next_day, std::nullopt);  // the other year's open game does not count
  EXPECT_EQ(s.week, std::nullopt);
}

TEST(CanAdvance, ByPhase) {
  struct Case {
    const char* name;
    const char* phase;
    std::string extra;
    bool expected;
  };
  // Coach 11 is the head coach of program 1, the user's, and 2027 is the current year. Coach,
  // program, year and outcome all have to match before the wrap is blocked; the wrap cases below
  // change one of them at a time.
  const std::string fired_here =
      "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, seasons, outcome)"
      " VALUES (11, 2027, 1, 0.5, 0.1, 1.0, 10, 3, 'fired');";
  // The regular season waits only for open regular games of this year, so an open conference
  // bracket game does not hold it back. The postseason waits for a champion of the final four, and
  // a decided region is not enough. The wrap is blocked only while the present head coach of the
  // user's program was fired by that same program this year: coach 13, fired by program 3 and now
  // at program 1, does not block it, nor does a program left with only its assistant. Recruiting
  // is blocked in weeks 0 and 5 and open in week 6.
  const std::vector<Case> cases = {
      {"preseason without a program", "preseason", kNoUser, false},
      {"preseason with a program", "preseason", "", true},
      {"regular season with an open game", "regular_season", game_sql(1, 5, "regular", 3, 4), false},
      {"regular season all played", "regular_season", game_sql(1, 5, "regular", 3, 4, "70, 71"), true},
      {"regular season, only another year open", "regular_season",
       game_sql(1, 5, "regular", 3, 4, "NULL, NULL", 0, "NULL", 2026), true},
      {"regular season, only a bracket game open", "regular_season",
       bracket_sql(1, "conference", "NULL", "1,2") + game_sql(1, 90, "conference", 1, 2, "NULL, NULL", 0, "1"), true},
      {"postseason without a final four", "postseason", "", false},
      {"postseason, final four undecided", "postseason", bracket_sql(1, "final_four", "NULL", "1,2,3,4"), false},
      {"postseason, region decided only", "postseason", bracket_sql(1, "region", "2", "1,2"), false},
      {"postseason, final four decided", "postseason", bracket_sql(1, "final_four", "3", "1,2,3,4"), true},
      {"wrap without a program", "postseason_wrap", std::string(kNoUser) + fired_here, true},
      {"wrap, the user's coach fired here", "postseason_wrap", fired_here, false},
      {"wrap, the user's coach kept", "postseason_wrap",
       "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, seasons, outcome)"
       " VALUES (11, 2027, 1, 0.5, 0.6, 3.0, 70, 3, 'kept');",
       true},
      {"wrap, fired last year", "postseason_wrap",
       "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, seasons, outcome)"
       " VALUES (11, 2026, 1, 0.5, 0.1, 1.0, 10, 3, 'fired');",
       true},
      {"wrap, fired elsewhere and hired by the user's new program", "postseason_wrap",
       // Coach 13 was fired by program 3, then took over program 1 which the user now runs.
       "UPDATE coaches SET program_id = NULL WHERE id = 11; UPDATE coaches SET program_id = 1 WHERE id = 13;"
       "INSERT INTO evaluations (coach_id, year, program_id, expectation, score, grade, security, seasons, outcome)"
       " VALUES (13, 2027, 3, 0.5, 0.1, 1.0, 10, 3, 'fired');",
       true},
      {"wrap, the user's program has no head coach", "postseason_wrap",
       "UPDATE coaches SET program_id = NULL WHERE id = 11;" + fired_here, true},
      {"program investment", "program_investment", "", true},
      {"roster attrition", "roster_attrition", "", true},
      {"recruiting week 5", "recruiting", "UPDATE game SET recruiting_week = 5;", false},
      {"recruiting week 6", "recruiting", "UPDATE game SET recruiting_week = 6;", true},
      {"recruiting week 0", "recruiting", "", false},
      {"class rankings", "class_rankings", "", true},
      {"development", "development", "", true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    db::Connection c = league(k.phase, k.extra);
    auto r = compute_can_advance(c, row_of(c));
    ASSERT_TRUE(r) << format_app_error(r.error());
    EXPECT_EQ(*r, k.expected);
    // The gate is checked a second time through the whole state, so an answer that is right on its
    // own but not carried into the state would still fail.
    EXPECT_EQ(state_of(c).can_advance, k.expected);
  }
}

TEST(GameDay, TheLiveGameOrTheManagedGameOfTheNextOpenDay) {
  struct Case {
    const char* name;
    const char* phase;
    std::string extra;
    std::optional<GameDayCard> expected;
  };
  // Program 1 plays away in game 7, and the live_games row is what makes the game a started one.
  // The games row has to be inserted before the live row that refers to it.
  const std::string live = game_sql(7, 20, "regular", 2, 1, "NULL, NULL", 1) +
                           "INSERT INTO live_games VALUES (7, 1, '[]', '[]');";
  // A live game wins over everything else, in any phase and even without a user program. Otherwise
  // the phase must be one with games, and the user's next open game must be managed and lie on the
  // earliest open day of the whole league. With others open on day 3 and the user on day 4 there
  // is no card; once day 3 has scores, game 1 is the card. An unmanaged next game gives no card
  // and is not skipped for a managed one on day 9. Of two games on one day the lower id counts.
  const std::vector<Case> cases = {
      {"a live game in the regular season", "regular_season", live, GameDayCard{7, true}},
      {"a live game in any phase", "development", live, GameDayCard{7, true}},
      {"a live game without a user program", "preseason", live + kNoUser, GameDayCard{7, true}},
      {"managed game on the next open day", "regular_season",
       game_sql(1, 4, "regular", 1, 2, "NULL, NULL", 1) + game_sql(2, 4, "regular", 3, 4), GameDayCard{1, false}},
      {"managed away game", "regular_season", game_sql(1, 4, "regular", 2, 1, "NULL, NULL", 1), GameDayCard{1, false}},
      {"managed game after an earlier open day of others", "regular_season",
       game_sql(1, 4, "regular", 1, 2, "NULL, NULL", 1) + game_sql(2, 3, "regular", 3, 4), std::nullopt},
      {"the same game once the earlier day is played", "regular_season",
       game_sql(1, 4, "regular", 1, 2, "NULL, NULL", 1) + game_sql(2, 3, "regular", 3, 4, "60, 50"),
       GameDayCard{1, false}},
      {"next game not managed", "regular_season",
       game_sql(1, 4, "regular", 1, 2) + game_sql(2, 9, "regular", 1, 3, "NULL, NULL", 1), std::nullopt},
      {"first of two games on one day by id", "regular_season",
       game_sql(5, 4, "regular", 1, 2, "NULL, NULL", 1) + game_sql(6, 4, "regular", 3, 1), GameDayCard{5, false}},
      {"played games are skipped", "regular_season",
       game_sql(1, 2, "regular", 1, 2, "80, 70", 1) + game_sql(2, 6, "regular", 3, 1, "NULL, NULL", 1),
       GameDayCard{2, false}},
      {"another year's game is not the next", "regular_season",
       game_sql(1, 2, "regular", 1, 2, "NULL, NULL", 1, "NULL", 2028), std::nullopt},
      {"managed postseason game", "postseason",
       bracket_sql(1, "region", "NULL", "1,2") + game_sql(1, 100, "region", 1, 2, "NULL, NULL", 1, "1"),
       GameDayCard{1, false}},
      {"managed game outside the playing phases", "preseason", game_sql(1, 4, "regular", 1, 2, "NULL, NULL", 1),
       std::nullopt},
      {"managed game without a user program", "regular_season",
       game_sql(1, 4, "regular", 1, 2, "NULL, NULL", 1) + kNoUser, std::nullopt},
      {"no games", "regular_season", "", std::nullopt},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    db::Connection c = league(k.phase, k.extra);
    auto r = find_game_day(c, row_of(c));
    ASSERT_TRUE(r) << format_app_error(r.error());
    // Both sides are optionals, so a case that expects no card fails if a card is found, and the
    // other way round.
    EXPECT_EQ(*r, k.expected);
  }
}

TEST(TournamentStanding, WhereTheUsersProgramStands) {
  using S = TournamentStanding;
  struct Case {
    const char* name;
    const char* phase;
    std::string extra;
    std::optional<S> expected;
  };
  // Program 1 is the away side and loses 70 to 60, and program 2 takes the bracket. The string is
  // used alone and together with a national bracket, to show that the loss itself does not end the
  // user's season.
  const std::string conference_loss =
      bracket_sql(1, "conference", "2", "2,1") + game_sql(1, 90, "conference", 2, 1, "70, 60", 0, "1");
  // Conference brackets never put the user out, but a national bracket without the user does.
  // Scores are given home first, so "60, 80" is a loss at home and "80, 60" a loss away. A decided
  // bracket counts even with no game rows: another region champion means Out, the user as region
  // champion stays Alive, and only winning the final four gives Champion. A lost play-in game is
  // enough for Out while that bracket has no champion yet, and a play-in winner is judged by the
  // region that follows.
  const std::vector<Case> cases = {
      {"outside the postseason", "regular_season", bracket_sql(1, "region", "NULL", "1,2"), std::nullopt},
      {"without a user program", "postseason", bracket_sql(1, "region", "NULL", "1,2") + kNoUser, std::nullopt},
      {"no brackets yet", "postseason", "", S::Alive},
      {"only conference brackets, after a loss", "postseason", conference_loss, S::Alive},
      {"national brackets without the user", "postseason", conference_loss + bracket_sql(2, "region", "NULL", "3,4"),
       S::Out},
      {"seeded in a region, nothing played", "postseason", bracket_sql(1, "region", "NULL", "2,1,3,4"), S::Alive},
      {"won a region game", "postseason",
       bracket_sql(1, "region", "NULL", "1,2,3,4") + game_sql(1, 100, "region", 1, 4, "80, 60", 0, "1"), S::Alive},
      {"lost a region game at home", "postseason",
       bracket_sql(1, "region", "NULL", "1,2,3,4") + game_sql(1, 100, "region", 1, 4, "60, 80", 0, "1"), S::Out},
      {"lost a region game away", "postseason",
       bracket_sql(1, "region", "NULL", "1,2,3,4") + game_sql(1, 100, "region", 4, 1, "80, 60", 0, "1"), S::Out},
      {"another team's loss in the bracket", "postseason",
       bracket_sql(1, "region", "NULL", "1,2,3,4") + game_sql(1, 100, "region", 2, 3, "50, 60", 0, "1"), S::Alive},
      {"won the region, no final four yet", "postseason", bracket_sql(1, "region", "1", "1,2"), S::Alive},
      {"another program won the region", "postseason", bracket_sql(1, "region", "2", "1,2"), S::Out},
      {"won the final four", "postseason",
       bracket_sql(1, "region", "1", "1,2") + bracket_sql(2, "final_four", "1", "1,3"), S::Champion},
      {"lost the final", "postseason",
       bracket_sql(1, "region", "1", "1,2") + bracket_sql(2, "final_four", "3", "1,3"), S::Out},
      {"in the final four, undecided", "postseason",
       bracket_sql(1, "region", "1", "1,2") + bracket_sql(2, "final_four", "NULL", "3,1"), S::Alive},
      {"won the play-in, now in a region", "postseason",
       bracket_sql(1, "first_four", "1", "2,1") + game_sql(1, 98, "first_four", 2, 1, "50, 60", 0, "1") +
           bracket_sql(2, "region", "NULL", "3,1"),
       S::Alive},
      {"lost the play-in", "postseason",
       bracket_sql(1, "first_four", "NULL", "2,1") + game_sql(1, 98, "first_four", 2, 1, "70, 60", 0, "1") +
           bracket_sql(2, "region", "NULL", "3,4"),
       S::Out},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    db::Connection c = league(k.phase, k.extra);
    auto r = tournament_standing(c, row_of(c));
    ASSERT_TRUE(r) << format_app_error(r.error());
    EXPECT_EQ(*r, k.expected);
  }
}

TEST(GameStateQueries, BracketsSeedsAndHeadCoaches) {
  // Bracket 3 is inserted before bracket 1, so the order of the result cannot be the order of
  // insertion. Bracket 9 belongs to 2026 and has to be left out.
  db::Connection c = league("postseason", bracket_sql(3, "region", "NULL", "4,2,1") +
                                              bracket_sql(1, "conference", "2", "2,1") +
                                              "INSERT INTO brackets (id, year, stage, number, format, first_day)"
                                              " VALUES (9, 2026, 'region', 1, 'knockout', 99);");
  auto brackets = load_year_brackets(c, 2027);
  ASSERT_TRUE(brackets);
  EXPECT_EQ(*brackets, (std::vector<BracketRow>{{1, "conference", 1, 100, 2}, {3, "region", 3, 100, std::nullopt}}));
  auto seeds = load_bracket_seeds(c, 3);
  ASSERT_TRUE(seeds);
  // The seeds 4, 2, 1 are not in ascending program order, so sorting by program id would show.
  EXPECT_EQ(*seeds, (std::vector<std::int64_t>{4, 2, 1}));

  auto head = find_head_coach(c, 1);
  ASSERT_TRUE(head);
  EXPECT_EQ(*head, 11);  // not the assistant
  exec_ok(c, "UPDATE coaches SET program_id = NULL WHERE id = 11");
  head = find_head_coach(c, 1);
  ASSERT_TRUE(head);
  // A program without a head coach is no error: the query succeeds and the value inside is empty.
  // The assistant, coach 21, is still at program 1 and is not taken instead.
  EXPECT_EQ(*head, std::nullopt);

  auto game = find_game_where(c, "id = ?1 OR id = ?2", 5, 6);
  ASSERT_TRUE(game);
  // No matching row is likewise a success with an empty value.
  EXPECT_EQ(*game, std::nullopt);
  exec_ok(c, game_sql(6, 12, "regular", 3, 1, "NULL, NULL", 1) + "UPDATE games SET neutral = 1, conference = 1;");
  // Only game 6 exists, so the row is found through the second parameter, which shows that both
  // are bound.
  game = find_game_where(c, "id = ?1 OR id = ?2", 5, 6);
  ASSERT_TRUE(game);
  EXPECT_EQ(*game, (ScheduledGameRow{6, "regular", 3, 1, true, 12, true, true}));

  // A clause must use exactly the two parameters it is given.
  EXPECT_THROW((void)find_game_where(c, "id = ?1", 6, 6), Panic);
  EXPECT_THROW((void)find_game_where(c, "id IN (?1, ?2, ?3)", 6, 6), Panic);
}

}  // namespace
}  // namespace quill::app
