/*
 * Runs the queries behind the game state and turns their rows into plain values. The column
 * readers stay in the database layer's result type, so the query helpers can call them directly,
 * and the public loads turn a database error into an AppError at the edge, through lift or by
 * hand. Where finding nothing is a normal answer, the result is an empty optional rather than an
 * error.
 */
#include "app/game_state_queries.hpp"

#include "app/db/query.hpp"
#include "common/panic.hpp"
#include "engine/universe_json.hpp"

namespace quill::app {

namespace {

// read_scheduled_game reads these columns by index, 0 to 6, so a column added or moved here must
// be moved there too. The text ends in WHERE and is a statement only once a clause follows.
constexpr std::string_view kFindGamePrefix =
    "SELECT id, stage, home_id, away_id, neutral, day, managed FROM games WHERE ";

template <class T>
Result<T, AppError> lift(db::DbResult<T> r) {
  if (!r) return unexpected(AppError(r.error()));
  return std::move(r).value();
}

db::DbResult<std::int64_t> first_int(const db::Statement& st) { return db::int_column(st, 0); }

// Returns the error of the first column that cannot be read, so a game is built only from seven
// good values. The neutral and managed flags are read as integers, and a value other than 0 counts
// as true.
db::DbResult<ScheduledGame> read_scheduled_game(const db::Statement& st) {
  auto id = db::int_column(st, 0);
  if (!id) return unexpected(std::move(id).error());
  auto stage = db::text_column(st, 1);
  if (!stage) return unexpected(std::move(stage).error());
  auto home = db::int_column(st, 2);
  if (!home) return unexpected(std::move(home).error());
  auto away = db::int_column(st, 3);
  if (!away) return unexpected(std::move(away).error());
  auto neutral = db::int_column(st, 4);
  if (!neutral) return unexpected(std::move(neutral).error());
  auto day = db::i32_column(st, 5);
  if (!day) return unexpected(std::move(day).error());
  auto managed = db::int_column(st, 6);
  if (!managed) return unexpected(std::move(managed).error());
  return ScheduledGame{*id, std::move(*stage), *home, *away, *neutral != 0, *day, *managed != 0};
}

}  // namespace

// A day counts as open while even one of its games has no home_pts: if nine of ten games on day 12
// are played, the answer is still 12. When nothing is open the result is empty.
Result<std::optional<std::int32_t>, AppError> next_open_day(db::Connection& c, std::int64_t year) {
  // MIN over no rows gives one row holding NULL.
  return lift(db::query_row<std::optional<std::int32_t>>(
      c, "SELECT MIN(day) FROM games WHERE year = ?1 AND home_pts IS NULL",
      [](const db::Statement& st) { return db::opt_i32_column(st, 0); }, year));
}

// The outer result tells whether the query worked, the inner optional whether the column holds a
// text. NULL gives the default naming, while a text that does not parse is a damaged save and
// never falls back to the default.
Result<Naming, AppError> load_naming(db::Connection& c) {
  auto text = db::query_row<std::optional<std::string>>(c, "SELECT naming FROM game WHERE id = 1",
                                                         [](const db::Statement& st) {
                                                           return db::opt_text_column(st, 0);
                                                         });
  if (!text) return unexpected(AppError(text.error()));
  if (!*text) return default_naming();
  auto naming = parse_naming_text(**text);
  if (!naming) return unexpected(AppError::damaged(std::move(naming).error()));
  return std::move(naming).value();
}

db::DbResult<BracketRow> next_bracket_row(const db::Statement& st) {
  auto id = db::int_column(st, 0);
  if (!id) return unexpected(std::move(id).error());
  auto stage = db::text_column(st, 1);
  if (!stage) return unexpected(std::move(stage).error());
  auto number = db::int_column(st, 2);
  if (!number) return unexpected(std::move(number).error());
  auto first_day = db::i32_column(st, 3);
  if (!first_day) return unexpected(std::move(first_day).error());
  auto champion = db::opt_int_column(st, 4);
  if (!champion) return unexpected(std::move(champion).error());
  return BracketRow{*id, std::move(*stage), *number, *first_day, *champion};
}

// The order by id matters to tournament_standing, which keeps the last bracket in this list that
// holds the user's program.
Result<std::vector<BracketRow>, AppError> load_year_brackets(db::Connection& c, std::int64_t year) {
  return lift(db::query_all<BracketRow>(
      c, "SELECT id, stage, number, first_day, champion_id FROM brackets WHERE year = ?1 ORDER BY id",
      next_bracket_row, year));
}

Result<std::vector<std::int64_t>, AppError> load_bracket_seeds(db::Connection& c, std::int64_t bracket_id) {
  return lift(db::query_all<std::int64_t>(
      c, "SELECT program_id FROM bracket_teams WHERE bracket_id = ?1 ORDER BY seed", first_int, bracket_id));
}

// Filters by neither year nor program: a row in live_games is taken as the game under way.
Result<std::optional<std::int64_t>, AppError> load_live_game_id(db::Connection& c) {
  return lift(db::query_first<std::int64_t>(c, "SELECT game_id FROM live_games", first_int));
}

// The clause becomes part of the SQL as written, while the two values are bound. Only the first
// row is read, so a clause that can match several games must bring its own ordering.
Result<std::optional<ScheduledGame>, AppError> find_game_where(db::Connection& c, GameClause clause,
                                                               std::int64_t p1, std::int64_t p2) {
  std::string sql(kFindGamePrefix);
  sql += clause.text;
  auto st = c.prepare(sql);
  if (!st) return unexpected(AppError(st.error()));
  // A wrong count is a mistake in the calling code, not a state of the save, so it panics instead
  // of returning an error. SQLite reports the highest parameter index: ?1 and ?2 used several
  // times still count as 2, ?1 alone as 1.
  if (sqlite3_bind_parameter_count(st->raw()) != 2) panic("find_game_where: the clause must take two parameters");
  st->bind(1, p1).bind(2, p2);
  auto row = st->step();
  if (!row) return unexpected(AppError(row.error()));
  if (!*row) return std::optional<ScheduledGame>{};
  auto game = read_scheduled_game(*st);
  if (!game) return unexpected(AppError(game.error()));
  return std::optional<ScheduledGame>(std::move(game).value());
}

Result<std::optional<std::int64_t>, AppError> find_head_coach(db::Connection& c, std::int64_t program_id) {
  return lift(db::query_first<std::int64_t>(c, "SELECT id FROM coaches WHERE program_id = ?1 AND role = 'head'",
                                            first_int, program_id));
}

}  // namespace quill::app
