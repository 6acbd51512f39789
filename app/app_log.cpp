#include "app/app_log.hpp"

#include <fstream>
#include <mutex>

#include "app/clock.hpp"
#include "app/data_folder.hpp"

namespace quill::app {
namespace {
// Writers on several threads would otherwise interleave entries and race the rotation.
std::mutex log_mutex;
}  // namespace

std::string log_entry_text(std::int64_t unix_seconds, std::string_view message) {
  std::string out;
  out.reserve(message.size() + 30);
  out += '[';
  out += utc_text(unix_seconds);
  out += "] ";
  out += message;
  out += '\n';
  return out;
}

void append_app_log(std::string_view message) {
  const auto logs = recorded_logs_folder();
  if (!logs) return;
  namespace fs = std::filesystem;
  std::lock_guard lock(log_mutex);
  std::error_code ec;
  fs::create_directories(*logs, ec);
  if (ec) return;
  const fs::path current = *logs / "app.log";
  const auto size = fs::file_size(current, ec);
  if (!ec && size > kLogRotateBytes) {
    fs::rename(current, *logs / "app.old.log", ec);
    if (ec) return;  // the entry is lost rather than growing the log without bound
  }
  std::ofstream out(current, std::ios::binary | std::ios::app);
  if (!out) return;
  const std::string entry = log_entry_text(now_unix_seconds(), message);
  out.write(entry.data(), static_cast<std::streamsize>(entry.size()));
}

}  // namespace quill::app
