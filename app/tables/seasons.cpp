/*
 * Answers questions about stored seasons by running fixed SELECTs and turning the rows into
 * structs, maps or single values. For struct results, one row form pairs each SQL column with the
 * field it fills, and both the SELECT list and the reader come from that form, so the two keep the
 * same order. Programs and years are bound as parameters. Errors travel back through Result, and
 * the map-building loaders start filling their map only after every row has been read.
 */
#include "app/tables/seasons.hpp"

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {
using db::column;

// MAX over an empty table still gives one row, holding NULL. That is why the loader asks for a
// required row but reads its column as optional.
constexpr std::string_view kLastSeasonSql = "SELECT MAX(year) FROM seasons";
inline constexpr db::RowForm kSeasonTallyForm{
    column("COALESCE(s.conference_id, p.conference_id)", &SeasonTallyRow::conference_id),
    column("s.prestige_before", &SeasonTallyRow::prestige_before), column("s.finish", &SeasonTallyRow::finish)};
constexpr std::string_view kSeasonTallySql = db::select<kSeasonTallyForm,
    "\n  FROM seasons s JOIN programs p ON p.id = s.program_id WHERE s.year = ?1">;
constexpr std::string_view kSeasonConferenceSql = "SELECT conference_id FROM seasons WHERE program_id = ?1 AND year = ?2";
inline constexpr db::RowForm kYearProgramForm{column("p.id", &YearProgram::id), column("p.school", &YearProgram::school),
                                              column("c.id", &YearProgram::conference_id),
                                              column("c.abbrev", &YearProgram::conference)};
// The year test sits in the ON clause on purpose: a program without a season row that year stays
// in the list with s.conference_id NULL, and COALESCE then picks its present conference. Moved
// into WHERE, the test would drop that program.
constexpr std::string_view kProgramsOfYearSql = db::select<kYearProgramForm,
    "\n  FROM programs p LEFT JOIN seasons s ON s.program_id = p.id AND s.year = ?1\n"
    "  JOIN conferences c ON c.id = COALESCE(s.conference_id, p.conference_id)\n"
    " ORDER BY p.school">;

// SeasonFacts carries no program id, so each row is read into this pair and then split into the
// map's key and value.
struct ProgramSeasonFacts {
  std::int64_t program_id = 0;
  SeasonFacts facts;
};
// The three-argument columns go through `facts` to reach a field of the nested struct.
inline constexpr db::RowForm kSeasonFactsForm{
    column("program_id", &ProgramSeasonFacts::program_id),
    column("prestige_before", &ProgramSeasonFacts::facts, &SeasonFacts::prestige_before),
    column("net_rank", &ProgramSeasonFacts::facts, &SeasonFacts::net_rank),
    column("finish", &ProgramSeasonFacts::facts, &SeasonFacts::finish)};
constexpr std::string_view kSeasonFactsSql = db::select<kSeasonFactsForm, "FROM seasons WHERE year = ?1">;
// Both lower bounds apply, the first exclusive and the second inclusive. With ?2 = 2020 and ?3 =
// 2019 the count starts at 2021; with ?2 = 2020 and ?3 = 2023 it starts at 2023.
constexpr std::string_view kRecentTitlesSql =
    "SELECT COUNT(*) FROM seasons WHERE program_id = ?1 AND finish = 'champion' AND year > ?2 AND year >= ?3";
}  // namespace

Result<std::vector<YearProgram>, AppError> load_programs_of_year(db::Connection& c, std::int64_t year) {
  return db::query_all<YearProgram>(c, kProgramsOfYearSql, kYearProgramForm.reader(), year);
}

Result<std::optional<std::int64_t>, AppError> load_last_season_year(db::Connection& c) {
  return db::query_row<std::optional<std::int64_t>>(
      c, kLastSeasonSql, [](const db::Statement& st) { return db::opt_int_column(st, 0); });
}

Result<std::vector<SeasonTallyRow>, AppError> load_season_tally_rows(db::Connection& c, std::int64_t year) {
  return db::query_all<SeasonTallyRow>(c, kSeasonTallySql, kSeasonTallyForm.reader(), year);
}

Result<std::optional<std::int64_t>, AppError> load_season_conference(db::Connection& c, std::int64_t program_id,
                                                                     std::int64_t year) {
  // Two optionals are nested here: the outer one says whether a row was found, the inner one
  // whether its conference is set. The lines below fold both kinds of absence into one empty
  // result.
  QUILL_TRY(auto row, db::query_first<std::optional<std::int64_t>>(
      c, kSeasonConferenceSql, [](const db::Statement& st) { return db::opt_int_column(st, 0); }, program_id, year));
  if (!row) return std::optional<std::int64_t>{};
  return *row;
}

namespace {
inline constexpr db::RowForm kSeasonRecordForm{
    column("s.program_id", &SeasonRecord::program_id), column("s.w", &SeasonRecord::wins),
    column("s.l", &SeasonRecord::losses), column("s.conf_rank", &SeasonRecord::conf_rank),
    column("s.finish", &SeasonRecord::finish)};
constexpr std::string_view kRecordsSql = db::select<kSeasonRecordForm, "FROM seasons s WHERE s.year = ?1">;

// Serves as the nested reader of kBoosterSeasonForm, where columns_of puts these same columns
// first in the SELECT list. It must take exactly those columns from the row, or prestige and state
// would be read from the wrong places.
SeasonRecord read_season_record(db::Row& row) {
  SeasonRecord r;
  kSeasonRecordForm.read_into(row, r);
  return r;
}
inline constexpr db::RowForm kBoosterSeasonForm{
    column(db::columns_of<kSeasonRecordForm>, &BoosterSeason::record, read_season_record),
    column("p.prestige", &BoosterSeason::prestige), column("p.state", &BoosterSeason::state)};
constexpr std::string_view kBoosterSeasonsSql = db::select<kBoosterSeasonForm,
    "\nFROM seasons s JOIN programs p ON p.id = s.program_id WHERE s.year = ?1 ORDER BY s.program_id">;
}  // namespace

Result<std::map<std::int64_t, SeasonRecord>, AppError> load_season_records(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto rows, db::query_all<SeasonRecord>(c, kRecordsSql, kSeasonRecordForm.reader(), year));
  std::map<std::int64_t, SeasonRecord> out;
  // Moving `r` leaves its integer program_id unchanged, so key and value can come from the same
  // object. emplace keeps the first row if an id repeats.
  for (SeasonRecord& r : rows) out.emplace(r.program_id, std::move(r));
  return out;
}

Result<std::vector<BoosterSeason>, AppError> load_booster_seasons(db::Connection& c, std::int64_t year) {
  return db::query_all<BoosterSeason>(c, kBoosterSeasonsSql, kBoosterSeasonForm.reader(), year);
}

namespace {
// The comparison yields 1, 0, or NULL when the rank is missing; flag_of turns the NULL into false.
constexpr std::string_view kConferenceTitleSql = "SELECT conf_rank = 1 FROM seasons WHERE program_id = ?1 AND year = ?2";
constexpr std::string_view kMovedSinceSql =
    "SELECT s.conference_id IS NOT NULL AND s.conference_id != p.conference_id\n"
    "  FROM seasons s JOIN programs p ON p.id = s.program_id WHERE s.program_id = ?1 AND s.year = ?2";
// Pairs each season with the one right after it and returns the earlier year. Conference 3 in 2020
// and 5 in 2021 gives 2020. Seasons with a gap between them form no pair, a NULL conference never
// counts as different, and MAX gives NULL when nothing matches.
constexpr std::string_view kLastMoveSql =
    "SELECT MAX(a.year) FROM seasons a JOIN seasons b ON b.program_id = a.program_id AND b.year = a.year + 1\n"
    " WHERE a.program_id = ?1 AND a.conference_id != b.conference_id";
inline constexpr db::RowForm kSeasonLineForm{
    column("p.school", &ProgramSeasonLine::school), column("s.w", &ProgramSeasonLine::w),
    column("s.l", &ProgramSeasonLine::l), column("s.net_rank", &ProgramSeasonLine::net_rank),
    column("s.finish", &ProgramSeasonLine::finish)};
constexpr std::string_view kSeasonLineSql = db::select<kSeasonLineForm,
    "FROM seasons s JOIN programs p ON p.id = s.program_id\n"
    " WHERE s.program_id = ?1 AND s.year = ?2">;

struct ProgramYearPrestige {
  std::int64_t program_id = 0;
  std::int64_t year = 0;
  SeasonPrestige prestige;
};
inline constexpr db::RowForm kSeasonPrestigeForm{
    column("program_id", &ProgramYearPrestige::program_id), column("year", &ProgramYearPrestige::year),
    column("prestige_before", &ProgramYearPrestige::prestige, &SeasonPrestige::before),
    column("prestige_after", &ProgramYearPrestige::prestige, &SeasonPrestige::after)};
constexpr std::string_view kSeasonPrestigeSql = db::select<kSeasonPrestigeForm, "FROM seasons">;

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
  // The present conference is compared first because a move made after that season shows only in
  // the programs table, not yet in any pair of season rows. The second query runs only if this one
  // finds no move, and it searches all the program's seasons, not just those up to `year`.
  QUILL_TRY(auto moved, db::query_first<std::optional<std::int64_t>>(c, kMovedSinceSql, first_opt_int, program_id, year));
  if (flag_of(moved)) return std::optional<std::int64_t>{year};
  return db::query_row<std::optional<std::int64_t>>(c, kLastMoveSql, first_opt_int, program_id);
}

Result<ProgramSeasonLine, AppError> load_season_line(db::Connection& c, std::int64_t program_id, std::int64_t year) {
  return db::query_row<ProgramSeasonLine>(c, kSeasonLineSql, kSeasonLineForm.reader(), program_id, year);
}

Result<std::map<std::pair<std::int64_t, std::int64_t>, SeasonPrestige>, AppError> load_season_prestige(
    db::Connection& c) {
  QUILL_TRY(auto rows, db::query_all<ProgramYearPrestige>(c, kSeasonPrestigeSql, kSeasonPrestigeForm.reader()));
  std::map<std::pair<std::int64_t, std::int64_t>, SeasonPrestige> out;
  // The key is program first, then year, so iteration gives one program's seasons together in
  // rising order.
  for (const ProgramYearPrestige& l : rows) out.emplace(std::pair{l.program_id, l.year}, l.prestige);
  return out;
}

Result<std::map<std::int64_t, SeasonFacts>, AppError> load_season_facts(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto rows, db::query_all<ProgramSeasonFacts>(c, kSeasonFactsSql, kSeasonFactsForm.reader(), year));
  std::map<std::int64_t, SeasonFacts> out;
  // insert_or_assign lets the last row win for a repeated id, unlike the emplace in
  // load_season_records.
  for (ProgramSeasonFacts& e : rows) out.insert_or_assign(e.program_id, std::move(e.facts));
  return out;
}

Result<std::int64_t, AppError> count_recent_titles(db::Connection& c, std::int64_t program_id, std::int64_t after_year,
                                                   std::int64_t from_year) {
  return query_int(c, kRecentTitlesSql, program_id, after_year, from_year);
}

}  // namespace quill::app
