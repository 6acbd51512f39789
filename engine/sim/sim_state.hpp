#pragma once
// The in-game state of one game: both teams as they stand, the clock, the play-by-play and the
// coached game's action cursor. Engine-internal; never stored (a coached game is replayed from
// its sides and actions instead).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/records/action.hpp"
#include "engine/records/game_result.hpp"
#include "engine/records/play.hpp"
#include "engine/records/side.hpp"
#include "engine/records/strategy.hpp"
#include "engine/rng.hpp"

namespace quill {

inline constexpr std::size_t kSlots = 5;  // lineup slots PG, SG, SF, PF, C
inline constexpr std::size_t kNotOnFloor = static_cast<std::size_t>(-1);

inline constexpr double kHalfSeconds = 1200.0;
inline constexpr double kOvertimeSeconds = 300.0;
inline constexpr std::uint8_t kFoulOut = 5;

// Where a coached game stops once its recorded actions are used up.
enum class StopMode : std::uint8_t { Pause, Half, End };

template <> struct EnumNames<StopMode> {
  static constexpr std::array<std::string_view, 3> names = {"pause", "half", "end"};
};

// The factors of a player's role and freedom that the shot's choice weighs him by, each the very
// table entry (or, for a spot-up shooter, product of two) shot_selection.cpp reads for him.
struct ShotFactors {
  double handler = 1.0;   // a pick-and-roll's handler
  double keeps = 1.0;     // the handler keeping it
  double screener = 1.0;  // a pick-and-roll's screener
  double post_up = 1.0;   // a post-up's man
  double spot_up = 1.0;   // a spot-up or kick-out shooter: role times freedom
  double mid = 1.0;       // his mid-range zone weight, by freedom
  double three = 1.0;     // his three's zone weight, by freedom
};

// Aligned so that each side fills whole cache lines and the two sit apart (the possession code
// indexes them by side, and the size measured best).
struct alignas(128) TeamState {
  const Side* side = nullptr;  // borrowed: players, minutes and plan
  std::optional<std::int64_t> doubled;   // the opponent player this side's defence doubles
  std::optional<std::int64_t> featured;  // this side's player its offence goes to
  std::vector<double> energy;            // 0-100, by player
  std::vector<std::uint8_t> fouls;       // personal fouls, by player
  std::vector<BoxLine> lines;            // by player
  std::vector<std::array<double, kSlots>> slot_seconds;
  std::vector<std::uint16_t> period_points;
  std::vector<Matchup> matchups;
  std::array<std::size_t, kSlots> lineup{0, 1, 2, 3, 4};  // player index by slot
  Strategy strategy;
  std::uint32_t points = 0;
  std::uint32_t possessions = 0;
  std::uint32_t run_against = 0;
  std::uint8_t team_fouls = 0;
  std::uint8_t timeouts = 4;

  // Kept beside the lineup so that the clock and the substitution rules need no search.
  std::vector<std::size_t> slot_of;  // lineup slot of each player, kNotOnFloor on the bench
  std::vector<std::size_t> bench;    // the players not on the floor, in no order
  // overall_at_position of each player at each slot: fixed for the game, so worked out once.
  std::vector<std::array<double, kSlots>> fit;
  // Names the fit table above, unique to the kept tables it came from and so to its bits (0: made
  // by hand), so that seatings kept from it need not compare the fits again.
  std::uint64_t fits_id = 0;
  // Weighted rating sum at the listed position / 100, without penalties or fatigue.
  std::vector<double> overall;
  // e^(0.22 (height - 78)), the rebounding unit's height weight of each player: fixed too.
  std::vector<double> rebound_weight;
  // Energy a minute on the floor before the tempo and defence factors, from stamina: fixed too.
  std::vector<double> drain;
  // The usage weight's role times freedom factor of each player (the snapshot's): fixed too.
  std::vector<double> usage_factor;
  // The seconds each player's minutes come to, minutes x 60, as the staff's wants read them at
  // every dead ball: fixed too.
  std::vector<double> target_seconds;
  // Each player's role and freedom factors of the shot's choice (read there through the lineup,
  // several a shot): fixed too.
  std::vector<ShotFactors> shot_factors;
};

// Why the loop stopped before the end of the game: a plain stop, or a refused action.
struct Halt {
  std::optional<std::string_view> refusal;  // always one of the fixed refusal texts
};

struct SimState {
  std::array<TeamState, 2> teams;  // 0 away, 1 home

  // The shot being built (cleared before every shot is chosen).
  std::optional<std::size_t> assist_hint;  // offense slot
  std::optional<std::size_t> setup;        // offense slot
  std::optional<std::size_t> switched;     // defense slot
  std::optional<std::size_t> chosen_set;   // 0 pick-and-roll, 1 post-up, 2 isolation, 3 spot-up
  double shot_bonus = 0.0;

  std::optional<std::uint8_t> user;  // the coached side
  std::optional<Halt> halt;
  std::vector<Play> plays;
  std::vector<Action> actions;
  std::size_t next_action = 0;
  bool running_on = false;
  std::uint8_t run_on_period = 0;
  StopMode until = StopMode::Pause;
  Rng* rng = nullptr;  // borrowed: the game's only random source
  double clock = kHalfSeconds;
  std::uint8_t possession = 0;
  std::uint8_t arrow = 1;
  std::uint32_t media_timeouts = 0;
  bool neutral = false;
  bool over = false;
  bool media_due = false;
  bool transition = false;
  bool late_timeout = false;
  bool auto_subs = true;
  std::uint8_t period = 1;
};

constexpr std::uint8_t other_side(std::uint8_t side) { return static_cast<std::uint8_t>(1 - side); }

inline const Player& player_at(const TeamState& t, std::size_t index) { return t.side->players[index]; }
inline const Player& player_in_slot(const TeamState& t, std::size_t slot) {
  return t.side->players[t.lineup[slot]];
}

// The index of the player with this id in the side, if any (the first one).
std::optional<std::size_t> find_player(const TeamState& t, std::int64_t id);

// Puts five player indices on the floor by slot and keeps slot_of and bench in step.
// Inline: the dead ball's copies per CPU take it into their own code.
inline void set_lineup(TeamState& t, const std::array<std::size_t, kSlots>& lineup) {
  const std::array<std::size_t, kSlots> before = t.lineup;
  for (std::size_t idx : before) t.slot_of[idx] = kNotOnFloor;
  t.lineup = lineup;
  for (std::size_t s = 0; s < kSlots; ++s) t.slot_of[lineup[s]] = s;
  // Each bench place of a player who came on goes to one who went off, in slot order, while any
  // are left (a lineup naming a player twice leaves fewer to come on); the bench's order is no
  // matter to anyone. Worked by counts and selects, not branches on who came and went.
  std::array<std::size_t, kSlots + 1> off{};  // the last entry only ever read, never taken
  std::size_t offs = 0;
  for (std::size_t k = 0; k < kSlots; ++k) {
    off[offs] = before[k];
    offs += t.slot_of[before[k]] == kNotOnFloor ? 1 : 0;
  }
  std::size_t used = 0;
  for (std::size_t& b : t.bench) {
    const bool came_on = (t.slot_of[b] != kNotOnFloor) & (used < offs);
    b ^= (b ^ off[used]) & (std::size_t{0} - std::size_t{came_on});
    used += came_on ? 1 : 0;
  }
}

// Adds to a count without wrapping (fouls on a damaged side could otherwise roll over).
inline void bump(std::uint8_t& v) {
  if (v < 255) ++v;
}

}  // namespace quill
