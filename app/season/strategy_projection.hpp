#pragma once
// What a game plan would do: the user's roster with the plan, and with the staff's style,
// through the projected games against one sample of the league drawn from the save's seed and
// the season, so that two projections of one season differ only by the plan.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/season/game_sides.hpp"
#include "app/tables/game.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/records/plan.hpp"
#include "engine/sim/strategy_metrics.hpp"

namespace quill::app {

inline constexpr std::size_t kMaxProjectionOpponents = 40;
// The salt of the opponents' draw.
inline constexpr std::uint64_t kOpponentSalt = 0x50534c414e53ULL;
inline constexpr std::string_view kNoLeagueToPlay = "no league to play";

struct StrategyProjection {
  Projection yours;
  Projection staff;
  std::int64_t left = 0;  // recalculations left this season after this call
};

// Every program but the user's with five or more rostered players, ascending.
std::vector<std::int64_t> projection_opponent_ids(const RosterMap& rosters, std::int64_t user_program_id);

// The key of the season's opponent draw and, from it, the projection's own seed.
std::uint64_t opponent_draw_key(std::uint64_t seed, std::int64_t year);
std::uint64_t projection_seed(std::uint64_t draw_key);

// The first `n` ids' sides in list order, each with its stored rotation (else the staff's) and
// plan (else the staff's style), at full condition.
std::vector<Side> build_opponent_sides(std::span<const std::int64_t> ids, std::size_t n, const RosterMap& rosters,
                                       const std::map<std::int64_t, Card>& rotations, const PlanMap& plans);

// The plan (as given: roles of players not on the roster never match) and the staff's style.
Result<StrategyProjection, AppError> run_strategy_projection(db::Connection& c, const GameRow& game,
                                                             std::int64_t program_id, const Plan& plan);

// {"yours", "staff", "left"}.
void write_strategy_projection(json::Writer& w, const StrategyProjection& p);

}  // namespace quill::app
