// The user's rotation and game plan on a small league (the golden fixture team_league): the
// rotation record against the staff's card, the stored plan body, the projection's sample,
// seed and recalculation count, and the season's actual figures summed from the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <string>

#include "app/season/rotation_view.hpp"
#include "app/season/season_actuals.hpp"
#include "app/season/strategy_projection.hpp"
#include "app/season/strategy_view.hpp"
#include "app/tables/rosters.hpp"
#include "app/tables/stat_lines.hpp"
#include "engine/rng.hpp"
#include "engine/league/win_shares.hpp"
#include "tests/app/played_seasons_fixture.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

// The path starts from the source directory set at build time, so the fixture is found whatever
// directory the tests are run from.
std::string team_league() {
  return testing::read_text(std::filesystem::path(QUILL_SOURCE_DIR) / "tests/golden/fixtures/team_league.sql");
}

TEST(RotationView, WithoutRowsTheStaffCardIsShownAndItsUnits) {
  testing::SaveSession s;
  db::Connection& c = s.open(team_league());
  auto view = resolve_rotation(c, *load_game_row(c), 1);
  ASSERT_TRUE(view) << format_app_error(view.error());
  // The view carries both the card in force and the staff's own. Without a stored rotation they
  // must be equal, and the flag tells which case applies.
  EXPECT_FALSE(view->custom);
  EXPECT_EQ(view->card, view->auto_card);
  EXPECT_EQ(view->units, view->auto_units);
  EXPECT_EQ(view->card.order.size(), 8u);
  EXPECT_EQ(view->readiness_day, 12);
  EXPECT_EQ(view->next_game_day, 12);
  // the staff's card saved unchanged is custom with the same units
  s.ok("save_rotation", R"({"card":)" + [&] {
    json::Writer w;
    write_card_json(w, view->auto_card);
    return w.take();
  }() + "}");
  // The flag reports that a record is stored, not that it differs from the staff's card. Comparing
  // the cards would wrongly turn it off here.
  auto again = resolve_rotation(c, *load_game_row(c), 1);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->custom);
  EXPECT_EQ(again->card, view->auto_card);
  EXPECT_EQ(again->units, view->auto_units);
}

TEST(RotationView, ConditionsAndWholePoints) {
  testing::SaveSession s;
  db::Connection& c = s.open(team_league());
  auto view = resolve_rotation(c, *load_game_row(c), 1);
  ASSERT_TRUE(view);
  ASSERT_EQ(view->players.size(), 8u);
  // 35 minutes on day 10, 38 on day 11: 100 - 8 - 6; two straight days on the bench: 94
  EXPECT_EQ(view->players[0].condition, 86);
  EXPECT_EQ(view->players[1].condition, 94);
  // No minutes on the days before means no deduction, so the value stays at the full 100.
  EXPECT_EQ(view->players[2].condition, 100);
  // a stored 655 (player 102's handle) shows 66, a 654 (player 103's three) 65
  EXPECT_EQ(view->players[1].ratings[5], 66);
  // Ratings are stored in tenths and rounded to the nearest whole point with halves going up: 654
  // is 65.4 and gives 65, where 655 is 65.5 and gives 66.
  EXPECT_EQ(view->players[2].ratings[3], 65);
  ASSERT_TRUE(view->players[0].stats);
  EXPECT_EQ(view->players[0].stats->totals.g, 2u);
  EXPECT_EQ(view->players[0].stats->totals.pts, 42u);
  // A player without a box line has no stats at all, which keeps him apart from one who played and
  // has zeros.
  EXPECT_FALSE(view->players[2].stats) << "no box line this year";
}

TEST(RotationDays, NextGameElseOpenDayElseAfterTheLastPlayed) {
  testing::SaveSession s;
  db::Connection& c = s.open(team_league());
  auto days = rotation_days(c, 1, 2027);
  ASSERT_TRUE(days);
  EXPECT_EQ(days->readiness_day, 12);
  EXPECT_EQ(days->next_game_day, 12);
  // Game 3 is the program's own next game. Without it the readiness day drops to the league's open
  // day 11, and the next game day becomes empty instead of taking that value.
  testing_db::exec_ok(c, "DELETE FROM games WHERE id = 3");
  days = rotation_days(c, 1, 2027);
  ASSERT_TRUE(days);
  EXPECT_EQ(days->readiness_day, 11) << "the league's next open day";
  EXPECT_FALSE(days->next_game_day);
  // Game 4 was the last open one. The last played day is 11, so readiness is 11 + 1 = 12: the same
  // number as at the start, but reached by the last fallback.
  testing_db::exec_ok(c, "DELETE FROM games WHERE id = 4");
  days = rotation_days(c, 1, 2027);
  ASSERT_TRUE(days);
  EXPECT_EQ(days->readiness_day, 12) << "one past the last played day";
  days = rotation_days(c, 1, 2030);
  ASSERT_TRUE(days);
  EXPECT_EQ(days->readiness_day, 0) << "a year without games";
}

TEST(StrategyCommands, PartialPlanStoredWithDefaultsAndRostedRolesOnly) {
  testing::SaveSession s;
  db::Connection& c = s.open(team_league());
  // Player 201 is not on the roster and 102 names neither role nor freedom, so both entries are
  // dropped. The two entries for 101 each set something and are both kept, in the order given.
  s.ok("save_strategy",
       R"({"plan":{"strategy":{"tempo":"fast"},"roles":[{"player_id":201,"role":"post"},{"player_id":102},)"
       R"({"player_id":101,"role":"creator"},{"player_id":101,"freedom":"green"}]}})");
  const std::string body = testing_db::scalar_text(c, "SELECT body FROM plans WHERE program_id = 1");
  Plan want;
  want.strategy.tempo = Tempo::Fast;
  // A field left out of an entry takes its default: the first gets Normal freedom, the second the
  // Auto role.
  want.roles = {{101, Role::Creator, Freedom::Normal}, {101, Role::Auto, Freedom::Green}};
  EXPECT_EQ(body, write_plan_json(want));
  auto view = build_strategy_view(c, *load_game_row(c), 1);
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->custom);
  EXPECT_EQ(view->plan, want);
  // the first entry of a player decides
  EXPECT_EQ(view->players[0].player_id, 101);
  EXPECT_EQ(view->players[0].role, Role::Creator);
  // The entries are not merged. Green stands only in the second one, so the view shows the Normal
  // of the first, although both remain in the stored plan.
  EXPECT_EQ(view->players[0].freedom, Freedom::Normal);
  // all-default roles still leave a stored plan
  s.ok("save_strategy", R"({"plan":{"roles":[{"player_id":101}]}})");
  // The default entry is dropped, which leaves an empty plan, but the row itself remains. Only
  // reset_strategy brings the program back to the staff's plan.
  EXPECT_EQ(testing_db::scalar_text(c, "SELECT body FROM plans WHERE program_id = 1"), write_plan_json(Plan{}));
  s.ok("reset_strategy");
  auto reset = build_strategy_view(c, *load_game_row(c), 1);
  ASSERT_TRUE(reset);
  EXPECT_FALSE(reset->custom);
  EXPECT_EQ(reset->plan, reset->staff);
}

TEST(StrategyView, ProfileIsTheMinutesWeightedMeanAndSlotsStopAtFive) {
  testing::SaveSession s;
  db::Connection& c = s.open(team_league());
  auto view = build_strategy_view(c, *load_game_row(c), 1);
  ASSERT_TRUE(view);
  auto rosters = load_sim_rosters(c, 1);
  ASSERT_TRUE(rosters);
  // The weights are each player's share of the view's total minutes. With ratings of 700 over 30
  // minutes and 600 over 10, the mean is 700 * 30 / 40 + 600 * 10 / 40 = 675.
  double total = 0.0;
  for (const auto& p : view->players) total += p.minutes;
  double want = 0.0;
  for (const auto& p : view->players) {
    for (const Player& r : rosters->at(1)) {
      // Players are matched by id, because the view and the roster need not list them in the same
      // order.
      if (r.id == p.player_id) want += r.ratings[0] * p.minutes / total;
    }
  }
  EXPECT_DOUBLE_EQ(view->profile[0], want);
  // The five slots go to the first five players, ending with the centre. The sixth has an empty
  // slot, not a repeated position.
  EXPECT_EQ(view->players[4].slot, Position::C);
  EXPECT_FALSE(view->players[5].slot);
}

TEST(StrategyProjection, OpponentsAreShuffledByTheSeasonKeyAndCut) {
  RosterMap rosters;
  // Only the roster sizes matter here, so the players are left at their default values. Program 7
  // gets four, one short of a full five on the floor.
  for (std::int64_t id = 1; id <= 60; ++id) rosters[id].resize(id == 7 ? 4 : 5);
  const auto ids = projection_opponent_ids(rosters, 3);
  // 60 programs, less the user's program 3 and the short roster 7, leave 58. The ids come back in
  // ascending order, so the shuffle decides who is picked and not the order of play.
  EXPECT_EQ(ids.size(), 58u) << "the user's program and a four-player roster left out";
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  // the key: SM(SM(SM(seed ^ G) ^ salt) ^ year), the projection's seed SM(key ^ 1)
  const std::uint64_t a = splitmix_finalize((42 ^ kGoldenGamma) + kGoldenGamma);
  // Each step folds one more value into the previous result by XOR, then adds the gamma and
  // finalizes, as one SplitMix64 step does. The sums are unsigned and wrap, so the order of salt
  // and year must stay fixed for the same draw to come back.
  const std::uint64_t b = splitmix_finalize((a ^ kOpponentSalt) + kGoldenGamma);
  const std::uint64_t key = splitmix_finalize((b ^ 2027) + kGoldenGamma);
  EXPECT_EQ(opponent_draw_key(42, 2027), key);
  // The projection's seed takes one further step from the key, which keeps the games' random
  // numbers apart from those of the opponent draw.
  EXPECT_EQ(projection_seed(key), splitmix_finalize((key ^ 1) + kGoldenGamma));
  EXPECT_NE(opponent_draw_key(42, 2028), key);
}

TEST(StrategyProjection, SameSeedSameReplyAndTheStaffPlanMatchesTheStaff) {
  testing::SaveSession s;
  db::Connection& c = s.open(team_league());
  auto view = build_strategy_view(c, *load_game_row(c), 1);
  ASSERT_TRUE(view);
  auto first = run_strategy_projection(c, *load_game_row(c), 1, view->staff);
  ASSERT_TRUE(first) << format_app_error(first.error());
  // Both sides meet the same opponents with the same seed, so equal plans must give exactly equal
  // results. Any difference between the two columns then comes from the plan and not from chance.
  EXPECT_EQ(first->yours, first->staff) << "the staff's plan projected as yours";
  EXPECT_EQ(first->yours.games, 200u);
  // This has to stop the test on a mismatch, since the loop below indexes the figures up to
  // kMetricCount.
  ASSERT_EQ(first->yours.figures.size(), kMetricCount);
  const char* keys[] = {"win",  "margin", "net",  "pace", "ortg",  "efg",     "tov",     "orb",  "ftr",
                        "three_rate", "three", "ast_rate", "rim", "mid", "deep", "pnr", "kick", "post",
                        "iso", "spot", "break", "putback", "drtg", "opp_efg", "opp_tov", "drb", "opp_ftr",
                        "opp_three_rate", "opp_rim", "opp_break", "pf"};
  // The order of the figures is fixed, and other tests here read them by position: 3 is pace, 7
  // orb, 10 three, 12 rim and 22 drtg. A metric inserted in the middle would shift those.
  for (std::size_t i = 0; i < kMetricCount; ++i) EXPECT_EQ(first->yours.figures[i].metric->key, keys[i]);
  Plan run;
  run.strategy.tempo = Tempo::Run;
  auto a = run_strategy_projection(c, *load_game_row(c), 1, run);
  auto b = run_strategy_projection(c, *load_game_row(c), 1, run);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->yours, b->yours);
  EXPECT_EQ(a->staff, first->staff) << "the staff's side meets the same opponents with the same seed";
  // Without a visible difference here, the equalities above would also hold for a projection that
  // ignored the plan.
  EXPECT_NE(a->yours, a->staff);
}

TEST(StrategyProjection, RecalculationsAreSpentBeforeTheRunAndStaySpent) {
  testing::SaveSession s;
  s.open(team_league());
  const std::string args = R"({"plan":{},"recalculate":true})";
  // A season allows three recalculations, and each reply reports what is left after its own was
  // taken: 2, 1, then 0.
  for (const char* left : {"\"left\":2}", "\"left\":1}", "\"left\":0}"}) {
    const std::string answer = s.ok("project_strategy", args);
    // The count is the reply's last member, so comparing the tail is enough and the projection's
    // figures need not be spelled out.
    EXPECT_EQ(answer.substr(answer.size() - std::string(left).size()), left);
  }
  EXPECT_EQ(s.err("project_strategy", args), "\"No recalculations left this season\"");
  // A projection that does not ask for a recalculation still answers at zero and takes nothing
  // off. The 9 is the length of the expected tail, quotes and brace included.
  const std::string free = s.ok("project_strategy", R"({"plan":{},"recalculate":false})");
  EXPECT_EQ(free.substr(free.size() - 9), "\"left\":0}");
  // a new season starts again at three
  testing_db::exec_ok(s.db(), "UPDATE game SET year = 2028");
  // With the players of programs 2 and 3 departed there are no opponents to draw, so the run fails
  // after the request has been accepted.
  testing_db::exec_ok(s.db(), "UPDATE players SET status = 'departed' WHERE program_id IN (2, 3)");
  EXPECT_EQ(s.err("project_strategy", args), "\"no league to play\"");
  // The failed run still used one: the count is written before the projection starts and is not
  // given back. It is kept by year, so the three used in 2027 do not matter here.
  EXPECT_EQ(testing_db::scalar_text(s.db(), "SELECT used FROM projection_runs WHERE year = 2028"), "1");
}

TEST(StrategyMetrics, QuotientsOfNothingAreZeroAndPlayersArePerGameOfTheSide) {
  ProjectionTotals t;
  Projection empty = strategy_metrics(t);
  // With every total at zero, each quotient has a zero divisor. The figures must come out as plain
  // 0, since a NaN would fail this comparison.
  for (const Figure& f : empty.figures) EXPECT_EQ(f.value, 0.0) << f.metric->key;
  EXPECT_EQ(empty.games, 0u);
  t.games = 20;
  t.box[6] = 10;       // orb
  t.opp_box[7] = 30;   // opp drb
  t.players.push_back(PlayerTotals{7, 10, 12000, 200});
  const Projection p = strategy_metrics(t);
  EXPECT_EQ(p.figures[7].metric->key, "orb");
  // Offensive rebounds are measured against the opponents' defensive ones: 10 / (10 + 30) = 25
  // percent.
  EXPECT_DOUBLE_EQ(p.figures[7].value, 25.0);
  EXPECT_EQ(p.figures[10].value, 0.0) << "no three-point attempts";
  // The divisor is the side's 20 games: 200 / 20 = 10 points and 12000 / 60 / 20 = 10 minutes.
  // Dividing by the player's own 10 would give 20 for both.
  EXPECT_DOUBLE_EQ(p.players[0].ppg, 10.0);
  EXPECT_DOUBLE_EQ(p.players[0].mpg, 10.0);
}

TEST(SeasonActuals, NullPossessionsCountSixtyEightAndNoGameGivesNone) {
  testing::SaveSession s;
  db::Connection& c = s.open(team_league());
  auto actual = load_season_actuals(c, 1, 2027);
  ASSERT_TRUE(actual);
  // There are two layers: the outer result tells whether the read worked, the inner one whether
  // the program has played at all.
  ASSERT_TRUE(*actual);
  EXPECT_EQ((*actual)->games, 2u);
  // pace: (68 + 67) / 2; drtg from the opponents' box lines: (18 + 15) * 100 / (68 + 66)
  EXPECT_DOUBLE_EQ((*actual)->figures[3].value, 67.5);
  // The possessions summed here are 68 + 66 and not the 68 + 67 behind pace, so the two figures
  // must not share one total.
  EXPECT_DOUBLE_EQ((*actual)->figures[22].value, 33.0 * 100.0 / 134.0);
  EXPECT_EQ((*actual)->figures[12].value, 0.0) << "no readable plays, no shot figures";
  // Having no played game is a normal answer, given as a successful read with an empty value.
  // Callers need to check both.
  auto none = load_season_actuals(c, 4, 2027);
  ASSERT_TRUE(none);
  EXPECT_FALSE(*none);
}

TEST(SeasonLines, TheOpenYearsBaselineAndEachProgramsOwnLines) {
  testing::SaveSession s;
  db::Connection& c = s.open(team_league());
  auto baselines = load_league_baselines(c, 2027);
  ASSERT_TRUE(baselines);
  ASSERT_EQ(baselines->count(2027), 1u);
  // A year without games has no entry at all, so callers must look it up with count or find before
  // using at.
  EXPECT_EQ(baselines->count(2030), 0u);
  auto lines = load_roster_with_stats(c, 1, 2027);
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 2u) << "players 101 and 102 of program 1 only";
  EXPECT_EQ((*lines)[0].player_id, 101);
  // These are the 35 and 38 minutes of the two played days added up, already turned from seconds
  // into minutes.
  EXPECT_DOUBLE_EQ((*lines)[0].minutes, 73.0);
  EXPECT_DOUBLE_EQ((*lines)[0].totals.dsaved, 2.7);
  EXPECT_EQ((*lines)[1].totals.g, 2u);
  // Player 102 has two box lines without any playing time. They count as games, but the rate would
  // divide by zero minutes, so it is set to 0.
  EXPECT_EQ((*lines)[1].bpm, 0.0) << "no minutes, no rate";
  auto later = load_roster_with_stats(c, 1, 2030);
  ASSERT_TRUE(later);
  EXPECT_TRUE(later->empty());
}

// The baselines and season lines are kept between reads only while the file stands as it was: a write on the
// connection, a commit by another connection, a read inside a transaction (whose writes may be
// undone) and another save all read afresh.
TEST(SeasonLines, KeptBaselinesFollowEveryChangeOfTheFile) {
  testing::SaveSession s;
  db::Connection& c = s.open(team_league());
  auto points_per_game = [&](db::Connection& on) {
    auto b = load_league_baselines(on, 2027);
    EXPECT_TRUE(b);
    // The -1 for a missing year lies below any real average, so a lost baseline fails the
    // comparisons instead of passing as a zero.
    return b && b->count(2027) ? b->at(2027).points_per_team_game : -1.0;
  };
  auto points_of_lines = [&] {
    auto lines = load_player_season_lines(c, std::nullopt, 2027);
    EXPECT_TRUE(lines);
    std::uint64_t sum = 0;
    if (lines) for (const PlayerSeasonLine& l : *lines) sum += l.totals.pts;
    return sum;
  };
  const double before = points_per_game(c);
  const std::uint64_t line_points = points_of_lines();
  // Nothing was written in between, so the second read may use the kept values and has to return
  // exactly the same ones.
  EXPECT_EQ(points_per_game(c), before);
  EXPECT_EQ(points_of_lines(), line_points);
  testing_db::exec_ok(c, "UPDATE box_lines SET pts = pts + 10");
  const double raised = points_per_game(c);
  EXPECT_GT(raised, before) << "a write on the same connection";
  EXPECT_GT(points_of_lines(), line_points) << "the season lines too";

  auto saves = saves_dir();
  ASSERT_TRUE(saves);
  // This opens the same file a second time. Its write does not pass through the first connection,
  // so a count of that connection's own changes would miss it.
  auto other = db::open_save_db(*saves / "test-league.sqlite");
  ASSERT_TRUE(other);
  testing_db::exec_ok(*other, "UPDATE box_lines SET pts = pts + 10");
  EXPECT_GT(points_per_game(c), raised) << "a commit by another connection";

  testing_db::exec_ok(c, "BEGIN");
  testing_db::exec_ok(c, "UPDATE box_lines SET pts = 0");
  // The zero must be visible to the connection that wrote it, yet must not be kept, because the
  // rollback below takes it back.
  EXPECT_EQ(points_per_game(c), 0.0) << "inside a transaction";
  testing_db::exec_ok(c, "ROLLBACK");
  const double rolled_back = points_per_game(c);
  // A zero kept from inside the transaction would fail here. The value also stays above raised,
  // since the other connection's commit is untouched by the rollback.
  EXPECT_GT(rolled_back, raised) << "after the rollback the file as it was";

  // The first save is still open and holds changed points. The new one comes from the same
  // fixture, so it must give the original value and not the one kept for the other file.
  testing::SaveSession t;
  db::Connection& d = t.open(team_league());
  EXPECT_EQ(points_per_game(d), before) << "another save";
}

// Each stored year's baseline from the one read of every season equals the baseline of that
// year's columns summed by SQL, and every line equals its stored row.
TEST(SeasonLines, StoredYearsBaselinesEqualTheirSumsInSql) {
  testing::SaveSession s;
  testing::open_played_save(s, 2);
  db::Connection& c = s.db();
  struct YearTotals {
    std::int64_t year;
    StatTotals totals;
  };
  // The columns are read by position, so the order after the year has to be the one in which
  // read_stat_totals takes them.
  auto sums = db::query_all<YearTotals>(
      c,
      "SELECT year, SUM(g), SUM(gs), SUM(sec), SUM(fgm), SUM(fga), SUM(tpm), SUM(tpa), SUM(ftm), SUM(fta), SUM(orb), "
      "SUM(drb), SUM(ast), SUM(stl), SUM(blk), SUM(tov), SUM(pf), SUM(pts), SUM(pm), SUM(dfga), SUM(dfgm), "
      "SUM(dsaved) FROM player_seasons GROUP BY year",
      [](const db::Statement& st) -> db::DbResult<YearTotals> {
        db::Row row(st);
        // The year must be taken first, because each read moves the row on to its next column.
        YearTotals y{row.i64(), {}};
        y.totals = read_stat_totals(row);
        return row.done(y);
      });
  ASSERT_TRUE(sums);
  ASSERT_EQ(sums->size(), 2u);
  const std::int64_t year = std::stoll(testing_db::scalar_text(c, "SELECT year FROM game"));
  auto baselines = load_league_baselines(c, year);
  ASSERT_TRUE(baselines);
  for (const YearTotals& y : *sums) {
    ASSERT_EQ(baselines->count(y.year), 1u) << y.year;
    // The comparison is exact, without a tolerance, so both ways have to add up the same totals
    // before any division.
    EXPECT_EQ(baselines->at(y.year), baseline_from_totals(y.totals)) << y.year;
  }
  auto lines = load_player_season_lines(c, std::nullopt, year);
  ASSERT_TRUE(lines);
  // Passing no program asks for the lines of every program. The count equals the stored rows, so
  // the current year adds no second line for a season already stored.
  EXPECT_EQ(std::to_string(lines->size()), testing_db::scalar_text(c, "SELECT COUNT(*) FROM player_seasons"));
  std::uint64_t points = 0;
  for (const PlayerSeasonLine& l : *lines) points += l.totals.pts;
  EXPECT_EQ(std::to_string(points), testing_db::scalar_text(c, "SELECT SUM(pts) FROM player_seasons"));
  // The lines are ordered by year, then player, then program, which keeps a player's lines for
  // several programs in one year next to each other.
  EXPECT_TRUE(std::is_sorted(lines->begin(), lines->end(), [](const PlayerSeasonLine& a, const PlayerSeasonLine& b) {
    return std::tie(a.year, a.player_id, a.program_id) < std::tie(b.year, b.player_id, b.program_id);
  }));
}

}  // namespace
}  // namespace quill::app
