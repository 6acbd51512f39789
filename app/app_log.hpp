#pragma once
// The application log: logs/app.log in the recorded data folder, one line per entry,
// "[YYYY-MM-DD HH:MM:SS UTC] message". Past 1,000,000 bytes the file becomes app.old.log.
#include <cstdint>
#include <string>
#include <string_view>

namespace quill::app {

inline constexpr std::uintmax_t kLogRotateBytes = 1'000'000;

// Appends one entry. Never fails visibly: every fault of the log is silent, and nothing is
// written while the data folder is not recorded. Safe to call from any thread.
void append_app_log(std::string_view message);

// The text of one entry, line feed included.
std::string log_entry_text(std::int64_t unix_seconds, std::string_view message);

}  // namespace quill::app
