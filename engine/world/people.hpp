#pragma once
// The people of the game before they are stored: players with names, hand, hometown, height,
// potential and fourteen ratings; coaches with three ratings.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/enum_names.hpp"
#include "engine/ratings.hpp"
#include "engine/rng.hpp"
#include "engine/world/tables.hpp"

namespace quill {

using Ratings = std::array<std::int32_t, kRatingCount>;  // tenths, 200..800, rating order

// The texts are views into the embedded tables.
struct GeneratedPlayer {
  Ratings ratings{};
  std::string_view first_name;
  std::string_view last_name;
  std::string_view hand;  // "L" or "R"
  std::string_view hometown;
  std::string_view home_state;
  double home_lat = 0.0;
  double home_lon = 0.0;
  std::int32_t height = 0;  // inches, 68..88
  std::int32_t hs_class = 0;
  Position position = Position::PG;
  Grade potential = Grade::C;
};

enum class CoachRole : std::uint8_t { Head, Assistant };

template <>
struct EnumNames<CoachRole> {
  static constexpr std::array<std::string_view, 2> names = {"head", "assistant"};
};

struct GeneratedCoach {
  std::string_view first_name;
  std::string_view last_name;
  std::uint8_t recruiting = 0;  // 1..99
  std::uint8_t scouting = 0;
  std::uint8_t development = 0;
  CoachRole role = CoachRole::Assistant;
};

// Fourteen ratings of a player of the position around level (points, clamped to 25..78),
// pulled so that his overall at the position sits near it.
Ratings position_profile(Position position, double level, Rng& rng);

// The potential grade of a uniform draw u in [0, 1): 2 % A+ ... 3 % D-.
Grade potential_from_draw(double u);

// One new player; the hometown comes 60 % from pool, 40 % from the national pool.
GeneratedPlayer generate_player(const WorldTables& tables, Position position, double level, std::int32_t hs_class,
                                const HometownPool& pool, Rng& rng);

// A program's staff: the head coach first, then three assistants.
std::array<GeneratedCoach, 4> generate_coach(const WorldTables& tables, std::int32_t prestige, Rng& rng);

// A coach for the market: an assistant, named first, then recruiting, scouting and development,
// each round(12 x normal + 40) within 1..99.
GeneratedCoach generate_market_coach(const WorldTables& tables, Rng& rng);

// The positions that n fill players take: each the one with the fewest players so far (the
// earliest on a tie), whose count then goes up. counts are PG..C and change in place.
std::vector<Position> fill_positions(std::array<std::int32_t, kPositionCount>& counts, std::size_t n);

// n players for a short roster, by positional need, from near the campus.
std::vector<GeneratedPlayer> generate_fill_players(const WorldTables& tables,
                                                   std::array<std::int32_t, kPositionCount>& counts, std::size_t n,
                                                   std::int32_t prestige, double lat, double lon,
                                                   std::int32_t hs_class, Rng& rng);

}  // namespace quill
