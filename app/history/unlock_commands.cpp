/*
 * Swaps the pending list out inside with_session_locked and builds the JSON afterwards; with no
 * open save it answers with an empty list.
 */
#include "app/history/unlock_commands.hpp"

#include "app/unlocks/achievements.hpp"

namespace quill::app {

CommandResult cmd_take_unlocks(Session& session, const Args&) {
  std::vector<PendingUnlock> taken = with_session_locked(session, [](std::optional<OpenSave>& save) {
    std::vector<PendingUnlock> out;
    if (save) out.swap(save->pending_unlocks);
    return out;
  });
  return Json{write_achievement_list(taken)};
}

}  // namespace quill::app
