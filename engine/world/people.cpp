// New players, staffs and the players that fill short rosters.
#include <algorithm>
#include <cmath>

#include "engine/world/draws.hpp"
#include "engine/world/people.hpp"

namespace quill {

namespace {

// Mean heights in inches, looked up by position_index, so the order must be that of the positions.
constexpr std::array<double, kPositionCount> kMeanHeight = {74, 76, 78, 80, 82};
// Upper bounds of 100 x u per grade, A+ first.
constexpr std::array<double, kGradeCount> kGradeBounds = {2, 5, 10, 18, 30, 44, 59, 73, 84, 92, 97, 100};

std::string_view hand_of(double u) { return u < 0.11 ? std::string_view("L") : std::string_view("R"); }

// The clamp comes before the cast so that the value fits the byte: m = 65 with a normal of 3 gives
// 101, stored as 99.
std::uint8_t coach_rating(double m, Rng& rng) {
  return static_cast<std::uint8_t>(std::clamp(std::round(m + 12.0 * rng.normal()), 1.0, 99.0));
}

}  // namespace

// Takes the first bound strictly above 100 x u. A u of 0.5 gives 50, which passes 44 but not 59,
// so the grade is index 6. The last return is reached only if v is not below 100.
Grade potential_from_draw(double u) {
  const double v = 100.0 * u;
  for (std::size_t g = 0; g < kGradeCount; ++g)
    if (kGradeBounds[g] > v) return static_cast<Grade>(g);
  return Grade::DMinus;
}

// The order of the rng calls is part of the result: names, hand, height, hometown, potential,
// ratings. The hand is drawn early and used late, and moving its draw would shift those after it.
GeneratedPlayer generate_player(const WorldTables& tables, Position position, double level, std::int32_t hs_class,
                                const HometownPool& pool, Rng& rng) {
  GeneratedPlayer p;
  p.first_name = pick_name(tables.player_first_names, rng);
  p.last_name = pick_name(tables.surnames, rng);
  const double u_hand = rng.uniform();
  const double h = kMeanHeight[position_index(position)] + 1.6 * rng.normal();
  // Mean 74 with a normal of 2 gives 77.2, rounded to 77; the clamp holds rare extremes within 68
  // to 88.
  p.height = static_cast<std::int32_t>(std::clamp(std::round(h), 68.0, 88.0));
  const City& home = pick_hometown(tables, pool, rng);
  p.hometown = home.city;
  p.home_state = home.state;
  p.home_lat = home.lat;
  p.home_lon = home.lon;
  p.potential = potential_from_draw(rng.uniform());
  p.ratings = position_profile(position, level, rng);
  p.hand = hand_of(u_hand);
  p.position = position;
  p.hs_class = hs_class;
  return p;
}

std::array<GeneratedCoach, 4> generate_coach(const WorldTables& tables, std::int32_t prestige, Rng& rng) {
  // The four coaches share this mean, which runs from 35 at prestige 0 to 65 at prestige 100.
  const double m = 35.0 + 0.3 * static_cast<double>(prestige);
  std::array<GeneratedCoach, 4> staff;
  for (std::size_t i = 0; i < staff.size(); ++i) {
    GeneratedCoach& c = staff[i];
    c.role = i == 0 ? CoachRole::Head : CoachRole::Assistant;
    c.first_name = pick_name(tables.coach_first_names, rng);
    c.last_name = pick_name(tables.surnames, rng);
    c.recruiting = coach_rating(m, rng);
    c.scouting = coach_rating(m, rng);
    c.development = coach_rating(m, rng);
  }
  return staff;
}

std::vector<Position> fill_positions(std::array<std::int32_t, kPositionCount>& counts, std::size_t n) {
  std::vector<Position> out;
  out.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    // min_element returns the first of equal counts, which settles ties. Counts 3, 2, 2, 3, 3 with
    // n = 3 yield the indexes 1, 2 and then 0, once all stand at 3.
    const auto fewest = static_cast<std::size_t>(std::min_element(counts.begin(), counts.end()) - counts.begin());
    counts[fewest] += 1;
    out.push_back(kPositions[fewest]);
  }
  return out;
}

std::vector<GeneratedPlayer> generate_fill_players(const WorldTables& tables,
                                                   std::array<std::int32_t, kPositionCount>& counts, std::size_t n,
                                                   std::int32_t prestige, double lat, double lon,
                                                   std::int32_t hs_class, Rng& rng) {
  // Built once for the whole batch, since it computes a distance for every place.
  const HometownPool pool = local_hometown_pool(tables.cities, lat, lon);
  const std::vector<Position> positions = fill_positions(counts, n);
  std::vector<GeneratedPlayer> out;
  out.reserve(n);
  for (Position position : positions) {
    // Prestige 50 centres the level on 38, with a spread of 4 points drawn anew for each player.
    const double level = static_cast<double>(prestige) * 0.08 + 34.0 + 4.0 * rng.normal();
    out.push_back(generate_player(tables, position, level, hs_class, pool, rng));
  }
  return out;
}

GeneratedCoach generate_market_coach(const WorldTables& tables, Rng& rng) {
  // Captures rng by reference: with a copy, the caller's generator would not move on with these
  // draws.
  const auto rating = [&rng] {
    return static_cast<std::uint8_t>(std::clamp(std::round(12.0 * rng.normal() + 40.0), 1.0, 99.0));
  };
  GeneratedCoach coach;
  coach.first_name = pick_name(tables.coach_first_names, rng);
  coach.last_name = pick_name(tables.surnames, rng);
  coach.recruiting = rating();
  coach.scouting = rating();
  coach.development = rating();
  coach.role = CoachRole::Assistant;
  return coach;
}

}  // namespace quill
