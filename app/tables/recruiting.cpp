#include "app/tables/recruiting.hpp"

#include <sqlite3.h>

#include <algorithm>

#include <fmt/format.h>

#include "app/db/query.hpp"
#include "app/tables/rosters.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

constexpr std::string_view kBoardProgramsSql =
    "SELECT id, school, prestige, lat, lon, state, roster_limit, primary_color, secondary_color FROM programs ORDER BY id";
// Players of this year's class who already signed are left out of the rosters. One pass over
// the table in id order is cheaper than walking the program index and sorting; the rows are
// put in program order afterwards.
constexpr std::string_view kRosteredHead = "SELECT program_id, position, ";
constexpr std::string_view kRosteredTail =
    " FROM players NOT INDEXED WHERE status = 'rostered' AND hs_class < ?1 ORDER BY id";
// False sorts before true: the head coach first, then the assistants by id.
constexpr std::string_view kBoardStaffSql =
    "SELECT id, program_id, recruiting FROM coaches WHERE program_id IS NOT NULL ORDER BY role = 'assistant', id";
constexpr std::string_view kBoardPlayersHead =
    "SELECT id, first_name, last_name, position, hometown, home_state, home_lat, home_lon, stars, potential, "
    "CASE WHEN status = 'rostered' THEN program_id END, height, ";
constexpr std::string_view kBoardPlayersTail = " FROM players WHERE hs_class = ?1 AND stars IS NOT NULL ORDER BY id";
constexpr std::string_view kPitchGainsSql =
    "SELECT recruit_id, program_id, SUM(gain) FROM recruit_pitches WHERE year = ?1 GROUP BY 1, 2 ORDER BY 1, 2";

constexpr std::string_view kHasReportSql =
    "SELECT EXISTS (SELECT 1 FROM scouting_reports WHERE recruit_id = ?1 AND program_id = ?2)";
// Ordered by coach id so that the choice of the scout never depends on row order.
constexpr std::string_view kScoutRowsSql =
    "SELECT c.id, c.scouting,\n"
    "(SELECT COUNT(*) FROM scouting_reports s WHERE s.coach_id = c.id AND s.year = ?2 AND s.week = ?3),\n"
    "c.role = 'head'\n"
    "FROM coaches c WHERE c.program_id = ?1 ORDER BY c.id";
constexpr std::string_view kInsertReportSql =
    "INSERT INTO scouting_reports (recruit_id, program_id, coach_id, year, week) VALUES (?1, ?2, ?3, ?4, ?5)";

constexpr std::string_view kPitchCoachSql = "SELECT program_id, recruiting, role FROM coaches WHERE id = ?1";
constexpr std::string_view kCountCoachPitchesSql =
    "SELECT COUNT(*) FROM recruit_pitches WHERE year = ?1 AND week = ?2 AND coach_id = ?3";
constexpr std::string_view kRecruitStarsSql =
    "SELECT stars FROM players WHERE id = ?1 AND hs_class = ?2 AND stars IS NOT NULL";
constexpr std::string_view kHasPitchedSql =
    "SELECT EXISTS (SELECT 1 FROM recruit_pitches WHERE year = ?1 AND week = ?2 AND recruit_id = ?3 AND program_id = ?4)";
constexpr std::string_view kInsertPitchSql =
    "INSERT INTO recruit_pitches (year, week, recruit_id, program_id, coach_id, gain, busted)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
constexpr std::string_view kFavoriteSql = "INSERT OR IGNORE INTO recruit_favorites (recruit_id) VALUES (?1)";

std::string color_or_default(std::optional<std::string> c) {
  return c ? std::move(*c) : std::string(kRecruitingNoColor);
}

// Reads every row with `read`, which may fail with an AppError (a damaged position).
template <class T, class Read, class... P>
Result<std::vector<T>, AppError> read_all(db::Connection& c, std::string_view sql, Read read, const P&... params) {
  QUILL_TRY(auto st, db::prepare_bound(c, sql, params...));
  std::vector<T> out;
  for (;;) {
    QUILL_TRY(auto more, st.step());
    if (!more) return out;
    QUILL_TRY(T v, read(st));
    out.push_back(std::move(v));
  }
}

Result<Position, AppError> position_of(const std::string& text) {
  auto p = parse_position(text);
  if (!p) return unexpected(AppError::damaged(std::move(p).error()));
  return *p;
}

Result<bool, AppError> exists(db::Connection& c, std::string_view sql, const auto&... params) {
  QUILL_TRY(auto v, query_int(c, sql, params...));
  return v != 0;
}

}  // namespace

std::pair<std::string, std::string> read_colors(db::Row& row) {
  std::string primary = color_or_default(row.opt_text());
  std::string secondary = color_or_default(row.opt_text());
  return {std::move(primary), std::move(secondary)};
}

Result<std::vector<BoardProgram>, AppError> load_board_programs(db::Connection& c) {
  return read_all<BoardProgram>(c, kBoardProgramsSql, [](const db::Statement& st) -> Result<BoardProgram, AppError> {
    db::Row row(st);
    BoardProgram p;
    p.id = row.i64();
    p.school = row.text();
    p.prestige = row.i64();
    p.lat = row.real();
    p.lon = row.real();
    p.state = row.text();
    p.roster_limit = row.i64();
    std::tie(p.primary_color, p.secondary_color) = read_colors(row);
    if (!row.ok()) return unexpected(*row.error());
    return p;
  });
}

Result<std::vector<RosteredOverall>, AppError> load_rostered_overalls(db::Connection& c, std::int64_t year) {
  auto rows = read_all<RosteredOverall>(
      c, with_rating_columns(kRosteredHead, kRosteredTail),
      [](const db::Statement& st) -> Result<RosteredOverall, AppError> {
        db::Row row(st);
        RosteredOverall r;
        r.program_id = row.i64();
        const std::string position = row.text();
        const auto ratings = read_rating_columns(row);
        if (!row.ok()) return unexpected(*row.error());
        QUILL_TRY(auto p, position_of(position));
        r.position = p;
        r.overall = overall_rating(p, ratings);
        return r;
      },
      year);
  // by program, then by id as read
  if (rows) {
    std::stable_sort(rows->begin(), rows->end(),
                     [](const RosteredOverall& a, const RosteredOverall& b) { return a.program_id < b.program_id; });
  }
  return rows;
}

Result<std::vector<StaffRow>, AppError> load_board_staff(db::Connection& c) {
  return db::query_all<StaffRow>(c, kBoardStaffSql, [](const db::Statement& st) -> db::DbResult<StaffRow> {
    db::Row row(st);
    StaffRow r;
    r.coach.coach_id = row.i64();
    r.program_id = row.i64();
    r.coach.recruiting = static_cast<std::uint8_t>(std::clamp<std::int64_t>(row.i64(), 0, 100));
    return row.done(r);
  });
}

Result<std::vector<BoardRecruit>, AppError> load_board_players(db::Connection& c, std::int64_t year) {
  return read_all<BoardRecruit>(
      c, with_rating_columns(kBoardPlayersHead, kBoardPlayersTail),
      [](const db::Statement& st) -> Result<BoardRecruit, AppError> {
        db::Row row(st);
        BoardRecruit r;
        r.id = row.i64();
        r.first_name = row.text();
        r.last_name = row.text();
        const std::string position = row.text();
        r.hometown = row.text();
        r.home_state = row.text();
        r.home_lat = row.real();
        r.home_lon = row.real();
        r.stars = static_cast<std::uint8_t>(std::clamp<std::int64_t>(row.i64(), 0, 255));
        r.potential = row.text();
        r.signed_program = row.opt_i64();
        r.height = row.i32();
        r.ratings = read_rating_columns(row);
        if (!row.ok()) return unexpected(*row.error());
        QUILL_TRY(auto p, position_of(position));
        r.position = p;
        r.overall = overall_rating(p, r.ratings);
        return r;
      },
      year);
}

Result<PitchGains, AppError> load_pitch_gains(db::Connection& c, std::int64_t year) {
  struct Gain {
    std::int64_t recruit = 0, program = 0;
    std::int32_t sum = 0;
  };
  QUILL_TRY(auto rows, db::query_all<Gain>(
      c, kPitchGainsSql,
      [](const db::Statement& st) -> db::DbResult<Gain> {
        db::Row row(st);
        Gain g{row.i64(), row.i64(), row.i32()};
        return row.done(g);
      },
      year));
  PitchGains gains;
  for (const Gain& g : rows) gains.emplace_hint(gains.end(), std::pair{g.recruit, g.program}, g.sum);
  return gains;
}

Result<bool, AppError> has_scouting_report(db::Connection& c, std::int64_t recruit_id, std::int64_t program_id) {
  return exists(c, kHasReportSql, recruit_id, program_id);
}

Result<std::vector<ScoutRow>, AppError> load_scout_rows(db::Connection& c, std::optional<std::int64_t> program_id,
                                                        std::int64_t year, std::int32_t week) {
  return db::query_all<ScoutRow>(
      c, kScoutRowsSql,
      [](const db::Statement& st) -> db::DbResult<ScoutRow> {
        db::Row row(st);
        ScoutRow r{row.i64(), row.i64(), row.i64(), row.flag()};
        return row.done(r);
      },
      program_id, year, static_cast<std::int64_t>(week));
}

Result<void, AppError> insert_scouting_report(db::Connection& c, std::int64_t recruit_id, std::int64_t program_id,
                                              std::int64_t coach_id, std::int64_t year, std::int32_t week) {
  return run_statement(c, kInsertReportSql, recruit_id, program_id, coach_id, year, static_cast<std::int64_t>(week));
}

Result<std::optional<PitchCoach>, AppError> find_pitch_coach(db::Connection& c, std::int64_t coach_id) {
  return db::query_first<PitchCoach>(
      c, kPitchCoachSql,
      [](const db::Statement& st) -> db::DbResult<PitchCoach> {
        db::Row row(st);
        PitchCoach p{row.opt_i64(), row.i64(), row.text()};
        return row.done(std::move(p));
      },
      coach_id);
}

Result<std::uint32_t, AppError> count_coach_pitches(db::Connection& c, std::int64_t year, std::int32_t week,
                                                    std::int64_t coach_id) {
  QUILL_TRY(auto n, query_int(c, kCountCoachPitchesSql, year, static_cast<std::int64_t>(week), coach_id));
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(n, 0, UINT32_MAX));
}

Result<std::optional<std::uint8_t>, AppError> load_recruit_stars(db::Connection& c, std::int64_t recruit_id,
                                                                 std::int64_t year) {
  return db::query_first<std::uint8_t>(
      c, kRecruitStarsSql,
      [](const db::Statement& st) -> db::DbResult<std::uint8_t> {
        QUILL_TRY(auto v, db::int_column(st, 0));
        if (v < 0 || v > 255) {
          return unexpected(db::DbError{SQLITE_RANGE, fmt::format("column stars holds {}, out of the 8-bit range", v)});
        }
        return static_cast<std::uint8_t>(v);
      },
      recruit_id, year);
}

Result<bool, AppError> has_pitched_this_week(db::Connection& c, std::int64_t year, std::int32_t week,
                                             std::int64_t recruit_id, std::int64_t program_id) {
  return exists(c, kHasPitchedSql, year, static_cast<std::int64_t>(week), recruit_id, program_id);
}

Result<void, AppError> insert_pitch_row(db::Connection& c, const PitchRow& p) {
  return run_statement(c, kInsertPitchSql, p.year, static_cast<std::int64_t>(p.week), p.recruit_id, p.program_id,
                       p.coach_id, static_cast<std::int64_t>(p.gain), static_cast<std::int64_t>(p.busted ? 1 : 0));
}

Result<void, AppError> favorite_recruit(db::Connection& c, std::int64_t recruit_id) {
  return run_statement(c, kFavoriteSql, recruit_id);
}

Result<void, AppError> clear_recruit_favorites(db::Connection& c) {
  return run_statement(c, "DELETE FROM recruit_favorites");
}

}  // namespace quill::app
