#pragma once
// The 24 statistics of the record book: for each its label, long name, display format, value
// from a player's line, the volume a line needs to be ranked and the direction that is better.
// A fixed table, so a label asked for by the front end is only ever compared against it.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/league/win_shares.hpp"
#include "engine/stat_totals.hpp"

namespace quill::app {

// Which volume a line needs before it is ranked on a board.
enum class Qualifier : std::uint8_t {
  None,
  Games,
  Minutes,
  FieldGoalAttempts,
  ThreePointAttempts,
  FreeThrowAttempts,
  ShotsDefended,
};

// One unit to be ranked: a player's season at one program, or his career (summed over the
// seasons counted). A season line knows how many games its program played that year (at
// least 1); a career line does not, and is held to fixed career minimums instead.
struct RecordLine {
  std::optional<double> team_games;
  std::int64_t player_id = 0;
  std::int64_t program_id = 0;
  std::int64_t first_year = 0;
  std::int64_t last_year = 0;
  StatTotals totals;
  WinShares shares;
};

using StatValue = std::optional<double> (*)(const StatTotals&, const WinShares&);

struct StatDefinition {
  std::string_view label;        // also the key `leaderboard` picks a stat by
  std::string_view description;  // the board's title
  std::string_view format;       // "count", "dec1" or "avg"
  StatValue stat_value;          // none: the line is left off the board
  Qualifier qualifier;
  bool lower_is_better;
};

inline constexpr std::size_t kRecordStatCount = 24;
// In board order.
const std::array<StatDefinition, kRecordStatCount>& record_stats();

// "G", "MIN", "FGA", "3PA", "FTA" or "DFGA".
std::string_view volume_label(Qualifier q);

// Whether the line has the volume the qualifier asks: a share of its program's games for a
// season, a fixed minimum for a career; equality qualifies.
bool qualifies(const RecordLine& line, Qualifier q);

// A line's volume for the qualifier from its totals, rounded half away from zero into
// 0 .. 2^32 - 1 (games where the stat has no qualifier).
std::uint32_t line_volume(const StatTotals& totals, Qualifier q);

// A real rounded half away from zero and held in 0 .. 2^32 - 1.
std::uint32_t clamp_round_u32(double v);

}  // namespace quill::app
