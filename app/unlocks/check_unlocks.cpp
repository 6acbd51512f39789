#include "app/unlocks/check_unlocks.hpp"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/app_log.hpp"
#include "app/db/kept_reads.hpp"
#include "app/db/read_ahead.hpp"
#include "app/clock.hpp"
#include "app/data_folder.hpp"
#include "app/tables/unlock_reads.hpp"
#include "app/unlocks/achievements.hpp"
#include "app/unlocks/achievements_file.hpp"
#include "app/unlocks/national_class_ranks.hpp"

namespace quill::app {
namespace {

// The keys of the achievements the user's head coach has earned in the save, whether
// unlocked before or not.
Result<std::set<std::string_view>, AppError> read_earned_achievements(db::Connection& c) {
  // 1. the 21 tests
  QUILL_TRY(const auto tests, load_passed_unlock_tests(c));
  std::set<std::string_view> passed(tests.begin(), tests.end());
  // 2. ten evaluated seasons, three titles
  QUILL_TRY(const std::int64_t seasons, count_seasons_coached(c));
  if (seasons >= 10) passed.insert("decade");
  QUILL_TRY(const std::int64_t titles, count_titles_coached(c));
  if (titles > 2) passed.insert("dynasty");
  // 3. his classes against the nation's of their year
  QUILL_TRY(const auto classes, load_coached_classes(c));
  for (const auto& [program, year] : classes) {
    QUILL_TRY(const auto ranks, national_class_ranks(c, year));
    if (!ranks) continue;
    const auto it = ranks->find(program);
    if (it == ranks->end()) continue;
    if (it->second >= 1 && it->second <= 10) passed.insert("top10_class");
    if (it->second == 1) passed.insert("top_class");
  }
  return passed;
}

// Kept while the tables they were read from stand: a step of the coached game stores its
// actions and nothing any test reads, so the next check asks nothing of the save.
db::KeptReads<int, std::set<std::string_view>>& earned_keeper() {
  static db::KeptReads<int, std::set<std::string_view>> kept;
  return kept;
}
Result<std::set<std::string_view>, AppError> earned_achievements(db::Connection& c) {
  return earned_keeper().get(c, 0, [&] { return read_earned_achievements(c); });
}

// Nothing left to earn once every achievement of the table is recorded (other keys the file
// may hold do not count).
bool all_recorded(const AchievementsFile& file) {
  std::size_t recorded = 0;
  for (const Achievement& a : kAchievementTable) recorded += file.map.contains(a.key) ? 1 : 0;
  return recorded == kAchievementTable.size();
}

}  // namespace

db::ReadAhead read_unlock_check_ahead(db::Connection& c) {
  const auto folder = recorded_data_folder();
  if (!folder || all_recorded(read_achievements_file(*folder))) return {};
  // a failure is the check's to log, when it reads again
  return db::read_ahead(c, earned_keeper(), 0, [](db::Connection& on) { return read_earned_achievements(on); });
}

void check_unlocks(OpenSave& save) {
  // 1. nowhere to record an unlock yet
  const auto folder = recorded_data_folder();
  if (!folder) return;
  // 2. nothing left to earn
  AchievementsFile file = read_achievements_file(*folder);
  if (all_recorded(file)) return;
  // 3. what he has earned; a failure abandons the check and is only logged
  save.read_ahead.settle(save.connection);
  auto passed = earned_achievements(save.connection);
  if (!passed) {
    append_app_log("achievements: " + format_app_error(passed.error()));
    return;
  }
  // 4. one time for every unlock of this check
  const auto now = static_cast<std::uint64_t>(now_unix_seconds());
  if (passed->empty()) return;
  std::vector<PendingUnlock> fresh;
  for (const Achievement& a : kAchievementTable) {
    if (!passed->contains(a.key) || file.map.contains(a.key)) continue;
    file.map.emplace(std::string(a.key), now);
    fresh.push_back(achievement_entry(a, now));
  }
  if (fresh.empty()) return;
  // 5. the file first; a failed write still announces them, and the next check finds them again
  (void)store_achievements(*folder, file, now);
  for (PendingUnlock& u : fresh) save.pending_unlocks.push_back(std::move(u));
}

}  // namespace quill::app
