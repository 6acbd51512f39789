/*
 * Replays the season's games up to the end of one week and writes headlines about what changed in
 * it. Each game updates a running tally for both programs, and conference leaders are worked out
 * twice from those tallies, as the week begins and as it ends. Differences between the two become
 * race notes, and the final tallies supply the streak notes. The replay depends on the games
 * arriving in day order.
 */
#include "engine/league/week_notes.hpp"

#include <algorithm>
#include <optional>

#include <fmt/core.h>

#include "engine/league/schedule.hpp"

namespace quill {
namespace {

// A program's record so far in the replay. The streak counts wins only and falls to 0 on a loss.
struct NoteTally {
  std::int32_t wins = 0;
  std::int32_t losses = 0;
  std::int32_t conf_wins = 0;
  std::int32_t conf_losses = 0;
  std::int32_t streak = 0;
  bool won_in_week = false;
};

using Tallies = std::map<std::int64_t, NoteTally>;
using Leaders = std::map<std::int64_t, std::int64_t>;  // conference id -> leading program id

double pct(std::int32_t won, std::int32_t lost) {
  const std::int32_t games = won + lost;
  return games == 0 ? 0.0 : static_cast<double>(won) / static_cast<double>(games);
}

// First place by conference percentage, then overall percentage, then school byte order.
Leaders conference_leaders(std::span<const NoteProgram> programs, const Tallies& tallies) {
  Leaders leaders;
  // The entries point into `programs` and `tallies`, so neither may change while leaders are being
  // worked out; only ids leave the function.
  std::map<std::int64_t, std::pair<const NoteProgram*, const NoteTally*>> best;
  for (const NoteProgram& p : programs) {
    const auto t = tallies.find(p.id);
    // A program without a conference game cannot lead, so a conference that has played none gets
    // no leader at all.
    if (t == tallies.end() || t->second.conf_wins + t->second.conf_losses == 0) continue;
    const NoteTally& mine = t->second;
    auto [it, first] = best.try_emplace(p.conference_id, &p, &mine);
    if (first) continue;
    const NoteTally& lead = *it->second.second;
    const double conf_mine = pct(mine.conf_wins, mine.conf_losses);
    const double conf_lead = pct(lead.conf_wins, lead.conf_losses);
    const double all_mine = pct(mine.wins, mine.losses);
    const double all_lead = pct(lead.wins, lead.losses);
    bool replaces = conf_mine > conf_lead;
    // Exact comparison works because equal ratios divide to the same double: 2 of 4 and 3 of 6 are
    // both 0.5.
    if (conf_mine == conf_lead) {
      replaces = all_mine > all_lead || (all_mine == all_lead && p.school < it->second.first->school);
    }
    if (replaces) it->second = {&p, &mine};
  }
  for (const auto& [conference, entry] : best) leaders.emplace(conference, entry.first->id);
  return leaders;
}

void count(NoteTally& t, bool won, bool conference, bool in_week) {
  if (won) {
    ++t.wins;
    ++t.streak;
    // A later loss leaves this set, but the streak is 0 by then, so the pair of conditions still
    // picks only runs that grew.
    if (in_week) t.won_in_week = true;
    if (conference) ++t.conf_wins;
  } else {
    ++t.losses;
    t.streak = 0;
    if (conference) ++t.conf_losses;
  }
}

}  // namespace

std::vector<WeekNote> week_notes(std::span<const NoteProgram> programs,
                                 const std::map<std::int64_t, std::string>& abbrevs,
                                 std::span<const NoteGame> games, std::int32_t week) {
  if (week < 1 || week > kRegularWeeks) return {};
  const WeekDays days = week_days(week);

  // 1. replay the games, taking the leaders as they stood when the week began
  Tallies tallies;
  std::optional<Leaders> before;
  for (const NoteGame& g : games) {
    // The end day is exclusive, and stopping at the first later game is right only for games
    // sorted by day.
    if (g.day >= days.end) break;
    const bool in_week = g.day >= days.first;
    // Taken once, before the week's first game is counted; a later snapshot would already include
    // results of the week.
    if (in_week && !before) before = conference_leaders(programs, tallies);
    // A tie would lose for both sides.
    count(tallies[g.home_id], g.home_pts > g.away_pts, g.conference, in_week);
    count(tallies[g.away_id], g.away_pts > g.home_pts, g.conference, in_week);
  }
  // No game fell in the week, so both sets of leaders are equal and no race note follows.
  if (!before) before = conference_leaders(programs, tallies);
  const Leaders after = conference_leaders(programs, tallies);

  std::map<std::int64_t, const NoteProgram*> by_id;
  for (const NoteProgram& p : programs) by_id.emplace(p.id, &p);
  const auto school_of = [&](std::int64_t id) {
    const auto p = by_id.find(id);
    return p == by_id.end() ? std::string{} : p->second->school;
  };

  // 2. a new first place, in a conference that had one before the week
  std::vector<WeekNote> races;
  for (const auto& [conference, leader] : after) {
    const auto was = before->find(conference);
    // A conference whose first conference games fall in this week had no leader before, so its
    // first one is not announced as a change.
    if (was == before->end() || was->second == leader) continue;
    const auto abbrev = abbrevs.find(conference);
    const std::string name = abbrev == abbrevs.end() ? std::string("conference") : abbrev->second;
    const std::string school = school_of(leader);
    races.push_back({leader, school, "Conference race", fmt::format("{} takes first in the {}", school, name)});
  }
  // Sorted before the streaks are appended, so race notes by school always come ahead of streak
  // notes.
  std::stable_sort(races.begin(), races.end(),
                   [](const WeekNote& a, const WeekNote& b) { return a.school < b.school; });

  // 3. the longest streaks still growing this week
  std::vector<std::pair<std::int64_t, std::int32_t>> streaks;  // program id, streak
  for (const auto& [id, t] : tallies) {
    // Both tests are needed: a run of 9 by a program idle this week is old news.
    if (t.streak >= kNoteStreakMin && t.won_in_week) streaks.emplace_back(id, t.streak);
  }
  // Equal streaks go by lower id, which settles who is cut: of 9, 8, 8 and 7, the last is dropped.
  std::sort(streaks.begin(), streaks.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  if (streaks.size() > kStreakNotes) streaks.resize(kStreakNotes);
  for (const auto& [id, streak] : streaks) {
    const std::string school = school_of(id);
    races.push_back({id, school, "Winning streak", fmt::format("{} has won {} straight", school, streak)});
  }
  return races;
}

}  // namespace quill
