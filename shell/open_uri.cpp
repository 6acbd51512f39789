/*
 * Opens addresses and folders through GIO; an empty result means success, a string is the error
 * text.
 */
#include "shell/open_uri.hpp"

#include <gio/gio.h>


namespace quill::shell {

std::optional<std::string> open_uri_with_system(const std::string& uri) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return std::nullopt;
  // GLib allocates the error and leaves it to the caller, so its message is copied before the
  // error is freed.
  std::string text = error ? error->message : "no handler for " + uri;
  if (error) g_error_free(error);
  return text;
}

namespace {

std::optional<std::string> open_folder_uri(const std::filesystem::path& folder) {
  GError* error = nullptr;
  gchar* uri = g_filename_to_uri(folder.c_str(), nullptr, &error);
  if (!uri) {
    std::string text = error ? error->message : "bad folder path";
    if (error) g_error_free(error);
    return text;
  }
  std::string u = uri;
  g_free(uri);
  return open_uri_with_system(u);
}

}  // namespace

std::optional<std::string> open_folder_with_system(const std::filesystem::path& folder) {
  auto failed = open_folder_uri(folder);
  if (!failed) return std::nullopt;
  return *failed + " (folder: " + folder.string() + ")";
}

}  // namespace quill::shell
