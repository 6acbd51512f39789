#include "app/season/first_season.hpp"

#include "app/season/preseason_rankings.hpp"
#include "app/season/schedule_service.hpp"
#include "app/tables/game.hpp"

namespace quill::app {

Result<void, AppError> prepare_current_season(db::Connection& c) {
  // Each skips itself when the year already has its schedule or its poll. Neither writes the
  // row, so one read serves both.
  QUILL_TRY(const GameRow game, load_game_row(c));
  if (auto r = create_season_schedule(c, game); !r) return r;
  return create_preseason_rankings(c, game);
}

}  // namespace quill::app
