#include "app/recruiting/pitch_checks.hpp"

#include <algorithm>

#include "app/recruiting/weeks.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/budgets.hpp"
#include "app/tables/recruiting.hpp"
#include "engine/recruiting/ai.hpp"
#include "engine/recruiting/seed_hash.hpp"

namespace quill::app {
namespace {

constexpr std::int64_t kHeadPitchBudgetStep = 100000;
constexpr std::int64_t kHeadPitchBonusCap = 10;

}  // namespace

Result<std::uint32_t, AppError> pitch_allowance(db::Connection& c, std::int64_t program_id, std::int64_t recruiting,
                                                std::string_view role) {
  auto allowed = static_cast<std::uint32_t>(1 + std::clamp<std::int64_t>(recruiting, 0, 100) / 34);
  if (role == "head") {
    QUILL_TRY(const auto budget, load_budget_split(c, program_id));
    allowed += static_cast<std::uint32_t>(
        std::min(std::max<std::int64_t>(budget.recruiting, 0) / kHeadPitchBudgetStep, kHeadPitchBonusCap));
  }
  return allowed;
}

PitchOpening open_pitch_session(std::int64_t seed, std::int64_t year, std::int32_t week, std::int64_t recruit_id,
                                std::int64_t coach_recruiting, std::uint8_t stars, std::int64_t prestige) {
  PitchOpening out{{}, rng_from_hash(seed_hash({static_cast<std::uint64_t>(seed), hash_tag::user_pitch, hash_word(year),
                                                hash_word(week), hash_word(recruit_id)}))};
  const auto rating = static_cast<std::uint8_t>(std::clamp<std::int64_t>(coach_recruiting, 0, 100));
  out.session = start_pitch_session(rating, standard_pitch_profile(pitch_quality(stars, prestige)), out.rng);
  return out;
}

Result<ActivePitch, AppError> check_pitch_start(db::Connection& c, const GameRow& game, std::int64_t recruit_id,
                                                std::int64_t coach_id) {
  // 1-3. the calendar and the program
  QUILL_TRY(check_pitching_week(game));
  const std::int64_t program = *game.user_program_id;
  const std::int32_t week = game.recruiting_week;

  // 4. the coach: only a missing row is "no such coach"; a failed read is its own error
  QUILL_TRY(const auto coach, find_pitch_coach(c, coach_id));
  if (!coach) return unexpected(AppError::refusal("no such coach"));
  // 5. on the user's staff
  if (coach->program_id != program) return unexpected(AppError::refusal("that coach isn't on your staff"));

  // 6. pitches left this week
  QUILL_TRY(const auto used, count_coach_pitches(c, game.year, week, coach_id));
  QUILL_TRY(const std::uint32_t allowed, pitch_allowance(c, program, coach->recruiting, coach->role));
  if (used >= allowed) return unexpected(AppError::refusal("that coach has no pitches left this week"));

  // 7. a recruit of this year's class, whatever his status
  QUILL_TRY(const auto stars, load_recruit_stars(c, recruit_id, game.year));
  if (!stars) return unexpected(AppError::refusal("not a recruit in this class"));

  // 8. the program's prestige
  QUILL_TRY(const auto prestige, load_program_prestige(c, program));

  // 9. once per recruit and week
  QUILL_TRY(const bool pitched, has_pitched_this_week(c, game.year, week, recruit_id, program));
  if (pitched) return unexpected(AppError::refusal("already pitched this week"));

  // 10. the pitch: its generator depends on the year, week and recruit only, so starting it
  // again deals the same hand
  PitchOpening opening =
      open_pitch_session(game.seed, game.year, week, recruit_id, coach->recruiting, *stars, prestige);
  ActivePitch pitch;
  pitch.rng = opening.rng;
  pitch.session = std::move(opening.session);
  pitch.recruit_id = recruit_id;
  pitch.coach_id = coach_id;
  pitch.year = game.year;
  pitch.week = week;
  pitch.recorded = false;
  return pitch;
}

Result<void, AppError> insert_pitch(ActivePitch& pitch, db::Connection& c, std::int64_t program_id) {
  // 1. only an ended pitch, once
  if (pitch.session.status == PitchStatus::Open || pitch.recorded) return {};
  // 2-3. a bust is stored with no gain
  const bool busted = pitch.session.status == PitchStatus::Busted;
  const PitchRow row{pitch.year, pitch.week, pitch.recruit_id, program_id, pitch.coach_id,
                     busted ? 0 : pitch.session.gained, busted};
  if (auto r = insert_pitch_row(c, row); !r) return r;
  // 4. the recruit joins the favourites
  if (auto r = favorite_recruit(c, pitch.recruit_id); !r) return r;
  // 5. recorded
  pitch.recorded = true;
  return {};
}

}  // namespace quill::app
