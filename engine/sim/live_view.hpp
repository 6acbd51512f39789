#pragma once
// The snapshot of a coached game where it stopped: score and clock, both teams on the floor and
// on the bench, box scores, the plays so far, the calls open to the user, the staff's advice,
// the user's shooting odds and the home side's chance to win after every play. Read from the
// state only; draws nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/json/json.hpp"
#include "engine/records/action.hpp"
#include "engine/records/game_result.hpp"
#include "engine/records/play.hpp"
#include "engine/records/side.hpp"
#include "engine/records/strategy.hpp"
#include "engine/sim/clock.hpp"
#include "engine/sim/sim_state.hpp"

namespace quill {

struct CourtView {
  std::int64_t id = 0;
  Position slot = Position::PG;
  std::int32_t energy = 0;  // nearest whole number, halves away from zero
  std::uint8_t fouls = 0;
  friend bool operator==(const CourtView&, const CourtView&) = default;
};

struct BenchView {
  std::int64_t id = 0;
  std::int32_t energy = 0;
  std::uint8_t fouls = 0;
  bool out = false;  // five or more fouls
  friend bool operator==(const BenchView&, const BenchView&) = default;
};

struct TeamView {
  std::array<CourtView, kSlots> court{};
  std::vector<BenchView> bench;  // Side order
  std::uint32_t points = 0;
  std::vector<std::uint16_t> periods;
  std::uint8_t team_fouls = 0;
  std::uint8_t timeouts = 0;
  Strategy strategy;
  std::vector<BoxLine> lines;                // every player, Side order, no position
  std::array<std::int64_t, kSlots> guarding{};  // the opponent each of this side's slots guards
  std::vector<Matchup> matchups;
  std::optional<std::int64_t> doubled;
  std::optional<std::int64_t> featured;
  friend bool operator==(const TeamView&, const TeamView&) = default;
};

// By zone: rim, mid-range, three.
struct ShotOdds {
  std::array<double, 3> mix{};
  std::array<double, 3> make{};
  double free_throw = 0.0;
  friend bool operator==(const ShotOdds&, const ShotOdds&) = default;
};

struct PlayerOdds {
  std::int64_t id = 0;
  ShotOdds odds;
  friend bool operator==(const PlayerOdds&, const PlayerOdds&) = default;
};

struct LiveView {
  std::uint8_t period = 1;
  double clock = 0.0;  // never below 0
  std::uint8_t ball = 0;
  bool over = false;
  std::array<TeamView, 2> teams;  // away, home
  std::vector<Play> plays;
  std::vector<PlayCall> calls;  // open to the user now; empty when over or without a user
  std::optional<Action> advice;
  bool auto_subs = true;
  std::vector<PlayerOdds> odds;  // the user's players in Side order; empty without a user
  std::vector<float> win;        // home chance before the tip-off, then after each play
  friend bool operator==(const LiveView&, const LiveView&) = default;
};

LiveView live_game_view(const SimState& s);

// The view as the game-day commands answer it under "state".
void write_live_view(json::Writer& w, const LiveView& v);
std::string live_view_json(const LiveView& v);

// The parts, for the view and its tests.

// The staff's one suggestion for the user's side, or none (also without a user or when over).
std::optional<Action> staff_advice(const SimState& s);

// A half-court shooter's zone mix with his side's focus and diet against a default defence, and
// his make chances, from his effective ratings.
ShotOdds shooting_odds(const Effective& shooter, const Strategy& own);

// The home side's chance before the tip-off, then after each play; the ratings are the unit
// power of each Side as it started.
std::vector<float> win_line(const Side& away, const Side& home, bool neutral, std::span<const Play> plays);

}  // namespace quill
