#pragma once
// The two teams of a scheduled game as the simulation takes them, built from the save: each
// program's roster with the day's conditions, its stored rotation when it still fits (else
// the staff's), and its stored plan (else the staff's strategy).
#include <cstdint>
#include <map>
#include <span>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "app/tables/plans.hpp"
#include "app/tables/rosters.hpp"
#include "common/result.hpp"
#include "engine/lineup.hpp"
#include "engine/records/side.hpp"
#include "engine/sim/rotation.hpp"

namespace quill::app {

inline constexpr std::string_view kNoRoster = "no roster";

// What game_side needs, loaded once by the caller (for one game, or for a whole day).
struct SideContext {
  const RosterMap& rosters;
  const std::map<std::int64_t, Card>& rotations;  // stored rotations that passed their check
  const PlanMap& plans;
  const MinutesHistory& history;
  std::int32_t day = 0;
  // The staff's cards of the programs without a stored one (staff_cards), when the caller
  // worked them out for many games; else each side works out its own.
  const std::map<std::int64_t, Card>* staff_cards = nullptr;
};

// A program's side for one game; reads nothing. Players take their conditions of `day`; the
// card (the staff's when none: it sees the roster as loaded, at full condition) gives the
// order and minutes; the plan gives the strategy and each player's role and freedom (the
// first entry of a player counts), else the staff's strategy of the conditioned players.
// The roster needs five players when no card is given.
Side assemble_side(std::span<const Player> roster, const Card* card, const Plan* plan, const MinutesHistory& history,
                   std::int32_t day);

// The rotation a program plays with: its stored card when it passes the check against the
// roster, else the staff's. A roster of fewer than five has neither: "a side needs five players".
Result<Card, AppError> load_program_card(db::Connection& c, std::int64_t program_id, std::span<const Player> roster);

// The program's side from the caller's maps: "no roster" without an entry in the roster map,
// "a side needs five players" for fewer than five; a side the game could not play otherwise (a
// rating, condition or height out of range) is a damaged save, as a coached game's stored
// sides are.
Result<Side, AppError> game_side(const SideContext& context, std::int64_t program_id);

// The two sides of a game of the game row's year between `home_id` and `away_id` on `day`, away
// first, as live games store them. Only reads the save.
Result<SidePair, AppError> build_game_sides(db::Connection& c, const GameRow& game, std::int64_t home_id,
                                            std::int64_t away_id, std::int32_t day);

}  // namespace quill::app
