#include "app/legacy_folder.hpp"

#include <optional>

#include "app/data_folder.hpp"

namespace quill::app {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path> find_legacy_folder(const fs::path& data) {
  for (const auto id : kLegacyIdentifiers) {
    const fs::path candidate = data.parent_path() / id;
    std::error_code ec;
    if (fs::is_directory(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

bool folder_missing(const fs::path& p) {
  std::error_code ec;
  const auto st = fs::status(p, ec);
  return ec || !fs::exists(st);
}

LegacyMove failed(const std::error_code& ec) { return {MoveOutcome::Failed, ec.message()}; }

}  // namespace

std::error_code remove_folder(const fs::path& p) {
  std::error_code ec;
  fs::remove_all(p, ec);
  return ec;
}

std::error_code rename_folder(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return ec;
}

std::error_code copy_dir_all(const fs::path& from, const fs::path& to, bool replace) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) return ec;
  fs::directory_iterator it(from, ec);
  if (ec) return ec;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return ec;
    const fs::path target = to / it->path().filename();
    const auto link_status = it->symlink_status(ec);
    if (ec) return ec;
    if (fs::is_directory(link_status)) {
      if (auto sub = copy_dir_all(it->path(), target, replace)) return sub;
      continue;
    }
    const auto options = replace ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing;
    fs::copy_file(it->path(), target, options, ec);
    if (ec) return ec;
  }
  return ec;
}

fs::path staging_folder(const fs::path& data) {
  return data.parent_path() / ("." + data.filename().string() + ".moving");
}

LegacyMove move_legacy_folder(const fs::path& data, const FolderOps& ops) {
  const fs::path staging = staging_folder(data);
  if (!folder_missing(data)) {
    if (folder_missing(staging)) return {};
    // An earlier copy failed half-way and the log line of that failure created the data
    // folder; finish the move now without replacing what was written since.
    const auto legacy = find_legacy_folder(data);
    if (!legacy) {
      (void)remove_folder(staging);
      return {};
    }
    if (auto ec = copy_dir_all(*legacy, data, /*replace=*/false)) return failed(ec);
    (void)remove_folder(staging);
    if (auto ec = ops.remove(*legacy)) return failed(ec);
    return {MoveOutcome::Moved, {}};
  }
  const auto legacy = find_legacy_folder(data);
  if (!legacy) return {};
  // The remains of an earlier attempt go either way: a staging folder left beside a data
  // folder in place would make the next start merge in the other legacy folder.
  (void)remove_folder(staging);
  if (!ops.rename(*legacy, data)) return {MoveOutcome::Moved, {}};
  if (auto ec = copy_dir_all(*legacy, staging)) return failed(ec);
  if (auto ec = ops.rename(staging, data)) return failed(ec);
  if (auto ec = ops.remove(*legacy)) return failed(ec);
  return {MoveOutcome::Moved, {}};
}

}  // namespace quill::app
