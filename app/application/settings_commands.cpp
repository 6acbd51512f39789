#include "app/application/settings_commands.hpp"

#include "app/args.hpp"
#include "app/settings.hpp"

namespace quill::app {

CommandResult cmd_get_settings(Session&, const Args&) { return Json{settings_json(load_settings())}; }

CommandResult cmd_set_settings(Session&, const Args& args) {
  QUILL_TRY(const Settings settings, take_record_arg<Settings>(args, "settings", read_settings));
  QUILL_TRY(store_settings(settings));
  // Only a written setting is applied, so the window never disagrees with the file.
  apply_fullscreen(args.shell, settings.fullscreen);
  return Json{settings_json(settings)};
}

}  // namespace quill::app
