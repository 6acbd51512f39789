#include "app/season/game_sides.hpp"

#include <optional>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "app/season/sim_rotations.hpp"
#include "app/tables/game.hpp"
#include "app/tables/rotations.hpp"
#include "engine/sim/rotation_check.hpp"
#include "engine/sim/staff_strategy.hpp"
#include "engine/sim/validate_side.hpp"

namespace quill::app {

namespace {

// Releases and departures can leave any program short; the game refuses such a side with its
// own plain text, never as a damaged save.
AppError short_roster() { return AppError::refusal(kSideNeedsFive); }

}  // namespace

Side assemble_side(std::span<const Player> roster, const Card* card, const Plan* plan, const MinutesHistory& history,
                   std::int32_t day) {
  // 2. the card; the staff's one sees the roster as loaded
  const Card staff = card ? Card{} : auto_rotation(roster);
  const Card& used = card ? *card : staff;
  // 4. the strategy; the staff's reads ratings and positions alone, which the day's conditions
  // leave as they are
  Side side;
  side.strategy = plan ? plan->strategy : staff_strategy(roster, used.order);
  // 1., 3. and 5. the players in the card's order with its minutes, each with the day's
  // condition and, under a plan, its role and freedom
  side.players.reserve(used.order.size());
  for (std::size_t place : used.order) {
    Player& p = side.players.emplace_back(roster[place]);
    const auto games = history.find(p.id);
    p.condition = games == history.end() ? player_condition({}, day) : player_condition(games->second, day);
    if (!plan) continue;
    p.role = Role::Auto;
    p.freedom = Freedom::Normal;
    for (const PlayerRole& r : plan->roles) {
      if (r.player_id != p.id) continue;
      p.role = r.role;
      p.freedom = r.freedom;
      break;
    }
  }
  side.minutes = used.minutes;
  return side;
}

Result<Card, AppError> load_program_card(db::Connection& c, std::int64_t program_id, std::span<const Player> roster) {
  QUILL_TRY(const auto cards, load_rotations(c, program_id));
  if (const auto stored = cards.find(program_id); stored != cards.end()) {
    if (auto resolved = check_rotation(stored->second, roster)) return std::move(resolved).value();
  }
  if (roster.size() < 5) return unexpected(short_roster());
  return auto_rotation(roster);
}

Result<Side, AppError> game_side(const SideContext& context, std::int64_t program_id) {
  // 1. to 3. the program's entries of the maps
  const auto roster = context.rosters.find(program_id);
  if (roster == context.rosters.end()) return unexpected(AppError::refusal(kNoRoster));
  const auto card = context.rotations.find(program_id);
  const auto plan = context.plans.find(program_id);
  const Card* card_ptr = card == context.rotations.end() ? nullptr : &card->second;
  if (!card_ptr && roster->second.size() < 5) return unexpected(short_roster());
  if (!card_ptr && context.staff_cards) {
    // The staff's card is the one assemble_side would work out from the same roster.
    if (const auto staff = context.staff_cards->find(program_id); staff != context.staff_cards->end())
      card_ptr = &staff->second;
  }
  // 4. the side, checked as a stored side is before it reaches the game
  Side side = assemble_side(roster->second, card_ptr, plan == context.plans.end() ? nullptr : &plan->second,
                            context.history, context.day);
  if (auto problem = validate_side(side)) {
    if (*problem == kSideNeedsFive) return unexpected(short_roster());
    return unexpected(AppError::damaged(fmt::format("program {}: {}", program_id, *problem)));
  }
  return side;
}

Result<SidePair, AppError> build_game_sides(db::Connection& c, const GameRow& game, std::int64_t home_id,
                                            std::int64_t away_id, std::int32_t day) {
  // 1. and 2. the two rosters, away first
  RosterMap rosters;
  for (std::int64_t program : {away_id, home_id}) {
    QUILL_TRY(auto one, load_sim_rosters(c, program));
    rosters.merge(one);
  }
  // 3. to 5. rotations, plans and recent minutes
  QUILL_TRY(const auto rotations, load_sim_rotations(c, rosters));
  QUILL_TRY(const auto plans, load_plans(c, std::nullopt));
  QUILL_TRY(const auto history, load_minutes_history(c, game.year, day - 4));
  // 6. and 7. away, then home
  const SideContext context{rosters, rotations, plans, history, day};
  QUILL_TRY(auto away, game_side(context, away_id));
  QUILL_TRY(auto home, game_side(context, home_id));
  return SidePair{std::move(away), std::move(home)};
}

}  // namespace quill::app
