#include "app/unlocks/achievements_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <limits>

#include <fmt/core.h>

#include "app/data_folder.hpp"
#include "app/file_io.hpp"
#include "common/json/json.hpp"
#include "engine/text.hpp"

namespace quill::app {
namespace {

namespace fs = std::filesystem;

std::atomic<unsigned> temp_counter{0};

std::error_code last_errno() { return {errno, std::generic_category()}; }

// The bytes reach the disk before the rename makes them the file: after a crash the name holds
// either the old content or the whole new one.
std::error_code write_synced_replacing(const fs::path& path, std::string_view text) {
  const fs::path temp =
      path.parent_path() / fmt::format(".{}-{}-{}.tmp", path.filename().string(), ::getpid(), temp_counter++);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return last_errno();
  // write_all_and_close closes its descriptor; the copy keeps the file open for the flush.
  const int keep = ::dup(fd);
  std::error_code ec = write_all_and_close(fd, text);
  if (keep < 0 && !ec) ec = last_errno();
  if (keep >= 0) {
    if (!ec && ::fsync(keep) != 0) ec = last_errno();
    ::close(keep);
  }
  if (!ec) fs::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
  }
  return ec;
}

// A free name beside the damaged file for keeping it.
fs::path aside_name(const fs::path& folder, std::uint64_t now) {
  fs::path name = folder / fmt::format("achievements.damaged-{}.json", now);
  for (unsigned n = 2; fs::exists(name); ++n) name = folder / fmt::format("achievements.damaged-{}-{}.json", now, n);
  return name;
}

}  // namespace

std::optional<AchievementMap> parse_achievements_text(std::string_view text) {
  if (!valid_utf8(text)) return std::nullopt;
  json::TextReader r(text);
  AchievementMap map;
  if (!r.begin_object("a map of unlock times")) return std::nullopt;
  std::string key;
  for (;;) {
    bool more = false;
    if (!r.next_key(more, key)) return std::nullopt;
    if (!more) break;
    std::uint64_t seconds = 0;
    if (!r.read_uint(seconds, std::numeric_limits<std::uint64_t>::max(), "u64")) return std::nullopt;
    map.insert_or_assign(key, seconds);  // the later of two equal keys holds
  }
  if (!r.finish()) return std::nullopt;
  return map;
}

std::string achievements_file_text(const AchievementMap& map) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, seconds] : map) {
    json::Writer quoted;
    quoted.string(key);
    out += first ? "\n  " : ",\n  ";
    out += quoted.str();
    out += fmt::format(": {}", seconds);
    first = false;
  }
  out += "\n}";
  return out;
}

AchievementsFile read_achievements_file(const fs::path& folder) {
  const fs::path path = folder / kAchievementsFileName;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) {
    // A link that leads nowhere is something in the way all the same.
    return {{}, fs::is_symlink(fs::symlink_status(path, ec))};
  }
  // Anything but a readable file (a folder in its place, say) is nothing unlocked, and kept.
  const auto bytes = fs::is_regular_file(status) ? read_file_bytes(path) : std::nullopt;
  if (!bytes) return {{}, true};
  auto map = parse_achievements_text(*bytes);
  if (!map) return {{}, true};
  return {std::move(*map), false};
}

AchievementMap load_achievements() {
  const auto folder = recorded_data_folder();
  if (!folder) return {};
  return read_achievements_file(*folder).map;
}

std::error_code store_achievements(const fs::path& folder, const AchievementsFile& file, std::uint64_t now) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return ec;
  const fs::path path = folder / kAchievementsFileName;
  if (file.damaged) {
    fs::rename(path, aside_name(folder, now), ec);
    // A damaged file that has gone meanwhile is nothing to keep; one that stays is not replaced.
    if (ec && ec != std::errc::no_such_file_or_directory) return ec;
  }
  return write_synced_replacing(path, achievements_file_text(file.map));
}

}  // namespace quill::app
