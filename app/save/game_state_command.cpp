/*
 * Builds the state under the session lock with read access, then formats it outside that locked
 * call; with no save open it answers an error.
 */
#include "app/save/game_state_command.hpp"

#include "app/game_state.hpp"

namespace quill::app {

CommandResult cmd_game_state(Session& session, const Args&) {
  QUILL_TRY(GameState state, with_session_locked(
      session,
      [](std::optional<OpenSave>& save) -> Result<GameState, AppError> {
        if (!save) return unexpected(AppError::no_save_open());
        return build_game_state(save->connection, save->save_id);
      },
      Access::Read));
  return Json{game_state_json(std::move(state))};
}

}  // namespace quill::app
