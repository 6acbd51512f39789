#include "app/tables/program_details.hpp"

#include <string>

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {
constexpr std::string_view kReservesSql = "SELECT reserves FROM programs WHERE id = ?1";
constexpr std::string_view kBoostersSql =
    "SELECT COUNT(*), COALESCE(SUM(capacity), 0) FROM boosters WHERE program_id = ?1";
constexpr std::string_view kFacilitiesSql = "SELECT kind, level FROM facilities WHERE program_id = ?1";
}  // namespace

Result<std::int64_t, AppError> load_program_reserves(db::Connection& c, std::int64_t program_id) {
  return db::query_row<std::int64_t>(c, kReservesSql, first_int, program_id);
}

Result<BoosterTotals, AppError> load_booster_totals(db::Connection& c, std::int64_t program_id) {
  return db::query_row<BoosterTotals>(
      c, kBoostersSql,
      [](const db::Statement& st) -> db::DbResult<BoosterTotals> {
        db::Row row(st);
        const std::int64_t count = row.i64();
        BoosterTotals t{static_cast<std::uint32_t>(count), row.i64()};
        return row.done(t);
      },
      program_id);
}

Result<FacilityLevels, AppError> load_facilities_of_program(db::Connection& c, std::int64_t program_id) {
  using Stored = std::pair<std::string, std::int64_t>;
  QUILL_TRY(auto rows, db::query_all<Stored>(
      c, kFacilitiesSql,
      [](const db::Statement& st) -> db::DbResult<Stored> {
        db::Row row(st);
        Stored s{row.text(), row.i64()};
        return row.done(std::move(s));
      },
      program_id));
  FacilityLevels out{};
  for (std::size_t k = 0; k < out.size(); ++k) out[k] = {static_cast<FacilityKind>(k), 0};
  for (const Stored& s : rows) {
    if (const auto kind = parse_facility_kind(s.first)) out[static_cast<std::size_t>(*kind)].second = s.second;
  }
  return out;
}

}  // namespace quill::app
