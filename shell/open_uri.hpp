#pragma once
// Handing addresses and folders to the desktop's default handlers.
#include <filesystem>
#include <optional>
#include <string>

namespace quill::shell {

// The handler's error text on failure.
std::optional<std::string> open_uri_with_system(const std::string& uri);
// The error text ends with " (folder: <path>)": where no file manager can be started, the page
// tells the user where the folder is.
std::optional<std::string> open_folder_with_system(const std::filesystem::path& folder);

}  // namespace quill::shell
