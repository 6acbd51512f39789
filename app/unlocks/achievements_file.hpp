#pragma once
// achievements.json in the data folder: achievement key -> Unix second of the unlock, one file
// for every save. Read leniently (anything malformed is nothing unlocked) and written whole.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace quill::app {

// Ordered by byte comparison of the key, the order the file is written in. Keys that no
// achievement has are kept, so that writing the map back loses nothing.
using AchievementMap = std::map<std::string, std::uint64_t, std::less<>>;

inline constexpr std::string_view kAchievementsFileName = "achievements.json";

// A JSON object of non-negative integers, in any order and spacing; a key named twice keeps
// the later value. Anything else (another kind of value anywhere, a syntax fault, text after
// the object, bytes that are not UTF-8) gives none.
std::optional<AchievementMap> parse_achievements_text(std::string_view text);

// The written form: "{", one `  "key": seconds` line per member in key order with commas
// between, "}" with no line feed after it.
std::string achievements_file_text(const AchievementMap& map);

// What the folder's file holds. `damaged`: a file is there but could not be read or parsed,
// so its content reads as nothing unlocked and must not be written over.
struct AchievementsFile {
  AchievementMap map;
  bool damaged = false;
};
AchievementsFile read_achievements_file(const std::filesystem::path& folder);

// The recorded data folder's map: empty before the folder is known, for a missing file and
// for a damaged one.
AchievementMap load_achievements();

// Writes the map as the folder's file (the folder made when missing). A damaged file is first
// renamed aside to "achievements.damaged-<now>.json" (with a number added when that name is
// taken); when it cannot be moved nothing is written. The text goes to a temporary file that
// is flushed to the disk and renamed over the old one, so a reader never sees half a file.
std::error_code store_achievements(const std::filesystem::path& folder, const AchievementsFile& file,
                                   std::uint64_t now);

}  // namespace quill::app
