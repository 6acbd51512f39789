#pragma once
// The NET: an opponent- and venue-adjusted efficiency margin plus a results term that rewards
// wins and punishes losses by the opponent's rank and the venue.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace quill {

// One side of a played game; a game gives two entries.
struct TeamGame {
  std::int64_t program = 0;
  std::int64_t opponent = 0;
  std::uint32_t points_for = 0;
  std::uint32_t points_against = 0;
  std::uint32_t possessions = 0;
  std::int8_t venue = 0;  // +1 home, 0 neutral, -1 away
  bool won = false;
  friend bool operator==(const TeamGame&, const TeamGame&) = default;
};

struct NetRating {
  double net = 0.0;
  double efficiency = 0.0;  // adjusted margin per 100 possessions, league mean 0
  double sos = 0.0;         // mean opponent efficiency, one term per game
  friend bool operator==(const NetRating&, const NetRating&) = default;
};

// One key per program that owns an entry; an opponent without entries gets none.
std::map<std::int64_t, NetRating> compute_net(std::span<const TeamGame> games);
std::map<std::int64_t, double> net_by_program(std::span<const TeamGame> games);
// The programs of a NET map, best first; equal values (in the total order) by the lower id.
std::vector<std::int64_t> programs_by_net(const std::map<std::int64_t, double>& net);

}  // namespace quill
