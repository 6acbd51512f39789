/*
 * Joins the fixed achievement table with the recorded unlock times and writes the result as a JSON
 * array. The table drives the loop, so its order holds and recorded keys it lacks are left out.
 */
#include "app/unlocks/achievements.hpp"

#include "app/unlocks/achievements_file.hpp"
#include "common/json/out.hpp"

namespace quill::app {
namespace {

constexpr json::Outs kAchievementOut{
    json::out("id", &PendingUnlock::id),
    json::out("name", &PendingUnlock::name),
    json::out("description", &PendingUnlock::description),
    json::out("unlocked", &PendingUnlock::unlocked)};

}  // namespace

// The table's views are copied into owned strings, so an entry can be queued and outlive the call.
PendingUnlock achievement_entry(const Achievement& a, std::optional<std::uint64_t> unlocked) {
  return PendingUnlock{std::string(a.key), std::string(a.title), std::string(a.description), unlocked};
}

std::string write_achievement_list(const std::vector<PendingUnlock>& entries) {
  json::Writer w;
  w.begin_array();
  for (const PendingUnlock& e : entries) kAchievementOut.write(w, e);
  w.end_array();
  return w.take();
}

CommandResult cmd_achievements(Session&, const Args&) {
  const AchievementMap unlocked = load_achievements();
  std::vector<PendingUnlock> entries;
  entries.reserve(kAchievementTable.size());
  for (const Achievement& a : kAchievementTable) {
    // The map's transparent comparison lets the string view be looked up without building a
    // string.
    const auto it = unlocked.find(a.key);
    entries.push_back(achievement_entry(a, it == unlocked.end() ? std::nullopt : std::optional(it->second)));
  }
  return Json{write_achievement_list(entries)};
}

}  // namespace quill::app
