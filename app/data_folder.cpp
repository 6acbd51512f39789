/*
 * Derives the data folder from the environment and holds one process-wide record of it. Resolving
 * never consults the record, so the saves path follows the environment as it is now, while the
 * logs path follows whatever was recorded first.
 */
#include "app/data_folder.hpp"

#include <cstdlib>
#include <mutex>

namespace quill::app {
namespace {

// Guards record. Readers get a copy made under the lock, so they can use it after the lock is
// released.
std::mutex record_mutex;
std::optional<std::filesystem::path> record;

std::optional<std::filesystem::path> absolute_env(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to nothing counts as unset, so an empty XDG_DATA_HOME falls through to HOME.
  if (v == nullptr || *v == '\0') return std::nullopt;
  std::filesystem::path p(v);
  if (!p.is_absolute()) return std::nullopt;  // relative values are to be ignored
  return p;
}

}  // namespace

std::optional<std::filesystem::path> user_data_home() {
  if (auto xdg = absolute_env("XDG_DATA_HOME")) return xdg;
  if (auto home = absolute_env("HOME")) return *home / ".local" / "share";
  return std::nullopt;
}

Result<std::filesystem::path, AppError> resolve_data_folder() {
  auto home = user_data_home();
  if (!home) return unexpected(AppError::file(std::string(kUnknownPathText)));
  return *home / kAppIdentifier;
}

Result<std::filesystem::path, AppError> saves_dir() {
  QUILL_TRY(const std::filesystem::path folder, resolve_data_folder());
  return folder / "saves";
}

void record_data_folder(const std::filesystem::path& folder) {
  std::lock_guard lock(record_mutex);
  if (!record) record = folder;
}

std::optional<std::filesystem::path> recorded_data_folder() {
  std::lock_guard lock(record_mutex);
  return record;
}

std::optional<std::filesystem::path> recorded_logs_folder() {
  // Takes no lock here: recorded_data_folder locks record_mutex itself, and locking this
  // non-recursive mutex twice on one thread is undefined.
  auto folder = recorded_data_folder();
  if (!folder) return std::nullopt;
  return *folder / "logs";
}

void forget_data_folder_for_tests() {
  std::lock_guard lock(record_mutex);
  record.reset();
}

}  // namespace quill::app
