/*
 * Builds the strategy screen in one pass over the user's rotation and writes it as JSON. The
 * roster is loaded first because the card is resolved against it, and the card in turn gives the
 * staff's plan, the order of the players and the weights of the profile. The roles shown come from
 * the plan in force, stored or the staff's.
 */
#include "app/season/strategy_view.hpp"

#include <algorithm>

#include "app/season/game_sides.hpp"
#include "app/season/rotation_view.hpp"
#include "app/season/season_actuals.hpp"
#include "app/tables/game.hpp"
#include "app/tables/plans.hpp"
#include "app/tables/projection_runs.hpp"
#include "app/tables/rosters.hpp"
#include "engine/sim/rotation_check.hpp"
#include "common/json/out.hpp"
#include "engine/sim/staff_strategy.hpp"

namespace quill::app {

namespace {

// The result points into `plan`, so it is valid only while that plan lives unchanged. When a
// player has several entries the first wins, and null means the defaults stay.
const PlayerRole* first_role_of(const Plan& plan, std::int64_t player_id) {
  const auto it = std::find_if(plan.roles.begin(), plan.roles.end(),
                               [&](const PlayerRole& r) { return r.player_id == player_id; });
  return it == plan.roles.end() ? nullptr : &*it;
}

constexpr json::Outs kStrategyPlayerOut{
    json::out("player_id", &StrategyPlayer::player_id),
    json::out("name", &StrategyPlayer::name),
    json::out("listed", &StrategyPlayer::listed),
    json::out("height", &StrategyPlayer::height),
    json::out("slot", &StrategyPlayer::slot),
    json::out("minutes", &StrategyPlayer::minutes),
    json::out("ratings", [](const StrategyPlayer& p) { return IntList{p.ratings}; }),
    json::out("role", &StrategyPlayer::role),
    json::out("freedom", &StrategyPlayer::freedom)};

}  // namespace

Plan staff_plan(std::span<const Player> roster, const Card& rotation) {
  return Plan{staff_strategy(roster, rotation.order), {}};
}

Result<StrategyView, AppError> build_strategy_view(db::Connection& c, const GameRow& game, std::int64_t program_id) {
  // 1. the roster
  QUILL_TRY(const auto rosters, load_sim_rosters(c, program_id));
  const auto found = rosters.find(program_id);
  if (found == rosters.end()) return unexpected(AppError::refusal(kNoRoster));
  const std::vector<Player>& roster = found->second;
  if (roster.size() < 5) return unexpected(AppError::refusal(kNeedFiveStarters));
  // 2. the rotation
  QUILL_TRY(const auto rotation, load_program_card(c, program_id, roster));
  // 3. and 4. the stored plan, else the staff's
  QUILL_TRY(const auto plans, load_plans(c, program_id));
  StrategyView view;
  view.staff = staff_plan(roster, rotation);
  const auto stored = plans.find(program_id);
  view.custom = stored != plans.end();
  // This is a copy, so view.staff stays available for comparison even when both plans are the
  // same.
  view.plan = view.custom ? stored->second : view.staff;
  // 5. the names
  QUILL_TRY(const auto names, load_player_names(c, program_id));
  // 6. and 7. the players in rotation order and the minutes-weighted profile
  double total = 0.0;
  // Order and minutes are parallel lists; stopping at the shorter keeps every index below valid in
  // both.
  const std::size_t entries = std::min(rotation.order.size(), rotation.minutes.size());
  for (std::size_t k = 0; k < entries; ++k) total += static_cast<double>(rotation.minutes[k]);
  // Keeps the division below defined when all minutes are 0; the profile is then all zeros.
  total = std::max(total, 1.0);
  view.players.reserve(entries);
  for (std::size_t k = 0; k < entries; ++k) {
    // The order holds positions in `roster`, not player ids, so the card must be used with the
    // very roster it was resolved against.
    const Player& p = roster[rotation.order[k]];
    const std::uint8_t m = rotation.minutes[k];
    // Each player adds his share of the minutes. With two players at 30 and 10 minutes, total is
    // 40, and ratings of 80 and 60 give 80 * 30 / 40 + 60 * 10 / 40 = 60 + 15 = 75.
    for (std::size_t j = 0; j < kRatingCount; ++j) view.profile[j] += p.ratings[j] * m / total;
    StrategyPlayer sp;
    sp.player_id = p.id;
    if (const auto n = names.find(p.id); n != names.end()) sp.name = n->second;
    sp.listed = p.listed;
    sp.height = p.height;
    // The card's leading entries are the starters, matched to kPositions by index; later entries
    // keep an empty slot, which marks the bench.
    if (k < kPositionCount) sp.slot = kPositions[k];
    sp.minutes = m;
    sp.ratings = whole_ratings(p);
    // The staff's plan has no roles, so without a stored plan every player keeps Auto and Normal.
    if (const PlayerRole* r = first_role_of(view.plan, p.id)) {
      sp.role = r->role;
      sp.freedom = r->freedom;
    }
    view.players.push_back(std::move(sp));
  }
  // 8. the season's actual figures and the recalculations left
  QUILL_TRY(view.actual, load_season_actuals(c, program_id, game.year));
  QUILL_TRY(view.left, recalculations_left(c, game.year));
  return view;
}

void write_strategy_view(json::Writer& w, const StrategyView& v) {
  w.begin_object();
  w.member("custom", v.custom);
  w.key("plan");
  write_plan(w, v.plan);
  w.key("staff");
  write_plan(w, v.staff);
  w.key("players");
  w.begin_array();
  for (const StrategyPlayer& p : v.players) kStrategyPlayerOut.write(w, p);
  w.end_array();
  w.key("profile");
  w.begin_array();
  for (double x : v.profile) w.real(x);
  w.end_array();
  write_actual_entry(w, v.actual);
  w.member("left", static_cast<long long>(v.left));
  w.end_object();
}

}  // namespace quill::app
