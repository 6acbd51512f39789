#include "app/season/preseason_rankings.hpp"

#include "app/season/team_units.hpp"
#include "app/tables/rankings.hpp"
#include "engine/league/preseason.hpp"

namespace quill::app {

Result<void, AppError> create_preseason_rankings(db::Connection& c, const GameRow& game) {
  // 1. only in the preseason
  if (game.phase != Phase::Preseason) return {};
  // 2. once a year
  QUILL_TRY(const auto done, has_preseason_rankings(c, game.year));
  if (done) return {};
  // 3. to 6. the order: units blended, prestige to break near ties
  QUILL_TRY(const auto prestige, load_prestige_lookup(c));
  QUILL_TRY(const auto units, compute_team_units(c, std::nullopt));
  const auto rows = rank_preseason(collect_preseason_powers(units, prestige));
  // 7. stored whole or not at all
  QUILL_TRY(auto sp, db::Savepoint::begin(c, "preseason_rankings"));
  if (auto r = insert_preseason_rankings(c, game.year, rows); !r) return r;
  return sp.commit();
}

}  // namespace quill::app
