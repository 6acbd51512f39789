/*
 * Holds the SQL for the season's games and the postseason brackets: day lookups, schedule views,
 * bracket seeding and results, and the exchange of opponents. Each row form supplies both the
 * column list of its SELECT and the reader of its rows, so the two stay in step when a column is
 * added. A game counts as unplayed while its home_pts is NULL, and nearly every query about
 * progress rests on that test. For a bracket, insert_bracket must come before
 * insert_bracket_games, which needs the bracket's id. Multi-row writes open no transaction here,
 * so a caller that wants all or nothing must hold one.
 */
#include "app/tables/schedule.hpp"

#include <sqlite3.h>

#include <limits>

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"
#include "common/panic.hpp"

#include <cstdint>

#include <fmt/core.h>

namespace quill::app {

namespace {

using db::column;

// Ends at WHERE on purpose: find_game_where appends the condition at run time, while the columns
// still come from the form that reads the row.
constexpr std::string_view kFindGamePrefix = db::select<kScheduledGameForm, "FROM games WHERE ">;
constexpr std::string_view kFindGameSql = db::select<kScheduledGameForm, "FROM games WHERE id = ?1">;

inline constexpr db::RowForm kBracketForm{
    column("id", &BracketRow::id), column("stage", &BracketRow::stage), column("number", &BracketRow::number),
    column("first_day", &BracketRow::first_day), column("champion_id", &BracketRow::champion_id)};
constexpr std::string_view kYearBracketsSql = db::select<kBracketForm, "FROM brackets WHERE year = ?1 ORDER BY id">;

inline constexpr db::RowForm kScheduleProgramForm{
    column("id", &ScheduleProgram::id), column("conference_id", &ScheduleProgram::conference_id),
    column("lat", &ScheduleProgram::lat), column("lon", &ScheduleProgram::lon),
    column("prestige", &ScheduleProgram::prestige)};
constexpr std::string_view kScheduleProgramsSql = db::select<kScheduleProgramForm, "FROM programs ORDER BY id">;

// A bracket game as stored; its slot and result are checked before it becomes a BracketGame.
struct StoredBracketGame {
  // Kept at the full width of the column so that load_bracket_games can test the range before
  // narrowing it to 16 bits.
  std::int64_t slot = 0;
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
  // Both scores are needed for a result; with either one missing the game has no winner yet.
  std::optional<std::int64_t> home_pts;
  std::optional<std::int64_t> away_pts;
};
inline constexpr db::RowForm kStoredBracketGameForm{
    column("slot", &StoredBracketGame::slot), column("home_id", &StoredBracketGame::home_id),
    column("away_id", &StoredBracketGame::away_id), column("home_pts", &StoredBracketGame::home_pts),
    column("away_pts", &StoredBracketGame::away_pts)};
// No ORDER BY, so the games come in no promised order and the slot alone places each one in the
// bracket.
constexpr std::string_view kBracketGamesSql = db::select<kStoredBracketGameForm, "FROM games WHERE bracket_id = ?1">;

// The abbreviation is joined for a conference bracket only, so any other reads none.
inline constexpr db::RowForm kBracketViewForm{
    column("b.id", &BracketViewRow::id), column("b.stage", &BracketViewRow::stage),
    column("b.number", &BracketViewRow::number), column("b.format", &BracketViewRow::format),
    column("b.champion_id", &BracketViewRow::champion_id), column("c.abbrev", &BracketViewRow::abbrev)};
// The stage test belongs in the ON clause. In the WHERE clause it would drop every bracket that is
// not a conference's, and without it a region numbered 3 would show the abbreviation of conference
// 3.
constexpr std::string_view kBracketViewsSql = db::select<kBracketViewForm,
    "\n             FROM brackets b LEFT JOIN conferences c ON b.stage = 'conference' AND c.id = b.number\n"
    "             WHERE b.year = ?1 ORDER BY b.id">;

inline constexpr db::RowForm kBracketTeamLineForm{column("t.seed", &BracketTeamLine::seed),
                                                  column("t.program_id", &BracketTeamLine::program_id),
                                                  column("p.school", &BracketTeamLine::school)};
constexpr std::string_view kBracketTeamLinesSql = db::select<kBracketTeamLineForm,
    "FROM bracket_teams t JOIN programs p ON p.id = t.program_id\n"
    "                 WHERE t.bracket_id = ?1 ORDER BY t.seed">;

inline constexpr db::RowForm kBracketGameLineForm{
    column("id", &BracketGameLine::id),           column("slot", &BracketGameLine::slot),
    column("day", &BracketGameLine::day),         column("home_id", &BracketGameLine::home_id),
    column("away_id", &BracketGameLine::away_id), column("home_pts", &BracketGameLine::home_pts),
    column("away_pts", &BracketGameLine::away_pts)};
constexpr std::string_view kBracketGameLinesSql =
    db::select<kBracketGameLineForm, "FROM games\n                 WHERE bracket_id = ?1 ORDER BY slot">;

inline constexpr db::RowForm kNoteGameForm{
    column("day", &NoteGame::day),           column("home_id", &NoteGame::home_id),
    column("away_id", &NoteGame::away_id),   column("home_pts", &NoteGame::home_pts),
    column("away_pts", &NoteGame::away_pts), column("conference", &NoteGame::conference)};
// The day bound is exclusive: with ?2 = 10 the last games read are those of day 9.
constexpr std::string_view kPlayedRegularGamesSql = db::select<kNoteGameForm,
    "FROM games\nWHERE year = ?1 AND stage = 'regular' AND day < ?2 AND home_pts IS NOT NULL\nORDER BY day, id">;

// The rivalry row of a game's two programs, whichever side is home.
constexpr std::string_view kRivalsExist =
    "\n       EXISTS (SELECT 1 FROM rivalries r WHERE r.program_a = MIN(g.home_id, g.away_id)\n"
    "                                          AND r.program_b = MAX(g.home_id, g.away_id))";

// A schedule line as stored: the scores from the program's side are checked to fit before
// they are the line's.
struct StoredScheduleGame {
  // Filled by the form through two member pointers, first to this game and then to its field;
  // ours, theirs, week and weekday are left for load_schedule_rows to set.
  ScheduleGame game;
  std::optional<std::int64_t> ours;
  std::optional<std::int64_t> theirs;
};
// The columns themselves use ?1, the viewing program's id, so a query built on this form must bind
// that program first. For a 70-65 home win seen by the away program, the two CASE columns give
// ours 65 and theirs 70.
inline constexpr db::RowForm kStoredScheduleGameForm{
    column("g.id", &StoredScheduleGame::game, &ScheduleGame::game_id),
    column("g.day", &StoredScheduleGame::game, &ScheduleGame::day),
    column("g.stage", &StoredScheduleGame::game, &ScheduleGame::stage),
    column("g.conference", &StoredScheduleGame::game, &ScheduleGame::conference),
    column("g.home_id = ?1", &StoredScheduleGame::game, &ScheduleGame::home),
    column("o.id", &StoredScheduleGame::game, &ScheduleGame::opponent_id),
    column("o.school", &StoredScheduleGame::game, &ScheduleGame::opponent),
    column("\n       CASE WHEN g.home_id = ?1 THEN g.home_pts ELSE g.away_pts END", &StoredScheduleGame::ours),
    column("\n       CASE WHEN g.home_id = ?1 THEN g.away_pts ELSE g.home_pts END", &StoredScheduleGame::theirs),
    column("\n       g.managed", &StoredScheduleGame::game, &ScheduleGame::managed),
    column("g.neutral", &StoredScheduleGame::game, &ScheduleGame::neutral),
    column(kRivalsExist, &StoredScheduleGame::game, &ScheduleGame::rival)};
// Joins the other side of the game as the opponent, whichever side the program is on; the WHERE
// clause then keeps only games the program plays in.
constexpr std::string_view kScheduleRowsSql = db::select<kStoredScheduleGameForm,
    "\n  FROM games g JOIN programs o ON o.id = CASE WHEN g.home_id = ?1 THEN g.away_id ELSE g.home_id END\n"
    " WHERE g.year = ?2 AND (g.home_id = ?1 OR g.away_id = ?1)\n"
    " ORDER BY g.day, g.id">;

// The rival column looks the pair up with the lower id first: home 9 against away 4 searches for
// program_a 4 and program_b 9. A rivalries row stored the other way round would never match.
inline constexpr db::RowForm kNationalGameForm{
    column("g.id", &NationalGameRow::id),
    column("g.day", &NationalGameRow::day),
    column("g.home_id", &NationalGameRow::home_id),
    column("h.school", &NationalGameRow::home),
    column("g.away_id", &NationalGameRow::away_id),
    column("a.school", &NationalGameRow::away),
    column("g.home_pts", &NationalGameRow::home_pts),
    column("g.away_pts", &NationalGameRow::away_pts),
    column("g.conference", &NationalGameRow::conference),
    column("g.neutral", &NationalGameRow::neutral),
    column("\n       g.linescore", &NationalGameRow::linescore),
    column(kRivalsExist, &NationalGameRow::rival)};
// The day range is half open, so consecutive ranges share no game: 7 to 14 reads days 7 through
// 13.
constexpr std::string_view kRegularGamesBetweenSql = db::select<kNationalGameForm,
    "\n  FROM games g JOIN programs h ON h.id = g.home_id JOIN programs a ON a.id = g.away_id\n"
    " WHERE g.year = ?1 AND g.stage = 'regular' AND g.day >= ?2 AND g.day < ?3\n"
    " ORDER BY g.day, g.id">;

// The year, stage, score and program tests sit in the query itself, so a wrong year, a played game
// or another program's game all give the same answer as an unknown id: no row.
constexpr std::string_view kOpenRegularGameSql = db::select<kScheduledGameForm,
    "FROM games\n"
    " WHERE id = ?1 AND year = ?2 AND stage = 'regular' AND home_pts IS NULL AND (home_id = ?3 OR away_id = ?3)">;

// A game is fixed when it is a conference game or on a neutral floor, the same two flags
// kSwappablePairsSql requires to be 0. The opponent column uses ?3 for the asking program, so the
// query around this form must keep that numbering.
inline constexpr db::RowForm kSwapDayGameForm{
    column("id", &SwapDayGame::game_id), column("conference OR neutral", &SwapDayGame::fixed),
    column("home_pts IS NULL", &SwapDayGame::open),
    column("CASE WHEN home_id = ?3 THEN away_id ELSE home_id END", &SwapDayGame::opponent_id)};
// Played games are returned as well, with open false, so the caller can tell a day already played
// from a day without a game.
constexpr std::string_view kProgramDayGameSql = db::select<kSwapDayGameForm,
    "FROM games\n"
    " WHERE year = ?1 AND day = ?2 AND stage = 'regular' AND (home_id = ?3 OR away_id = ?3) ORDER BY id">;

constexpr std::string_view kDayGamesSql =
    db::select<kScheduledGameForm, "FROM games\nWHERE year = ?1 AND day = ?2 AND home_pts IS NULL ORDER BY id">;

// The count is 0 for a game without a bracket, because comparing with a NULL bracket_id matches no
// team.
inline constexpr db::RowForm kGameSlotForm{
    column("g.stage", &GameSlotRow::stage), column("g.slot", &GameSlotRow::slot),
    column("(SELECT COUNT(*) FROM bracket_teams t WHERE t.bracket_id = g.bracket_id)", &GameSlotRow::teams)};
constexpr std::string_view kGameSlotSql = db::select<kGameSlotForm, "\nFROM games g WHERE g.id = ?1">;
// Each pair is home first, then away. The conditions match a SwapDayGame that is open and not
// fixed, so a change to one rule needs the same change in the other.
constexpr std::string_view kSwappablePairsSql =
    "SELECT home_id, away_id FROM games\n"
    " WHERE year = ?1 AND day = ?2 AND stage = 'regular' AND conference = 0 AND neutral = 0 AND home_pts IS NULL"
    " ORDER BY id";
// The two validated games only: a program with a second game that day keeps it as it was.
constexpr std::string_view kExchangeSql =
    "UPDATE games SET home_id = CASE home_id WHEN ?3 THEN ?4 WHEN ?4 THEN ?3 ELSE home_id END,\n"
    "                 away_id = CASE away_id WHEN ?3 THEN ?4 WHEN ?4 THEN ?3 ELSE away_id END\n"
    " WHERE year = ?1 AND day = ?2 AND stage = 'regular'\n"
    "   AND (home_id = ?3 OR away_id = ?3 OR home_id = ?4 OR away_id = ?4) AND id IN (?5, ?6)";

// A score column as a non-negative 32-bit count.
std::optional<std::uint32_t> score(std::optional<std::int64_t> v, bool& bad) {
  // NULL means not played and is no error, so the flag is left alone.
  if (!v) return std::nullopt;
  // The range is tested before the cast, which would otherwise wrap: -1 would become 4294967295.
  // The flag is only ever raised here, so one flag can serve several scores in a row.
  if (*v < 0 || *v > static_cast<std::int64_t>(UINT32_MAX)) {
    bad = true;
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(*v);
}

// MIN over no rows gives one row holding NULL.
db::DbResult<std::optional<std::int32_t>> first_opt_i32(const db::Statement& st) { return db::opt_i32_column(st, 0); }

}  // namespace

// An aggregate without GROUP BY yields exactly one row, so query_row fits here even for a year
// without games; none means that nothing is left to play.
Result<std::optional<std::int32_t>, AppError> next_open_day(db::Connection& c, std::int64_t year) {
  return db::query_row<std::optional<std::int32_t>>(
      c, "SELECT MIN(day) FROM games WHERE year = ?1 AND home_pts IS NULL", first_opt_i32, year);
}

// from_day itself counts: with open games on days 5 and 9, asking from 5 gives 5 and asking from 6
// gives 9.
Result<std::optional<std::int32_t>, AppError> next_open_day_from(db::Connection& c, std::int64_t year,
                                                                 std::int64_t from_day) {
  return db::query_row<std::optional<std::int32_t>>(
      c, "SELECT MIN(day) FROM games WHERE year = ?1 AND day >= ?2 AND home_pts IS NULL", first_opt_i32, year,
      from_day);
}

// Uses query_first because this is no aggregate: a program with nothing left to play yields no row
// at all. The ORDER BY and LIMIT apply to the two halves together, so the earlier of the next home
// and next away game wins. INDEXED BY makes the statement fail to prepare if games_home or
// games_away is dropped or renamed, so a schema change must keep both.
Result<std::optional<std::int32_t>, AppError> next_game_day_of(db::Connection& c, std::int64_t year,
                                                               std::int64_t program_id) {
  return db::query_first<std::int32_t>(
      c,
      // by the program's home and away indexes, as its games of a year are read in season_games
      "SELECT day FROM games INDEXED BY games_home WHERE home_id = ?2 AND year = ?1 AND home_pts IS NULL\n"
      "UNION ALL SELECT day FROM games INDEXED BY games_away WHERE away_id = ?2 AND year = ?1 AND home_pts IS NULL\n"
      "ORDER BY day LIMIT 1",
      [](const db::Statement& st) { return db::i32_column(st, 0); }, year, program_id);
}

// With day 12 the latest day holding a result this gives 13, and before the first result it gives
// 0. Games still open on day 12 do not hold it back.
Result<std::int32_t, AppError> day_after_last_played(db::Connection& c, std::int64_t year) {
  return db::query_row<std::int32_t>(
      c, "SELECT COALESCE(MAX(day) + 1, 0) FROM games WHERE year = ?1 AND home_pts IS NOT NULL",
      [](const db::Statement& st) { return db::i32_column(st, 0); }, year);
}

// Reads the row the statement stands on and does not step it. The columns are taken by position,
// so the statement must select those of kBracketForm in the same order.
db::DbResult<BracketRow> next_bracket_row(const db::Statement& st) { return kBracketForm.read(st); }

Result<std::vector<BracketRow>, AppError> load_year_brackets(db::Connection& c, std::int64_t year) {
  return db::query_all<BracketRow>(c, kYearBracketsSql, kBracketForm.reader(), year);
}

// insert_bracket numbers the seeds from 1 without gaps, so for a bracket it wrote the program at
// index i is seed i + 1.
Result<std::vector<std::int64_t>, AppError> load_bracket_seeds(db::Connection& c, std::int64_t bracket_id) {
  return db::query_all<std::int64_t>(
      c, "SELECT program_id FROM bracket_teams WHERE bracket_id = ?1 ORDER BY seed", first_int, bracket_id);
}

// EXISTS yields one row of 0 or 1 even for a year without games, which therefore reads as false;
// has_regular_games tells that case from a season fully played.
Result<bool, AppError> has_unplayed_regular_games(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto r, db::query_row<std::int64_t>(
      c, "SELECT EXISTS (SELECT 1 FROM games WHERE year = ?1 AND stage = 'regular' AND home_pts IS NULL)", first_int,
      year));
  return r != 0;
}

// Two levels of optional: the outer one is empty when the year has no final_four bracket, the
// inner one when the bracket has no champion yet. Both count as undecided.
Result<bool, AppError> final_four_decided(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto champion, db::query_first<std::optional<std::int64_t>>(
      c, "SELECT champion_id FROM brackets WHERE year = ?1 AND stage = 'final_four'",
      [](const db::Statement& st) { return db::opt_int_column(st, 0); }, year));
  return champion.has_value() && champion.value().has_value();
}

// Checks the program on either side of the game and looks only at played games, so a program still
// waiting for its next game, or one not in the bracket, has not lost.
Result<bool, AppError> lost_bracket_game(db::Connection& c, std::int64_t bracket_id, std::int64_t program_id) {
  QUILL_TRY(auto r, db::query_row<std::int64_t>(
      c,
      "SELECT EXISTS (SELECT 1 FROM games WHERE bracket_id = ?1 AND home_pts IS NOT NULL "
      "AND ((home_id = ?2 AND home_pts < away_pts) OR (away_id = ?2 AND away_pts < home_pts)))",
      first_int, bracket_id, program_id));
  return r != 0;
}

// Takes the first row without an order or a key, so the answer is definite only while live_games
// holds at most one row.
Result<std::optional<std::int64_t>, AppError> load_live_game_id(db::Connection& c) {
  return db::query_first<std::int64_t>(c, "SELECT game_id FROM live_games", first_int);
}

// Runs the game query under a condition chosen by the caller. The clause text becomes part of the
// SQL, while the two values are bound to it. Only the first row is read, so a clause that can
// match several games has to carry its own ORDER BY.
Result<std::optional<ScheduledGameRow>, AppError> find_game_where(db::Connection& c, GameClause clause,
                                                               std::int64_t p1, std::int64_t p2) {
  std::string sql(kFindGamePrefix);
  sql += clause.text;
  QUILL_TRY(auto st, c.prepare(sql));
  // SQLite reports the highest parameter number here. A clause with another count would leave a
  // value without a place or a parameter reading as NULL, so it is treated as a programming error
  // and not as a database error.
  if (sqlite3_bind_parameter_count(st.raw()) != 2) panic("find_game_where: the clause must take two parameters");
  st.bind(1, p1).bind(2, p2);
  QUILL_TRY(auto row, st.step());
  if (!row) return std::optional<ScheduledGameRow>{};
  QUILL_TRY(auto game, kScheduledGameForm.read(st));
  return std::optional<ScheduledGameRow>(std::move(game));
}

// Counts played and unplayed games alike, so it answers whether the year has a regular schedule at
// all.
Result<bool, AppError> has_regular_games(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto r, db::query_row<std::int64_t>(
      c, "SELECT EXISTS (SELECT 1 FROM games WHERE year = ?1 AND stage = 'regular')", first_int, year));
  return r != 0;
}

Result<std::vector<ScheduleProgram>, AppError> load_schedule_programs(db::Connection& c) {
  return db::query_all<ScheduleProgram>(c, kScheduleProgramsSql, kScheduleProgramForm.reader());
}

// Prepares once and runs the same statement for each game. No score is given, which leaves a new
// game to the column defaults. An error ends the loop at that game, with the earlier ones already
// inserted.
Result<void, AppError> insert_regular_games(db::Connection& c, std::int64_t year,
                                            std::span<const quill::ScheduledGame> games) {
  QUILL_TRY(auto st, c.prepare(
      "INSERT INTO games (year, day, stage, conference, neutral, home_id, away_id)"
      "\nVALUES (?1, ?2, 'regular', ?3, ?4, ?5, ?6)"));
  for (const quill::ScheduledGame& g : games) {
    QUILL_TRY(db::run_bound(st, year, static_cast<std::int64_t>(g.day), g.conference, g.neutral, g.home_id, g.away_id));
  }
  return {};
}

// Turns each stored row into a slot with its winner and loser. A row that fails the slot check
// fails the whole load, so the caller never works on a bracket with a game silently left out.
Result<std::vector<BracketGame>, AppError> load_bracket_games(db::Connection& c, std::int64_t bracket_id) {
  return db::query_all<BracketGame>(
      c, kBracketGamesSql,
      [](const db::Statement& st) -> db::DbResult<BracketGame> {
        QUILL_TRY(const StoredBracketGame stored, kStoredBracketGameForm.read(st));
        // Without this test the cast would wrap, and slot 65536 would pass for slot 0.
        if (stored.slot < 0 || stored.slot > std::numeric_limits<std::uint16_t>::max()) {
          return unexpected(db::DbError{SQLITE_MISMATCH, "bracket slot out of range"});
        }
        BracketGame g;
        g.slot = static_cast<std::uint16_t>(stored.slot);
        // An unplayed game keeps the default winner and loser of BracketGame. With home 12 on 71
        // points and away 30 on 68, the winner is 12 and the loser 30.
        if (stored.home_pts && stored.away_pts) {
          const bool home_won = *stored.away_pts < *stored.home_pts;
          g.winner = home_won ? stored.home_id : stored.away_id;
          g.loser = home_won ? stored.away_id : stored.home_id;
        }
        return g;
      },
      bracket_id);
}

// Writes the bracket row and then one bracket_teams row per program. The order of the teams is the
// seeding, so the caller must pass them with the first seed in front.
Result<void, AppError> insert_bracket(db::Connection& c, std::int64_t year, Stage stage, std::int64_t number,
                                      std::int32_t first_day, std::span<const std::int64_t> teams) {
  if (auto r = run_statement(c,
                             "INSERT INTO brackets (year, stage, number, format, first_day) VALUES (?1, ?2, ?3, ?4, ?5)",
                             year, stage_name(stage), number, "knockout", static_cast<std::int64_t>(first_day));
      !r)
    return r;
  // Read straight after the bracket insert: the inserts into bracket_teams below move the
  // connection's last row id on.
  const std::int64_t bracket_id = c.last_insert_rowid();
  QUILL_TRY(auto st, c.prepare("INSERT INTO bracket_teams (bracket_id, seed, program_id) VALUES (?1, ?2, ?3)"));
  for (std::size_t i = 0; i < teams.size(); ++i) {
    // Seeds start at 1 while the index starts at 0: the first team gets seed 1, the sixteenth seed
    // 16.
    QUILL_TRY(db::run_bound(st, bracket_id, static_cast<std::int64_t>(i + 1), teams[i]));
  }
  return {};
}

// Every bracket game is written as neutral, which also keeps it out of load_home_game_counts. The
// home and away ids only name the two sides.
Result<void, AppError> insert_bracket_games(db::Connection& c, std::int64_t year, Stage stage, std::int64_t bracket_id,
                                            std::span<const NewBracketGame> games) {
  QUILL_TRY(auto st, c.prepare(
      "INSERT INTO games (year, day, stage, bracket_id, slot, neutral, home_id, away_id)"
      "\nVALUES (?1, ?2, ?3, ?4, ?5, 1, ?6, ?7)"));
  for (const NewBracketGame& g : games) {
    QUILL_TRY(db::run_bound(st, year, g.day, stage_name(stage), bracket_id, g.slot, g.home_id, g.away_id));
  }
  return {};
}

// Until this runs the bracket reads as undecided, final_four_decided included. An id that matches
// no bracket changes nothing and still succeeds.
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

// Brackets come by id, so in the order they were inserted as long as ids grow.
Result<std::vector<BracketViewRow>, AppError> load_bracket_views(db::Connection& c, std::int64_t year) {
  return db::query_all<BracketViewRow>(c, kBracketViewsSql, kBracketViewForm.reader(), year);
}

// The inner join needs a programs row for each team; a team without one would be missing from the
// lines, not shown with an empty name.
Result<std::vector<BracketTeamLine>, AppError> load_bracket_team_lines(db::Connection& c, std::int64_t bracket_id) {
  return db::query_all<BracketTeamLine>(c, kBracketTeamLinesSql, kBracketTeamLineForm.reader(), bracket_id);
}

// Unlike load_bracket_games this keeps the scores and the day, orders by slot, and leaves out the
// check of the slot range.
Result<std::vector<BracketGameLine>, AppError> load_bracket_game_lines(db::Connection& c, std::int64_t bracket_id) {
  return db::query_all<BracketGameLine>(c, kBracketGameLinesSql, kBracketGameLineForm.reader(), bracket_id);
}

Result<std::vector<NoteGame>, AppError> load_played_regular_games(db::Connection& c, std::int64_t year,
                                                                  std::int32_t before_day) {
  return db::query_all<NoteGame>(c, kPlayedRegularGamesSql, kNoteGameForm.reader(), year, before_day);
}

// Takes in games of every stage, played or not, so the answer moves when bracket games are added
// after the regular season.
Result<std::int32_t, AppError> last_game_day(db::Connection& c, std::int64_t year) {
  // MAX over no rows is NULL: a year without games has its last day at 0.
  return db::query_row<std::int32_t>(
      c, "SELECT COALESCE(MAX(day), 0) FROM games WHERE year = ?1",
      [](const db::Statement& st) { return db::i32_column(st, 0); }, year);
}

// Gives one program's games of the year in day order, bracket games included. The program is bound
// first and the year second, the reverse of most queries here, because the form's columns use ?1
// for the program.
Result<std::vector<ScheduleGame>, AppError> load_schedule_rows(db::Connection& c, std::int64_t program_id,
                                                               std::int64_t year) {
  return db::query_all<ScheduleGame>(
      c, kScheduleRowsSql,
      [](const db::Statement& st) -> db::DbResult<ScheduleGame> {
        QUILL_TRY(StoredScheduleGame stored, kStoredScheduleGameForm.read(st));
        ScheduleGame& g = stored.game;
        bool bad = false;
        g.ours = score(stored.ours, bad);
        g.theirs = score(stored.theirs, bad);
        // Both scores are checked before the flag is read, so one test covers either. The error
        // names the game id, and a single bad score fails the whole schedule.
        if (bad) {
          return unexpected(db::DbError{SQLITE_RANGE, fmt::format("game {} holds a score out of range", g.game_id)});
        }
        // Week and weekday are worked out from the day number and not stored, so moving a game to
        // another day cannot leave them stale.
        g.week = week_of_day(g.day);
        g.weekday = std::string(weekday_name(g.day));
        // g is a reference into stored, so a plain return would copy the strings; the move hands
        // them over, and stored ends here anyway.
        return std::move(g);
      },
      program_id, year);
}

Result<std::vector<NationalGameRow>, AppError> load_regular_games_between(db::Connection& c, std::int64_t year,
                                                                          std::int32_t from_day,
                                                                          std::int32_t before_day) {
  return db::query_all<NationalGameRow>(c, kRegularGamesBetweenSql, kNationalGameForm.reader(), year, from_day,
                                       before_day);
}

Result<std::optional<ScheduledGameRow>, AppError> load_open_regular_game(db::Connection& c, std::int64_t game_id,
                                                                         std::int64_t year, std::int64_t program_id) {
  return db::query_first<ScheduledGameRow>(c, kOpenRegularGameSql, kScheduledGameForm.reader(), game_id, year,
                                           program_id);
}

// With two games on the same day this is the one with the lower id; a later swap has to name that
// game by its id.
Result<std::optional<SwapDayGame>, AppError> load_program_day_game(db::Connection& c, std::int64_t year, std::int32_t day,
                                                               std::int64_t program_id) {
  return db::query_first<SwapDayGame>(c, kProgramDayGameSql, kSwapDayGameForm.reader(), year, day, program_id);
}

Result<std::vector<std::pair<std::int64_t, std::int64_t>>, AppError> load_swappable_pairs(db::Connection& c,
                                                                                          std::int64_t year,
                                                                                          std::int32_t day) {
  return query_int_pairs(c, kSwappablePairsSql, year, day);
}

// Swaps programs a and b between their two games, each taking the other's place and side. With a =
// 4 and b = 7, the games 4-11 and 20-7 become 7-11 and 20-4. A single UPDATE is needed because its
// CASE reads the old values; in two steps, 4 turned into 7 would be turned back along with the
// real 7. The statement does not check that the games are open or free to move, so the caller must
// do so first, and no matching row is no error.
Result<void, AppError> exchange_opponents(db::Connection& c, std::int64_t year, std::int32_t day, std::int64_t a,
                                          std::int64_t b, std::int64_t game_1, std::int64_t game_2) {
  return run_statement(c, kExchangeSql, year, day, a, b, game_1, game_2);
}

// Only the games still open, by id, so a day broken off halfway resumes with the games that are
// left.
Result<std::vector<ScheduledGameRow>, AppError> load_day_games(db::Connection& c, std::int64_t year, std::int32_t day) {
  return db::query_all<ScheduledGameRow>(c, kDayGamesSql, kScheduledGameForm.reader(), year,
                                         static_cast<std::int64_t>(day));
}

Result<std::optional<GameSlotRow>, AppError> load_game_slot(db::Connection& c, std::int64_t game_id) {
  return db::query_first<GameSlotRow>(c, kGameSlotSql, kGameSlotForm.reader(), game_id);
}

// The stage is compared as stored text, so it must be spelled as stage_name writes it. The ids
// come in no promised order.
Result<std::vector<std::int64_t>, AppError> load_unplayed_stage_games(db::Connection& c, std::int64_t year,
                                                                     std::string_view stage) {
  return db::query_all<std::int64_t>(
      c, "SELECT id FROM games WHERE year = ?1 AND stage = ?2 AND home_pts IS NULL", first_int, year, stage);
}

// Ties on a day go to the lower id, which matches the order of load_day_games: the game found here
// is the first one of that list for its day.
Result<std::optional<std::int64_t>, AppError> first_unplayed_game(db::Connection& c, std::int64_t year) {
  return db::query_first<std::int64_t>(
      c, "SELECT id FROM games WHERE year = ?1 AND home_pts IS NULL ORDER BY day, id LIMIT 1", first_int, year);
}

Result<void, AppError> set_game_managed(db::Connection& c, std::int64_t game_id, bool managed) {
  return run_statement(c, "UPDATE games SET managed = ?2 WHERE id = ?1", game_id,
                       static_cast<std::int64_t>(managed ? 1 : 0));
}

Result<std::optional<ScheduledGameRow>, AppError> find_game(db::Connection& c, std::int64_t game_id) {
  return db::query_first<ScheduledGameRow>(c, kFindGameSql, kScheduledGameForm.reader(), game_id);
}

namespace {
// A neutral game has a home_id too, but it is nobody's home game, so it is left out of the count.
constexpr std::string_view kHomeGamesSql =
    "SELECT home_id, COUNT(*) FROM games WHERE year = ?1 AND home_pts IS NOT NULL AND NOT neutral GROUP BY home_id";
}  // namespace

// A program that has played no home game in the year has no entry, so look it up with find and
// take a missing key as 0. Grouping by home_id gives each program one row, so no assignment
// overwrites another.
Result<std::map<std::int64_t, std::int64_t>, AppError> load_home_game_counts(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto rows, query_int_pairs(c, kHomeGamesSql, year));
  std::map<std::int64_t, std::int64_t> out;
  for (const auto& [program_id, games] : rows) out[program_id] = games;
  return out;
}

}  // namespace quill::app
