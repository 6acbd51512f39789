/*
 * Spends the user's preseason training picks and reports those already made. train checks the
 * request, compares the picks used with the staff's allowance, gathers the growth factors and
 * hands over to apply_training_pick, which rolls the growth and stores both the new rating and the
 * pick. The stored picks are the only tally: they block a second pick on the same rating and count
 * against the allowance. The staff rating loaded for the allowance is passed on to the growth
 * factors, so both rest on one reading of the staff.
 */
#include "app/operations/training_picks.hpp"

#include <algorithm>
#include <limits>

#include "app/tables/budgets.hpp"
#include "app/tables/facilities.hpp"
#include "app/tables/staff.hpp"
#include "app/tables/training.hpp"
#include "common/json/out.hpp"
#include "engine/league/budget.hpp"
#include "engine/league/facility_rows.hpp"
#include "engine/league/staff.hpp"
#include "engine/league/training.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

namespace {

constexpr json::Outs kTrainingPickOut{json::out("player_id", &TrainingPick::player_id),
                                      json::out("rating", &TrainingPick::rating),
                                      json::out("gain", &TrainingPick::gain)};

// Clamping comes before the narrowing cast because a plain cast would wrap: 300 would become 44,
// where this gives 255, and a negative level gives 0.
std::uint8_t effective_level_u8(const FacilityAge& f) {
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(effective_facility_level(f.level, f.age), 0, 255));
}

}  // namespace

ArgResult<TrainArgs> TrainArgs::read(const Args& a) {
  QUILL_TRY(const auto player, take_int_arg(a, "playerId"));
  // Only negative numbers are turned away at this point; an index past the last rating gets
  // through and is refused later, when rating_label finds no name for it.
  QUILL_TRY(const auto rating, take_int_arg_in(a, "rating", 0, std::numeric_limits<std::int64_t>::max(), "u64"));
  return TrainArgs{player, rating};
}

Result<StaffDevelopment, AppError> load_staff_development(db::Connection& c, std::int64_t program_id) {
  QUILL_TRY(const auto devs, load_staff_developments(c, program_id));
  // The staff rating and the pick allowance come from the same list of development ratings, so a
  // change of staff can move both.
  return StaffDevelopment{staff_rating(devs), max_training_picks(devs)};
}

// Nothing here depends on the player or the rating, so one result can serve several picks of the
// same program and year, as long as its staff, budget and facilities stay as they were.
Result<GrowthFactors, AppError> load_growth_factors(db::Connection& c, std::int64_t program_id, std::int32_t staff,
                                                    std::int64_t year) {
  // 1. the game year is the caller's, read with its game row; 2. the facilities
  QUILL_TRY(const auto ages, load_facility_ages(c, program_id, year));
  // 3.-5. the latest development money, its effect and the multiplier
  QUILL_TRY(const auto split, load_budget_split(c, program_id));
  const std::int32_t effect = development_budget_effect(split.development);
  // 6.-7. the effective practice and performance levels
  GrowthFactors f;
  // Money acts in two steps: it is first turned into an effect, which is then combined with the
  // staff rating. The raw amount is carried along in the budget field, but apply_training_pick
  // uses only the multiplier.
  f.multiplier = development_multiplier(effect, staff);
  f.budget = split.development;
  f.staff = staff;
  // The ages are indexed by the value of FacilityKind, so their order must follow that enum.
  f.practice = effective_level_u8(ages[static_cast<std::size_t>(FacilityKind::Practice)]);
  f.performance = effective_level_u8(ages[static_cast<std::size_t>(FacilityKind::Performance)]);
  return f;
}

Result<std::int32_t, AppError> apply_training_pick(db::Connection& c, const GameRow& game, std::int64_t player_id,
                                                   std::size_t index, const GrowthFactors& factors) {
  TrainingPickStatements statements(c);
  // The savepoint ties the rating and its pick together for a single call. The overload below
  // opens none, so a caller using it directly has to provide the transaction.
  QUILL_TRY(auto sp, db::Savepoint::begin(c, "training_pick"));
  QUILL_TRY(const std::int32_t gain, apply_training_pick(statements, game, player_id, index, factors));
  QUILL_TRY(sp.commit());
  return gain;
}

// Takes prepared statements from the caller, so a run of picks can share them. It doesn't check
// the phase, the roster, earlier picks or the allowance; those checks belong to the caller, as in
// train.
Result<std::int32_t, AppError> apply_training_pick(TrainingPickStatements& st, const GameRow& game,
                                                   std::int64_t player_id, std::size_t index,
                                                   const GrowthFactors& factors) {
  // 1. the player's position and potential
  QUILL_TRY(const auto player, st.position_and_potential(player_id));
  // The position is parsed only to detect damaged data; the growth uses the potential.
  if (auto p = parse_position(player.position); !p) return unexpected(AppError::damaged(p.error()));
  auto potential = parse_grade(player.potential);
  if (!potential) return unexpected(AppError::damaged(potential.error()));
  // 2. a rating of the fourteen
  const std::optional<std::string_view> label = rating_label(index);
  // The index must pass this check before it is used to read or store a rating.
  if (!label) return unexpected(AppError::refusal(kNoSuchRating));
  // 3. its value now
  QUILL_TRY(const auto before, st.rating(player_id, index));
  // 4. the roll, the growth and the new value
  const double roll = training_roll(static_cast<std::uint64_t>(game.seed), game.year, player_id, index);
  // Each rating is served by one of the two facilities, so the level of the other has no effect on
  // this pick.
  const std::uint8_t level = served_by_performance(index) ? factors.performance : factors.practice;
  const double growth = training_growth(roll, *potential, factors.multiplier, level);
  const std::int32_t after = trained_rating(before, growth);
  // The gain is the difference in rating points, not the raw growth: 61 points before and 63 after
  // give 2, and growth that leaves the points unchanged gives 0.
  const std::int32_t gain = rating_points(after) - rating_points(before);
  // 5.-6. the rating and the pick
  QUILL_TRY(st.store_rating(player_id, index, after));
  // The pick is stored under the rating's label, the same key train looks up to refuse a repeat.
  QUILL_TRY(st.insert_pick(player_id, game.year, *label, gain));
  // 7. the gain
  return gain;
}

Result<Json, AppError> train(SaveCall& call, const TrainArgs& args) {
  const GameRow& game = call.game;
  // 1. the preseason, then 2. a program
  if (game.phase != Phase::Preseason) return unexpected(AppError::refusal("training picks are made in the preseason"));
  if (!game.user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  const std::int64_t program = *game.user_program_id;
  // 3. one of the user's rostered players
  QUILL_TRY(const auto position, load_rostered_position(call.db, args.player_id, program));
  if (!position) return unexpected(AppError::refusal("that player isn't on your roster"));
  if (auto p = parse_position(*position); !p) return unexpected(AppError::damaged(p.error()));
  // 4. one of the fourteen ratings
  const auto index = static_cast<std::size_t>(args.rating);
  const std::optional<std::string_view> label = rating_label(index);
  if (!label) return unexpected(AppError::refusal(kNoSuchRating));
  // 5. each rating once a preseason
  QUILL_TRY(const auto exists, training_pick_exists(call.db, args.player_id, game.year, *label));
  if (exists) return unexpected(AppError::refusal("that rating has already been trained this preseason"));
  // 6. a pick left
  QUILL_TRY(const auto figures, load_staff_development(call.db, program));
  QUILL_TRY(const auto used, count_training_picks(call.db, program, game.year));
  // Reaching the allowance is enough to refuse: with 3 picks allowed, the third passes at 2 used
  // and the fourth fails at 3. An allowance of zero or less refuses the first.
  if (static_cast<std::int64_t>(used) >= figures.max_picks) return unexpected(AppError::refusal("no training picks left"));
  // 7. the pick
  QUILL_TRY(const auto factors, load_growth_factors(call.db, program, figures.staff, game.year));
  QUILL_TRY(const auto gain, apply_training_pick(call.db, game, args.player_id, index, factors));
  json::Writer w;
  w.integer(gain);
  return json_from(w);
}

Result<Json, AppError> training(SaveCall& call, const NoArgs&) {
  const std::int64_t program = call.program_id();
  QUILL_TRY(const auto figures, load_staff_development(call.db, program));
  QUILL_TRY(const auto picks, load_training_picks(call.db, program, call.game.year));
  json::Writer w;
  w.begin_object();
  w.member("used", static_cast<std::uint64_t>(picks.size()));
  // A negative allowance is raised to 0 before the unsigned cast, which would otherwise show it as
  // a huge number.
  w.member("max", static_cast<std::uint64_t>(std::max(figures.max_picks, 0)));
  w.key("picks");
  w.begin_array();
  for (const TrainingPick& p : picks) kTrainingPickOut.write(w, p);
  w.end_array();
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
