#include "app/tables/recruit_views.hpp"

#include <algorithm>

#include "app/db/query.hpp"
#include "app/db/row.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

constexpr std::string_view kScoutedIdsSql = "SELECT recruit_id FROM scouting_reports WHERE program_id = ?1";
constexpr std::string_view kWeekPitchedIdsSql =
    "SELECT recruit_id FROM recruit_pitches WHERE year = ?1 AND week = ?2 AND program_id = ?3";
constexpr std::string_view kFavoriteIdsSql = "SELECT recruit_id FROM recruit_favorites";
constexpr std::string_view kUnfavoriteSql = "DELETE FROM recruit_favorites WHERE recruit_id = ?1";
constexpr std::string_view kPitchTotalsSql =
    "SELECT recruit_id, COUNT(*), COALESCE(SUM(CASE WHEN busted THEN 0 ELSE gain END), 0), COALESCE(SUM(busted), 0)\n"
    "             FROM recruit_pitches WHERE year = ?1 AND program_id = ?2 GROUP BY 1";
constexpr std::string_view kPitchWeeksSql =
    "SELECT recruit_id, week, busted FROM recruit_pitches WHERE year = ?1 AND program_id = ?2";
constexpr std::string_view kScoutingSumSql = "SELECT COALESCE(SUM(scouting), 0) FROM coaches WHERE program_id = ?1";
constexpr std::string_view kHandSql = "SELECT hand FROM players WHERE id = ?1";
constexpr std::string_view kPitchHistorySql =
    "SELECT p.week, c.first_name || ' ' || c.last_name, p.gain, p.busted\n"
    "             FROM recruit_pitches p JOIN coaches c ON c.id = p.coach_id\n"
    "             WHERE p.year = ?1 AND p.recruit_id = ?2 AND p.program_id = ?3 ORDER BY p.week";
constexpr std::string_view kHeaderCoachesSql =
    "SELECT id, first_name || ' ' || last_name, role, recruiting FROM coaches WHERE program_id = ?1\n"
    "             ORDER BY role = 'assistant', id";
constexpr std::string_view kRosterCountsSql =
    "SELECT COUNT(*) FILTER (WHERE hs_class < ?2), COUNT(*) FILTER (WHERE hs_class = ?2 AND stars IS NOT NULL)\n"
    "         FROM players WHERE program_id = ?1 AND status = 'rostered'";
constexpr std::string_view kRosterLimitSql = "SELECT roster_limit FROM programs WHERE id = ?1";
constexpr std::string_view kWeekPitchesSql =
    "SELECT recruit_id, program_id, gain, busted FROM recruit_pitches WHERE year = ?1 AND week = ?2";
constexpr std::string_view kCommitmentsAfterSql = "SELECT COUNT(*) FROM commitments WHERE year = ?1 AND wave > ?2";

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

Result<void, AppError> unfavorite_recruit(db::Connection& c, std::int64_t recruit_id) {
  return run_statement(c, kUnfavoriteSql, recruit_id);
}

Result<std::map<std::int64_t, PitchTotals>, AppError> load_pitch_totals(db::Connection& c, std::int64_t year,
                                                                        std::int64_t program_id) {
  using Entry = std::pair<std::int64_t, PitchTotals>;
  QUILL_TRY(auto rows, db::query_all<Entry>(
      c, kPitchTotalsSql,
      [](const db::Statement& st) -> db::DbResult<Entry> {
        db::Row row(st);
        Entry e{row.i64(), PitchTotals{row.u32(), row.i32(), row.u32()}};
        return row.done(e);
      },
      year, program_id));
  return std::map<std::int64_t, PitchTotals>(rows.begin(), rows.end());
}

Result<std::map<std::int64_t, PitchWeeks>, AppError> load_pitch_weeks(db::Connection& c, std::int64_t year,
                                                                      std::int64_t program_id) {
  struct Mark {
    std::int64_t recruit = 0;
    std::int64_t week = 0;
    bool busted = false;
  };
  QUILL_TRY(auto rows, db::query_all<Mark>(
      c, kPitchWeeksSql,
      [](const db::Statement& st) -> db::DbResult<Mark> {
        db::Row row(st);
        Mark m{row.i64(), row.i64(), row.flag()};
        return row.done(m);
      },
      year, program_id));
  std::map<std::int64_t, PitchWeeks> out;
  for (const Mark& m : rows) {
    if (m.week < 1 || m.week > 4) continue;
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
  return db::query_all<PitchHistoryRow>(
      c, kPitchHistorySql,
      [](const db::Statement& st) -> db::DbResult<PitchHistoryRow> {
        db::Row row(st);
        PitchHistoryRow p{row.i32(), row.text(), row.i32(), row.flag()};
        return row.done(std::move(p));
      },
      year, recruit_id, program_id);
}

Result<std::vector<HeaderCoach>, AppError> load_header_coaches(db::Connection& c, std::int64_t program_id) {
  return db::query_all<HeaderCoach>(
      c, kHeaderCoachesSql,
      [](const db::Statement& st) -> db::DbResult<HeaderCoach> {
        db::Row row(st);
        HeaderCoach h;
        h.id = row.i64();
        h.name = row.text();
        h.role = row.text();
        h.recruiting = static_cast<std::uint8_t>(std::clamp<std::int64_t>(row.i64(), 0, 100));
        return row.done(std::move(h));
      },
      program_id);
}

Result<RosterCounts, AppError> load_roster_counts(db::Connection& c, std::int64_t program_id, std::int64_t year) {
  return db::query_row<RosterCounts>(
      c, kRosterCountsSql,
      [](const db::Statement& st) -> db::DbResult<RosterCounts> {
        db::Row row(st);
        RosterCounts r{row.i64(), row.i64()};
        return row.done(r);
      },
      program_id, year);
}

Result<std::int64_t, AppError> load_roster_limit(db::Connection& c, std::int64_t program_id) {
  return query_int(c, kRosterLimitSql, program_id);
}

Result<std::vector<WeekPitch>, AppError> load_week_pitches(db::Connection& c, std::int64_t year, std::int32_t week) {
  return db::query_all<WeekPitch>(
      c, kWeekPitchesSql,
      [](const db::Statement& st) -> db::DbResult<WeekPitch> {
        db::Row row(st);
        WeekPitch p{row.i64(), row.i64(), row.i32(), row.flag()};
        return row.done(p);
      },
      year, static_cast<std::int64_t>(week));
}

Result<std::int64_t, AppError> count_commitments_after(db::Connection& c, std::int64_t year, std::int64_t after_wave) {
  return query_int(c, kCommitmentsAfterSql, year, after_wave);
}

}  // namespace quill::app
