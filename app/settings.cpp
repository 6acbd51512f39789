/*
 * Keeps two display flags as JSON in settings.json and hands the fullscreen flag to the shell.
 * Loading goes from the recorded data folder through the file's bytes, a UTF-8 check and the
 * parser; storing goes from the folder through its creation to a whole-file replacement. Both ask
 * for the recorded folder at each call, so the folder has to be recorded first.
 */
#include "app/settings.hpp"

#include <array>

#include "app/app_log.hpp"
#include "app/data_folder.hpp"
#include "app/file_io.hpp"
#include "common/json/out.hpp"
#include "engine/text.hpp"

namespace quill::app {
namespace {
// The order matters: read_settings gets an index into this table, where 0 is "fullscreen" and 1 is
// "reduce_motion".
constexpr std::array<json::Field, 2> kFields{{{"fullscreen", false}, {"reduce_motion", false}}};
constexpr json::Outs kSettingsOut{json::out("fullscreen", &Settings::fullscreen),
                                  json::out("reduce_motion", &Settings::reduce_motion)};
}  // namespace

bool read_settings(json::Reader& r, Settings& out) {
  return json::read_struct(r, "struct Settings", kFields, [&](std::size_t i) {
    return r.read_bool(i == 0 ? out.fullscreen : out.reduce_motion);
  });
}

Result<Settings, std::string> parse_settings_text(std::string_view text) {
  return json::read_text<Settings>(text, read_settings);
}

std::string settings_file_text(const Settings& s) {
  std::string out = "{\n  \"fullscreen\": ";
  out += s.fullscreen ? "true" : "false";
  out += ",\n  \"reduce_motion\": ";
  out += s.reduce_motion ? "true" : "false";
  out += "\n}";
  return out;
}

std::string settings_json(const Settings& s) {
  json::Writer w;
  kSettingsOut.write(w, s);
  return w.take();
}

Settings load_settings() {
  const auto folder = recorded_data_folder();
  if (!folder) return {};
  const auto text = read_file_bytes(*folder / "settings.json");
  if (!text || !valid_utf8(*text)) return {};
  auto parsed = parse_settings_text(*text);
  return parsed ? *parsed : Settings{};  // never one flag from a half-read text
}

Result<void, AppError> store_settings(const Settings& s) {
  const auto folder = recorded_data_folder();
  if (!folder) return unexpected(AppError::refusal("settings aren't available yet"));
  std::error_code ec;
  // A folder that exists already is no error here, so each store can make this call.
  std::filesystem::create_directories(*folder, ec);
  if (ec) return unexpected(AppError::file(ec));
  if (auto wec = write_file_replacing(*folder / "settings.json", settings_file_text(s))) {
    return unexpected(AppError::file(wec));
  }
  return {};
}

void apply_fullscreen(const ShellHooks& shell, bool on) {
  // An unset hook means there is nothing to switch. When the hook returns a value, that value is
  // the refusal text.
  if (!shell.set_fullscreen) return;
  if (auto err = shell.set_fullscreen(on)) append_app_log("fullscreen: " + *err);
}

}  // namespace quill::app
