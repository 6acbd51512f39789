#include "app/tables/seasons.hpp"

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {
constexpr std::string_view kLastSeasonSql = "SELECT MAX(year) FROM seasons";
constexpr std::string_view kSeasonTallySql =
    "SELECT COALESCE(s.conference_id, p.conference_id), s.prestige_before, s.finish\n"
    "  FROM seasons s JOIN programs p ON p.id = s.program_id WHERE s.year = ?1";
constexpr std::string_view kSeasonConferenceSql = "SELECT conference_id FROM seasons WHERE program_id = ?1 AND year = ?2";
constexpr std::string_view kProgramsOfYearSql =
    "SELECT p.id, p.school, c.id, c.abbrev\n"
    "  FROM programs p LEFT JOIN seasons s ON s.program_id = p.id AND s.year = ?1\n"
    "  JOIN conferences c ON c.id = COALESCE(s.conference_id, p.conference_id)\n"
    " ORDER BY p.school";
constexpr std::string_view kSeasonFactsSql =
    "SELECT program_id, prestige_before, net_rank, finish FROM seasons WHERE year = ?1";
constexpr std::string_view kRecentTitlesSql =
    "SELECT COUNT(*) FROM seasons WHERE program_id = ?1 AND finish = 'champion' AND year > ?2 AND year >= ?3";
}  // namespace

Result<std::vector<YearProgram>, AppError> load_programs_of_year(db::Connection& c, std::int64_t year) {
  return db::query_all<YearProgram>(
      c, kProgramsOfYearSql,
      [](const db::Statement& st) -> db::DbResult<YearProgram> {
        db::Row row(st);
        YearProgram p{row.i64(), row.text(), row.i64(), row.text()};
        return row.done(std::move(p));
      },
      year);
}

Result<std::optional<std::int64_t>, AppError> load_last_season_year(db::Connection& c) {
  return db::query_row<std::optional<std::int64_t>>(
      c, kLastSeasonSql, [](const db::Statement& st) { return db::opt_int_column(st, 0); });
}

Result<std::vector<SeasonTallyRow>, AppError> load_season_tally_rows(db::Connection& c, std::int64_t year) {
  return db::query_all<SeasonTallyRow>(
      c, kSeasonTallySql,
      [](const db::Statement& st) -> db::DbResult<SeasonTallyRow> {
        db::Row row(st);
        SeasonTallyRow r{row.i64(), row.i64(), row.text()};
        return row.done(std::move(r));
      },
      year);
}

Result<std::optional<std::int64_t>, AppError> load_season_conference(db::Connection& c, std::int64_t program_id,
                                                                     std::int64_t year) {
  QUILL_TRY(auto row, db::query_first<std::optional<std::int64_t>>(
      c, kSeasonConferenceSql, [](const db::Statement& st) { return db::opt_int_column(st, 0); }, program_id, year));
  if (!row) return std::optional<std::int64_t>{};
  return *row;
}

namespace {
constexpr std::string_view kRecordsSql = "SELECT program_id, w, l, conf_rank, finish FROM seasons WHERE year = ?1";
constexpr std::string_view kBoosterSeasonsSql =
    "SELECT s.program_id, s.w, s.l, s.conf_rank, s.finish, p.prestige, p.state\n"
    "FROM seasons s JOIN programs p ON p.id = s.program_id WHERE s.year = ?1 ORDER BY s.program_id";
}  // namespace

Result<std::map<std::int64_t, SeasonRecord>, AppError> load_season_records(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto rows, db::query_all<SeasonRecord>(
      c, kRecordsSql,
      [](const db::Statement& st) {
        db::Row row(st);
        SeasonRecord r{row.i64(), row.i64(), row.i64(), row.opt_i64(), row.text()};
        return row.done(std::move(r));
      },
      year));
  std::map<std::int64_t, SeasonRecord> out;
  for (SeasonRecord& r : rows) out.emplace(r.program_id, std::move(r));
  return out;
}

Result<std::vector<BoosterSeason>, AppError> load_booster_seasons(db::Connection& c, std::int64_t year) {
  return db::query_all<BoosterSeason>(
      c, kBoosterSeasonsSql,
      [](const db::Statement& st) {
        db::Row row(st);
        BoosterSeason b{{row.i64(), row.i64(), row.i64(), row.opt_i64(), row.text()}, row.i64(), row.text()};
        return row.done(std::move(b));
      },
      year);
}

namespace {
constexpr std::string_view kConferenceTitleSql = "SELECT conf_rank = 1 FROM seasons WHERE program_id = ?1 AND year = ?2";
constexpr std::string_view kMovedSinceSql =
    "SELECT s.conference_id IS NOT NULL AND s.conference_id != p.conference_id\n"
    "  FROM seasons s JOIN programs p ON p.id = s.program_id WHERE s.program_id = ?1 AND s.year = ?2";
constexpr std::string_view kLastMoveSql =
    "SELECT MAX(a.year) FROM seasons a JOIN seasons b ON b.program_id = a.program_id AND b.year = a.year + 1\n"
    " WHERE a.program_id = ?1 AND a.conference_id != b.conference_id";
constexpr std::string_view kSeasonLineSql =
    "SELECT p.school, s.w, s.l, s.net_rank, s.finish FROM seasons s JOIN programs p ON p.id = s.program_id\n"
    " WHERE s.program_id = ?1 AND s.year = ?2";
constexpr std::string_view kSeasonPrestigeSql = "SELECT program_id, year, prestige_before, prestige_after FROM seasons";

db::DbResult<std::optional<std::int64_t>> first_opt_int(const db::Statement& st) { return db::opt_int_column(st, 0); }
// A row's flag column: no row, or NULL, is false.
bool flag_of(const std::optional<std::optional<std::int64_t>>& row) { return row && *row && **row != 0; }
}  // namespace

Result<bool, AppError> load_conference_title(db::Connection& c, std::int64_t program_id, std::int64_t year) {
  QUILL_TRY(auto v, db::query_first<std::optional<std::int64_t>>(c, kConferenceTitleSql, first_opt_int, program_id, year));
  return flag_of(v);
}

Result<std::optional<std::int64_t>, AppError> load_conference_move(db::Connection& c, std::int64_t program_id,
                                                                   std::int64_t year) {
  QUILL_TRY(auto moved, db::query_first<std::optional<std::int64_t>>(c, kMovedSinceSql, first_opt_int, program_id, year));
  if (flag_of(moved)) return std::optional<std::int64_t>{year};
  return db::query_row<std::optional<std::int64_t>>(c, kLastMoveSql, first_opt_int, program_id);
}

Result<ProgramSeasonLine, AppError> load_season_line(db::Connection& c, std::int64_t program_id, std::int64_t year) {
  return db::query_row<ProgramSeasonLine>(
      c, kSeasonLineSql,
      [](const db::Statement& st) {
        db::Row row(st);
        ProgramSeasonLine s{row.text(), row.u32(), row.u32(), row.opt_i64(), row.text()};
        return row.done(std::move(s));
      },
      program_id, year);
}

Result<std::map<std::pair<std::int64_t, std::int64_t>, SeasonPrestige>, AppError> load_season_prestige(
    db::Connection& c) {
  struct Line {
    std::int64_t program_id, year;
    SeasonPrestige prestige;
  };
  QUILL_TRY(auto rows, db::query_all<Line>(c, kSeasonPrestigeSql, [](const db::Statement& st) {
    db::Row row(st);
    Line l{row.i64(), row.i64(), SeasonPrestige{row.i64(), row.i64()}};
    return row.done(l);
  }));
  std::map<std::pair<std::int64_t, std::int64_t>, SeasonPrestige> out;
  for (const Line& l : rows) out.emplace(std::pair{l.program_id, l.year}, l.prestige);
  return out;
}

Result<std::map<std::int64_t, SeasonFacts>, AppError> load_season_facts(db::Connection& c, std::int64_t year) {
  using Entry = std::pair<std::int64_t, SeasonFacts>;
  QUILL_TRY(auto rows, db::query_all<Entry>(
      c, kSeasonFactsSql,
      [](const db::Statement& st) -> db::DbResult<Entry> {
        db::Row row(st);
        Entry e{row.i64(), SeasonFacts{row.i64(), row.opt_i64(), row.text()}};
        return row.done(std::move(e));
      },
      year));
  std::map<std::int64_t, SeasonFacts> out;
  for (Entry& e : rows) out.insert_or_assign(e.first, std::move(e.second));
  return out;
}

Result<std::int64_t, AppError> count_recent_titles(db::Connection& c, std::int64_t program_id, std::int64_t after_year,
                                                   std::int64_t from_year) {
  return query_int(c, kRecentTitlesSql, program_id, after_year, from_year);
}

}  // namespace quill::app
