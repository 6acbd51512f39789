#include "engine/recruiting/interest.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "engine/geo.hpp"
#include "engine/math/exp.hpp"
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
  return round_i32(kLocationPoints * math::exp(miles / kLocationFalloffMiles) + bonus);
}

// H(seed; 0xf17, recruit id) once per recruit; the program id finishes it.
std::uint64_t affinity_prefix(std::uint64_t seed, std::int64_t recruit_id) {
  return seed_hash({seed, hash_tag::affinity, hash_word(recruit_id)});
}
std::int32_t affinity_from(std::uint64_t prefix, std::int64_t program_id) {
  return static_cast<std::int32_t>(splitmix_finalize((prefix ^ hash_word(program_id)) + kGoldenGamma) % 11);
}

// Where a recruit lives or a campus stands, compared bit for bit.
struct Place {
  std::uint64_t lat = 0;
  std::uint64_t lon = 0;
  std::string state;
  friend auto operator<=>(const Place&, const Place&) = default;
};
Place place_of(double lat, double lon, const std::string& state) {
  return Place{std::bit_cast<std::uint64_t>(lat), std::bit_cast<std::uint64_t>(lon), state};
}

// The location terms of a class against a list of campuses, row by row.
struct LocationTable {
  std::vector<Place> homes;
  std::vector<Place> campuses;
  std::vector<std::int32_t> terms;  // [recruit * campuses + campus]
};

LocationTable build_location_table(std::span<const BoardRecruit> recruits, std::span<const BoardProgram> programs,
                                   std::vector<Place> homes, std::vector<Place> campuses, const JobRunner& runner) {
  LocationTable t{std::move(homes), std::move(campuses), {}};
  const std::size_t width = programs.size();
  t.terms.resize(recruits.size() * width);
  std::vector<GeoPoint> campus;
  campus.reserve(width);
  for (const BoardProgram& p : programs) campus.push_back(geo_point(p.lat, p.lon));
  // Recruits of one hometown share their row: the first of each is worked out, runs of them as
  // the runner's jobs, and the others copy it.
  std::map<Place, std::size_t> first_row;
  std::vector<std::size_t> fresh_rows;
  std::vector<std::pair<std::size_t, std::size_t>> copies;  // (row, the row it copies)
  for (std::size_t r = 0; r < recruits.size(); ++r) {
    const auto [seen, fresh] = first_row.emplace(t.homes[r], r);
    if (fresh) fresh_rows.push_back(r);
    else copies.emplace_back(r, seen->second);
  }
  constexpr std::size_t kRowsPerJob = 64;
  run_jobs(runner, (fresh_rows.size() + kRowsPerJob - 1) / kRowsPerJob, [&](std::size_t job) {
    const std::size_t end = std::min(fresh_rows.size(), (job + 1) * kRowsPerJob);
    for (std::size_t k = job * kRowsPerJob; k < end; ++k) {
      const std::size_t r = fresh_rows[k];
      std::int32_t* row = t.terms.data() + r * width;
      const BoardRecruit& rec = recruits[r];
      const GeoPoint home = geo_point(rec.home_lat, rec.home_lon);
      for (std::size_t p = 0; p < width; ++p) row[p] = location_points(home, campus[p], rec.home_state == programs[p].state);
    }
  });
  for (const auto& [r, from] : copies)
    std::memcpy(t.terms.data() + r * width, t.terms.data() + from * width, width * sizeof(std::int32_t));
  return t;
}

// The table of the last class asked for. A recruiting week rebuilds the board on every call,
// and where recruits live and where campuses stand do not change within a year, while this
// term is most of the board's arithmetic; the table is used only when every home and campus
// is the same, bit for bit, so its terms are exactly those computed afresh.
std::shared_ptr<const LocationTable> location_table(std::span<const BoardRecruit> recruits,
                                                    std::span<const BoardProgram> programs, const JobRunner& runner) {
  static std::mutex mutex;
  static std::shared_ptr<const LocationTable> last;
  std::vector<Place> homes;
  homes.reserve(recruits.size());
  for (const BoardRecruit& r : recruits) homes.push_back(place_of(r.home_lat, r.home_lon, r.home_state));
  std::vector<Place> campuses;
  campuses.reserve(programs.size());
  for (const BoardProgram& p : programs) campuses.push_back(place_of(p.lat, p.lon, p.state));
  std::shared_ptr<const LocationTable> kept;
  {
    std::lock_guard lock(mutex);
    kept = last;
  }
  if (kept && kept->homes == homes && kept->campuses == campuses) return kept;
  auto fresh = std::make_shared<const LocationTable>(
      build_location_table(recruits, programs, std::move(homes), std::move(campuses), runner));
  std::lock_guard lock(mutex);
  last = fresh;
  return fresh;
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
  // The points for each count of better players, worked out once by the same expression.
  static const auto points = [] {
    std::array<std::int32_t, 64> out{};
    for (std::size_t n = 0; n < out.size(); ++n)
      out[n] = round_i32(kPlayingTimePoints / std::pow(2.0, static_cast<double>(n)));
    return out;
  }();
  if (static_cast<std::size_t>(k) < points.size()) return points[static_cast<std::size_t>(k)];
  return round_i32(kPlayingTimePoints / std::pow(2.0, static_cast<double>(k)));
}

std::int32_t affinity_term(std::uint64_t seed, std::int64_t recruit_id, std::int64_t program_id) {
  return affinity_from(affinity_prefix(seed, recruit_id), program_id);
}

std::int32_t locker_room_term(std::uint8_t level) {
  return 3 * std::min<std::int32_t>(level, kLockerRoomCap);
}

InterestMatrix compute_interest(std::span<const BoardRecruit> recruits, std::span<const BoardProgram> programs,
                                std::uint64_t seed, const PitchGains& pitch_gains, const JobRunner& runner) {
  const std::shared_ptr<const LocationTable> location = location_table(recruits, programs, runner);
  const std::size_t width = programs.size();
  // The prestige term of each program for each star rating a class has (0 to 5), and its
  // locker-room term, once per program instead of once per pair.
  const bool by_id = std::is_sorted(programs.begin(), programs.end(),
                                    [](const BoardProgram& a, const BoardProgram& b) { return a.id < b.id; });
  constexpr std::size_t kStarLevels = 6;
  std::vector<std::array<std::int32_t, kStarLevels>> prestige(width);
  std::vector<std::int32_t> locker(width);
  for (std::size_t p = 0; p < width; ++p) {
    for (std::size_t st = 0; st < kStarLevels; ++st)
      prestige[p][st] = prestige_term(programs[p].prestige, static_cast<std::uint8_t>(st));
    locker[p] = locker_room_term(programs[p].locker_room_level);
  }
  // Each recruit's row stands alone: runs of rows are worked as the runner's jobs.
  InterestMatrix matrix(recruits.size());
  const auto fill_row = [&](std::size_t ri) {
    const BoardRecruit& r = recruits[ri];
    std::vector<std::int32_t>& row = matrix[ri];
    row.resize(width);
    const std::int32_t* near = location->terms.data() + ri * width;
    const std::size_t pos = position_index(r.position);
    const std::uint64_t affinity = affinity_prefix(seed, r.id);
    // Most recruits have no pitch at all: look the pairs up only for those who have. His gains
    // lie together in the map by program id, so with the programs in id order one walk along
    // them finds each program's.
    auto gain = pitch_gains.lower_bound({r.id, std::numeric_limits<std::int64_t>::min()});
    const bool pitched = gain != pitch_gains.end() && gain->first.first == r.id;
    for (std::size_t p = 0; p < width; ++p) {
      const BoardProgram& program = programs[p];
      std::int32_t v = near[p];
      v = wrapping_add(v, r.stars < kStarLevels ? prestige[p][r.stars] : prestige_term(program.prestige, r.stars));
      v = wrapping_add(v, playing_time_term(program.roster_overalls[pos], r.overall));
      v = wrapping_add(v, affinity_from(affinity, program.id));
      v = wrapping_add(v, locker[p]);
      if (pitched && by_id) {
        while (gain != pitch_gains.end() && gain->first.first == r.id && gain->first.second < program.id) ++gain;
        if (gain != pitch_gains.end() && gain->first == std::pair{r.id, program.id}) v = wrapping_add(v, gain->second);
      } else if (pitched) {
        if (const auto g = pitch_gains.find({r.id, program.id}); g != pitch_gains.end()) v = wrapping_add(v, g->second);
      }
      row[p] = v;
    }
  };
  constexpr std::size_t kRowsPerJob = 64;
  run_jobs(runner, (recruits.size() + kRowsPerJob - 1) / kRowsPerJob, [&](std::size_t job) {
    const std::size_t end = std::min(recruits.size(), (job + 1) * kRowsPerJob);
    for (std::size_t ri = job * kRowsPerJob; ri < end; ++ri) fill_row(ri);
  });
  return matrix;
}

}  // namespace quill
