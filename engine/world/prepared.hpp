#pragma once
// The embedded table of prepared rosters, from which the programs of a new world take their
// first players. Little-endian: "PRT1", a 32-bit roster count, then per roster a key byte, a
// player count byte and 32 bytes per player (years, position, potential, height, 14 ratings
// as 16-bit tenths).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ratings.hpp"
#include "engine/rng.hpp"
#include "engine/world/people.hpp"
#include "engine/world/tables.hpp"

namespace quill {

inline constexpr std::size_t kPreparedRosterCount = 2190;
inline constexpr std::size_t kPreparedPlayerBytes = 32;

struct PreparedPlayer {
  Ratings ratings{};
  std::uint32_t years = 0;  // seasons already played, 0 (freshman) to 3 (senior)
  std::int32_t height = 0;
  Position position = Position::PG;
  Grade potential = Grade::C;
};

struct PreparedRoster {
  std::uint8_t key = 0;  // strength on the 0..99 prestige scale
  std::vector<PreparedPlayer> players;
};

// Exactly `count` rosters after the 8-byte header (magic and count not checked), sorted by key,
// stably. Panics on a damaged table: "prepared roster table truncated", "prepared player position
// out of range", "prepared player grade out of range", "initial rating bounds",
// "assertion failed: years < 4", "initial roster length".
std::vector<PreparedRoster> parse_prepared_rosters(std::string_view table,
                                                   std::size_t count = kPreparedRosterCount);

// The embedded table, read by the first caller and shared read-only for the life of the process.
const std::vector<PreparedRoster>& load_prepared_rosters();

// The writer's side of the format, for the tool that makes the table.
std::string write_prepared_rosters(const std::vector<PreparedRoster>& rosters);

// Entry `index` of load_prepared_rosters() as fresh players with names and hometowns near the
// campus; hs_class = year - years - 1. Panics "prepared roster index out of range".
std::vector<GeneratedPlayer> initial_roster(const WorldTables& tables, std::size_t index, double lat, double lon,
                                            std::int32_t year, Rng& rng);

}  // namespace quill
