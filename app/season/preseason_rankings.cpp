#include "app/season/preseason_rankings.hpp"

#include "app/odds/team_units.hpp"
#include "app/tables/game.hpp"
#include "app/tables/rankings.hpp"
#include "engine/league/preseason.hpp"

namespace quill::app {

Result<void, AppError> create_preseason_rankings(db::Connection& c) {
  // 1. only in the preseason
  auto game = load_game_row(c);
  if (!game) return unexpected(std::move(game).error());
  if (game->phase != Phase::Preseason) return {};
  // 2. once a year
  auto done = has_preseason_rankings(c, game->year);
  if (!done) return unexpected(std::move(done).error());
  if (*done) return {};
  // 3. to 6. the order: units blended, prestige to break near ties
  auto prestige = load_prestige_lookup(c);
  if (!prestige) return unexpected(std::move(prestige).error());
  auto units = compute_team_units(c, std::nullopt);
  if (!units) return unexpected(std::move(units).error());
  const auto rows = rank_preseason(collect_preseason_powers(*units, *prestige));
  // 7. stored whole or not at all
  auto sp = db::Savepoint::begin(c, "preseason_rankings");
  if (!sp) return unexpected(AppError(sp.error()));
  if (auto r = insert_preseason_rankings(c, game->year, rows); !r) return r;
  if (auto r = sp->commit(); !r) return unexpected(AppError(r.error()));
  return {};
}

}  // namespace quill::app
