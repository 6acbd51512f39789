/*
 * Reads a year's season lines as award candidates and stores the chosen winners and finalists. The
 * form pairs column expressions with the fields they fill, and both the SELECT text and the row
 * reader come from it. The replace functions clear the year first and then insert; they open no
 * transaction themselves, so a caller who wants the old rows kept after a failed insert has to
 * hold one.
 */
#include "app/tables/awards.hpp"

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/stat_lines.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

constexpr std::string_view kDeleteAwardsSql = "DELETE FROM awards WHERE year = ?1";
constexpr std::string_view kInsertAwardSql =
    "INSERT INTO awards (year, kind, conference_id, team, slot, player_id, program_id)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
constexpr std::string_view kDeleteFinalistsSql = "DELETE FROM award_finalists WHERE year = ?1";
constexpr std::string_view kInsertFinalistSql =
    "INSERT INTO award_finalists (year, kind, conference_id, rank, player_id, program_id)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";

using db::column;

// The cast keeps the division from being an integer one, and NULLIF turns a season without
// decisions into NULL, which COALESCE makes 0.5, as it does for a missing seasons row. A record of
// 18 and 6 gives 0.75.
inline constexpr db::RowForm kAwardCandidateForm{
    column("s.player_id", &AwardCandidateRow::player_id), column("s.program_id", &AwardCandidateRow::program_id),
    column("g.conference_id", &AwardCandidateRow::conference_id), column("p.hs_class", &AwardCandidateRow::hs_class),
    column("p.position", &AwardCandidateRow::listed), column("s.position", &AwardCandidateRow::played),
    column("COALESCE(CAST(t.w AS REAL) / NULLIF(t.w + t.l, 0), 0.5)", &AwardCandidateRow::win_share),
    column(kSeasonLineColumns, &AwardCandidateRow::totals, read_stat_totals)};
// The left join keeps a line whose program has no seasons row; the inner joins drop one without
// its player or program. The rows come in no promised order.
constexpr std::string_view kCandidatesSql = db::select<kAwardCandidateForm,
    "\nFROM player_seasons s JOIN players p ON p.id = s.player_id JOIN programs g ON g.id = s.program_id\n"
    "LEFT JOIN seasons t ON t.program_id = s.program_id AND t.year = s.year\n"
    "WHERE s.year = ?1">;

}  // namespace

Result<std::vector<AwardCandidateRow>, AppError> load_award_candidates(db::Connection& c, std::int64_t year) {
  return db::query_all<AwardCandidateRow>(c, kCandidatesSql, kAwardCandidateForm.reader(), year);
}

// An empty `rows` leaves the year without awards.
Result<void, AppError> replace_awards(db::Connection& c, std::int64_t year, std::span<const AwardRow> rows) {
  if (auto r = run_statement(c, kDeleteAwardsSql, year); !r) return r;
  QUILL_TRY(auto st, c.prepare(kInsertAwardSql));
  for (const AwardRow& a : rows) {
    // The arguments follow the numbering ?1 to ?7 of the insert, so a new column has to be added
    // in both places.
    QUILL_TRY(db::run_bound(st, year, award_kind_name(a.kind), a.conference_id, a.team, a.slot, a.player_id,
                            a.program_id));
  }
  return {};
}

// Touches award_finalists alone; the year's awards rows stay as they are.
Result<void, AppError> replace_award_finalists(db::Connection& c, std::int64_t year,
                                               std::span<const FinalistRow> rows) {
  if (auto r = run_statement(c, kDeleteFinalistsSql, year); !r) return r;
  QUILL_TRY(auto st, c.prepare(kInsertFinalistSql));
  for (const FinalistRow& f : rows) {
    QUILL_TRY(db::run_bound(st, year, award_kind_name(f.kind), f.conference_id, f.rank, f.player_id, f.program_id));
  }
  return {};
}

}  // namespace quill::app
