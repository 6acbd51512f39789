/*
 * Reads the rostered players who may be drafted, writes the picks of a year, and turns leaving
 * players from rostered to departed. Candidates have to be loaded before either departure runs,
 * because a departed player no longer matches the rostered filter. The picks have to be stored
 * before the early entrants depart, because that update finds its players through draft_picks.
 */
#include "app/tables/draft.hpp"

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/roster_classes.hpp"
#include "app/tables/rosters.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {
using db::column;
inline constexpr db::RowForm kCandidateForm{
    column("id", &DraftCandidateRow::id),
    column("program_id", &DraftCandidateRow::program_id),
    column("position", &DraftCandidateRow::position),
    column("hs_class", &DraftCandidateRow::hs_class),
    column("height", &DraftCandidateRow::height),
    column("potential", &DraftCandidateRow::potential),
    column(kRatingColumns, &DraftCandidateRow::points, read_rating_columns)};
constexpr std::string_view kCandidatesSql =
    db::statement<kCandidateForm, QUILL_CLASSES_BEFORE "SELECT ", " FROM players WHERE " QUILL_ROSTERED_OF_CLASSES>;
constexpr std::string_view kPickSql =
    "INSERT OR REPLACE INTO draft_picks (year, player_id, program_id, pick, seasons, early) VALUES (?1, ?2, ?3, ?4, "
    "?5, ?6)";
// ?1 is the year after the last class that graduates.
constexpr std::string_view kGraduatesSql =
    QUILL_CLASSES_BEFORE "UPDATE players SET status = 'departed' WHERE " QUILL_ROSTERED_OF_CLASSES;
constexpr std::string_view kEarlyEntrantsSql =
    "UPDATE players SET status = 'departed'\n"
    "WHERE status = 'rostered' AND id IN (SELECT player_id FROM draft_picks WHERE year = ?1 AND early = 1)";
}  // namespace

Result<std::vector<DraftCandidateRow>, AppError> load_draft_candidate_rows(db::Connection& c, std::int64_t year) {
  return db::query_all<DraftCandidateRow>(c, kCandidatesSql, kCandidateForm.reader(), year);
}

Result<void, AppError> store_draft_picks(db::Connection& c, std::int64_t year, const std::vector<DraftPickRow>& rows) {
  // One prepared statement serves the whole list. The first row that fails ends the loop with its
  // error, when the rows before it have already been run.
  QUILL_TRY(auto st, c.prepare(kPickSql));
  for (const DraftPickRow& r : rows) {
    QUILL_TRY(db::run_bound(st, year, r.player_id, r.program_id, r.pick, r.seasons, r.early));
  }
  return {};
}

Result<void, AppError> depart_graduates(db::Connection& c, std::int64_t year) {
  // With year 2030 the bound is 2027, so classes up to 2026 leave: the class of 2026 has played
  // 2027, 2028, 2029 and 2030.
  return run_statement(c, kGraduatesSql, year - 3);
}

Result<void, AppError> depart_early_entrants(db::Connection& c, std::int64_t year) {
  return run_statement(c, kEarlyEntrantsSql, year);
}

}  // namespace quill::app
