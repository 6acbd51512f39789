/*
 * Stores the results of recruiting and signing and reads them back for reports, rankings and
 * roster counts. The writer classes prepare their statements once and bind new values per row,
 * while the loaders bind a year, week, wave or program and map what comes back. A signing touches
 * two tables, commitments and players, and the wave number kept with the commitment later
 * separates new signings from earlier ones. This code opens no transaction, so a caller that needs
 * several writes to stand or fall together has to provide one.
 */
#include "app/tables/signing.hpp"

#include <algorithm>
#include <tuple>

#include <fmt/format.h>

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/tables/recruiting.hpp"
#include "app/tables/table_io.hpp"

namespace quill::app {
namespace {

using db::column;

inline constexpr db::RowForm kStoredCommitmentForm{column("wave", &StoredCommitment::wave),
                                                   column("program_id", &StoredCommitment::program_id),
                                                   column("recruit_id", &StoredCommitment::recruit_id)};
constexpr std::string_view kYearCommitmentsSql =
    db::select<kStoredCommitmentForm, "FROM commitments WHERE year = ?1 ORDER BY recruit_id">;
constexpr std::string_view kInsertCommitmentSql =
    "INSERT INTO commitments (recruit_id, program_id, year, wave) VALUES (?1, ?2, ?3, ?4)";
// The recruit is already a row in players, so signing updates that row by id instead of inserting
// a new one.
constexpr std::string_view kRosterSigneeSql = "UPDATE players SET program_id = ?1, status = 'rostered' WHERE id = ?2";
constexpr std::string_view kCountWaveSql = "UPDATE game SET signing_wave = signing_wave + 1 WHERE id = 1";
constexpr std::string_view kSetWeekSql = "UPDATE game SET recruiting_week = ?1 WHERE id = 1";
// The order by program and then recruit is what makes the lists built by load_week_pursuits
// ascending.
constexpr std::string_view kWeekPursuitsSql =
    "SELECT program_id, recruit_id FROM recruit_pitches WHERE year = ?1 AND week = ?2 ORDER BY program_id, recruit_id";
constexpr std::string_view kRecruitingBudgetsSql = "SELECT program_id, recruiting FROM budgets WHERE year = ?1";
constexpr std::string_view kInsertAiPitchSql =
    "INSERT INTO recruit_pitches (year, week, recruit_id, program_id, coach_id, gain, busted) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0)";
// Signees escape this update because SigningWriter::store has already changed their status to
// 'rostered'. It therefore belongs after the last signing of the class; run earlier, it would also
// mark recruits who could still sign.
constexpr std::string_view kReleaseSql = "UPDATE players SET status = 'unsigned' WHERE status = 'recruit' AND hs_class = ?1";
inline constexpr db::RowForm kProgramGeoForm{
    column("id", &ProgramGeoRow::id), column("prestige", &ProgramGeoRow::prestige), column("lat", &ProgramGeoRow::lat),
    column("lon", &ProgramGeoRow::lon), column("roster_limit", &ProgramGeoRow::roster_limit)};
constexpr std::string_view kProgramGeoSql = db::select<kProgramGeoForm, "FROM programs ORDER BY id">;
constexpr std::string_view kRosteredPositionsSql =
    "SELECT position FROM players WHERE program_id = ?1 AND status = 'rostered'";
// The inner MAX takes two arguments and so works per program, keeping an overfull roster from
// cancelling places elsewhere. With limits of 13 and rosters of 15 and 10, the sum is 0 + 3 = 3,
// not 1.
constexpr std::string_view kOpenSpotsSql =
    "SELECT SUM(MAX(0, p.roster_limit - (SELECT COUNT(*) FROM players x WHERE x.program_id = p.id AND x.status = "
    "'rostered')))\nFROM programs p";
constexpr std::string_view kSetStarsSql = "UPDATE players SET stars = ?1 WHERE id = ?2";

// Lenient, so that one odd position text does not fail a whole report; count_rostered_positions
// treats the same text as an error.
Position position_or_sf(db::Row& row) {
  const auto parsed = parse_position(row.text());
  return parsed ? *parsed : Position::SF;
}
// The stored stars taken to their low eight bits, as the report always has.
std::uint8_t low_byte(db::Row& row) { return static_cast<std::uint8_t>(row.i64()); }
// Takes two columns in turn from a single form entry. The calls must follow the order of
// "g.primary_color, g.secondary_color" in kCommitmentForm, or the colours swap.
ProgramColors read_program_colors(db::Row& row) {
  ProgramColors colors;
  colors.primary = read_color(row);
  colors.secondary = read_color(row);
  return colors;
}

inline constexpr db::RowForm kCommitmentForm{
    column("c.recruit_id", &CommitmentRow::recruit_id),
    column("p.first_name || ' ' || p.last_name", &CommitmentRow::name),
    column("p.position", &CommitmentRow::position, position_or_sf),
    column("p.stars", &CommitmentRow::stars, low_byte),
    column("p.national_rank", &CommitmentRow::national_rank),
    column("g.school", &CommitmentRow::school),
    column("g.primary_color, g.secondary_color", &CommitmentRow::colors, read_program_colors),
    column("c.wave", &CommitmentRow::wave)};
// Left open at the end: one of the filters below is appended, starting with AND or ORDER BY, and
// supplies the use of ?3.
constexpr std::string_view kWaveCommitmentsHead = db::statement<kCommitmentForm, "SELECT ",
    " FROM commitments c JOIN players p ON p.id = c.recruit_id "
    "JOIN programs g ON g.id = c.program_id WHERE c.year = ?1 AND c.wave > ?2 ">;
constexpr std::string_view kSigneesFilter = "AND c.program_id = ?3 ORDER BY p.national_rank";
// Lists recruits this program pitched during the year who signed elsewhere: if program 7 pitched a
// recruit who chose program 9, he appears for 7. EXISTS keeps him to one line even when he was
// pitched in several weeks, which a plain join would repeat.
constexpr std::string_view kLostTargetsFilter =
    "AND c.program_id IS NOT ?3 AND EXISTS (SELECT 1 FROM recruit_pitches rp WHERE rp.recruit_id = c.recruit_id "
    "AND rp.program_id = ?3 AND rp.year = ?1) ORDER BY p.national_rank";
constexpr std::string_view kNationTopFilter = "ORDER BY p.national_rank LIMIT ?3";
inline constexpr db::RowForm kRankedSigneeForm{column("c.program_id", &RankedSignee::program_id),
                                               column("p.national_rank", &RankedSignee::national_rank)};
// The wave bound is inclusive here, while the report's is exclusive, so passing the same wave to
// both splits the year without overlap. Rows without a rank are left out because RankedSignee
// holds a plain integer.
constexpr std::string_view kRankedSigneesSql = db::select<kRankedSigneeForm,
    "FROM commitments c JOIN players p ON p.id = c.recruit_id "
    "WHERE c.year = ?1 AND c.wave <= ?2 AND p.national_rank IS NOT NULL">;
// Points are not a column: they keep their default of 0 until load_program_schools fills them from
// its map.
inline constexpr db::RowForm kProgramPointsForm{column("id", &ProgramPoints::id),
                                                column("school", &ProgramPoints::school)};
constexpr std::string_view kProgramSchoolsSql = db::select<kProgramPointsForm, "FROM programs">;

std::int64_t recruiting_0_100(db::Row& row) { return std::clamp<std::int64_t>(row.i64(), 0, 100); }
inline constexpr db::RowForm kStaffRecruiterForm{
    column("id", &StaffRecruiter::id), column("first_name || ' ' || last_name", &StaffRecruiter::name),
    column("recruiting", &StaffRecruiter::recruiting, recruiting_0_100), column("role", &StaffRecruiter::role)};
constexpr std::string_view kStaffRecruitersSql =
    db::select<kStaffRecruiterForm, "FROM coaches WHERE program_id = ?1">;

// There is no default case, so a compiler can warn when a new filter is not handled. NationTop
// leaves the switch and shares the final return.
std::string_view filter_sql(WaveFilter f) {
  switch (f) {
    case WaveFilter::ProgramSignees: return kSigneesFilter;
    case WaveFilter::LostTargets: return kLostTargetsFilter;
    case WaveFilter::NationTop: break;
  }
  return kNationTopFilter;
}

// Like kRankedSigneesSql but without the wave bound, so it covers the whole year.
constexpr std::string_view kRankedCommitmentsSql = db::select<kRankedSigneeForm,
    "FROM commitments c JOIN players p ON p.id = c.recruit_id "
    "WHERE c.year = ?1 AND p.national_rank IS NOT NULL">;
}  // namespace

Result<std::vector<CommitmentRow>, AppError> load_wave_commitments(db::Connection& c, std::int64_t year,
                                                                   std::int64_t after_wave, WaveFilter filter,
                                                                   std::int64_t third) {
  // Only constant text is joined here; the values are bound. All three are bound whatever the
  // filter, so a new filter has to use ?3 as well.
  const std::string sql = std::string(kWaveCommitmentsHead) + std::string(filter_sql(filter));
  return db::query_all<CommitmentRow>(c, sql, kCommitmentForm.reader(), year, after_wave, third);
}

Result<std::vector<RankedSignee>, AppError> load_ranked_signees(db::Connection& c, std::int64_t year, std::int64_t wave) {
  return db::query_all<RankedSignee>(c, kRankedSigneesSql, kRankedSigneeForm.reader(), year, wave);
}

Result<std::vector<RankedSignee>, AppError> load_ranked_commitments(db::Connection& c, std::int64_t year) {
  return db::query_all<RankedSignee>(c, kRankedCommitmentsSql, kRankedSigneeForm.reader(), year);
}

Result<std::vector<ProgramPoints>, AppError> load_program_schools(db::Connection& c,
                                                                  const std::map<std::int64_t, double>& points) {
  QUILL_TRY(auto rows, db::query_all<ProgramPoints>(c, kProgramSchoolsSql, kProgramPointsForm.reader()));
  for (ProgramPoints& p : rows) {
    // find leaves the default of 0 for a program without an entry, and the const map rules out
    // operator[].
    if (const auto it = points.find(p.id); it != points.end()) p.points = it->second;
  }
  return rows;
}

Result<std::vector<StaffRecruiter>, AppError> load_staff_recruiters(db::Connection& c, std::int64_t program_id) {
  return db::query_all<StaffRecruiter>(c, kStaffRecruitersSql, kStaffRecruiterForm.reader(), program_id);
}

Result<std::vector<StoredCommitment>, AppError> load_year_commitments(db::Connection& c, std::int64_t year) {
  return db::query_all<StoredCommitment>(c, kYearCommitmentsSql, kStoredCommitmentForm.reader(), year);
}

Result<SigningWriter, AppError> SigningWriter::prepare(db::Connection& c) {
  QUILL_TRY(auto commitment, c.prepare(kInsertCommitmentSql));
  QUILL_TRY(auto roster, c.prepare(kRosterSigneeSql));
  return SigningWriter(std::move(commitment), std::move(roster));
}

Result<void, AppError> SigningWriter::store(std::int64_t recruit_id, std::int64_t program_id, std::int64_t year,
                                            std::int64_t wave) {
  // The commitment goes first, and a failed insert returns before the player is touched. Note that
  // the two statements take the program and recruit ids in opposite order.
  QUILL_TRY(db::run_bound(commitment_, recruit_id, program_id, year, wave));
  return db::run_bound(roster_, program_id, recruit_id);
}

Result<void, AppError> count_signing_wave(db::Connection& c) { return run_statement(c, kCountWaveSql); }

Result<void, AppError> set_recruiting_week(db::Connection& c, std::int32_t week) {
  return run_statement(c, kSetWeekSql, week);
}

Result<std::map<std::int64_t, std::vector<std::int64_t>>, AppError> load_week_pursuits(db::Connection& c,
                                                                                      std::int64_t year,
                                                                                      std::int64_t week) {
  QUILL_TRY(const auto rows, query_int_pairs(c, kWeekPursuitsSql, year, week));
  std::map<std::int64_t, std::vector<std::int64_t>> out;
  // operator[] creates the empty list at a program's first pitch, so programs without pitches that
  // week have no key.
  for (const auto& [program, recruit] : rows) out[program].push_back(recruit);
  return out;
}

Result<std::map<std::int64_t, std::uint32_t>, AppError> load_recruiting_budgets(db::Connection& c, std::int64_t year) {
  QUILL_TRY(const auto rows, query_int_pairs(c, kRecruitingBudgetsSql, year));
  std::map<std::int64_t, std::uint32_t> out;
  for (const auto& [program, recruiting] : rows) {
    // Whole steps of 100000 count and the rest is dropped: 250000 gives 2, 1500000 gives 15 and is
    // capped at 10, and a negative budget gives 0. Raising negatives to 0 before the cast matters,
    // since they would otherwise wrap to huge unsigned values.
    out[program] = static_cast<std::uint32_t>(std::min<std::int64_t>(std::max<std::int64_t>(recruiting, 0) / 100000, 10));
  }
  return out;
}

Result<AiPitchInserter, AppError> AiPitchInserter::prepare(db::Connection& c) {
  QUILL_TRY(auto st, c.prepare(kInsertAiPitchSql));
  return AiPitchInserter(std::move(st));
}

Result<void, AppError> AiPitchInserter::insert(std::int64_t year, std::int64_t week, std::int64_t recruit_id,
                                               std::int64_t program_id, std::int64_t coach_id, std::int32_t gain) {
  // SQLite refuses new bindings on a statement that has run and not been reset, so the reset comes
  // first. On the first call it has nothing to undo. A reset keeps old bindings, but all six are
  // replaced below.
  st_.reset();
  st_.bind(1, year).bind(2, week).bind(3, recruit_id).bind(4, program_id).bind(5, coach_id).bind(6, gain);
  return st_.run();
}

Result<void, AppError> release_unsigned_recruits(db::Connection& c, std::int64_t year) {
  return run_statement(c, kReleaseSql, year);
}

Result<std::vector<ProgramGeoRow>, AppError> load_program_geo_rows(db::Connection& c) {
  return db::query_all<ProgramGeoRow>(c, kProgramGeoSql, kProgramGeoForm.reader());
}

Result<std::array<std::int32_t, kPositionCount>, AppError> count_rostered_positions(db::Connection& c,
                                                                                   std::int64_t program_id) {
  QUILL_TRY(auto texts, db::query_all<std::string>(
      c, kRosteredPositionsSql, [](const db::Statement& st) { return db::text_column(st, 0); }, program_id));
  // The braces zero every slot, so a position nobody plays reports 0.
  std::array<std::int32_t, kPositionCount> counts{};
  for (const std::string& t : texts) {
    const auto p = parse_position(t);
    // One unknown text abandons the whole count, because skipping the player would make the roster
    // look shorter than it is.
    if (!p) return unexpected(AppError::damaged(fmt::format("unknown position: {}", t)));
    counts[position_index(*p)] += 1;
  }
  return counts;
}

Result<std::int64_t, AppError> count_open_roster_spots(db::Connection& c) { return query_int(c, kOpenSpotsSql); }

Result<RecruitStarsWriter, AppError> RecruitStarsWriter::prepare(db::Connection& c) {
  QUILL_TRY(auto st, c.prepare(kSetStarsSql));
  return RecruitStarsWriter(std::move(st));
}

Result<void, AppError> RecruitStarsWriter::set(std::int64_t player_id, std::uint8_t stars) {
  // The stars are widened to bind as an ordinary integer, and they come before the id because the
  // SQL sets ?1 where id is ?2.
  return db::run_bound(st_, static_cast<std::int64_t>(stars), player_id);
}

}  // namespace quill::app
