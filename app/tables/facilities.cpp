/*
 * Keeps the level and opening year of each facility and the building projects that change them.
 * Age is not stored but worked out on reading as the year less opened_year, so renewing or wearing
 * a facility means rewriting its opening year. Kinds are stored as text: writers turn the enum
 * into its name, and readers that return the enum skip names they can't parse. A project is
 * inserted as its own row and leaves the facility untouched until complete_ready_projects applies
 * it.
 */
#include "app/tables/facilities.hpp"

#include <algorithm>
#include <string>

#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

using db::column;

// EXISTS gives one row holding 0 or 1 even when the table is empty, so the integer query has a
// value to read.
constexpr std::string_view kFacilitiesExistSql = "SELECT EXISTS (SELECT 1 FROM facilities)";
constexpr std::string_view kInsertFacilitySql =
    "INSERT INTO facilities (program_id, kind, level, opened_year) VALUES (?1, ?2, ?3, ?4)";
inline constexpr db::RowForm kFacilityLevelForm{
    column("program_id", &StoredFacility::program_id), column("kind", &StoredFacility::kind),
    column("level", &StoredFacility::level), column("opened_year", &StoredFacility::opened_year)};
constexpr std::string_view kFacilityLevelsSql =
    db::select<kFacilityLevelForm, "FROM facilities ORDER BY program_id, kind">;

// program_id is not selected, so it stays 0 in rows read through this form; the caller already
// knows the program.
inline constexpr db::RowForm kFacilityAgeForm{column("kind", &StoredFacility::kind),
                                              column("level", &StoredFacility::level),
                                              column("opened_year", &StoredFacility::opened_year)};
constexpr std::string_view kFacilityAgesSql = db::select<kFacilityAgeForm, "FROM facilities WHERE program_id = ?1">;
inline constexpr db::RowForm kOpenProjectForm{column("kind", &OpenProject::kind),
                                              column("to_level", &OpenProject::to_level),
                                              column("ready_year", &OpenProject::ready_year),
                                              column("renovation", &OpenProject::renovation)};
constexpr std::string_view kOpenProjectRowsSql =
    db::select<kOpenProjectForm, "FROM projects WHERE program_id = ?1 AND done = 0">;
constexpr std::string_view kOpenProjectKindsSql = "SELECT kind FROM projects WHERE program_id = ?1 AND done = 0";
inline constexpr db::RowForm kCompletedBuildForm{column("kind", &CompletedBuild::kind),
                                                 column("to_level", &CompletedBuild::to_level),
                                                 column("cost", &CompletedBuild::cost),
                                                 column("ready_year", &CompletedBuild::ready_year)};
constexpr std::string_view kCompletedBuildsSql =
    db::select<kCompletedBuildForm, "FROM projects WHERE program_id = ?1 AND done = 1 AND renovation = 0">;
// done is not in the column list, so a new project takes the column's default. The readers of open
// projects look for done = 0.
constexpr std::string_view kInsertProjectSql =
    "INSERT INTO projects (program_id, kind, to_level, cost, started_year, ready_year, renovation)\n"
    "             VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";

}  // namespace

Result<bool, AppError> facilities_exist(db::Connection& c) {
  QUILL_TRY(auto r, query_int(c, kFacilitiesExistSql));
  return r != 0;
}

Result<void, AppError> insert_facility(db::Connection& c, std::int64_t program_id, FacilityKind kind, std::int64_t level,
                                       std::int64_t opened_year) {
  return run_statement(c, kInsertFacilitySql, program_id, facility_kind_name(kind), level, opened_year);
}

Result<std::map<std::int64_t, std::vector<FacilityEntry>>, AppError> load_facility_levels(db::Connection& c,
                                                                                          std::int64_t year) {
  QUILL_TRY(auto rows, db::query_all<StoredFacility>(c, kFacilityLevelsSql, kFacilityLevelForm.reader()));
  std::map<std::int64_t, std::vector<FacilityEntry>> out;
  for (const StoredFacility& r : rows) {
    const auto kind = parse_facility_kind(r.kind);
    if (!kind) continue;
    // A level beyond 8 bits saturates rather than wrapping.
    const auto level = static_cast<std::uint8_t>(std::clamp<std::int64_t>(r.level, 0, 255));
    // The program's entry is created by its first row of a known kind, so a program without such a
    // row is missing from the map and has no empty list.
    out[r.program_id].push_back(FacilityEntry{year - r.opened_year, level, *kind});
  }
  return out;
}

Result<std::vector<FacilityAge>, AppError> load_facility_ages(db::Connection& c, std::int64_t program_id,
                                                              std::int64_t year) {
  QUILL_TRY(auto rows, db::query_all<StoredFacility>(c, kFacilityAgesSql, kFacilityAgeForm.reader(), program_id));
  std::vector<FacilityAge> out;
  std::vector<bool> seen(5, false);
  // Seeding all five kinds first fixes the size and order of the result and lets a kind's number
  // serve as its index below. This relies on the kinds being numbered 0 to 4; a sixth kind would
  // need both fives raised.
  for (std::size_t k = 0; k < 5; ++k) out.push_back(FacilityAge{0, 0, static_cast<FacilityKind>(k)});
  for (const StoredFacility& f : rows) {
    const auto kind = parse_facility_kind(f.kind);
    if (!kind) continue;
    const auto k = static_cast<std::size_t>(*kind);
    // A separate flag is needed because a stored level of 0 looks the same as a seeded entry.
    if (seen[k]) continue;  // the first row of a kind counts
    seen[k] = true;
    out[k].level = f.level;
    out[k].age = year - f.opened_year;
  }
  return out;
}

Result<std::vector<OpenProject>, AppError> load_open_project_rows(db::Connection& c, std::int64_t program_id) {
  return db::query_all<OpenProject>(c, kOpenProjectRowsSql, kOpenProjectForm.reader(), program_id);
}

Result<std::vector<FacilityKind>, AppError> load_open_projects(db::Connection& c, std::int64_t program_id) {
  QUILL_TRY(auto kinds, db::query_all<std::string>(
      c, kOpenProjectKindsSql, [](const db::Statement& st) { return db::text_column(st, 0); }, program_id));
  std::vector<FacilityKind> out;
  for (const std::string& k : kinds) {
    if (const auto kind = parse_facility_kind(k)) out.push_back(*kind);
  }
  return out;
}

Result<std::vector<CompletedBuild>, AppError> load_completed_builds(db::Connection& c, std::int64_t program_id) {
  return db::query_all<CompletedBuild>(c, kCompletedBuildsSql, kCompletedBuildForm.reader(), program_id);
}

Result<void, AppError> insert_project(db::Connection& c, const NewProject& p) {
  return run_statement(c, kInsertProjectSql, p.program_id, facility_kind_name(p.kind), p.to_level, p.cost,
                       p.started_year, p.ready_year, p.renovation);
}

Result<void, AppError> complete_ready_projects(db::Connection& c, std::int64_t year) {
  // Several ready projects of one kind collapse into the highest level: with to_level 3 ready in
  // 2029 and 4 ready in 2030, the 2030 run sets level 4. The opening year becomes the year of the
  // run, not the project's ready year. The outer EXISTS is essential, since without it MAX over no
  // projects would write NULL into the level of every other facility.
  static constexpr std::string_view kApplySql =
      "UPDATE facilities SET opened_year = ?1, level = (SELECT MAX(p.to_level) FROM projects p\n"
      "WHERE p.program_id = facilities.program_id AND p.kind = facilities.kind AND p.done = 0 AND p.ready_year <= ?1)\n"
      "WHERE EXISTS (SELECT 1 FROM projects p WHERE p.program_id = facilities.program_id AND p.kind = facilities.kind\n"
      "AND p.done = 0 AND p.ready_year <= ?1)";
  static constexpr std::string_view kCloseSql = "UPDATE projects SET done = 1 WHERE done = 0 AND ready_year <= ?1";
  // A facility opened in 2000 reaches age 30 in 2030, loses one level and is dated 2005, so it is
  // 25 again and next wears in 2035. A much older one also loses just one level per run. Level 0
  // is the floor, and a project still under way holds the wear off.
  static constexpr std::string_view kWearSql =
      "UPDATE facilities SET level = level - 1, opened_year = ?1 - ?2\n"
      "WHERE level > 0 AND ?1 - opened_year >= ?2 + ?3\n"
      "AND NOT EXISTS (SELECT 1 FROM projects p WHERE p.program_id = facilities.program_id AND p.kind = facilities.kind\n"
      "AND p.done = 0)";
  // A facility is treated as this old again once it wears, and wears every so many years after.
  constexpr std::int64_t kWornAge = 25;
  constexpr std::int64_t kWearEvery = 5;
  // Levels must be applied before the projects are closed, because the first update finds its
  // projects by done = 0; closing first would finish them without effect. An error in one step
  // returns at once and the later steps don't run. Running the same year again changes nothing
  // unless projects were added, as worn facilities are back at age 25.
  if (auto r = run_statement(c, kApplySql, year); !r) return r;
  if (auto r = run_statement(c, kCloseSql, year); !r) return r;
  return run_statement(c, kWearSql, year, kWornAge, kWearEvery);
}

}  // namespace quill::app
