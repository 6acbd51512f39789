#pragma once
// The user's display settings, kept in settings.json in the data folder outside every save.
#include <string>
#include <string_view>

#include "app/error.hpp"
#include "app/host.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"

namespace quill::app {

struct Settings {
  bool fullscreen = false;
  bool reduce_motion = false;
  friend bool operator==(const Settings&, const Settings&) = default;
};

// Object (any order, unknown keys skipped, absent ones false) or array form; the expectation
// text is "struct Settings".
bool read_settings(json::Reader& r, Settings& out);
// A whole text: one settings record and then only white space.
Result<Settings, std::string> parse_settings_text(std::string_view text);

// The file's indented form: four lines, no line break after the closing brace.
std::string settings_file_text(const Settings& s);
// The command reply: {"fullscreen":…,"reduce_motion":…}.
std::string settings_json(const Settings& s);

// The stored settings; the defaults while the data folder is not recorded and for a missing,
// unreadable or damaged file. Never fails.
Settings load_settings();
// Writes settings.json (replacing it whole); "settings aren't available yet" before the data
// folder is recorded, the file error otherwise.
Result<void, AppError> store_settings(const Settings& s);

// Sets the fullscreen state of the window "main"; no window, nothing happens; the shell's
// refusal is logged as "fullscreen: {}".
void apply_fullscreen(const ShellHooks& shell, bool on);

}  // namespace quill::app
