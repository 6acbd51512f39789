#include "app/history/unlock_commands.hpp"

namespace quill::app {

CommandResult cmd_take_unlocks(Session& session, const Args&) {
  std::vector<PendingUnlock> taken = with_session_locked(session, [](std::optional<OpenSave>& save) {
    std::vector<PendingUnlock> out;
    if (save) out.swap(save->pending_unlocks);
    return out;
  });
  json::Writer w;
  w.begin_array();
  for (const auto& u : taken) {
    w.begin_object();
    w.member("id", u.id);
    w.member("name", u.name);
    w.member("description", u.description);
    if (u.unlocked) {
      w.member("unlocked", static_cast<long long>(*u.unlocked));
    } else {
      w.member_null("unlocked");
    }
    w.end_object();
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
