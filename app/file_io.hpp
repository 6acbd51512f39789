#pragma once
// Small whole-file reads and writes with the system's error codes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace quill::app {

// Writes every byte to an open descriptor (retrying interrupted writes), then closes it; the
// first failure is the result.
std::error_code write_all_and_close(int fd, std::string_view text);

// The file's bytes, or none when it cannot be opened or read.
std::optional<std::string> read_file_bytes(const std::filesystem::path& path);

// Writes the text to a fresh sibling file and renames it over `path`, so that a reader never
// sees a half-written file and a failed write leaves the old one. Gives the first error.
std::error_code write_file_replacing(const std::filesystem::path& path, std::string_view text);

// Writes the text to a new file that must not exist yet (created exclusively). Gives
// errc::file_exists when something is already there.
std::error_code write_new_file(const std::filesystem::path& path, std::string_view text);

}  // namespace quill::app
