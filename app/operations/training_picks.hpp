#pragma once
// Preseason training picks and the growth factors of a program: the staff's figures, the
// development multiplier from the budget and the staff, and the effective practice and
// performance levels. The season advance makes the other programs' picks with the same
// operations.
#include <cstddef>
#include <cstdint>

#include "app/args.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/save_call.hpp"
#include "app/tables/game.hpp"
#include "app/tables/training.hpp"
#include "common/result.hpp"

namespace quill::app {

struct StaffDevelopment {
  std::int32_t staff = 20;     // the staff development rating, 20 to 80
  std::int32_t max_picks = 0;  // training picks a preseason
  friend bool operator==(const StaffDevelopment&, const StaffDevelopment&) = default;
};
Result<StaffDevelopment, AppError> load_staff_development(db::Connection& c, std::int64_t program_id);

struct GrowthFactors {
  double multiplier = 1.0;      // 0.8 to 1.2
  std::int64_t budget = 0;      // the latest books' development money, as stored
  std::int32_t staff = 20;      // as passed in
  std::uint8_t practice = 0;    // effective levels after the age penalty
  std::uint8_t performance = 0;
  friend bool operator==(const GrowthFactors&, const GrowthFactors&) = default;
};
// The factors of the game year, which the caller has read already with the game row.
Result<GrowthFactors, AppError> load_growth_factors(db::Connection& c, std::int64_t program_id, std::int32_t staff,
                                                    std::int64_t year);

// Makes the pick whatever the phase, roster or allowance (the callers' checks) and answers the
// gain in whole points. The rating and the training row are written together in one
// savepoint, inside the caller's transaction when there is one.
Result<std::int32_t, AppError> apply_training_pick(db::Connection& c, const GameRow& game, std::int64_t player_id,
                                                   std::size_t index, const GrowthFactors& factors);
// The same pick on statements kept for many picks, with no savepoint of its own: a failure
// leaves the rating written, for the caller's transaction to roll back.
Result<std::int32_t, AppError> apply_training_pick(TrainingPickStatements& statements, const GameRow& game,
                                                   std::int64_t player_id, std::size_t index,
                                                   const GrowthFactors& factors);

struct TrainArgs {
  std::int64_t player_id = 0;
  std::int64_t rating = 0;  // an index, never negative
  static ArgResult<TrainArgs> read(const Args& a);
};

Result<Json, AppError> train(SaveCall& call, const TrainArgs& args);
Result<Json, AppError> training(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
