#include "app/tables/schedule.hpp"

#include <limits>

#include "app/tables/table_io.hpp"
#include "app/db/row.hpp"
#include "common/panic.hpp"

namespace quill::app {

namespace {

constexpr std::string_view kFindGamePrefix =
    "SELECT id, stage, home_id, away_id, neutral, day, managed FROM games WHERE ";

db::DbResult<ScheduledGame> read_scheduled_game(const db::Statement& st) {
  db::Row row(st);
  ScheduledGame g{row.i64(), row.text(), row.i64(), row.i64(), row.flag(), row.i32(), row.flag()};
  return row.done(std::move(g));
}

}  // namespace

Result<std::optional<std::int32_t>, AppError> next_open_day(db::Connection& c, std::int64_t year) {
  // MIN over no rows gives one row holding NULL.
  return lift(db::query_row<std::optional<std::int32_t>>(
      c, "SELECT MIN(day) FROM games WHERE year = ?1 AND home_pts IS NULL",
      [](const db::Statement& st) { return db::opt_i32_column(st, 0); }, year));
}

db::DbResult<BracketRow> next_bracket_row(const db::Statement& st) {
  db::Row row(st);
  BracketRow b{row.i64(), row.text(), row.i64(), row.i32(), row.opt_i64()};
  return row.done(std::move(b));
}

Result<std::vector<BracketRow>, AppError> load_year_brackets(db::Connection& c, std::int64_t year) {
  return lift(db::query_all<BracketRow>(
      c, "SELECT id, stage, number, first_day, champion_id FROM brackets WHERE year = ?1 ORDER BY id",
      next_bracket_row, year));
}

Result<std::vector<std::int64_t>, AppError> load_bracket_seeds(db::Connection& c, std::int64_t bracket_id) {
  return lift(db::query_all<std::int64_t>(
      c, "SELECT program_id FROM bracket_teams WHERE bracket_id = ?1 ORDER BY seed", first_int, bracket_id));
}

Result<bool, AppError> has_unplayed_regular_games(db::Connection& c, std::int64_t year) {
  auto r = lift(db::query_row<std::int64_t>(
      c, "SELECT EXISTS (SELECT 1 FROM games WHERE year = ?1 AND stage = 'regular' AND home_pts IS NULL)", first_int,
      year));
  if (!r) return unexpected(std::move(r).error());
  return *r != 0;
}

Result<bool, AppError> final_four_decided(db::Connection& c, std::int64_t year) {
  auto champion = lift(db::query_first<std::optional<std::int64_t>>(
      c, "SELECT champion_id FROM brackets WHERE year = ?1 AND stage = 'final_four'",
      [](const db::Statement& st) { return db::opt_int_column(st, 0); }, year));
  if (!champion) return unexpected(std::move(champion).error());
  return champion->has_value() && champion->value().has_value();
}

Result<bool, AppError> lost_bracket_game(db::Connection& c, std::int64_t bracket_id, std::int64_t program_id) {
  auto r = lift(db::query_row<std::int64_t>(
      c,
      "SELECT EXISTS (SELECT 1 FROM games WHERE bracket_id = ?1 AND home_pts IS NOT NULL "
      "AND ((home_id = ?2 AND home_pts < away_pts) OR (away_id = ?2 AND away_pts < home_pts)))",
      first_int, bracket_id, program_id));
  if (!r) return unexpected(std::move(r).error());
  return *r != 0;
}

Result<std::optional<std::int64_t>, AppError> load_live_game_id(db::Connection& c) {
  return lift(db::query_first<std::int64_t>(c, "SELECT game_id FROM live_games", first_int));
}

Result<std::optional<ScheduledGame>, AppError> find_game_where(db::Connection& c, GameClause clause,
                                                               std::int64_t p1, std::int64_t p2) {
  std::string sql(kFindGamePrefix);
  sql += clause.text;
  auto st = c.prepare(sql);
  if (!st) return unexpected(AppError(st.error()));
  if (sqlite3_bind_parameter_count(st->raw()) != 2) panic("find_game_where: the clause must take two parameters");
  st->bind(1, p1).bind(2, p2);
  auto row = st->step();
  if (!row) return unexpected(AppError(row.error()));
  if (!*row) return std::optional<ScheduledGame>{};
  auto game = read_scheduled_game(*st);
  if (!game) return unexpected(AppError(game.error()));
  return std::optional<ScheduledGame>(std::move(game).value());
}

Result<bool, AppError> has_regular_games(db::Connection& c, std::int64_t year) {
  auto r = lift(db::query_row<std::int64_t>(
      c, "SELECT EXISTS (SELECT 1 FROM games WHERE year = ?1 AND stage = 'regular')", first_int, year));
  if (!r) return unexpected(std::move(r).error());
  return *r != 0;
}

Result<std::vector<ScheduleProgram>, AppError> load_schedule_programs(db::Connection& c) {
  return lift(db::query_all<ScheduleProgram>(
      c, "SELECT id, conference_id, lat, lon, prestige FROM programs ORDER BY id",
      [](const db::Statement& st) -> db::DbResult<ScheduleProgram> {
        db::Row row(st);
        ScheduleProgram p{row.i64(), row.i64(), row.real(), row.real(), row.i64()};
        return row.done(p);
      }));
}

Result<void, AppError> insert_regular_games(db::Connection& c, std::int64_t year,
                                            std::span<const quill::ScheduledGame> games) {
  auto st = c.prepare(
      "INSERT INTO games (year, day, stage, conference, neutral, home_id, away_id)"
      "\nVALUES (?1, ?2, 'regular', ?3, ?4, ?5, ?6)");
  if (!st) return unexpected(AppError(st.error()));
  for (const quill::ScheduledGame& g : games) {
    auto done = db::run_bound(*st, year, static_cast<std::int64_t>(g.day), g.conference, g.neutral, g.home_id, g.away_id);
    if (!done) return unexpected(AppError(done.error()));
  }
  return {};
}

Result<std::vector<BracketGame>, AppError> load_bracket_games(db::Connection& c, std::int64_t bracket_id) {
  return lift(db::query_all<BracketGame>(
      c, "SELECT slot, home_id, away_id, home_pts, away_pts FROM games WHERE bracket_id = ?1",
      [](const db::Statement& st) -> db::DbResult<BracketGame> {
        db::Row row(st);
        const std::int64_t slot = row.i64();
        const std::int64_t home = row.i64();
        const std::int64_t away = row.i64();
        const std::optional<std::int64_t> home_pts = row.opt_i64();
        const std::optional<std::int64_t> away_pts = row.opt_i64();
        if (!row.ok()) return unexpected(*row.error());
        if (slot < 0 || slot > std::numeric_limits<std::uint16_t>::max()) {
          return unexpected(db::DbError{SQLITE_MISMATCH, "bracket slot out of range"});
        }
        BracketGame g;
        g.slot = static_cast<std::uint16_t>(slot);
        if (home_pts && away_pts) {
          const bool home_won = *away_pts < *home_pts;
          g.winner = home_won ? home : away;
          g.loser = home_won ? away : home;
        }
        return g;
      },
      bracket_id));
}

Result<void, AppError> insert_bracket(db::Connection& c, std::int64_t year, Stage stage, std::int64_t number,
                                      std::int32_t first_day, std::span<const std::int64_t> teams) {
  if (auto r = run_statement(c,
                             "INSERT INTO brackets (year, stage, number, format, first_day) VALUES (?1, ?2, ?3, ?4, ?5)",
                             year, stage_name(stage), number, "knockout", static_cast<std::int64_t>(first_day));
      !r)
    return r;
  const std::int64_t bracket_id = c.last_insert_rowid();
  auto st = c.prepare("INSERT INTO bracket_teams (bracket_id, seed, program_id) VALUES (?1, ?2, ?3)");
  if (!st) return unexpected(AppError(st.error()));
  for (std::size_t i = 0; i < teams.size(); ++i) {
    if (auto r = db::run_bound(*st, bracket_id, static_cast<std::int64_t>(i + 1), teams[i]); !r)
      return unexpected(AppError(r.error()));
  }
  return {};
}

Result<void, AppError> insert_bracket_games(db::Connection& c, std::int64_t year, Stage stage, std::int64_t bracket_id,
                                            std::span<const NewBracketGame> games) {
  auto st = c.prepare(
      "INSERT INTO games (year, day, stage, bracket_id, slot, neutral, home_id, away_id)"
      "\nVALUES (?1, ?2, ?3, ?4, ?5, 1, ?6, ?7)");
  if (!st) return unexpected(AppError(st.error()));
  for (const NewBracketGame& g : games) {
    if (auto r = db::run_bound(*st, year, g.day, stage_name(stage), bracket_id, g.slot,
                               g.home_id, g.away_id);
        !r)
      return unexpected(AppError(r.error()));
  }
  return {};
}

Result<void, AppError> set_bracket_champion(db::Connection& c, std::int64_t bracket_id, std::int64_t champion_id) {
  return run_statement(c, "UPDATE brackets SET champion_id = ?1 WHERE id = ?2", champion_id, bracket_id);
}

Result<void, AppError> seat_first_four_winner(db::Connection& c, std::int64_t year, std::int64_t region,
                                              std::int64_t seed, std::int64_t program_id) {
  return run_statement(c,
                       "UPDATE bracket_teams SET program_id = ?1"
                       "\nWHERE seed = ?2 AND bracket_id = (SELECT id FROM brackets WHERE year = ?3 AND stage = "
                       "'region' AND number = ?4)",
                       program_id, seed, year, region);
}

Result<std::vector<BracketViewRow>, AppError> load_bracket_views(db::Connection& c, std::int64_t year) {
  return lift(db::query_all<BracketViewRow>(
      c,
      "SELECT b.id, b.stage, b.number, b.format, b.champion_id, c.abbrev\n"
      "             FROM brackets b LEFT JOIN conferences c ON b.stage = 'conference' AND c.id = b.number\n"
      "             WHERE b.year = ?1 ORDER BY b.id",
      [](const db::Statement& st) {
        db::Row row(st);
        BracketViewRow b{row.i64(), row.text(), row.i64(), row.text(), row.opt_i64(), std::nullopt};
        if (b.stage == "conference") b.abbrev = row.opt_text();
        return row.done(std::move(b));
      },
      year));
}

Result<std::vector<BracketTeamLine>, AppError> load_bracket_team_lines(db::Connection& c, std::int64_t bracket_id) {
  return lift(db::query_all<BracketTeamLine>(
      c,
      "SELECT t.seed, t.program_id, p.school FROM bracket_teams t JOIN programs p ON p.id = t.program_id\n"
      "                 WHERE t.bracket_id = ?1 ORDER BY t.seed",
      [](const db::Statement& st) {
        db::Row row(st);
        BracketTeamLine t{row.u32(), row.i64(), row.text()};
        return row.done(std::move(t));
      },
      bracket_id));
}

Result<std::vector<BracketGameLine>, AppError> load_bracket_game_lines(db::Connection& c, std::int64_t bracket_id) {
  return lift(db::query_all<BracketGameLine>(
      c,
      "SELECT id, slot, day, home_id, away_id, home_pts, away_pts FROM games\n"
      "                 WHERE bracket_id = ?1 ORDER BY slot",
      [](const db::Statement& st) {
        db::Row row(st);
        BracketGameLine g{row.i64(), row.u32(), row.i32(), row.i64(), row.i64(), row.opt_u32(), row.opt_u32()};
        return row.done(std::move(g));
      },
      bracket_id));
}

Result<std::vector<NoteGame>, AppError> load_played_regular_games(db::Connection& c, std::int64_t year,
                                                                  std::int32_t before_day) {
  return lift(db::query_all<NoteGame>(
      c,
      "SELECT day, home_id, away_id, home_pts, away_pts, conference FROM games\n"
      "WHERE year = ?1 AND stage = 'regular' AND day < ?2 AND home_pts IS NOT NULL\nORDER BY day, id",
      [](const db::Statement& st) {
        db::Row row(st);
        NoteGame g{row.i32(), row.i64(), row.i64(), row.i32(), row.i32(), row.flag()};
        return row.done(std::move(g));
      },
      year, before_day));
}

Result<std::int32_t, AppError> last_game_day(db::Connection& c, std::int64_t year) {
  // MAX over no rows is NULL: a year without games has its last day at 0.
  return lift(db::query_row<std::int32_t>(
      c, "SELECT COALESCE(MAX(day), 0) FROM games WHERE year = ?1",
      [](const db::Statement& st) { return db::i32_column(st, 0); }, year));
}

}  // namespace quill::app
