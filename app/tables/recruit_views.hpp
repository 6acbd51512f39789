#pragma once
// The reads and small writes of the recruiting screens and weekly actions: the user's scouted,
// pitched and starred recruits, his pitch totals and weeks, the staff's scouting, a recruit's
// hand and pitch history, the staff as the recruiting header lists it, roster counts, the
// week's pitches of every program and the count of a signing call's commitments.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

using IdSet = std::set<std::int64_t>;

// Every recruit the program has a scouting report on, of any year.
Result<IdSet, AppError> load_scouted_ids(db::Connection& c, std::int64_t program_id);
// The recruits the program pitched in that year and week.
Result<IdSet, AppError> load_week_pitched_ids(db::Connection& c, std::int64_t year, std::int32_t week,
                                              std::int64_t program_id);
// Every starred recruit, of any class (the table holds the user's stars only).
Result<IdSet, AppError> load_favorite_ids(db::Connection& c);
Result<void, AppError> unfavorite_recruit(db::Connection& c, std::int64_t recruit_id);

// The program's pitches to one recruit this year.
struct PitchTotals {
  std::uint32_t pitches = 0;
  std::int32_t gained = 0;  // busted pitches left out
  std::uint32_t busts = 0;
};
Result<std::map<std::int64_t, PitchTotals>, AppError> load_pitch_totals(db::Connection& c, std::int64_t year,
                                                                        std::int64_t program_id);
// Per recruit and pitching week 1..4: 0 no pitch, 1 pitched, 2 pitched and busted.
using PitchWeeks = std::array<std::uint8_t, 4>;
Result<std::map<std::int64_t, PitchWeeks>, AppError> load_pitch_weeks(db::Connection& c, std::int64_t year,
                                                                      std::int64_t program_id);

// The sum of the scouting ratings of the program's coaches.
Result<std::int64_t, AppError> load_staff_scouting_sum(db::Connection& c, std::int64_t program_id);

// The player's shooting hand; no such player is the database's no-row error.
Result<std::string, AppError> load_player_hand(db::Connection& c, std::int64_t player_id);

// One of the program's pitches to a recruit, by week.
struct PitchHistoryRow {
  std::int32_t week = 0;
  std::string coach;  // first and last name
  std::int32_t gain = 0;
  bool busted = false;
  friend bool operator==(const PitchHistoryRow&, const PitchHistoryRow&) = default;
};
// No program reads no rows.
Result<std::vector<PitchHistoryRow>, AppError> load_pitch_history(db::Connection& c, std::int64_t year,
                                                                  std::int64_t recruit_id,
                                                                  std::optional<std::int64_t> program_id);

// A coach of the program as the recruiting header lists him: the head coach first, then the
// assistants by id; recruiting clamped to 0..100.
struct HeaderCoach {
  std::int64_t id = 0;
  std::string name;
  std::string role;
  std::uint8_t recruiting = 0;
};
Result<std::vector<HeaderCoach>, AppError> load_header_coaches(db::Connection& c, std::int64_t program_id);

// The program's rostered players of earlier classes and its signees of the class of `year`.
struct RosterCounts {
  std::int64_t returning = 0;
  std::int64_t signed_up = 0;
};
Result<RosterCounts, AppError> load_roster_counts(db::Connection& c, std::int64_t program_id, std::int64_t year);
Result<std::int64_t, AppError> load_roster_limit(db::Connection& c, std::int64_t program_id);

// One pitch of a recruiting week, any program.
struct WeekPitch {
  std::int64_t recruit_id = 0;
  std::int64_t program_id = 0;
  std::int32_t gain = 0;
  bool busted = false;
};
Result<std::vector<WeekPitch>, AppError> load_week_pitches(db::Connection& c, std::int64_t year, std::int32_t week);

// Commitments of `year` made after wave `after_wave`.
Result<std::int64_t, AppError> count_commitments_after(db::Connection& c, std::int64_t year, std::int64_t after_wave);

}  // namespace quill::app
