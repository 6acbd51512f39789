#include "app/world/finish_world.hpp"

#include "app/advance/rivalries.hpp"
#include "app/rules.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/game.hpp"
#include "app/tables/players.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/world_rows.hpp"
#include "app/world/build_world.hpp"
#include "app/world/program_assets.hpp"
#include "engine/league/promotion.hpp"
#include "engine/universe/shipped_universes.hpp"

namespace quill::app {
namespace {

constexpr std::uint64_t kHireYearSalt = 0x7e4e0e00ULL;
constexpr std::int32_t kMaxTenure = 12;

std::int32_t year_of(const GameRow& g) { return static_cast<std::int32_t>(g.year); }

// 3. every head coach with a program gets a hire year and the prestige he was hired at
Result<void, AppError> repair_hire_years(db::Connection& c, const GameRow& game) {
  QUILL_TRY(const bool needed, head_coaches_lack_hire_year(c));
  if (!needed) return {};
  QUILL_TRY(const std::int64_t first, load_first_season_year(c, game.year));
  QUILL_TRY(const auto coaches, load_unhired_head_coaches(c));
  for (const UnhiredHeadCoach& coach : coaches) {
    std::int64_t hired = first;
    if (game.user_program_id != coach.program_id) {
      Rng rng = hire_year_rng(static_cast<std::uint64_t>(game.seed), coach.id);
      hired = game.year - rng.range(0, kMaxTenure);
    }
    if (auto r = set_hire(c, coach.id, hired, coach.prestige); !r) return r;
  }
  return {};
}

}  // namespace

Rng hire_year_rng(std::uint64_t seed, std::int64_t coach_id) {
  const std::uint64_t h1 = splitmix_finalize((seed ^ kGoldenGamma) + kGoldenGamma);
  const std::uint64_t h = splitmix_finalize((h1 ^ kHireYearSalt) + kGoldenGamma);
  return rng_from_seed(finish_key((static_cast<std::uint64_t>(coach_id) ^ h) + kGoldenGamma));
}

Result<void, AppError> build_default_world(db::Connection& c, std::uint64_t seed, std::int32_t year) {
  QUILL_TRY(const Rules rules, load_league_rules(c));
  const Universe universe = load_universe(shipped_universes().front());
  if (rules.promotion == 0) return build_world(c, seed, year, universe);
  const Universe tiered = build_tiered_universe(universe);
  if (auto r = build_world(c, seed, year, tiered); !r) return r;
  return set_conference_tiers(c, tiered.conferences);
}

Result<void, AppError> finish_world(db::Connection& c) {
  // 1. colours, or a whole world for a save without programs
  QUILL_TRY(const bool programs, programs_exist(c));
  if (programs) {
    if (auto r = fill_default_colors(c); !r) return r;
  }
  // Read once for every step: none of them changes the seed, the year or the user's program.
  QUILL_TRY(const GameRow game, load_game_row(c));
  if (!programs) {
    if (auto r = build_default_world(c, static_cast<std::uint64_t>(game.seed), year_of(game)); !r) return r;
  }

  // 2. program assets, once per save
  if (auto r = seed_program_assets(c, game); !r) return r;

  // 3. hire years of head coaches
  if (auto r = repair_hire_years(c, game); !r) return r;

  // 4. the current class's ranks
  QUILL_TRY(const bool unranked, class_lacks_ranks(c, game.year));
  if (unranked) {
    if (auto r = refresh_recruit_ranks(c, static_cast<std::uint64_t>(game.seed), game.year); !r) return r;
  }

  // 5. rivalries of a save that has seasons but no tally
  return rebuild_rivalries(c);
}

}  // namespace quill::app
