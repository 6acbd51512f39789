#pragma once
// Crash reports: plain-text files crash-<n>.txt in the logs folder, the ten newest kept, and
// the acknowledgement of the last one the user dismissed.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

inline constexpr std::size_t kCrashReportsKept = 10;

// "linux x86_64": the running system's name and processor family.
std::string system_text();

// The report composed now: title, "{kind}: {message}", "When: ", "System: ", an empty line
// and the detail with one final line feed.
std::string crash_report_text(std::string_view kind, std::string_view message, std::string_view detail);
std::string crash_report_text_at(std::int64_t unix_seconds, std::string_view kind, std::string_view message,
                                 std::string_view detail);

struct CrashFile {
  std::uint64_t time = 0;
  std::uint64_t number = 0;  // k of "crash-<n>-<k>", 0 without one
  std::filesystem::path path;
};

// The report time named by one file name, or none when the name is not a report's.
std::optional<std::uint64_t> crash_file_time(std::string_view file_name);
// The reports of the folder in the order they were written: ascending by time, equal times
// by their number k (the unnumbered first), then by file name; an unreadable folder gives
// none. Byte order alone would put "crash-5.txt" after "crash-5-1.txt", written later.
std::vector<CrashFile> list_crash_files(const std::filesystem::path& logs);

// Writes the report under a name no other file has, then prunes to the ten newest. Gives the
// path written; "logs aren't available yet" before the data folder is recorded.
Result<std::filesystem::path, AppError> save_crash_report(std::string_view text);

struct LastCrash {
  std::uint64_t time = 0;
  std::string report;
};
// The newest report newer than the acknowledged time, if any.
std::optional<LastCrash> last_crash();
// Records now as the acknowledged time.
Result<void, AppError> dismiss_crash();

// An unsigned whole number: an optional "+" and decimal digits only, within 64 bits.
std::optional<std::uint64_t> parse_unsigned(std::string_view text);

}  // namespace quill::app
