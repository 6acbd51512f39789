#pragma once
// The tables of a class's signing and of its end: stored commitments, the signees' rows, the
// AI's weekly pitches, the recruiting budgets, the calendar counters and the short rosters.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "app/tables/program_cards.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

struct StoredCommitment {
  std::int64_t wave = 0;
  std::int64_t program_id = 0;
  std::int64_t recruit_id = 0;
};
// The commitments of a year, by recruit id.
Result<std::vector<StoredCommitment>, AppError> load_year_commitments(db::Connection& c, std::int64_t year);
// The commitment row and the signee rostered with his program, for every signing of a call's
// waves, prepared once.
class SigningWriter {
 public:
  static Result<SigningWriter, AppError> prepare(db::Connection& c);
  Result<void, AppError> store(std::int64_t recruit_id, std::int64_t program_id, std::int64_t year,
                               std::int64_t wave);

 private:
  SigningWriter(db::Statement commitment, db::Statement roster)
      : commitment_(std::move(commitment)), roster_(std::move(roster)) {}
  db::Statement commitment_;
  db::Statement roster_;
};
Result<void, AppError> count_signing_wave(db::Connection& c);
Result<void, AppError> set_recruiting_week(db::Connection& c, std::int32_t week);

// Program id -> the recruits it pitched in that week, both ascending.
Result<std::map<std::int64_t, std::vector<std::int64_t>>, AppError> load_week_pursuits(db::Connection& c,
                                                                                      std::int64_t year,
                                                                                      std::int64_t week);
// Program id -> the head coach's extra weekly pitches from the year's recruiting budget:
// min(max(recruiting, 0) / 100000, 10); programs without a budgets row of the year are absent.
Result<std::map<std::int64_t, std::uint32_t>, AppError> load_recruiting_budgets(db::Connection& c, std::int64_t year);

// The week's AI pitches, prepared once and bound per pitch; busted is always 0.
class AiPitchInserter {
 public:
  static Result<AiPitchInserter, AppError> prepare(db::Connection& c);
  Result<void, AppError> insert(std::int64_t year, std::int64_t week, std::int64_t recruit_id, std::int64_t program_id,
                                std::int64_t coach_id, std::int32_t gain);

 private:
  explicit AiPitchInserter(db::Statement st) : st_(std::move(st)) {}
  db::Statement st_;
};

// Unsigned recruits of the class of `year` leave it.
Result<void, AppError> release_unsigned_recruits(db::Connection& c, std::int64_t year);

struct ProgramGeoRow {
  std::int64_t id = 0;
  std::int64_t prestige = 0;
  double lat = 0.0;
  double lon = 0.0;
  std::int64_t roster_limit = 0;
};
Result<std::vector<ProgramGeoRow>, AppError> load_program_geo_rows(db::Connection& c);
// The program's rostered players per position PG..C; an unknown position text is the
// damaged save "unknown position: {}".
Result<std::array<std::int32_t, kPositionCount>, AppError> count_rostered_positions(db::Connection& c,
                                                                                   std::int64_t program_id);
// Open roster places over the league: the sum of max(0, limit - rostered); no program is a
// database error (the sum is NULL).
Result<std::int64_t, AppError> count_open_roster_spots(db::Connection& c);
// A recruit's stars, for a whole class, prepared once.
class RecruitStarsWriter {
 public:
  static Result<RecruitStarsWriter, AppError> prepare(db::Connection& c);
  Result<void, AppError> set(std::int64_t player_id, std::uint8_t stars);

 private:
  explicit RecruitStarsWriter(db::Statement st) : st_(std::move(st)) {}
  db::Statement st_;
};

// One commitment as the signing report shows it.
struct CommitmentRow {
  std::int64_t recruit_id = 0;
  std::string name;                  // first and last name
  Position position = Position::SF;  // an unknown text reads as SF
  std::uint8_t stars = 0;
  std::optional<std::int64_t> national_rank;
  std::string school;
  ProgramColors colors;  // a missing colour reads as the recruiting default
  std::int64_t wave = 0;
  friend bool operator==(const CommitmentRow&, const CommitmentRow&) = default;
};
// The three views of a signing call's commitments; `third` is the program id, or the row limit
// of the nation's list.
enum class WaveFilter : std::uint8_t { ProgramSignees, LostTargets, NationTop };
inline constexpr std::int64_t kNationTopSignings = 8;
// The commitments of `year` made after `after_wave`, narrowed and ordered by the filter (by
// national rank; a missing rank first).
Result<std::vector<CommitmentRow>, AppError> load_wave_commitments(db::Connection& c, std::int64_t year,
                                                                   std::int64_t after_wave, WaveFilter filter,
                                                                   std::int64_t third);

// A signee of waves 1..wave with a national rank.
struct RankedSignee {
  std::int64_t program_id = 0;
  std::int64_t national_rank = 0;
};
Result<std::vector<RankedSignee>, AppError> load_ranked_signees(db::Connection& c, std::int64_t year, std::int64_t wave);
// Every program with its class points from the map (0 without an entry), in table order.
struct ProgramPoints {
  std::string school;
  double points = 0.0;
  std::int64_t id = 0;
};
Result<std::vector<ProgramPoints>, AppError> load_program_schools(db::Connection& c,
                                                                  const std::map<std::int64_t, double>& points);

// A coach of the program as the user's staff plans pitches with him, in row order.
struct StaffRecruiter {
  std::int64_t id = 0;
  std::string name;             // first and last name
  std::int64_t recruiting = 0;  // clamped to 0..100
  std::string role;
  friend bool operator==(const StaffRecruiter&, const StaffRecruiter&) = default;
};
Result<std::vector<StaffRecruiter>, AppError> load_staff_recruiters(db::Connection& c, std::int64_t program_id);

// Every commitment of the year whose recruit has a national rank, as the database gives them.
Result<std::vector<RankedSignee>, AppError> load_ranked_commitments(db::Connection& c, std::int64_t year);

}  // namespace quill::app
