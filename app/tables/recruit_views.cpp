/*
 * Answers the small questions of recruiting (who is scouted, pitched or starred, what the pitches
 * gained, who is on the staff, how full the roster is) with fixed SQL over bound parameters. A row
 * form ties each selected expression to the field it fills, and db::select builds the column list
 * from the same form, so the text and its reader stay in step. Id lists go through collect_id_set,
 * and the per-recruit reads are turned into maps. No result is kept between calls, and a database
 * error is passed up to the caller.
 */
#include "app/tables/recruit_views.hpp"

#include <algorithm>

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/recruiting.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

using db::column;

constexpr std::string_view kScoutedIdsSql = "SELECT recruit_id FROM scouting_reports WHERE program_id = ?1";
constexpr std::string_view kWeekPitchedIdsSql =
    "SELECT recruit_id FROM recruit_pitches WHERE year = ?1 AND week = ?2 AND program_id = ?3";
constexpr std::string_view kFavoriteIdsSql = "SELECT recruit_id FROM recruit_favorites";
constexpr std::string_view kUnfavoriteSql = "DELETE FROM recruit_favorites WHERE recruit_id = ?1";
using PitchTotalsEntry = std::pair<std::int64_t, PitchTotals>;
// A busted pitch counts in COUNT(*) but adds 0 to gained: gains of 5 and 3 and a busted 4 give
// pitches 3, gained 8, busts 1. COALESCE turns a NULL sum into 0. recruit_id must stay the first
// column, because the query groups by column position 1.
inline constexpr db::RowForm kPitchTotalsForm{
    column("recruit_id", &PitchTotalsEntry::first),
    column("COUNT(*)", &PitchTotalsEntry::second, &PitchTotals::pitches),
    column("COALESCE(SUM(CASE WHEN busted THEN 0 ELSE gain END), 0)", &PitchTotalsEntry::second, &PitchTotals::gained),
    column("COALESCE(SUM(busted), 0)", &PitchTotalsEntry::second, &PitchTotals::busts)};
constexpr std::string_view kPitchTotalsSql = db::select<kPitchTotalsForm,
    "\n             FROM recruit_pitches WHERE year = ?1 AND program_id = ?2 GROUP BY 1">;

struct PitchMark {
  std::int64_t recruit = 0;
  std::int64_t week = 0;
  bool busted = false;
};
inline constexpr db::RowForm kPitchMarkForm{column("recruit_id", &PitchMark::recruit),
                                            column("week", &PitchMark::week), column("busted", &PitchMark::busted)};
constexpr std::string_view kPitchWeeksSql =
    db::select<kPitchMarkForm, "FROM recruit_pitches WHERE year = ?1 AND program_id = ?2">;
// SUM over no rows is NULL; COALESCE is what gives a program without coaches a 0.
constexpr std::string_view kScoutingSumSql = "SELECT COALESCE(SUM(scouting), 0) FROM coaches WHERE program_id = ?1";
constexpr std::string_view kHandSql = "SELECT hand FROM players WHERE id = ?1";
inline constexpr db::RowForm kPitchHistoryForm{column("p.week", &PitchHistoryRow::week),
                                               column("c.first_name || ' ' || c.last_name", &PitchHistoryRow::coach),
                                               column("p.gain", &PitchHistoryRow::gain),
                                               column("p.busted", &PitchHistoryRow::busted)};
// The inner join leaves out a pitch whose coach has no row in coaches.
constexpr std::string_view kPitchHistorySql = db::select<kPitchHistoryForm,
    "\n             FROM recruit_pitches p JOIN coaches c ON c.id = p.coach_id\n"
    "             WHERE p.year = ?1 AND p.recruit_id = ?2 AND p.program_id = ?3 ORDER BY p.week">;
inline constexpr db::RowForm kHeaderCoachForm{
    column("id", &HeaderCoach::id), column("first_name || ' ' || last_name", &HeaderCoach::name),
    column("role", &HeaderCoach::role), column("recruiting", &HeaderCoach::recruiting, read_recruiting_skill)};
// The comparison gives 1 for an assistant and 0 for any other role, and 0 sorts first; id settles
// the order within each group.
constexpr std::string_view kHeaderCoachesSql = db::select<kHeaderCoachForm,
    "FROM coaches WHERE program_id = ?1\n"
    "             ORDER BY role = 'assistant', id">;
// With ?2 = 2030, a player of class 2029 is returning and one of class 2030 with stars is signed
// up. A 2030 player without stars, or one of a later class, falls in neither count. ?1 stands in
// the FROM part below, so the arguments are bound as program, then year.
inline constexpr db::RowForm kRosterCountsForm{
    column("COUNT(*) FILTER (WHERE hs_class < ?2)", &RosterCounts::returning),
    column("COUNT(*) FILTER (WHERE hs_class = ?2 AND stars IS NOT NULL)", &RosterCounts::signed_up)};
// An aggregate without GROUP BY gives one row even when no player matches, so an empty roster
// reads as 0 and 0 and not as a missing row.
constexpr std::string_view kRosterCountsSql = db::select<kRosterCountsForm,
    "\n         FROM players WHERE program_id = ?1 AND status = 'rostered'">;
constexpr std::string_view kRosterLimitSql = "SELECT roster_limit FROM programs WHERE id = ?1";
inline constexpr db::RowForm kWeekPitchForm{column("recruit_id", &WeekPitch::recruit_id),
                                            column("program_id", &WeekPitch::program_id),
                                            column("gain", &WeekPitch::gain), column("busted", &WeekPitch::busted)};
constexpr std::string_view kWeekPitchesSql =
    db::select<kWeekPitchForm, "FROM recruit_pitches WHERE year = ?1 AND week = ?2">;
// Strictly after: with ?2 = 1, wave 1 is left out and waves 2 and up count.
constexpr std::string_view kCommitmentsAfterSql = "SELECT COUNT(*) FROM commitments WHERE year = ?1 AND wave > ?2";

// Runs a query whose first column is an id and gathers the ids in a set. The set sorts them and
// drops repeats, so the queries need no DISTINCT or ORDER BY. The parameters are bound in the
// order given, the first as ?1.
template <class... P>
Result<IdSet, AppError> collect_id_set(db::Connection& c, std::string_view sql, const P&... params) {
  QUILL_TRY(auto rows, db::query_all<std::int64_t>(c, sql, first_int, params...));
  return IdSet(rows.begin(), rows.end());
}

}  // namespace

Result<IdSet, AppError> load_scouted_ids(db::Connection& c, std::int64_t program_id) {
  return collect_id_set(c, kScoutedIdsSql, program_id);
}

Result<IdSet, AppError> load_week_pitched_ids(db::Connection& c, std::int64_t year, std::int32_t week,
                                              std::int64_t program_id) {
  return collect_id_set(c, kWeekPitchedIdsSql, year, static_cast<std::int64_t>(week), program_id);
}

Result<IdSet, AppError> load_favorite_ids(db::Connection& c) { return collect_id_set(c, kFavoriteIdsSql); }

// A recruit without a star matches no row, which is no error.
Result<void, AppError> unfavorite_recruit(db::Connection& c, std::int64_t recruit_id) {
  return run_statement(c, kUnfavoriteSql, recruit_id);
}

// The grouping gives one row per recruit, so no key repeats when the map is built. A recruit the
// program has not pitched that year has no entry, so a lookup must allow for a missing key.
Result<std::map<std::int64_t, PitchTotals>, AppError> load_pitch_totals(db::Connection& c, std::int64_t year,
                                                                        std::int64_t program_id) {
  QUILL_TRY(auto rows,
            db::query_all<PitchTotalsEntry>(c, kPitchTotalsSql, kPitchTotalsForm.reader(), year, program_id));
  return std::map<std::int64_t, PitchTotals>(rows.begin(), rows.end());
}

Result<std::map<std::int64_t, PitchWeeks>, AppError> load_pitch_weeks(db::Connection& c, std::int64_t year,
                                                                      std::int64_t program_id) {
  QUILL_TRY(auto rows, db::query_all<PitchMark>(c, kPitchWeeksSql, kPitchMarkForm.reader(), year, program_id));
  std::map<std::int64_t, PitchWeeks> out;
  for (const PitchMark& m : rows) {
    // Must come before the index below: week 0 or 5 would fall outside the four slots. A recruit
    // with only such weeks gets no entry.
    if (m.week < 1 || m.week > 4) continue;
    // operator[] starts a new recruit at four zeros, so weeks without a pitch stay 0. A busted
    // pitch in week 3 puts 2 in slot 2.
    out[m.recruit][static_cast<std::size_t>(m.week - 1)] = m.busted ? 2 : 1;
  }
  return out;
}

Result<std::int64_t, AppError> load_staff_scouting_sum(db::Connection& c, std::int64_t program_id) {
  return query_int(c, kScoutingSumSql, program_id);
}

Result<std::string, AppError> load_player_hand(db::Connection& c, std::int64_t player_id) {
  return db::query_row<std::string>(
      c, kHandSql, [](const db::Statement& st) { return db::text_column(st, 0); }, player_id);
}

Result<std::vector<PitchHistoryRow>, AppError> load_pitch_history(db::Connection& c, std::int64_t year,
                                                                  std::int64_t recruit_id,
                                                                  std::optional<std::int64_t> program_id) {
  // An empty program_id has to reach the query as NULL: a comparison with NULL is not true in SQL,
  // so no row matches.
  return db::query_all<PitchHistoryRow>(c, kPitchHistorySql, kPitchHistoryForm.reader(), year, recruit_id,
                                        program_id);
}

Result<std::vector<HeaderCoach>, AppError> load_header_coaches(db::Connection& c, std::int64_t program_id) {
  return db::query_all<HeaderCoach>(c, kHeaderCoachesSql, kHeaderCoachForm.reader(), program_id);
}

Result<RosterCounts, AppError> load_roster_counts(db::Connection& c, std::int64_t program_id, std::int64_t year) {
  return db::query_row<RosterCounts>(c, kRosterCountsSql, kRosterCountsForm.reader(), program_id, year);
}

Result<std::int64_t, AppError> load_roster_limit(db::Connection& c, std::int64_t program_id) {
  return query_int(c, kRosterLimitSql, program_id);
}

Result<std::vector<WeekPitch>, AppError> load_week_pitches(db::Connection& c, std::int64_t year, std::int32_t week) {
  return db::query_all<WeekPitch>(c, kWeekPitchesSql, kWeekPitchForm.reader(), year, static_cast<std::int64_t>(week));
}

Result<std::int64_t, AppError> count_commitments_after(db::Connection& c, std::int64_t year, std::int64_t after_wave) {
  return query_int(c, kCommitmentsAfterSql, year, after_wave);
}

}  // namespace quill::app
