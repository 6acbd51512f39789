#include "app/tables/facilities.hpp"

#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {
constexpr std::string_view kFacilitiesExistSql = "SELECT EXISTS (SELECT 1 FROM facilities)";
constexpr std::string_view kInsertFacilitySql =
    "INSERT INTO facilities (program_id, kind, level, opened_year) VALUES (?1, ?2, ?3, ?4)";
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

}  // namespace quill::app
