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
constexpr std::string_view kSeasonFactsSql =
    "SELECT program_id, prestige_before, net_rank, finish FROM seasons WHERE year = ?1";
constexpr std::string_view kRecentTitlesSql =
    "SELECT COUNT(*) FROM seasons WHERE program_id = ?1 AND finish = 'champion' AND year > ?2 AND year >= ?3";
constexpr std::string_view kConferenceTitleSql = "SELECT conf_rank = 1 FROM seasons WHERE program_id = ?1 AND year = ?2";
constexpr std::string_view kMovedSinceSql =
    "SELECT s.conference_id IS NOT NULL AND s.conference_id != p.conference_id\n"
    "FROM seasons s JOIN programs p ON p.id = s.program_id WHERE s.program_id = ?1 AND s.year = ?2";
constexpr std::string_view kLastMoveSql =
    "SELECT MAX(a.year) FROM seasons a JOIN seasons b ON b.program_id = a.program_id AND b.year = a.year + 1\n"
    "WHERE a.program_id = ?1 AND a.conference_id != b.conference_id";
}  // namespace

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

Result<std::map<std::int64_t, SeasonFacts>, AppError> load_season_facts(db::Connection& c, std::int64_t year) {
  using Entry = std::pair<std::int64_t, SeasonFacts>;
  auto rows = lift(db::query_all<Entry>(
      c, kSeasonFactsSql,
      [](const db::Statement& st) -> db::DbResult<Entry> {
        db::Row row(st);
        Entry e{row.i64(), SeasonFacts{row.i64(), row.opt_i64(), row.text()}};
        return row.done(std::move(e));
      },
      year));
  if (!rows) return unexpected(std::move(rows).error());
  std::map<std::int64_t, SeasonFacts> out;
  for (Entry& e : *rows) out.insert_or_assign(e.first, std::move(e.second));
  return out;
}

Result<std::int64_t, AppError> count_recent_titles(db::Connection& c, std::int64_t program_id, std::int64_t after_year,
                                                   std::int64_t from_year) {
  return query_int(c, kRecentTitlesSql, program_id, after_year, from_year);
}

Result<bool, AppError> load_conference_title(db::Connection& c, std::int64_t program_id, std::int64_t year) {
  auto r = lift(db::query_first<std::optional<std::int64_t>>(
      c, kConferenceTitleSql, [](const db::Statement& st) { return db::opt_int_column(st, 0); }, program_id, year));
  if (!r) return unexpected(std::move(r).error());
  return r->has_value() && r->value().value_or(0) != 0;
}

Result<std::optional<std::int64_t>, AppError> load_conference_move(db::Connection& c, std::int64_t program_id,
                                                                   std::int64_t year) {
  // 1. moved after this very season
  auto moved = lift(db::query_first<std::optional<std::int64_t>>(
      c, kMovedSinceSql, [](const db::Statement& st) { return db::opt_int_column(st, 0); }, program_id, year));
  if (!moved) return unexpected(std::move(moved).error());
  if (moved->has_value() && moved->value().value_or(0) != 0) return std::optional<std::int64_t>(year);
  // 2. else the last change between two consecutive season rows
  return lift(db::query_row<std::optional<std::int64_t>>(
      c, kLastMoveSql, [](const db::Statement& st) { return db::opt_int_column(st, 0); }, program_id));
}

}  // namespace quill::app
