/*
 * Gathers the figures a season preview needs, each with one query and no state kept between calls.
 * Every query is built from a row form that also provides its reader, so a field is added in the
 * form alone. Several functions take a year and a program id of the same integer type, in
 * differing orders, so a swapped pair would still compile.
 */
#include "app/tables/preview_reads.hpp"

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/rosters.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

namespace {

using db::column;

inline constexpr db::RowForm kProgramPlaceForm{
    column("p.id", &ProgramPlace::id), column("p.school", &ProgramPlace::school),
    column("p.conference_id", &ProgramPlace::conference_id), column("c.abbrev", &ProgramPlace::conference)};
// The LEFT JOIN keeps a program whose conference row is absent, with a NULL abbreviation.
constexpr std::string_view kProgramPlacesSql = db::select<kProgramPlaceForm,
    "FROM programs p LEFT JOIN conferences c ON c.id = p.conference_id\nORDER BY p.id">;

using Record = std::pair<std::uint32_t, std::uint32_t>;
// SQLite comparisons yield 0 or 1, so each SUM counts games. If program 7 wins 80-72 at home, the
// first sum gains 1 and the second 0; a level score adds to neither. COALESCE is needed because
// SUM over no rows is NULL.
inline constexpr db::RowForm kRecordForm{
    column("COALESCE(SUM((home_id = ?2 AND home_pts > away_pts) OR (away_id = ?2 AND away_pts > home_pts)), 0)",
           &Record::first),
    column("\nCOALESCE(SUM((home_id = ?2 AND home_pts < away_pts) OR (away_id = ?2 AND away_pts < home_pts)), 0)",
           &Record::second)};
constexpr std::string_view kRegularRecordSql = db::select<kRecordForm,
    "\nFROM games WHERE year = ?1 AND stage = 'regular' AND home_pts IS NOT NULL AND ?2 IN (home_id, away_id)">;

inline constexpr db::RowForm kPlayerNowForm{
    column("first_name || ' ' || last_name", &PlayerNow::name), column("position", &PlayerNow::position),
    column("hs_class", &PlayerNow::hs_class), column(kRatingColumns, &PlayerNow::ratings, read_rating_columns)};
// There is no filter on program or status, which is what lets a departed player be found.
constexpr std::string_view kPlayerNowSql = db::select<kPlayerNowForm, "FROM players WHERE id = ?1">;

inline constexpr db::RowForm kFirstYearPlayerForm{
    column("id", &FirstYearPlayer::id),
    column("first_name || ' ' || last_name", &FirstYearPlayer::name),
    column("position", &FirstYearPlayer::position),
    column("stars", &FirstYearPlayer::stars),
    column("potential", &FirstYearPlayer::potential),
    column(kRatingColumns, &FirstYearPlayer::ratings, read_rating_columns)};
constexpr std::string_view kClassPlayersSql = db::select<kFirstYearPlayerForm,
    "FROM players WHERE program_id = ?1 AND status = 'rostered' AND hs_class = ?2">;

inline constexpr db::RowForm kOverallGainForm{column("d.player_id", &OverallGain::player_id),
                                              column("d.ovr_before", &OverallGain::before),
                                              column("d.ovr_after", &OverallGain::after)};
// The join looks at the player's present program and status, not those he had in the development
// year. Gains of 70 to 78 and 64 to 72 are both 8, so the lower player id comes first.
constexpr std::string_view kTopGainsSql = db::select<kOverallGainForm,
    "FROM development d JOIN players p ON p.id = d.player_id\n"
    "WHERE d.year = ?1 AND p.program_id = ?2 AND p.status = 'rostered' AND d.ovr_after > d.ovr_before\n"
    "ORDER BY d.ovr_after - d.ovr_before DESC, d.player_id LIMIT 3">;

}  // namespace

Result<std::vector<ProgramPlace>, AppError> load_program_places(db::Connection& c) {
  return db::query_all<ProgramPlace>(c, kProgramPlacesSql, kProgramPlaceForm.reader());
}

Result<Record, AppError> load_regular_record(db::Connection& c, std::int64_t program_id, std::int64_t year) {
  // An aggregate without GROUP BY returns one row even when no game matches, so such a program
  // gets (0, 0) and not a no-row error. The year is bound first because the SQL has it as ?1.
  return db::query_row<Record>(c, kRegularRecordSql, kRecordForm.reader(), year, program_id);
}

Result<PlayerNow, AppError> load_player_now(db::Connection& c, std::int64_t player_id) {
  return db::query_row<PlayerNow>(c, kPlayerNowSql, kPlayerNowForm.reader(), player_id);
}

Result<std::vector<FirstYearPlayer>, AppError> load_class_players(db::Connection& c, std::int64_t program_id,
                                                                 std::int64_t hs_class) {
  return db::query_all<FirstYearPlayer>(c, kClassPlayersSql, kFirstYearPlayerForm.reader(), program_id, hs_class);
}

Result<std::vector<OverallGain>, AppError> load_top_gains(db::Connection& c, std::int64_t year, std::int64_t program_id) {
  return db::query_all<OverallGain>(c, kTopGainsSql, kOverallGainForm.reader(), year, program_id);
}

}  // namespace quill::app
