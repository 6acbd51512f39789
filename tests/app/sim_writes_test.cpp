// What the day simulation does to go faster gives what the plain way gives: a game's box lines
// written many rows to a statement are the rows written one at a time, lines whose parents the
// writer checks itself fail as the library's own check fails, the staff's cards worked out once
// per run are the cards each side would work out, and the connection's settings held for a run
// are given back after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "app/season/day_sim.hpp"
#include "app/season/game_sides.hpp"
#include "app/season/sim_rotations.hpp"
#include "app/tables/game.hpp"
#include "app/tables/game_results.hpp"
#include "tests/app/sim_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

std::vector<std::int64_t> ids(db::Connection& c, std::string_view sql) {
  std::vector<std::int64_t> out;
  auto st = c.prepare(sql);
  EXPECT_TRUE(st);
  while (*st->step()) out.push_back(st->column_int64(0));
  return out;
}

// A line whose every column differs from its neighbours', with the blanks a line can hold:
// no position (never checked in), a negative plus-minus, fractional seconds and saves.
BoxLine line_of(std::int64_t player, std::size_t n) {
  BoxLine l;
  l.player_id = player;
  l.sec = 61.5 * static_cast<double>(n) + 0.4;
  l.dsaved = n % 3 == 0 ? -1.2345 : 0.5 * static_cast<double>(n);
  l.fgm = static_cast<std::uint32_t>(n % 7), l.fga = static_cast<std::uint32_t>(n % 11);
  l.tpm = 1, l.tpa = 2, l.ftm = 3, l.fta = static_cast<std::uint32_t>(n);
  l.orb = 4, l.drb = 5, l.ast = 6, l.stl = 7, l.blk = 8, l.tov = 9, l.pf = 5;
  l.pts = static_cast<std::uint32_t>(2 * n);
  l.pm = static_cast<std::int32_t>(n) - 10;
  l.dfga = 10, l.dfgm = 3;
  if (n % 5 != 4) l.position = static_cast<Position>(n % 5);
  l.started = n < 5;
  return l;
}

// The rows of a game without its id, in key order.
std::string lines_of_game(db::Connection& c, std::int64_t game) {
  return rows_text(c, fmt::format("SELECT player_id, program_id, slot, position, started, sec, fgm, fga, tpm, tpa, ftm, "
                                  "fta, orb, drb, ast, stl, blk, tov, pf, pts, pm, dfga, dfgm, dsaved FROM box_lines "
                                  "WHERE game_id = {} ORDER BY player_id",
                                  game));
}

TEST(SimWrites, BoxLinesManyToAStatementAreTheRowsWrittenOneByOne) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  db::Connection& c = s.db();
  const auto players = ids(c, "SELECT id FROM players ORDER BY id LIMIT 80");
  const auto games = ids(c, "SELECT id FROM games WHERE home_pts IS NULL ORDER BY id LIMIT 20");
  ASSERT_EQ(players.size(), 80u);
  auto st = prepare_result_statements(c);
  ASSERT_TRUE(st);
  // Lines of the away and home sides: none, one side only, a game's usual, one past a
  // statement's rows (32), two statements and one row more.
  const std::pair<std::size_t, std::size_t> cases[] = {{0, 0}, {1, 0}, {0, 3}, {12, 11}, {20, 13}, {32, 0}, {40, 25}};
  std::size_t game_at = 0;
  for (const auto& [away_n, home_n] : cases) {
    SCOPED_TRACE(fmt::format("{} + {} lines", away_n, home_n));
    std::vector<BoxLine> away, home;
    for (std::size_t i = 0; i < away_n; ++i) away.push_back(line_of(players[i], i));
    for (std::size_t i = 0; i < home_n; ++i) home.push_back(line_of(players[away_n + i], away_n + i));
    const std::int64_t one_by_one = games[game_at++], at_once = games[game_at++];
    for (std::size_t slot = 0; slot < away.size(); ++slot)
      ASSERT_TRUE(write_box_line_row(*st, one_by_one, 3, static_cast<std::int64_t>(slot), away[slot]));
    for (std::size_t slot = 0; slot < home.size(); ++slot)
      ASSERT_TRUE(write_box_line_row(*st, one_by_one, 4, static_cast<std::int64_t>(slot), home[slot]));
    const SideLines sides[] = {{3, away}, {4, home}};
    auto written = write_box_line_rows(*st, at_once, sides);
    ASSERT_TRUE(written) << format_app_error(written.error());
    EXPECT_EQ(lines_of_game(c, at_once), lines_of_game(c, one_by_one));
    EXPECT_EQ(scalar_text(c, fmt::format("SELECT COUNT(*) FROM box_lines WHERE game_id = {}", at_once)),
              std::to_string(away_n + home_n));
  }

  // A player listed twice fails on the table's key either way, with the same message.
  std::vector<BoxLine> twice{line_of(players[0], 0), line_of(players[1], 1), line_of(players[0], 2)};
  const std::int64_t one_by_one = games[game_at++], at_once = games[game_at++];
  std::string single_error;
  for (std::size_t slot = 0; slot < twice.size() && single_error.empty(); ++slot) {
    auto r = write_box_line_row(*st, one_by_one, 3, static_cast<std::int64_t>(slot), twice[slot]);
    if (!r) single_error = format_app_error(r.error());
  }
  const SideLines sides[] = {{3, twice}};
  auto r = write_box_line_rows(*st, at_once, sides);
  ASSERT_FALSE(r);
  EXPECT_FALSE(single_error.empty());
  EXPECT_EQ(format_app_error(r.error()), single_error);
}

// A game's lines written inside a transaction that is then undone, with the connection's key
// checks on or off; the error text, or "" when the lines went in.
std::string write_lines_then_undo(db::Connection& c, bool keys_on, const LineParents* parents, std::int64_t game,
                                  std::span<const SideLines> sides) {
  exec_ok(c, keys_on ? "PRAGMA foreign_keys = 1" : "PRAGMA foreign_keys = 0");
  auto tx = db::Transaction::begin(c);
  EXPECT_TRUE(tx);
  auto st = prepare_result_statements(c, parents);
  EXPECT_TRUE(st);
  auto r = write_box_line_rows(*st, game, sides);
  return r ? "" : format_app_error(r.error());
}

TEST(SimWrites, LinesWhoseParentsTheWriterChecksFailAsTheLibrarysCheckFails) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  db::Connection& c = s.db();
  const auto players = ids(c, "SELECT id FROM players ORDER BY id LIMIT 40");
  const std::int64_t game = ids(c, "SELECT id FROM games ORDER BY id LIMIT 1").front();
  auto parents = load_line_parents(c);
  ASSERT_TRUE(parents);
  EXPECT_EQ(parents->programs.size(), std::stoul(scalar_text(c, "SELECT COUNT(*) FROM programs")));
  constexpr std::int64_t kNoRow = 999999;
  // Lines of two sides, 32 to a statement: the second side's program, or one of its players,
  // may lack a row, and one of its lines may repeat a player of the first side.
  struct Case {
    std::string_view name;
    std::size_t first_lines;
    std::int64_t program;      // of the second side, of six lines
    std::int64_t bad_player;   // in place of the second side's last player when not 0
    bool twice;                // the first side's first player again, before the last line
    std::string_view error;
  };
  constexpr std::string_view kMissing = "database error: FOREIGN KEY constraint failed";
  const Case cases[] = {
      {"every parent there", 30, 4, 0, false, ""},
      {"a missing program, met at the end of the first statement", 30, kNoRow, 0, false, kMissing},
      {"a missing player in the second statement", 30, 4, kNoRow, false, kMissing},
      {"a missing player in the only statement", 20, 4, kNoRow, false, kMissing},
      {"a missing program and a line twice in one statement: the key's failure comes first", 20, kNoRow, 0, true,
       "database error: UNIQUE constraint failed: box_lines.game_id, box_lines.player_id"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<BoxLine> first, second;
    for (std::size_t i = 0; i < k.first_lines; ++i) first.push_back(line_of(players[i], i));
    for (std::size_t i = 0; i < 6; ++i) second.push_back(line_of(players[30 + i], 30 + i));
    if (k.bad_player != 0) second.back().player_id = k.bad_player;
    if (k.twice) second.insert(second.end() - 1, line_of(players[0], 0));
    const SideLines sides[] = {{3, first}, {k.program, second}};
    const std::string by_library = write_lines_then_undo(c, true, nullptr, game, sides);
    EXPECT_EQ(by_library, k.error);
    EXPECT_EQ(write_lines_then_undo(c, false, &*parents, game, sides), by_library);
  }
  exec_ok(c, "PRAGMA foreign_keys = 1");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM box_lines"), "0");
}

// The parents' ids answer alike whether they are kept as bits (ids close together) or searched
// (ids far apart), at and past both ends of their span.
TEST(SimWrites, ParentIdsAnswerAlikeDenseOrSparse) {
  struct Case {
    std::string_view name;
    std::vector<std::int64_t> ids;
  };
  const Case cases[] = {
      {"none", {}},
      {"one", {7}},
      {"dense with gaps", {3, 4, 5, 9, 10, 200}},
      {"from below zero", {-5, -1, 0, 2}},
      {"sparse", {1, 2, 1000000000, 4000000000000}},
  };
  for (const Case& k : cases) {
    const LineParents::Ids ids(k.ids);
    EXPECT_EQ(ids.size(), k.ids.size()) << k.name;
    std::vector<std::int64_t> asked = {INT64_MIN, -6, 1, 6, 8, 11, 199, 201, 999999999, 1000000001, INT64_MAX};
    asked.insert(asked.end(), k.ids.begin(), k.ids.end());
    for (const std::int64_t id : asked) {
      EXPECT_EQ(ids.contains(id), std::find(k.ids.begin(), k.ids.end(), id) != k.ids.end()) << k.name << ": " << id;
    }
  }
}

TEST(SimWrites, ARunMeetsAProgramMissingItsRowAsTheLibraryWouldAndKeepsNothing) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  db::Connection& c = s.db();
  // A damaged save: the home side of a game of the fifth day has players and games but no row.
  const std::string program =
      scalar_text(c, "SELECT home_id FROM games WHERE day = (SELECT DISTINCT day FROM games ORDER BY day LIMIT 1 "
                     "OFFSET 4) ORDER BY id LIMIT 1");
  exec_ok(c, "PRAGMA foreign_keys = 0");
  exec_ok(c, "DELETE FROM programs WHERE id = " + program);
  exec_ok(c, "PRAGMA foreign_keys = 1");
  auto r = sim_through_day(c, *load_game_row(c), 1000, std::nullopt);
  ASSERT_FALSE(r);
  EXPECT_EQ(format_app_error(r.error()), "database error: FOREIGN KEY constraint failed");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games WHERE home_pts IS NOT NULL"), "0");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM box_lines"), "0");
  EXPECT_EQ(scalar_text(c, "PRAGMA foreign_keys"), "1");
}

TEST(SimWrites, StaffCardsOfARunAreTheCardsEachSideWorksOut) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  db::Connection& c = s.db();
  // Minutes played to condition the sides, a stored card for program 1, and a program left
  // with four players.
  ASSERT_TRUE(sim_through_day(c, *load_game_row(c), 20, std::nullopt));
  const auto first = ids(c, "SELECT id FROM players WHERE program_id = 1 AND status = 'rostered' ORDER BY id LIMIT 5");
  ASSERT_EQ(first.size(), 5u);
  for (std::size_t i = 0; i < first.size(); ++i)
    exec_ok(c, fmt::format("INSERT INTO rotations (program_id, slot, player_id, minutes) VALUES (1, {}, {}, 40)", i,
                           first[i]));
  exec_ok(c,
          "UPDATE players SET status = 'departed' WHERE program_id = 5 AND status = 'rostered' AND id NOT IN "
          "(SELECT id FROM players WHERE program_id = 5 AND status = 'rostered' ORDER BY id LIMIT 4)");

  auto row = load_game_row(c);
  auto rosters = load_sim_rosters(c, std::nullopt);
  ASSERT_TRUE(row && rosters);
  auto rotations = load_sim_rotations(c, *rosters);
  auto plans = load_plans(c, std::nullopt);
  auto history = load_minutes_history(c, row->year, 17);
  ASSERT_TRUE(rotations && plans && history);
  ASSERT_TRUE(rotations->contains(1));
  ASSERT_EQ(rosters->at(5).size(), 4u);
  const auto staff = staff_cards(*rosters, *rotations);
  EXPECT_FALSE(staff.contains(1));
  EXPECT_FALSE(staff.contains(5));

  const SideContext plain{*rosters, *rotations, *plans, *history, 21};
  const SideContext kept{*rosters, *rotations, *plans, *history, 21, &staff};
  for (const auto& [program, roster] : *rosters) {
    SCOPED_TRACE(fmt::format("program {}", program));
    auto a = game_side(plain, program);
    auto b = game_side(kept, program);
    ASSERT_EQ(a.has_value(), b.has_value());
    if (a) {
      EXPECT_EQ(*b, *a);
    } else {
      EXPECT_EQ(format_app_error(b.error()), format_app_error(a.error()));
    }
  }
  EXPECT_FALSE(game_side(kept, 5));
}

TEST(SimWrites, ARunGivesTheConnectionsSettingsBack) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  db::Connection& c = s.db();
  exec_ok(c, "PRAGMA cache_size = -3000");
  exec_ok(c, "PRAGMA temp_store = 1");
  ASSERT_TRUE(sim_through_day(c, *load_game_row(c), 10, std::nullopt));
  EXPECT_EQ(scalar_text(c, "PRAGMA cache_size"), "-3000");
  EXPECT_EQ(scalar_text(c, "PRAGMA temp_store"), "1");
  EXPECT_EQ(scalar_text(c, "PRAGMA foreign_keys"), "1");
  // A failed run too: a program without five players stops it.
  exec_ok(c, "UPDATE players SET status = 'departed' WHERE program_id IN (SELECT home_id FROM games WHERE "
             "home_pts IS NULL ORDER BY day, id LIMIT 1)");
  EXPECT_FALSE(sim_through_day(c, *load_game_row(c), 1000, std::nullopt));
  EXPECT_EQ(scalar_text(c, "PRAGMA cache_size"), "-3000");
  EXPECT_EQ(scalar_text(c, "PRAGMA temp_store"), "1");
  EXPECT_EQ(scalar_text(c, "PRAGMA foreign_keys"), "1");
}

}  // namespace
}  // namespace quill::app
