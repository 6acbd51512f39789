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
}  // namespace

Result<std::vector<YearProgram>, AppError> load_programs_of_year(db::Connection& c, std::int64_t year) {
  return lift(db::query_all<YearProgram>(
      c, kProgramsOfYearSql,
      [](const db::Statement& st) -> db::DbResult<YearProgram> {
        db::Row row(st);
        YearProgram p{row.i64(), row.text(), row.i64(), row.text()};
        return row.done(std::move(p));
      },
      year));
}

Result<std::optional<std::int64_t>, AppError> load_last_season_year(db::Connection& c) {
  return lift(db::query_row<std::optional<std::int64_t>>(
      c, kLastSeasonSql, [](const db::Statement& st) { return db::opt_int_column(st, 0); }));
}

Result<std::vector<SeasonTallyRow>, AppError> load_season_tally_rows(db::Connection& c, std::int64_t year) {
  return lift(db::query_all<SeasonTallyRow>(
      c, kSeasonTallySql,
      [](const db::Statement& st) -> db::DbResult<SeasonTallyRow> {
        db::Row row(st);
        SeasonTallyRow r{row.i64(), row.i64(), row.text()};
        return row.done(std::move(r));
      },
      year));
}

Result<std::optional<std::int64_t>, AppError> load_season_conference(db::Connection& c, std::int64_t program_id,
                                                                     std::int64_t year) {
  auto row = lift(db::query_first<std::optional<std::int64_t>>(
      c, kSeasonConferenceSql, [](const db::Statement& st) { return db::opt_int_column(st, 0); }, program_id, year));
  if (!row) return unexpected(std::move(row).error());
  if (!*row) return std::optional<std::int64_t>{};
  return **row;
}

namespace {
constexpr std::string_view kRecordsSql = "SELECT program_id, w, l, conf_rank, finish FROM seasons WHERE year = ?1";
constexpr std::string_view kBoosterSeasonsSql =
    "SELECT s.program_id, s.w, s.l, s.conf_rank, s.finish, p.prestige, p.state\n"
    "FROM seasons s JOIN programs p ON p.id = s.program_id WHERE s.year = ?1 ORDER BY s.program_id";
}  // namespace

Result<std::map<std::int64_t, SeasonRecord>, AppError> load_season_records(db::Connection& c, std::int64_t year) {
  auto rows = lift(db::query_all<SeasonRecord>(
      c, kRecordsSql,
      [](const db::Statement& st) {
        db::Row row(st);
        SeasonRecord r{row.i64(), row.i64(), row.i64(), row.opt_i64(), row.text()};
        return row.done(std::move(r));
      },
      year));
  if (!rows) return unexpected(std::move(rows).error());
  std::map<std::int64_t, SeasonRecord> out;
  for (SeasonRecord& r : *rows) out.emplace(r.program_id, std::move(r));
  return out;
}

Result<std::vector<BoosterSeason>, AppError> load_booster_seasons(db::Connection& c, std::int64_t year) {
  return lift(db::query_all<BoosterSeason>(
      c, kBoosterSeasonsSql,
      [](const db::Statement& st) {
        db::Row row(st);
        BoosterSeason b{{row.i64(), row.i64(), row.i64(), row.opt_i64(), row.text()}, row.i64(), row.text()};
        return row.done(std::move(b));
      },
      year));
}

}  // namespace quill::app
