/*
 * Stores a year's preseason poll and reads it back, either as one program's rank or as a map of
 * all ranked programs. It also loads the prestige of each program from the programs table. Queries
 * for two integers share query_int_pairs, whose pairs fill the lookups directly.
 */
#include "app/tables/rankings.hpp"

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {
constexpr std::string_view kHasRankingsSql = "SELECT EXISTS (SELECT 1 FROM preseason_rankings WHERE year = ?1)";
constexpr std::string_view kPrestigeSql = "SELECT id, prestige FROM programs";
// The placeholders follow the order of the run_bound arguments in insert_preseason_rankings, so
// the two lists must change together.
constexpr std::string_view kInsertSql =
    "INSERT INTO preseason_rankings (year, program_id, rank, power, offense, defense, rebounding, bench)"
    "\nVALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";
constexpr std::string_view kPollRankSql = "SELECT rank FROM preseason_rankings WHERE year = ?1 AND program_id = ?2";
constexpr std::string_view kPollRanksSql = "SELECT program_id, rank FROM preseason_rankings WHERE year = ?1";
}  // namespace

Result<bool, AppError> has_preseason_rankings(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto r, db::query_row<std::int64_t>(c, kHasRankingsSql, first_int, year));
  return r != 0;
}

Result<PrestigeLookup, AppError> load_prestige_lookup(db::Connection& c) {
  QUILL_TRY(auto rows, query_int_pairs(c, kPrestigeSql));
  // The select list puts id before prestige, so the id becomes the key.
  return PrestigeLookup(rows.begin(), rows.end());
}

Result<void, AppError> insert_preseason_rankings(db::Connection& c, std::int64_t year,
                                                 std::span<const PreseasonRow> rows) {
  QUILL_TRY(auto st, c.prepare(kInsertSql));
  for (const PreseasonRow& r : rows) {
    // The first failing row ends the loop; rows already inserted stay until the caller rolls its
    // transaction back.
    QUILL_TRY(db::run_bound(st, year, r.program_id, r.rank, r.power, r.offense, r.defense, r.rebounding, r.bench));
  }
  return {};
}

Result<std::optional<std::int64_t>, AppError> find_preseason_rank(db::Connection& c, std::int64_t year,
                                                                  std::int64_t program_id) {
  // query_first makes a missing row an empty optional, where query_row would report an error.
  return db::query_first<std::int64_t>(c, kPollRankSql, first_int, year, program_id);
}

Result<std::map<std::int64_t, std::int64_t>, AppError> load_preseason_ranks(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto rows, query_int_pairs(c, kPollRanksSql, year));
  return std::map<std::int64_t, std::int64_t>(rows.begin(), rows.end());
}

}  // namespace quill::app
