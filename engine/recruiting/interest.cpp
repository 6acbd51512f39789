#include "engine/recruiting/interest.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/geo.hpp"
#include "engine/recruiting/rounding.hpp"
#include "engine/recruiting/seed_hash.hpp"

namespace quill {
namespace {

constexpr double kLocationPoints = 30.0;
constexpr double kLocationFalloffMiles = -400.0;
constexpr double kSameStateBonus = 5.0;
constexpr double kPlayingTimePoints = 25.0;
constexpr std::int32_t kLockerRoomCap = 5;

std::int32_t wrapping_add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t location_points(const GeoPoint& home, const GeoPoint& campus, bool same_state) {
  const double miles = distance_miles(home, campus);
  const double bonus = same_state ? kSameStateBonus : 0.0;
  return round_i32(kLocationPoints * std::exp(miles / kLocationFalloffMiles) + bonus);
}

// H(seed; 0xf17, recruit id) once per recruit; the program id finishes it.
std::uint64_t affinity_prefix(std::uint64_t seed, std::int64_t recruit_id) {
  return seed_hash({seed, hash_tag::affinity, hash_word(recruit_id)});
}
std::int32_t affinity_from(std::uint64_t prefix, std::int64_t program_id) {
  return static_cast<std::int32_t>(splitmix_finalize((prefix ^ hash_word(program_id)) + kGoldenGamma) % 11);
}

}  // namespace

std::int32_t location_term(const BoardRecruit& recruit, const BoardProgram& program) {
  return location_points(geo_point(recruit.home_lat, recruit.home_lon), geo_point(program.lat, program.lon),
                         recruit.home_state == program.state);
}

std::int32_t prestige_term(std::int64_t prestige, std::uint8_t stars) {
  return round_i32((static_cast<double>(stars) * 0.1 + 0.25) * static_cast<double>(prestige));
}

std::int32_t playing_time_term(std::span<const std::int32_t> overalls, std::int32_t overall) {
  const auto k = std::partition_point(overalls.begin(), overalls.end(), [&](std::int32_t v) { return v >= overall; }) -
                 overalls.begin();
  return round_i32(kPlayingTimePoints / std::pow(2.0, static_cast<double>(k)));
}

std::int32_t affinity_term(std::uint64_t seed, std::int64_t recruit_id, std::int64_t program_id) {
  return affinity_from(affinity_prefix(seed, recruit_id), program_id);
}

std::int32_t locker_room_term(std::uint8_t level) {
  return 3 * std::min<std::int32_t>(level, kLockerRoomCap);
}

InterestMatrix compute_interest(std::span<const BoardRecruit> recruits, std::span<const BoardProgram> programs,
                                std::uint64_t seed, const PitchGains& pitch_gains) {
  // Campuses are converted once for the whole class.
  std::vector<GeoPoint> campus;
  campus.reserve(programs.size());
  for (const BoardProgram& p : programs) campus.push_back(geo_point(p.lat, p.lon));
  InterestMatrix matrix;
  matrix.reserve(recruits.size());
  for (const BoardRecruit& r : recruits) {
    std::vector<std::int32_t>& row = matrix.emplace_back(programs.size());
    const std::size_t pos = position_index(r.position);
    const GeoPoint home = geo_point(r.home_lat, r.home_lon);
    const std::uint64_t affinity = affinity_prefix(seed, r.id);
    // Most recruits have no pitch at all: look the pairs up only for those who have.
    const auto first = pitch_gains.lower_bound({r.id, std::numeric_limits<std::int64_t>::min()});
    const bool pitched = first != pitch_gains.end() && first->first.first == r.id;
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const BoardProgram& program = programs[p];
      std::int32_t v = location_points(home, campus[p], r.home_state == program.state);
      v = wrapping_add(v, prestige_term(program.prestige, r.stars));
      v = wrapping_add(v, playing_time_term(program.roster_overalls[pos], r.overall));
      v = wrapping_add(v, affinity_from(affinity, program.id));
      v = wrapping_add(v, locker_room_term(program.locker_room_level));
      if (pitched) {
        if (const auto gain = pitch_gains.find({r.id, program.id}); gain != pitch_gains.end()) {
          v = wrapping_add(v, gain->second);
        }
      }
      row[p] = v;
    }
  }
  return matrix;
}

}  // namespace quill
