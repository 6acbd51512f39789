// The first roster of a program of a new world, made from one prepared roster.
#include "common/panic.hpp"
#include "engine/world/draws.hpp"
#include "engine/world/prepared.hpp"

namespace quill {

std::vector<GeneratedPlayer> initial_roster(const WorldTables& tables, std::size_t index, double lat, double lon,
                                            std::int32_t year, Rng& rng) {
  const std::vector<PreparedRoster>& rosters = load_prepared_rosters();
  if (index >= rosters.size()) panic("prepared roster index out of range");
  const HometownPool pool = local_hometown_pool(tables.cities, lat, lon);
  std::vector<GeneratedPlayer> out;
  out.reserve(rosters[index].players.size());
  for (const PreparedPlayer& prepared : rosters[index].players) {
    GeneratedPlayer p;
    p.first_name = pick_name(tables.player_first_names, rng);
    p.last_name = pick_name(tables.surnames, rng);
    p.hand = rng.uniform() < 0.11 ? std::string_view("L") : std::string_view("R");
    const City& home = pick_hometown(tables, pool, rng);
    p.hometown = home.city;
    p.home_state = home.state;
    p.home_lat = home.lat;
    p.home_lon = home.lon;
    p.ratings = prepared.ratings;
    p.position = prepared.position;
    p.potential = prepared.potential;
    p.height = prepared.height;
    // A freshman of the 2027 season belongs to the class of 2026.
    p.hs_class = year - static_cast<std::int32_t>(prepared.years) - 1;
    out.push_back(p);
  }
  return out;
}

}  // namespace quill
