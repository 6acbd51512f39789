/*
 * Checks how a save's regular season gets into its games table. Each test builds a small league in
 * memory, runs the schedule service on its game row and reads the table back as text. The expected
 * schedule comes from calling the engine's generator directly with a random stream derived here by
 * hand, so a change in seeding, rules or row order shows up as a difference. The other tests cover
 * repeated calls, years that already have games, and who owns the transaction when a write fails
 * or the caller has one open.
 */
#include "app/season/schedule_service.hpp"

#include <gtest/gtest.h>

#include <fmt/core.h>

#include <string>
#include <vector>

#include "app/season/first_season.hpp"
#include "app/tables/schedule.hpp"
#include "engine/league/schedule.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::memory_save;
using testing_db::rows_text;
using testing_db::scalar_text;

// Two conferences of four; the seed is negative, so it is taken bit for bit as unsigned.
std::string league_sql(std::int64_t seed, std::string_view rules) {
  std::string sql = testing::conference_sql(1) + testing::conference_sql(2);
  // Place and prestige differ for every program: number 3 is in conference 1 with prestige 30 at
  // 33.0, -94.0.
  for (int i = 1; i <= 8; ++i) sql += testing::program_sql(i, i <= 4 ? 1 : 2, 10 * i, 30.0 + i, -100.0 + 2 * i);
  // `rules` is pasted between single quotes, so the JSON given must not contain one.
  sql += fmt::format(
      "INSERT INTO game (id, name, seed, created_at, year, phase, rules) VALUES (1, 'L', {}, 't', 2027, 'preseason', "
      "'{}');\n",
      seed, rules);
  return sql;
}

// The schedule stream written out from its definition, without the program's key helper:
// K = mix(mix(mix(seed ^ G) ^ salt) ^ year), mix(x) = the SplitMix64 finaliser of x + G.
Rng stream_by_hand(std::uint64_t seed, std::uint64_t year) {
  constexpr std::uint64_t G = 0x9e3779b97f4a7c15ULL;
  // The arithmetic is unsigned and wraps modulo 2^64, which the finaliser relies on.
  const auto mix = [](std::uint64_t z) {
    z += G;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  };
  // The nesting order is part of the definition: seed, then salt, then year. Swapping two of them
  // gives another stream and so another schedule.
  const std::uint64_t k = mix(mix(mix(seed ^ G) ^ 0x5c4ed01eULL) ^ year);
  Rng r;
  r.inc = 0xb47c73972972b7b7ULL;
  // The usual PCG seeding written as one step: from state 0 the first advance leaves `inc`, the
  // key is added, and a second advance multiplies and adds `inc` again. `inc` has to be odd for
  // the generator's full period.
  r.state = (k + r.inc) * 6364136223846793005ULL + r.inc;
  return r;
}

// Ordered by id but without showing it, so the order of insertion is compared as well as the
// games.
std::string games_text(db::Connection& c) {
  return rows_text(c,
                   "SELECT year, day, stage, conference, neutral, home_id, away_id, home_pts, away_pts, bracket_id "
                   "FROM games ORDER BY id");
}

TEST(SeasonSchedule, WritesTheGeneratorsScheduleFromTheSavesStream) {
  auto c = memory_save(league_sql(-5, R"({"conference_games":6,"holiday_events":false})"));
  ASSERT_TRUE(create_season_schedule(c, *load_game_row(c)));

  auto programs = load_schedule_programs(c);
  ASSERT_TRUE(programs);
  // -5 becomes 2^64 - 5, the same bits the service must take from the signed column.
  Rng rng = stream_by_hand(static_cast<std::uint64_t>(-5), 2027);
  // The 6 and false repeat the rules JSON of this save; change them together.
  const auto games = generate_schedule(*programs, 6, false, rng);
  ASSERT_FALSE(games.empty());
  std::string want;
  for (const auto& g : games) {
    if (!want.empty()) want += "\n";
    // Built in the column order of `games_text`. The three NULLs are both scores and the bracket
    // id, which a newly scheduled game does not have.
    want += fmt::format("2027|{}|regular|{}|{}|{}|{}|NULL|NULL|NULL", g.day, g.conference ? 1 : 0, g.neutral ? 1 : 0,
                        g.home_id, g.away_id);
  }
  EXPECT_EQ(games_text(c), want);
  // Six conference games for each of eight programs.
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE conference = 1"), "24");
}

TEST(SeasonSchedule, TheSameSaveTwiceGivesTheSameScheduleAndAnotherSeedAnother) {
  auto a = memory_save(league_sql(42, "{}"));
  auto b = memory_save(league_sql(42, "{}"));
  // Differs from the other two in the seed alone, so a different schedule can come only from the
  // stream.
  auto d = memory_save(league_sql(43, "{}"));
  ASSERT_TRUE(create_season_schedule(a, *load_game_row(a)));
  ASSERT_TRUE(create_season_schedule(b, *load_game_row(b)));
  ASSERT_TRUE(create_season_schedule(d, *load_game_row(d)));
  EXPECT_EQ(games_text(a), games_text(b));
  EXPECT_NE(games_text(a), games_text(d));
}

TEST(SeasonSchedule, AYearWithARegularGameIsLeftAlone) {
  auto c = memory_save(league_sql(42, "{}"));
  ASSERT_TRUE(create_season_schedule(c, *load_game_row(c)));
  const std::string first = games_text(c);
  ASSERT_TRUE(create_season_schedule(c, *load_game_row(c)));  // called again: nothing new
  EXPECT_EQ(games_text(c), first);

  auto one = memory_save(league_sql(42, "{}"));
  // A single regular game is enough to count the year as scheduled; the service does not top it
  // up.
  exec_ok(one, "INSERT INTO games (year, day, stage, home_id, away_id) VALUES (2027, 3, 'regular', 1, 2)");
  ASSERT_TRUE(create_season_schedule(one, *load_game_row(one)));
  EXPECT_EQ(scalar_text(one, "SELECT COUNT(*) FROM games"), "1");
  // Last year's games do not count.
  auto last_year = memory_save(league_sql(42, "{}"));
  exec_ok(last_year, "INSERT INTO games (year, day, stage, home_id, away_id) VALUES (2026, 3, 'regular', 1, 2)");
  ASSERT_TRUE(create_season_schedule(last_year, *load_game_row(last_year)));
  EXPECT_NE(scalar_text(last_year, "SELECT COUNT(*) FROM games WHERE year = 2027"), "0");
}

TEST(SeasonSchedule, WrittenWholeOrNotAtAll) {
  auto c = memory_save(league_sql(42, "{}"));
  // The sixth insert fails with five rows already in the table. In SQLite, ABORT undoes just the
  // failing statement and leaves a transaction open, so the zero count and the closed transaction
  // checked below depend on a rollback of the whole write.
  exec_ok(c,
          "CREATE TRIGGER full BEFORE INSERT ON games WHEN (SELECT COUNT(*) FROM games) >= 5 "
          "BEGIN SELECT RAISE(ABORT, 'games are full'); END");
  auto r = create_season_schedule(c, *load_game_row(c));
  ASSERT_FALSE(r);
  EXPECT_EQ(format_app_error(r.error()), "database error: games are full");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games"), "0");
  EXPECT_FALSE(c.in_transaction());

  // Inside a caller's transaction it is part of that transaction.
  auto outer = memory_save(league_sql(42, "{}"));
  // SQLite does not nest BEGIN, so the service has to join the open transaction. Still being in it
  // afterwards shows nothing was committed, and the caller's ROLLBACK takes every game away.
  exec_ok(outer, "BEGIN");
  ASSERT_TRUE(create_season_schedule(outer, *load_game_row(outer)));
  EXPECT_TRUE(outer.in_transaction());
  exec_ok(outer, "ROLLBACK");
  EXPECT_EQ(scalar_text(outer, "SELECT COUNT(*) FROM games"), "0");
}

// Goes through `prepare_current_season` because `create_season_schedule` is handed a game row
// already loaded, and this save has none.
TEST(SeasonSchedule, AMissingGameRowIsTheDatabaseError) {
  auto c = memory_save();
  auto r = prepare_current_season(c);
  ASSERT_FALSE(r);
  EXPECT_EQ(format_app_error(r.error()), "database error: Query returned no rows");
}

}  // namespace
}  // namespace quill::app
