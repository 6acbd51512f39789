#include "app/season/schedule_service.hpp"

#include "app/rules.hpp"
#include "app/tables/schedule.hpp"
#include "engine/league/schedule.hpp"
#include "engine/rng.hpp"

namespace quill::app {

namespace {
// Picks the schedule's own stream of the save's seed.
constexpr std::uint64_t kScheduleSalt = 0x5c4ed01e;

Rng schedule_rng(std::int64_t seed, std::int64_t year) {
  return rng_from_seed(mix_key({static_cast<std::uint64_t>(seed), kScheduleSalt, static_cast<std::uint64_t>(year)}));
}

}  // namespace

Result<void, AppError> create_season_schedule(db::Connection& c, const GameRow& game) {
  // 1. and 2. once a year
  QUILL_TRY(const auto exists, has_regular_games(c, game.year));
  if (exists) return {};
  // 3. and 4. the programs and the two rules
  QUILL_TRY(const auto programs, load_schedule_programs(c));
  QUILL_TRY(const auto rules, load_league_rules(c));
  // 5. the pairings and days
  Rng rng = schedule_rng(game.seed, game.year);
  const auto games = generate_schedule(programs, static_cast<std::uint32_t>(rules.conference_games),
                                       rules.holiday_events, rng);
  // 6. to 8. written whole or not at all
  QUILL_TRY(auto sp, db::Savepoint::begin(c, "season_schedule"));
  if (auto r = insert_regular_games(c, game.year, games); !r) return r;
  return sp.commit();
}

}  // namespace quill::app
