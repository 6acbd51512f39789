/*
 * Plays the user's roster twice against one sample of opponents, once with the given plan and once
 * with the staff's, and returns both sets of figures. The save's seed and the year give a key; the
 * key shuffles the other programs' ids, and a second seed derived from it drives the games. The
 * sides are then assembled from stored rotations and plans, and checked before any game is run, so
 * bad data ends in an error instead of a projection.
 */
#include "app/season/strategy_projection.hpp"

#include <algorithm>

#include <fmt/core.h>

#include "app/batch_pool.hpp"
#include "app/season/sim_rotations.hpp"
#include "app/season/strategy_view.hpp"
#include "app/tables/game.hpp"
#include "app/tables/projection_runs.hpp"
#include "engine/rng.hpp"
#include "engine/sim/projection.hpp"
#include "engine/sim/rotation_check.hpp"
#include "engine/sim/validate_side.hpp"

namespace quill::app {

std::vector<std::int64_t> projection_opponent_ids(const RosterMap& rosters, std::int64_t user_program_id) {
  std::vector<std::int64_t> ids;
  for (const auto& [id, roster] : rosters) {
    if (id != user_program_id && roster.size() >= 5) ids.push_back(id);
  }
  // The shuffle permutes whatever order it is given, so the ids need one fixed order first;
  // otherwise the same key could draw a different sample.
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::uint64_t opponent_draw_key(std::uint64_t seed, std::int64_t year) {
  return mix_key({seed, kOpponentSalt, static_cast<std::uint64_t>(year)});
}

// Flipping the lowest bit before the step gives the games a seed other than the key that shuffled
// the opponents, while keeping it fixed for the season.
std::uint64_t projection_seed(std::uint64_t draw_key) { return splitmix_step(draw_key ^ 1); }

std::vector<Side> build_opponent_sides(std::span<const std::int64_t> ids, std::size_t n, const RosterMap& rosters,
                                       const std::map<std::int64_t, Card>& rotations, const PlanMap& plans) {
  static const MinutesHistory kNoHistory;
  std::vector<Side> sides;
  // With 12 ids and n = 40 this gives 12 sides; with 300 ids, the first 40.
  const std::size_t count = std::min(n, ids.size());
  sides.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t id = ids[i];
    const auto card = rotations.find(id);
    const auto plan = plans.find(id);
    // Every id must have a roster, since at() throws on a missing one. A null card or plan stands
    // for none stored.
    sides.push_back(assemble_side(rosters.at(id), card == rotations.end() ? nullptr : &card->second,
                                  plan == plans.end() ? nullptr : &plan->second, kNoHistory, 0));
  }
  return sides;
}

Result<StrategyProjection, AppError> run_strategy_projection(db::Connection& c, const GameRow& game,
                                                             std::int64_t program_id, const Plan& plan) {
  // 1. and 2. every roster (the seed and the year are the row's); the user's must be there
  QUILL_TRY(const auto rosters, load_sim_rosters(c, std::nullopt));
  const auto own = rosters.find(program_id);
  if (own == rosters.end()) return unexpected(AppError::refusal(kNoRoster));
  const std::vector<Player>& roster = own->second;
  if (roster.size() < 5) return unexpected(AppError::refusal(kNeedFiveStarters));
  // 3. the user's rotation
  QUILL_TRY(const auto card, load_program_card(c, program_id, roster));
  // 4. the league's stored rotations and plans; everyone at full condition
  QUILL_TRY(const auto rotations, load_sim_rotations(c, rosters));
  // This map may hold the user's own stored plan too, but it is never used here:
  // projection_opponent_ids leaves the user's id out, and the user's side takes the `plan`
  // argument.
  QUILL_TRY(const auto plans, load_plans(c, std::nullopt));
  // 5. to 7. the season's sample of opponents
  std::vector<std::int64_t> ids = projection_opponent_ids(rosters, program_id);
  const std::uint64_t key = opponent_draw_key(static_cast<std::uint64_t>(game.seed), game.year);
  Rng draw = rng_from_seed(key);
  // The whole list is shuffled before it is cut to the first 40, so every eligible program can be
  // drawn, not just those with low ids.
  draw.shuffle(ids);
  const std::vector<Side> opponents =
      build_opponent_sides(ids, kMaxProjectionOpponents, rosters, rotations, plans);
  if (opponents.empty()) return unexpected(AppError::refusal(kNoLeagueToPlay));
  // a side the game could not play (a rating or height out of range) is a damaged save
  for (std::size_t i = 0; i < opponents.size(); ++i) {
    if (auto problem = validate_side(opponents[i])) {
      // ids[i] names the right program only because build_opponent_sides keeps the list's order
      // from its front; skipping an id there would shift the names in this message.
      return unexpected(AppError::damaged(fmt::format("program {}: {}", ids[i], *problem)));
    }
  }
  // 8. the staff's plan
  const Plan staff = staff_plan(roster, card);
  // 9. the recalculations left, a spent one already counted
  QUILL_TRY(const auto left, recalculations_left(c, game.year));
  // 10. to 12. both plans against the same opponents with the same seed
  const std::uint64_t seed = projection_seed(key);
  static const MinutesHistory kNoHistory;
  const Side yours = assemble_side(roster, &card, &plan, kNoHistory, 0);
  if (auto problem = validate_side(yours)) {
    return unexpected(AppError::damaged(fmt::format("program {}: {}", program_id, *problem)));
  }
  const Side staff_side = assemble_side(roster, &card, &staff, kNoHistory, 0);
  StrategyProjection out;
  out.yours = strategy_metrics(project_strategy_runs(yours, opponents, seed, batch_runner()));
  out.staff = strategy_metrics(project_strategy_runs(staff_side, opponents, seed, batch_runner()));
  out.left = left;
  return out;
}

void write_strategy_projection(json::Writer& w, const StrategyProjection& p) {
  w.begin_object();
  w.key("yours");
  write_projection_json(w, p.yours);
  w.key("staff");
  write_projection_json(w, p.staff);
  w.member("left", static_cast<long long>(p.left));
  w.end_object();
}

}  // namespace quill::app
