/*
 * Works out which other conferences would take a program and whom each would send back. Programs
 * are grouped by conference, and the program's own group sets both the average to beat and the
 * place the outgoing member is judged against. Each stronger conference first gives up one member,
 * and only those remaining decide whether the newcomer is near enough. The offers are then sorted
 * by average prestige.
 */
#include "engine/league/invites.hpp"

#include <algorithm>
#include <map>

#include "common/float_order.hpp"
#include "engine/geo.hpp"

namespace quill {

namespace {

double mean_prestige(const std::vector<InviteProgram>& members) {
  double sum = 0.0;
  for (const auto& m : members) sum += static_cast<double>(m.prestige);
  return sum / static_cast<double>(members.size());
}

// The member that gives up its place: lowest prestige, then nearest on average to the
// conference it would move to, then the lowest id.
std::size_t swap_member(const std::vector<InviteProgram>& members, const std::vector<InviteProgram>& destination) {
  // best and best_distance must change together. With prestiges 40, 35, 35 the second replaces the
  // first whatever the distances, and the third replaces the second only if it is nearer, or
  // equally near with a lower id.
  std::size_t best = 0;
  double best_distance = mean_distance(members[0], destination);
  for (std::size_t i = 1; i < members.size(); ++i) {
    const auto& m = members[i];
    const auto& b = members[best];
    if (m.prestige > b.prestige) continue;
    const double d = mean_distance(m, destination);
    const int c = total_cmp(d, best_distance);
    if (m.prestige < b.prestige || c < 0 || (c == 0 && m.id < b.id)) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace

double mean_distance(const InviteProgram& from, std::span<const InviteProgram> to) {
  double sum = 0.0;
  std::size_t count = 0;
  for (const auto& p : to) {
    if (p.id == from.id) continue;
    sum += distance_miles(from.lat, from.lon, p.lat, p.lon);
    ++count;
  }
  return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

std::vector<InviteChoice> choose_conference_invites(std::span<const InviteProgram> programs, std::int64_t program) {
  const auto self = std::find_if(programs.begin(), programs.end(), [&](const InviteProgram& p) { return p.id == program; });
  if (self == programs.end()) return {};

  std::map<std::int64_t, std::vector<InviteProgram>> groups;
  for (const auto& p : programs) groups[p.conference_id].push_back(p);
  // The program itself is in this group, so it is never empty and its average never divides by
  // zero.
  const auto& own = groups[self->conference_id];
  const double own_average = mean_prestige(own);

  struct Record {
    double average;
    std::int64_t conference;
    std::int64_t swap;
  };
  std::vector<Record> records;
  for (const auto& [conference, members] : groups) {
    if (conference == self->conference_id) continue;
    const double average = mean_prestige(members);
    // With an own average of 50 and a prestige of 70, averages of 50 and 71 are out and 70 is in.
    if (!(average > own_average && average <= static_cast<double>(self->prestige))) continue;
    const std::size_t s = swap_member(members, own);
    std::vector<InviteProgram> rest;
    for (std::size_t i = 0; i < members.size(); ++i)
      if (i != s) rest.push_back(members[i]);
    bool fits = true;
    // A one-member conference has nobody left after the swap, so it invites without a distance
    // test.
    if (!rest.empty()) {
      double spread = 0.0;
      for (const auto& r : rest) spread = std::max(spread, mean_distance(r, rest));
      fits = mean_distance(*self, rest) <= spread;
    }
    if (fits) records.push_back(Record{average, conference, members[s].id});
  }
  std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
    const int c = total_cmp(a.average, b.average);
    return c != 0 ? c > 0 : a.conference < b.conference;
  });

  std::vector<InviteChoice> out;
  out.reserve(records.size());
  for (const auto& r : records) out.push_back(InviteChoice{r.conference, r.swap});
  return out;
}

std::int64_t mean_travel_cost(const InviteProgram& from, std::span<const InviteProgram> members) {
  // A mean of 120 miles gives 120 * 250 + 60000 = 90000.
  return round_half_away(mean_distance(from, members) * 250.0 + 60000.0);
}

}  // namespace quill
