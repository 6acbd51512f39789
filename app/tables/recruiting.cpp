/*
 * Loads what a recruiting board is worked out from (programs, staffs, rostered players, a class of
 * recruits, summed pitch gains) and holds the checks and inserts behind scouting reports, pitches
 * and stars. Rows with a stored position go through read_all, whose reader may fail with an
 * AppError; other lists use db::query_all with a row form. Overall ratings are computed while
 * loading, from the parsed position and the ratings. The insert functions check no limit
 * themselves: has_scouting_report, has_pitched_this_week, count_coach_pitches and
 * load_recruit_stars are separate reads, so a caller that wants a rule kept must ask them before
 * it inserts.
 */
#include "app/tables/recruiting.hpp"

#include <sqlite3.h>

#include <algorithm>

#include <fmt/format.h>

#include "app/db/query.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/rosters.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {

// Takes one column from the row. A NULL color becomes kRecruitingNoColor, so the program's color
// fields hold text either way.
std::string read_color(db::Row& row) {
  std::optional<std::string> c = row.opt_text();
  return c ? std::move(*c) : std::string(kRecruitingNoColor);
}

// The clamp has to come before the narrowing cast: a stored 300 gives 100, where the bare cast
// would wrap it to 44, and -5 gives 0. The header coaches of recruit_views.cpp are read with it
// too, so both show the same skill for a coach.
std::uint8_t read_recruiting_skill(db::Row& row) {
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(row.i64(), 0, 100));
}

namespace {

using db::column;

// Out-of-range stars are pulled to the nearest end here, 300 to 255, so one odd value does not
// stop the whole board from loading. load_recruit_stars reports the same value as an error
// instead.
std::uint8_t stars_0_255(db::Row& row) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(row.i64(), 0, 255)); }

// The two colors have a reader of their own because they may be NULL.
inline constexpr db::RowForm kBoardProgramForm{
    column("id", &BoardProgram::id),
    column("school", &BoardProgram::school),
    column("prestige", &BoardProgram::prestige),
    column("lat", &BoardProgram::lat),
    column("lon", &BoardProgram::lon),
    column("state", &BoardProgram::state),
    column("roster_limit", &BoardProgram::roster_limit),
    column("primary_color", &BoardProgram::primary_color, read_color),
    column("secondary_color", &BoardProgram::secondary_color, read_color)};
constexpr std::string_view kBoardProgramsSql = db::select<kBoardProgramForm, "FROM programs ORDER BY id">;

// Players of this year's class who already signed are left out of the rosters. One pass over
// the table in id order is cheaper than walking the program index and sorting; the rows are
// put in program order afterwards.
constexpr std::string_view kRosteredSql = db::select<kRosteredRatingsForm,
    "FROM players NOT INDEXED WHERE status = 'rostered' AND hs_class < ?1 ORDER BY id">;

// Reads two columns in turn, id and then recruiting. The order must match the "id, recruiting"
// text in kBoardStaffForm, or the skill would be taken from the id.
BoardCoach read_board_coach(db::Row& row) {
  BoardCoach coach;
  coach.coach_id = row.i64();
  coach.recruiting = read_recruiting_skill(row);
  return coach;
}
inline constexpr db::RowForm kBoardStaffForm{column("program_id", &StaffRow::program_id),
                                             column("id, recruiting", &StaffRow::coach, read_board_coach)};
// False sorts before true: the head coach first, then the assistants by id.
constexpr std::string_view kBoardStaffSql = db::select<kBoardStaffForm,
    "FROM coaches WHERE program_id IS NOT NULL ORDER BY role = 'assistant', id">;

// A recruit of the class as stored: his listing parsed and his overall worked out after.
struct BoardRecruitRead {
  // The fields beside recruit are staging values: position is still text, and load_board_players
  // copies stars and ratings over once that text has parsed.
  BoardRecruit recruit;
  std::string position;
  std::uint8_t stars = 0;
  std::array<std::int32_t, kRatingCount> ratings{};
};
// Columns that name two members go straight into the nested recruit. The CASE has no ELSE, so
// signed_program reads NULL unless the player is rostered, even when his row holds a program_id.
// kRatingColumns is a list of columns that read_rating_columns takes together, so the two must
// agree in number and order.
inline constexpr db::RowForm kBoardRecruitForm{
    column("id", &BoardRecruitRead::recruit, &BoardRecruit::id),
    column("first_name", &BoardRecruitRead::recruit, &BoardRecruit::first_name),
    column("last_name", &BoardRecruitRead::recruit, &BoardRecruit::last_name),
    column("position", &BoardRecruitRead::position),
    column("hometown", &BoardRecruitRead::recruit, &BoardRecruit::hometown),
    column("home_state", &BoardRecruitRead::recruit, &BoardRecruit::home_state),
    column("home_lat", &BoardRecruitRead::recruit, &BoardRecruit::home_lat),
    column("home_lon", &BoardRecruitRead::recruit, &BoardRecruit::home_lon),
    column("stars", &BoardRecruitRead::stars, stars_0_255),
    column("potential", &BoardRecruitRead::recruit, &BoardRecruit::potential),
    column("CASE WHEN status = 'rostered' THEN program_id END", &BoardRecruitRead::recruit,
           &BoardRecruit::signed_program),
    column("height", &BoardRecruitRead::recruit, &BoardRecruit::height),
    column(kRatingColumns, &BoardRecruitRead::ratings, read_rating_columns)};
// Players of the class without stars are left out; those who already signed stay in, told apart by
// signed_program.
constexpr std::string_view kBoardPlayersSql = db::select<kBoardRecruitForm,
    "FROM players WHERE hs_class = ?1 AND stars IS NOT NULL ORDER BY id">;

struct Gain {
  std::int64_t recruit = 0, program = 0;
  std::int32_t sum = 0;
};
inline constexpr db::RowForm kGainForm{column("recruit_id", &Gain::recruit), column("program_id", &Gain::program),
                                       column("SUM(gain)", &Gain::sum)};
// Sums the gain of every pitch to the recruit by that program in the year, busted ones included,
// unlike load_pitch_totals, which counts those as 0. The ORDER BY on recruit, then program, is
// what load_pitch_gains relies on for its insert hint.
constexpr std::string_view kPitchGainsSql =
    db::select<kGainForm, "FROM recruit_pitches WHERE year = ?1 GROUP BY 1, 2 ORDER BY 1, 2">;

// EXISTS gives one row holding 0 or 1, so the helper exists() has a number to read even when no
// report matches.
constexpr std::string_view kHasReportSql =
    "SELECT EXISTS (SELECT 1 FROM scouting_reports WHERE recruit_id = ?1 AND program_id = ?2)";
// Ordered by coach id so that the choice of the scout never depends on row order.
inline constexpr db::RowForm kScoutForm{
    column("c.id", &ScoutRow::coach_id), column("c.scouting", &ScoutRow::scouting),
    column("(SELECT COUNT(*) FROM scouting_reports s WHERE s.coach_id = c.id AND s.year = ?2 AND s.week = ?3)",
           &ScoutRow::used),
    column("c.role = 'head'", &ScoutRow::head)};
// The count of used reports is a subquery per coach, so a coach with none in that week still gets
// a row, with used 0. ?2 and ?3 stand in that subquery and ?1 here, hence the argument order
// program, year, week.
constexpr std::string_view kScoutRowsSql =
    db::select<kScoutForm, "\nFROM coaches c WHERE c.program_id = ?1 ORDER BY c.id">;
constexpr std::string_view kInsertReportSql =
    "INSERT INTO scouting_reports (recruit_id, program_id, coach_id, year, week) VALUES (?1, ?2, ?3, ?4, ?5)";

inline constexpr db::RowForm kPitchCoachForm{column("program_id", &PitchCoach::program_id),
                                             column("recruiting", &PitchCoach::recruiting),
                                             column("role", &PitchCoach::role)};
constexpr std::string_view kPitchCoachSql = db::select<kPitchCoachForm, "FROM coaches WHERE id = ?1">;
constexpr std::string_view kCountCoachPitchesSql =
    "SELECT COUNT(*) FROM recruit_pitches WHERE year = ?1 AND week = ?2 AND coach_id = ?3";
// Gives no row for an unknown player, for one of another class and for one without stars; the
// caller sees the same empty result for all three.
constexpr std::string_view kRecruitStarsSql =
    "SELECT stars FROM players WHERE id = ?1 AND hs_class = ?2 AND stars IS NOT NULL";
// The coach is not part of the test: a pitch by one coach counts for the whole program in that
// week.
constexpr std::string_view kHasPitchedSql =
    "SELECT EXISTS (SELECT 1 FROM recruit_pitches WHERE year = ?1 AND week = ?2 AND recruit_id = ?3 AND program_id = ?4)";
constexpr std::string_view kInsertPitchSql =
    "INSERT INTO recruit_pitches (year, week, recruit_id, program_id, coach_id, gain, busted)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
// OR IGNORE passes over a row that would break a uniqueness constraint, and the statement still
// succeeds.
constexpr std::string_view kFavoriteSql = "INSERT OR IGNORE INTO recruit_favorites (recruit_id) VALUES (?1)";

// Reads every row with `read`, which may fail with an AppError (a damaged position).
template <class T, class Read, class... P>
Result<std::vector<T>, AppError> read_all(db::Connection& c, std::string_view sql, Read read, const P&... params) {
  // The parameters are bound once, before the first step. A failed step or a failed read returns
  // at once and drops the rows gathered so far, so a caller gets the full list or an error.
  QUILL_TRY(auto st, db::prepare_bound(c, sql, params...));
  std::vector<T> out;
  for (;;) {
    QUILL_TRY(auto more, st.step());
    if (!more) return out;
    QUILL_TRY(T v, read(st));
    out.push_back(std::move(v));
  }
}

// Turns a position text that does not parse into a damaged-data error carrying the parser's
// message, so one bad row fails the whole load.
Result<Position, AppError> position_of(const std::string& text) {
  auto p = parse_position(text);
  if (!p) return unexpected(AppError::damaged(std::move(p).error()));
  return *p;
}

// For queries that give a single number; anything but 0 is true.
Result<bool, AppError> exists(db::Connection& c, std::string_view sql, const auto&... params) {
  QUILL_TRY(auto v, query_int(c, sql, params...));
  return v != 0;
}

}  // namespace

Result<std::vector<BoardProgram>, AppError> load_board_programs(db::Connection& c) {
  return db::query_all<BoardProgram>(c, kBoardProgramsSql, kBoardProgramForm.reader());
}

Result<std::vector<RosteredOverall>, AppError> load_rostered_overalls(db::Connection& c, std::int64_t year) {
  auto rows = read_all<RosteredOverall>(
      c, kRosteredSql,
      [](const db::Statement& st) -> Result<RosteredOverall, AppError> {
        // The position has to be parsed first, since overall_rating weighs the ratings for a given
        // position. Only the program, position and overall are kept.
        QUILL_TRY(const RosteredRatings read, kRosteredRatingsForm.read(st));
        QUILL_TRY(auto p, position_of(read.position));
        return RosteredOverall{read.program_id, p, overall_rating(p, read.ratings)};
      },
      year);
  // by program, then by id as read
  if (rows) {
    // The sort must be stable to keep the id order within a program: ids 1, 2, 3 of programs 7, 3,
    // 7 come out as 2, 1, 3. A failed read skips the sort and is returned as it is.
    std::stable_sort(rows->begin(), rows->end(),
                     [](const RosteredOverall& a, const RosteredOverall& b) { return a.program_id < b.program_id; });
  }
  return rows;
}

Result<std::vector<StaffRow>, AppError> load_board_staff(db::Connection& c) {
  return db::query_all<StaffRow>(c, kBoardStaffSql, kBoardStaffForm.reader());
}

Result<std::vector<BoardRecruit>, AppError> load_board_players(db::Connection& c, std::int64_t year) {
  return read_all<BoardRecruit>(
      c, kBoardPlayersSql,
      [](const db::Statement& st) -> Result<BoardRecruit, AppError> {
        QUILL_TRY(BoardRecruitRead read, kBoardRecruitForm.read(st));
        QUILL_TRY(auto p, position_of(read.position));
        // r refers into the row just read, so the values set below complete that same recruit. The
        // overall comes last because it needs the position and ratings.
        BoardRecruit& r = read.recruit;
        r.position = p;
        r.stars = read.stars;
        r.ratings = read.ratings;
        r.overall = overall_rating(p, r.ratings);
        // r is a reference, so without std::move the recruit and his strings would be copied.
        return std::move(r);
      },
      year);
}

Result<PitchGains, AppError> load_pitch_gains(db::Connection& c, std::int64_t year) {
  QUILL_TRY(auto rows, db::query_all<Gain>(c, kPitchGainsSql, kGainForm.reader(), year));
  PitchGains gains;
  // Rows arrive in ascending key order without repeats, so each belongs at the end and the hint
  // spares a search.
  for (const Gain& g : rows) gains.emplace_hint(gains.end(), std::pair{g.recruit, g.program}, g.sum);
  return gains;
}

Result<bool, AppError> has_scouting_report(db::Connection& c, std::int64_t recruit_id, std::int64_t program_id) {
  return exists(c, kHasReportSql, recruit_id, program_id);
}

// With no program the comparison in the query is against NULL, which matches no coach, so the list
// is empty.
Result<std::vector<ScoutRow>, AppError> load_scout_rows(db::Connection& c, std::optional<std::int64_t> program_id,
                                                        std::int64_t year, std::int32_t week) {
  return db::query_all<ScoutRow>(
      c, kScoutRowsSql, kScoutForm.reader(), program_id, year, static_cast<std::int64_t>(week));
}

Result<void, AppError> insert_scouting_report(db::Connection& c, std::int64_t recruit_id, std::int64_t program_id,
                                              std::int64_t coach_id, std::int64_t year, std::int32_t week) {
  return run_statement(c, kInsertReportSql, recruit_id, program_id, coach_id, year, static_cast<std::int64_t>(week));
}

// An unknown coach is an empty optional and not an error.
Result<std::optional<PitchCoach>, AppError> find_pitch_coach(db::Connection& c, std::int64_t coach_id) {
  return db::query_first<PitchCoach>(c, kPitchCoachSql, kPitchCoachForm.reader(), coach_id);
}

Result<std::uint32_t, AppError> count_coach_pitches(db::Connection& c, std::int64_t year, std::int32_t week,
                                                    std::int64_t coach_id) {
  QUILL_TRY(auto n, query_int(c, kCountCoachPitchesSql, year, static_cast<std::int64_t>(week), coach_id));
  // Keeps the 64-bit count within 32 bits before the cast, so a huge count would stop at the
  // maximum and not wrap to a small one.
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(n, 0, UINT32_MAX));
}

Result<std::optional<std::uint8_t>, AppError> load_recruit_stars(db::Connection& c, std::int64_t recruit_id,
                                                                 std::int64_t year) {
  return db::query_first<std::uint8_t>(
      c, kRecruitStarsSql,
      [](const db::Statement& st) -> db::DbResult<std::uint8_t> {
        QUILL_TRY(auto v, db::int_column(st, 0));
        // Checked before the cast, which would turn 256 into 0 stars. The error names the value
        // found, and a caller can tell it from the empty result of a recruit who is not in the
        // class.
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

// The arguments follow the column order of kInsertPitchSql. busted is stored as 1 or 0, which lets
// load_pitch_totals count busts with SUM(busted).
Result<void, AppError> insert_pitch_row(db::Connection& c, const PitchRow& p) {
  return run_statement(c, kInsertPitchSql, p.year, static_cast<std::int64_t>(p.week), p.recruit_id, p.program_id,
                       p.coach_id, static_cast<std::int64_t>(p.gain), static_cast<std::int64_t>(p.busted ? 1 : 0));
}

Result<void, AppError> favorite_recruit(db::Connection& c, std::int64_t recruit_id) {
  return run_statement(c, kFavoriteSql, recruit_id);
}

// Has no WHERE, so the stars of every class go at once; unfavorite_recruit removes a single one.
Result<void, AppError> clear_recruit_favorites(db::Connection& c) {
  return run_statement(c, "DELETE FROM recruit_favorites");
}

}  // namespace quill::app
