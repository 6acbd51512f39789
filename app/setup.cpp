// The set-up hook: data folder, legacy move, crash hook, log lines, what crashed builds of new
// saves left, stored fullscreen.
#include "app/app_log.hpp"
#include "app/context.hpp"
#include "app/crash_hook.hpp"
#include "app/data_folder.hpp"
#include "app/host.hpp"
#include "app/legacy_folder.hpp"
#include "app/save_files.hpp"
#include "app/settings.hpp"

namespace quill::app {

void setup_app(AppContext& app) {
  if (auto data = resolve_data_folder()) {
    const LegacyMove move = move_legacy_folder(*data);
    record_data_folder(*data);
    install_crash_hook();
    if (move.outcome == MoveOutcome::Moved) {
      append_app_log("migrated saves from the previous data folder");
    } else if (move.outcome == MoveOutcome::Failed) {
      append_app_log("data folder migration failed: " + move.error);
    }
    if (auto saves = saves_dir()) clear_unfinished_saves(*saves);
  }
  if (load_settings().fullscreen) apply_fullscreen(app.hooks, true);
}

}  // namespace quill::app
