#include "app/rules_command.hpp"

#include "app/rules.hpp"

namespace quill::app {

CommandResult cmd_league_rules(Session& session, const Args&) {
  // with_open_save logs database and damaged-save errors while the lock is still held.
  return answer(with_open_save(session, [](OpenSave& save) -> Result<Json, AppError> {
    auto rules = load_league_rules(save.connection);
    if (!rules) return unexpected(std::move(rules).error());
    return Json{rules_json(*rules)};
  }));
}

}  // namespace quill::app
