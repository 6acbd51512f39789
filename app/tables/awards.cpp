#include "app/tables/awards.hpp"

#include "app/db/row.hpp"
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

const std::string& candidates_sql() {
  static const std::string sql =
      stat_query("SELECT s.player_id, s.program_id, g.conference_id, p.hs_class, p.position, s.position,\n"
                 "COALESCE(CAST(t.w AS REAL) / NULLIF(t.w + t.l, 0), 0.5), ",
                 kSeasonLineColumns,
                 "\nFROM player_seasons s JOIN players p ON p.id = s.player_id JOIN programs g ON g.id = s.program_id\n"
                 "LEFT JOIN seasons t ON t.program_id = s.program_id AND t.year = s.year\n"
                 "WHERE s.year = ?1");
  return sql;
}

}  // namespace

Result<std::vector<AwardCandidateRow>, AppError> load_award_candidates(db::Connection& c, std::int64_t year) {
  return db::query_all<AwardCandidateRow>(
      c, candidates_sql(),
      [](const db::Statement& st) -> db::DbResult<AwardCandidateRow> {
        db::Row row(st);
        AwardCandidateRow r{row.i64(), row.i64(), row.i64(), row.i64(), row.text(), row.text(), row.real(), {}};
        r.totals = read_stat_totals(row);
        return row.done(std::move(r));
      },
      year);
}

Result<void, AppError> replace_awards(db::Connection& c, std::int64_t year, std::span<const AwardRow> rows) {
  if (auto r = run_statement(c, kDeleteAwardsSql, year); !r) return r;
  QUILL_TRY(auto st, c.prepare(kInsertAwardSql));
  for (const AwardRow& a : rows) {
    QUILL_TRY(db::run_bound(st, year, award_kind_name(a.kind), a.conference_id, a.team, a.slot, a.player_id,
                            a.program_id));
  }
  return {};
}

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
