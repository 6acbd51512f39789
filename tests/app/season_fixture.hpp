#pragma once
// Small leagues for the season services, written as SQL: conferences, programs with their
// place and prestige, and rostered players whose fourteen ratings are all one value.
#include <cstdint>
#include <string>

#include <fmt/core.h>

namespace quill::app::testing {

// One conference row.
inline std::string conference_sql(std::int64_t id) {
  return fmt::format("INSERT INTO conferences (id, name, abbrev) VALUES ({0}, 'Conf {0}', 'C{0}');\n", id);
}

inline std::string program_sql(std::int64_t id, std::int64_t conference, std::int64_t prestige, double lat = 40.0,
                               double lon = -90.0) {
  return fmt::format(
      "INSERT INTO programs (id, conference_id, school, nickname, city, state, lat, lon, prestige, roster_limit, "
      "primary_color, secondary_color) VALUES ({0}, {1}, 'School {0}', 'Team {0}', 'City', 'ST', {3}, {4}, {2}, 13, "
      "'#000000', '#ffffff');\n",
      id, conference, prestige, lat, lon);
}

// A player of `program` with every rating `tenths`, listed at position index `position`.
inline std::string player_sql(std::int64_t id, std::int64_t program, int position, int tenths, int height = 78,
                              std::string_view status = "rostered") {
  static constexpr const char* kPositions[] = {"PG", "SG", "SF", "PF", "C"};
  return fmt::format(
      "INSERT INTO players (id, program_id, status, first_name, last_name, position, hand, height, hs_class, "
      "hometown, home_state, home_lat, home_lon, finishing, post, mid_range, three, free_throw, handle, passing, "
      "iq, off_rebound, def_rebound, perimeter_d, interior_d, athleticism, stamina) VALUES ({0}, {1}, '{5}', 'F{0}', "
      "'L{0}', '{2}', 'R', {4}, 2026, 'Town', 'ST', 40.0, -90.0, {3}, {3}, {3}, {3}, {3}, {3}, {3}, {3}, {3}, {3}, "
      "{3}, {3}, {3}, {3});\n",
      id, program, kPositions[position % 5], tenths, height, status);
}

// `count` players of the program with ids first_id, first_id + 1, ...
inline std::string players_sql(std::int64_t first_id, std::int64_t program, int count, int tenths, int height = 78) {
  std::string out;
  for (int i = 0; i < count; ++i) out += player_sql(first_id + i, program, i, tenths, height);
  return out;
}

}  // namespace quill::app::testing
