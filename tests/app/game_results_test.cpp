// Results as stored: games played on a real new save and recorded (score columns, line score,
// plays only when kept, one box line per line of the box score), the rounding of the stored
// reals, overtime line scores, and a second result for one game refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <fmt/core.h>

#include "app/season/game_results.hpp"
#include "app/season/game_rng.hpp"
#include "app/season/game_sides.hpp"
#include "app/tables/game.hpp"
#include "engine/records/play.hpp"
#include "engine/sim/game.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_json.hpp"
#include "tests/app/save_fixture.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::memory_save;
using testing_db::rows_text;
using testing_db::scalar_text;

// The universe is spliced in as a raw JSON object, not as a quoted string, and the doubled braces
// are fmt's escape for literal ones. The name is fixed and plain, so it needs no escaping here.
// The shipped universe is dereferenced directly, so its id must exist.
std::string fifty_save_args() {
  const std::string universe = universe_json(load_universe(*find_shipped_universe("builtin-fifty")));
  return fmt::format(R"({{"name":"Results","universe":{},"rules":{{"field":32}}}})", universe);
}

// ResultGame carries only the ids that recording needs. The day is kept beside it because building
// the sides depends on it, and the neutral flag because simulate_game takes it.
struct Scheduled {
  ResultGame game;
  std::int32_t day = 0;
  bool neutral = false;
};

// n counts from zero. Sorting by day and then id makes the pick repeatable, so a later call with
// the same n finds the same game even after its result was recorded.
Scheduled nth_game(db::Connection& c, int n) {
  auto st = c.prepare("SELECT id, home_id, away_id, day, neutral FROM games ORDER BY day, id LIMIT 1 OFFSET ?1");
  EXPECT_TRUE(st);
  st->bind(1, n);
  EXPECT_TRUE(*st->step());
  return {{st->column_int64(0), st->column_int64(1), st->column_int64(2)},
          static_cast<std::int32_t>(st->column_int64(3)),
          st->column_int64(4) != 0};
}

// What the box_lines rows of a game must hold, line by line, away side first.
std::string expected_rows(const ResultGame& g, const GameResult& r) {
  std::string out;
  // Away comes first to match kRowsOfGame, whose ORDER BY compares the program with the home id: 0
  // for away rows, 1 for home rows.
  const std::pair<const std::vector<BoxLine>*, std::int64_t> sides[] = {{&r.away_lines, g.away_id},
                                                                         {&r.home_lines, g.home_id}};
  for (const auto& [lines, program] : sides) {
    for (std::size_t slot = 0; slot < lines->size(); ++slot) {
      const BoxLine& l = (*lines)[slot];
      if (!out.empty()) out += "\n";
      // The fields follow the column order of kRowsOfGame exactly, so a column added to one must
      // be added to the other at the same place. A line without a position prints as empty text,
      // which is how rows_text shows a NULL.
      out += fmt::format("{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}|{}", l.player_id, program,
                         slot, l.position ? position_name(*l.position) : "", l.started ? 1 : 0, stored_seconds(l.sec),
                         l.fgm, l.fga, l.tpm, l.tpa, l.ftm, l.fta, l.orb, l.drb, l.ast, l.stl, l.blk, l.tov, l.pf,
                         l.pts, l.pm, l.dfga, l.dfgm);
      out += fmt::format("|{}", stored_dsaved(l.dsaved));
    }
  }
  return out;
}

// The braces take the game id through fmt::format before the text reaches SQLite. Slots start
// again at 0 for each side, so sorting by slot alone would mix the two teams.
constexpr std::string_view kRowsOfGame =
    "SELECT b.player_id, b.program_id, b.slot, b.position, b.started, b.sec, b.fgm, b.fga, b.tpm, b.tpa, b.ftm, "
    "b.fta, b.orb, b.drb, b.ast, b.stl, b.blk, b.tov, b.pf, b.pts, b.pm, b.dfga, b.dfgm, b.dsaved FROM box_lines b "
    "JOIN games g ON g.id = b.game_id WHERE b.game_id = {} "
    "ORDER BY b.program_id = g.home_id, b.slot";

// The first game is recorded without its plays and the second with them, so both settings of
// keep_plays go through the same checks on one save.
TEST(GameResults, GamesPlayedOnANewSaveAreStoredAsTheyWerePlayed) {
  testing::SaveSession s;
  s.create(fifty_save_args());
  db::Connection& c = s.db();
  auto row = load_game_row(c);
  ASSERT_TRUE(row);
  for (int n = 0; n < 2; ++n) {
    const bool keep_plays = n == 1;
    SCOPED_TRACE(keep_plays);
    const Scheduled g = nth_game(c, n);
    auto sides = build_game_sides(c, *load_game_row(c), g.game.home_id, g.game.away_id, g.day);
    ASSERT_TRUE(sides) << format_app_error(sides.error());
    // The generator comes from the save's seed and the game's id, not from a shared stream, so one
    // game's draws don't depend on how many were simulated before it.
    Rng rng = game_rng(row->seed, g.game.id);
    const GameResult result = simulate_game(sides->first, sides->second, g.neutral, rng);
    {
      // The block ends this transaction before the checks below read the rows and before the
      // second attempt begins its own.
      auto tx = db::Transaction::begin(c);
      ASSERT_TRUE(tx);
      auto recorded = record_game_result(c, g.game, result, keep_plays);
      ASSERT_TRUE(recorded) << format_app_error(recorded.error());
      ASSERT_TRUE(tx->commit());
    }
    const std::string id = std::to_string(g.game.id);
    // Five columns are selected but six values are expected: the linescore text itself holds the
    // away periods, a bar and the home periods, and that bar looks the same as the separator of
    // rows_text.
    EXPECT_EQ(rows_text(c, "SELECT away_pts, home_pts, away_poss, home_poss, linescore FROM games WHERE id = " + id),
              fmt::format("{}|{}|{}|{}|{}|{}", result.away_pts, result.home_pts, result.away_poss, result.home_poss,
                          period_scores_text(result.away_periods), period_scores_text(result.home_periods)));
    EXPECT_EQ(scalar_text(c, "SELECT plays IS NULL FROM games WHERE id = " + id), keep_plays ? "0" : "1");
    if (keep_plays) {
      const std::string stored = scalar_text(c, "SELECT plays FROM games WHERE id = " + id);
      // The text is compared as well as the parsed plays, so a change in the stored form fails
      // here even if it still reads back to equal plays.
      EXPECT_EQ(stored, write_play_list_json(result.plays));
      EXPECT_EQ(parse_play_json(stored).value(), result.plays);
    }
    // One row per line of the box score, as the engine keeps them (everyone who played,
    // started or fouled), each under his own side's program.
    EXPECT_EQ(scalar_text(c, fmt::format("SELECT COUNT(*) FROM box_lines b JOIN players p ON p.id = b.player_id "
                                         "WHERE b.game_id = {} AND p.program_id != b.program_id", id)),
              "0");
    EXPECT_GE(result.away_lines.size(), 5u);
    EXPECT_EQ(rows_text(c, fmt::format(kRowsOfGame, id)), expected_rows(g.game, result));
    // The points of the lines are the game's.
    EXPECT_EQ(scalar_text(c, fmt::format("SELECT SUM(pts) FROM box_lines WHERE game_id = {} AND program_id = {}", id,
                                         g.game.home_id)),
              std::to_string(result.home_pts));

    // A second result for the same game is refused, and the first stays as it was.
    const std::string before = rows_text(c, fmt::format(kRowsOfGame, id));
    {
      // This transaction is left without a commit. The refusal comes from the unique pair of game
      // and player in box_lines, so it depends on the result having at least one box line that is
      // already stored.
      auto tx = db::Transaction::begin(c);
      auto again = record_game_result(c, g.game, result, keep_plays);
      ASSERT_FALSE(again);
      EXPECT_EQ(format_app_error(again.error()),
                "database error: UNIQUE constraint failed: box_lines.game_id, box_lines.player_id");
    }
    EXPECT_EQ(rows_text(c, fmt::format(kRowsOfGame, id)), before);
  }
  // The minutes played count for the next days' conditions.
  const Scheduled first = nth_game(c, 0);
  // Games are picked in day order, so neither recorded game is earlier than first.day. A history
  // that isn't empty therefore shows that the load takes in the very day it is given.
  auto history = load_minutes_history(c, row->year, first.day);
  ASSERT_TRUE(history);
  EXPECT_FALSE(history->empty());
}

// Two programs and one scheduled game, for a hand-made result.
std::string result_league() {
  // Program 1 gets players 11 to 13 and program 2 gets 21 and 22, the ids that the hand-made box
  // lines use. The game has program 1 at home.
  std::string sql = testing::conference_sql(1) + testing::program_sql(1, 1, 50) + testing::program_sql(2, 1, 50) +
                    testing::players_sql(11, 1, 3, 500) + testing::players_sql(21, 2, 2, 500);
  sql += "INSERT INTO games (id, year, day, stage, home_id, away_id) VALUES (5, 2027, 3, 'regular', 1, 2);";
  return sql + std::string(testing_db::kGameRow);
}

TEST(GameResults, StoredRealsAndLineScores) {
  auto c = memory_save(result_league());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  GameResult r;
  // Two halves and two overtimes: 35+37+8+6 makes the 86 away points and 30+42+8+4 the 84 home
  // points.
  r.away_periods = {35, 37, 8, 6};
  r.home_periods = {30, 42, 8, 4};
  r.away_pts = 86;
  r.home_pts = 84;
  r.away_poss = 75;
  r.home_poss = 74;
  BoxLine a{};
  a.player_id = 21;
  // Half a second rounds up, so 62.5 is stored as 63. The dsaved value is stored in thousandths,
  // so 1.5 becomes 1500.
  a.sec = 62.5;
  a.dsaved = 1.5;
  a.position = Position::SG;
  a.started = true;
  a.pm = -7;
  a.pts = 86;
  BoxLine b{};  // a starter who never checked in
  b.player_id = 22;
  b.started = true;
  b.dsaved = -0.25;
  r.away_lines = {a, b};
  BoxLine h{};
  h.player_id = 11;
  // NaN has no integer form; both fields must be stored as 0 rather than make the insert fail.
  h.sec = nan;
  h.dsaved = nan;
  h.position = Position::C;
  h.pf = 1;
  BoxLine h2{};
  h2.player_id = 12;
  h2.sec = 2399.4999;
  // In thousandths this is -62.5, which is stored as -63: halves round away from zero, not towards
  // it or up. The seconds above stay just under the half and drop to 2399.
  h2.dsaved = -0.0625;
  r.home_lines = {h, h2};
  // The result does hold a play, so the NULL expected below comes from keep_plays being false and
  // not from an empty list.
  r.plays = {Play{}};
  auto done = record_game_result(c, {5, 1, 2}, r, false);
  ASSERT_TRUE(done) << format_app_error(done.error());
  EXPECT_EQ(rows_text(c, "SELECT away_pts, home_pts, away_poss, home_poss, linescore, plays IS NULL FROM games"),
            "86|84|75|74|35,37,8,6|30,42,8,4|1");
  EXPECT_EQ(rows_text(c, "SELECT player_id, program_id, slot, position, started, sec, dsaved, pm, pf FROM box_lines "
                         "ORDER BY program_id DESC, slot"),
            "21|2|0|SG|1|63|1500|-7|0\n"
            "22|2|1||1|0|-250|0|0\n"
            "11|1|0|C|0|0|0|0|1\n"
            "12|1|1||0|2399|-63|0|0");
  EXPECT_EQ(period_scores_text({}), "");
  // The largest value a period's type can hold must print in full, and a single period gets no
  // comma.
  const std::uint16_t one[] = {65535};
  EXPECT_EQ(period_scores_text(one), "65535");
}

}  // namespace
}  // namespace quill::app
