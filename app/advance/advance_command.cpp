#include "app/advance/advance_command.hpp"

#include <array>

#include "app/advance/transitions.hpp"
#include "app/game_state_steps.hpp"
#include "app/season/preseason_rankings.hpp"
#include "app/season/schedule_service.hpp"
#include "app/tables/game.hpp"
#include "app/tables/table_io.hpp"
#include "app/unlocks/check_unlocks.hpp"
#include "app/write_turn.hpp"

namespace quill::app {
namespace {

constexpr std::array<std::string_view, 9> kRefusals = {
    "choose a program first",          // preseason
    "finish the regular season first",  // regular_season
    "the postseason isn't over",        // postseason
    "take a job first",                 // postseason_wrap
    "not yet",                          // program_investment
    "not yet",                          // roster_attrition
    "finish signing first",             // recruiting
    "not yet",                          // class_rankings
    "not yet",                          // development
};

// The season's games and poll; each service skips what already exists.
Result<void, AppError> make_season_schedule_and_poll(db::Connection& c, const GameRow& game) {
  if (auto r = create_season_schedule(c, game); !r) return r;
  return create_preseason_rankings(c, game);
}

}  // namespace

std::string_view advance_refusal(Phase phase) { return kRefusals[static_cast<std::size_t>(phase)]; }

Result<Json, AppError> advance(SaveCall& call, const NoArgs&) {
  db::Connection& c = call.db;
  const GameRow& game = call.game;
  // 3. the phase must be finished; nothing is written before this
  QUILL_TRY(const bool ready, compute_can_advance(c, game));
  if (!ready) return unexpected(AppError::refusal(advance_refusal(game.phase)));
  // A season never starts without its games: a save whose schedule or poll went missing
  // after an earlier commit gets them before the season opens.
  if (game.phase == Phase::Preseason) {
    QUILL_TRY(make_season_schedule_and_poll(c, game));
  }
  // 4. to 8. the phase and its steps in one write turn, rolled back on the first failure: the
  // phase changes only from the phase this call found, so one season never takes the same step
  // twice.
  const Transition& t = transition_from(game.phase);
  {
    QUILL_TRY(WriteTurn turn, WriteTurn::begin_from(c, game));
    const GameRow& fresh = turn.game();
    QUILL_TRY(store_phase(c, fresh, t.to, game.phase == Phase::Development ? 1 : 0));
    SaveCall current{call.save, c, fresh};
    AdvanceRun run{current, {}, {}};
    QUILL_TRY(run_steps(run, t.steps));
    run.legacy_rankings.clear();
    // 9. the new season's schedule and poll, from the row the advance wrote, in the same
    // transaction: a failure there (a full disk) leaves the save in development, where a
    // commit before them answered the error over a preseason without games or poll
    if (game.phase == Phase::Development) {
      QUILL_TRY(const GameRow next, load_game_row(c));
      QUILL_TRY(make_season_schedule_and_poll(c, next));
    }
    QUILL_TRY(turn.commit());
  }
  // 10. the achievements; the adapter answers the state
  check_unlocks(call.save);
  return json_null();
}

}  // namespace quill::app
