/*
 * Lists the achievements by looking up each entry of a fixed table in the map of stored unlocks.
 * The table sets the order and length of the list, so locked achievements appear too, and a stored
 * key that the table lacks is left out. The session plays no part in the answer.
 */
#include "app/history/achievements.hpp"

#include "app/history/achievements_file.hpp"

namespace quill::app {

PendingUnlock achievement_entry(const Achievement& a, std::optional<std::uint64_t> unlocked) {
  return PendingUnlock{std::string(a.key), std::string(a.title), std::string(a.description), unlocked};
}

std::string write_achievement_list(const std::vector<PendingUnlock>& entries) {
  json::Writer w;
  w.begin_array();
  for (const PendingUnlock& e : entries) {
    w.begin_object();
    w.member("id", e.id);
    w.member("name", e.name);
    w.member("description", e.description);
    if (e.unlocked) {
      w.member("unlocked", static_cast<unsigned long long>(*e.unlocked));
    } else {
      // A locked entry keeps the member with null, so every object has the same four keys.
      w.member_null("unlocked");
    }
    w.end_object();
  }
  w.end_array();
  return w.take();
}

CommandResult cmd_achievements(Session&, const Args&) {
  const AchievementMap unlocked = load_achievements();
  std::vector<PendingUnlock> entries;
  entries.reserve(kAchievementTable.size());
  for (const Achievement& a : kAchievementTable) {
    const auto it = unlocked.find(a.key);
    entries.push_back(achievement_entry(a, it == unlocked.end() ? std::nullopt : std::optional(it->second)));
  }
  return Json{write_achievement_list(entries)};
}

}  // namespace quill::app
