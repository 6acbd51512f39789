#pragma once
// The strategy screen: the user's plan beside the staff's style, every player of the rotation
// with his role and shot freedom, the rotation's minutes-weighted rating profile, the season's
// actual figures and the projection recalculations left.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/ratings.hpp"
#include "engine/records/plan.hpp"
#include "engine/records/side.hpp"
#include "engine/sim/rotation.hpp"
#include "engine/sim/strategy_metrics.hpp"

namespace quill::app {

struct StrategyPlayer {
  std::int64_t player_id = 0;
  std::string name;
  Position listed = Position::PG;
  std::int32_t height = 0;
  std::optional<Position> slot;  // the starting slot of the first five, none on the bench
  std::uint8_t minutes = 0;
  std::array<std::int32_t, kRatingCount> ratings{};
  Role role = Role::Auto;
  Freedom freedom = Freedom::Normal;
};

struct StrategyView {
  bool custom = false;
  Plan plan;   // the stored plan, else the staff's
  Plan staff;  // the staff's strategy, no roles
  std::vector<StrategyPlayer> players;  // rotation order
  std::array<double, kRatingCount> profile{};
  std::optional<Projection> actual;
  std::int64_t left = 0;
};

// The staff's plan: staff_strategy of the roster in the rotation's order, no roles.
Plan staff_plan(std::span<const Player> roster, const Card& rotation);

// "no roster" without a rostered player; a roster too short for a starting five has no
// rotation and is refused with "a rotation needs five starters".
Result<StrategyView, AppError> build_strategy_view(db::Connection& c, const GameRow& game, std::int64_t program_id);

void write_strategy_view(json::Writer& w, const StrategyView& view);

}  // namespace quill::app
