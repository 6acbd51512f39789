/*
 * Loads the game row with id 1 in two steps: the columns are read in their stored form, then the
 * phase text is parsed into its typed value. A failed query or column gives a Database error, a
 * phase that does not parse a Damaged one. The recruiting week has a query of its own.
 */
#include "app/game_row.hpp"

#include "app/db/query.hpp"

namespace quill::app {
namespace {
constexpr std::string_view kGameRowSql = "SELECT seed, year, phase, user_program_id FROM game WHERE id = 1";
constexpr std::string_view kRecruitingWeekSql = "SELECT recruiting_week FROM game WHERE id = 1";

// The phase stays text here because the row callback can fail only with a DbError, which cannot
// say Damaged.
struct RawGameRow {
  std::int64_t seed = 0;
  std::int64_t year = 0;
  std::string phase;
  std::optional<std::int64_t> user_program_id;
};
}  // namespace

Result<GameRow, AppError> load_game_row(db::Connection& c) {
  // Column numbers count from 0 in the order of the SELECT list, so the two must change together.
  auto raw = db::query_row<RawGameRow>(c, kGameRowSql, [](const db::Statement& st) -> db::DbResult<RawGameRow> {
    RawGameRow r;
    auto seed = db::int_column(st, 0);
    if (!seed) return unexpected(std::move(seed).error());
    auto year = db::int_column(st, 1);
    if (!year) return unexpected(std::move(year).error());
    auto phase = db::text_column(st, 2);
    if (!phase) return unexpected(std::move(phase).error());
    auto program = db::opt_int_column(st, 3);
    if (!program) return unexpected(std::move(program).error());
    return RawGameRow{*seed, *year, std::move(*phase), *program};
  });
  if (!raw) return unexpected(AppError(raw.error()));
  auto phase = parse_phase(raw->phase);
  if (!phase) return unexpected(AppError::damaged(std::move(phase).error()));
  return GameRow{raw->seed, raw->year, *phase, raw->user_program_id};
}

Result<std::int32_t, AppError> load_recruiting_week(db::Connection& c) {
  auto week = db::query_row<std::int32_t>(c, kRecruitingWeekSql,
                                          [](const db::Statement& st) { return db::i32_column(st, 0); });
  if (!week) return unexpected(AppError(week.error()));
  return *week;
}

}  // namespace quill::app
