#include "app/tables/facilities.hpp"

#include <algorithm>

#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {
constexpr std::string_view kFacilitiesExistSql = "SELECT EXISTS (SELECT 1 FROM facilities)";
constexpr std::string_view kInsertFacilitySql =
    "INSERT INTO facilities (program_id, kind, level, opened_year) VALUES (?1, ?2, ?3, ?4)";
constexpr std::string_view kFacilityLevelsSql =
    "SELECT program_id, kind, level, opened_year FROM facilities ORDER BY program_id, kind";
}  // namespace

Result<bool, AppError> facilities_exist(db::Connection& c) {
  auto r = query_int(c, kFacilitiesExistSql);
  if (!r) return unexpected(std::move(r).error());
  return *r != 0;
}

Result<void, AppError> insert_facility(db::Connection& c, std::int64_t program_id, FacilityKind kind, std::int64_t level,
                                       std::int64_t opened_year) {
  return run_statement(c, kInsertFacilitySql, program_id, facility_kind_name(kind), level, opened_year);
}

Result<std::map<std::int64_t, std::vector<FacilityEntry>>, AppError> load_facility_levels(db::Connection& c,
                                                                                          std::int64_t year) {
  struct Raw {
    std::int64_t program = 0;
    std::string kind;
    std::int64_t level = 0;
    std::int64_t opened = 0;
  };
  auto rows = lift(db::query_all<Raw>(c, kFacilityLevelsSql, [](const db::Statement& st) -> db::DbResult<Raw> {
    db::Row row(st);
    Raw r{row.i64(), row.text(), row.i64(), row.i64()};
    return row.done(std::move(r));
  }));
  if (!rows) return unexpected(std::move(rows).error());
  std::map<std::int64_t, std::vector<FacilityEntry>> out;
  for (const Raw& r : *rows) {
    const auto kind = parse_facility_kind(r.kind);
    if (!kind) continue;
    // A level beyond 8 bits saturates rather than wrapping.
    const auto level = static_cast<std::uint8_t>(std::clamp<std::int64_t>(r.level, 0, 255));
    out[r.program].push_back(FacilityEntry{year - r.opened, level, *kind});
  }
  return out;
}

}  // namespace quill::app
