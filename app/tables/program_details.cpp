/*
 * Reads one program's reserves, booster sums and facility levels, each through its own query with
 * the program id bound to ?1. Where a row has several columns, one RowForm supplies both the
 * select list and the reader, which keeps the two in the same order.
 */
#include "app/tables/program_details.hpp"

#include <string>

#include "app/db/query.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/facilities.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

using db::column;

constexpr std::string_view kReservesSql = "SELECT reserves FROM programs WHERE id = ?1";

// An aggregate without GROUP BY yields one row even when no booster matches, so query_row still
// finds a row; COALESCE turns the NULL sum of no rows into 0.
inline constexpr db::RowForm kBoosterTotalsForm{column("COUNT(*)", &BoosterTotals::count),
                                                column("COALESCE(SUM(capacity), 0)", &BoosterTotals::capacity)};
constexpr std::string_view kBoostersSql = db::select<kBoosterTotalsForm, "FROM boosters WHERE program_id = ?1">;
inline constexpr db::RowForm kFacilityLevelForm{column("kind", &StoredFacility::kind),
                                                column("level", &StoredFacility::level)};
constexpr std::string_view kFacilitiesSql = db::select<kFacilityLevelForm, "FROM facilities WHERE program_id = ?1">;
}  // namespace

Result<std::int64_t, AppError> load_program_reserves(db::Connection& c, std::int64_t program_id) {
  return db::query_row<std::int64_t>(c, kReservesSql, first_int, program_id);
}

Result<BoosterTotals, AppError> load_booster_totals(db::Connection& c, std::int64_t program_id) {
  return db::query_row<BoosterTotals>(c, kBoostersSql, kBoosterTotalsForm.reader(), program_id);
}

Result<FacilityLevels, AppError> load_facilities_of_program(db::Connection& c, std::int64_t program_id) {
  QUILL_TRY(auto rows, db::query_all<StoredFacility>(c, kFacilitiesSql, kFacilityLevelForm.reader(), program_id));
  FacilityLevels out{};
  // Gives each slot its kind before the rows are applied, since the loop below writes levels
  // alone; the cast relies on the enumerators running from 0 in array order.
  for (std::size_t k = 0; k < out.size(); ++k) out[k] = {static_cast<FacilityKind>(k), 0};
  for (const StoredFacility& s : rows) {
    if (const auto kind = parse_facility_kind(s.kind)) out[static_cast<std::size_t>(*kind)].second = s.level;
  }
  return out;
}

}  // namespace quill::app
