#pragma once
// One team as it takes the floor for one game, and the simulation's view of one player.
// Plain values: the game setup turns a Side into its in-game state and never changes it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/ratings.hpp"
#include "engine/records/plan.hpp"
#include "engine/records/strategy.hpp"

namespace quill {

struct Player {
  std::int64_t id = 0;
  Position listed = Position::PG;
  std::int32_t height = 0;                      // inches
  std::array<double, kRatingCount> ratings{};  // 20-80 scale, rating order
  std::uint8_t condition = 100;                 // 0-100: the energy he starts the game with
  Role role = Role::Auto;
  Freedom freedom = Freedom::Normal;
  friend bool operator==(const Player&, const Player&) = default;
};

// players in rotation order (the first five start at PG, SG, SF, PF, C); minutes[i] belongs to
// players[i]. The reader checks neither five players nor one minutes entry each: the game
// setup does.
struct Side {
  std::vector<Player> players;
  std::vector<std::uint8_t> minutes;
  Strategy strategy;
  friend bool operator==(const Side&, const Side&) = default;
};

// Away first, home second.
using SidePair = std::pair<Side, Side>;

bool read_player(json::Reader& r, Player& out);        // "struct Player"
bool read_side(json::Reader& r, Side& out);            // "struct Side"
bool read_side_pair(json::Reader& r, SidePair& out);   // "an array of length 2"

void write_player(json::Writer& w, const Player& p);
void write_side(json::Writer& w, const Side& s);
void write_side_pair(json::Writer& w, const Side& away, const Side& home);

// The sides column of a coached game.
Result<SidePair, std::string> parse_side_pair_json(std::string_view text);
std::string write_side_pair_json(const Side& away, const Side& home);

}  // namespace quill
