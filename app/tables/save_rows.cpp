/*
 * Writes and reads the single game row of a save file, and takes a finished file out of
 * write-ahead journaling. The game row has the fixed id 1, so a second insert into the same file
 * fails on that id and the reads need no key. A file of unknown content goes through holds_a_game
 * first, because the summary query can only be prepared where its tables exist.
 */
#include "app/tables/save_rows.hpp"

#include <string_view>
#include <utility>

#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

using db::column;

constexpr std::string_view kInsertGameSql =
    "INSERT INTO game (id, name, seed, created_at, year, phase)\nVALUES (1, ?1, ?2, datetime('now'), ?3, ?4)";
inline constexpr db::RowForm kSummaryForm{
    column("g.name", &SaveSummaryRow::name),         column("g.year", &SaveSummaryRow::year),
    column("g.phase", &SaveSummaryRow::phase),       column("p.school", &SaveSummaryRow::school),
    column("p.nickname", &SaveSummaryRow::nickname), column("c.name", &SaveSummaryRow::conference),
    column("g.universe", &SaveSummaryRow::universe)};
// Left joins keep the game row when user_program_id is NULL; inner joins would lose the whole
// summary of a save that has no program yet.
constexpr std::string_view kSummarySql = db::select<kSummaryForm,
    "FROM game g\n"
    "LEFT JOIN programs p ON p.id = g.user_program_id\n"
    "LEFT JOIN conferences c ON c.id = p.conference_id\n"
    "WHERE g.id = 1">;
constexpr std::string_view kRollBackJournalSql = "PRAGMA journal_mode = DELETE";
constexpr std::string_view kGameTableSql = "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'game'";
constexpr std::string_view kGameRowSql = "SELECT 1 FROM game WHERE id = 1";

}  // namespace

// SQLite integers are signed 64-bit, so the seed is stored by its bit pattern: 2^64 - 1 goes in as
// -1, and a cast back to unsigned gives the same seed again.
Result<void, AppError> insert_new_game_row(db::Connection& c, const std::string& name, std::uint64_t seed,
                                           std::int64_t year, Phase phase) {
  return run_statement(c, kInsertGameSql, name, static_cast<std::int64_t>(seed), year, phase_name(phase));
}

Result<SaveSummaryRow, AppError> load_save_summary_row(db::Connection& c) {
  return db::query_row<SaveSummaryRow>(c, kSummarySql, kSummaryForm.reader());
}

Result<bool, AppError> holds_a_game(db::Connection& c) {
  // The schema is asked before the row, since preparing a SELECT on a missing game table is an
  // error in SQLite, not an empty result.
  QUILL_TRY(const auto table, db::query_first<std::int64_t>(c, kGameTableSql, first_int));
  if (!table) return false;
  QUILL_TRY(const auto row, db::query_first<std::int64_t>(c, kGameRowSql, first_int));
  return row.has_value();
}

Result<std::string, AppError> end_write_ahead_journal(db::Connection& c) {
  return db::query_row<std::string>(c, kRollBackJournalSql, [](const db::Statement& st) {
    return db::DbResult<std::string>(st.column_text(0));
  });
}

}  // namespace quill::app
