#include "engine/league/legacy.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>

#include "common/float_order.hpp"
#include "engine/league/finance.hpp"

namespace quill {

double finish_success(Finish finish) {
  static constexpr std::array<double, 10> kValue = {0, 0, 1, 1, 1.5, 2.5, 3.5, 5, 7, 10};
  return kValue[static_cast<std::size_t>(finish)];
}

namespace {

// Whether the season counts as of `year`: played by then, in a career over by then (of a
// class four years gone, or departed).
bool counts(const LegacySeason& s, const Career* career, std::int64_t year) {
  if (s.year > year || career == nullptr) return false;
  const Career& c = *career;
  if (c.last_year > year) return false;
  return c.class_year <= year - 4 || c.departed;
}

bool season_order(const LegacySeason& a, const LegacySeason& b) {
  return std::tie(a.player, a.year, a.program) < std::tie(b.player, b.year, b.program);
}

// The counted seasons (by pointer or index, `less` ordering them by season) in season order,
// those of one key in the order given. The save gives them in season order, or as two runs in
// it (the closed years', then the open or the closing year's): a stable merge of two sorted runs
// is the stable sort of both, so only seasons in some other order are sorted whole.
template <class It, class Less>
void put_in_season_order(It first, It last, Less less) {
  const It first_run_end = std::is_sorted_until(first, last, less);
  if (first_run_end == last) return;
  if (std::is_sorted(first_run_end, last, less))
    std::inplace_merge(first, first_run_end, last, less);
  else
    std::stable_sort(first, last, less);
}

double season_honors(const LegacySeason& s) {
  double honors = 0.0;
  for (const LegacyAward& a : s.awards) honors += honor_weight(a.kind, a.national, a.team);
  return honors;
}

double season_success(const LegacySeason& s) {
  return s.season_known ? (s.conference_champion ? 1.0 : 0.0) + finish_success(s.finish) : 0.0;
}

// Adds one more of the player's seasons, in his season order, to his candidate on a mountain.
void add_season(LegacyCandidate& c, bool fresh, const LegacySeason& s, double honors, double success) {
  if (fresh) {
    c.player = s.player;
    c.first_year = s.year;
    c.last_year = s.year;
    c.last_program = s.program;
  }
  c.production += s.production;
  c.honors += honors;
  c.success += success;
  c.seasons += 1;
  c.first_year = std::min(c.first_year, s.year);
  if (s.year >= c.last_year) {
    c.last_year = s.year;
    c.last_program = s.program;
  }
}

// One mountain's candidates, in player order, scored against the best of them and ranked.
std::vector<LegacyCandidate> rank_candidates(std::vector<LegacyCandidate> list) {
  double max_p = 0.0, max_h = 0.0, max_s = 0.0;
  for (const LegacyCandidate& c : list) {
    max_p = std::max(max_p, c.production);
    max_h = std::max(max_h, c.honors);
    max_s = std::max(max_s, c.success);
  }
  const auto share = [](double total, double max) { return max > 0.0 ? std::max(total, 0.0) / max : 0.0; };
  for (LegacyCandidate& c : list)
    c.legacy = 0.6 * share(c.production, max_p) + 0.3 * share(c.honors, max_h) + 0.1 * share(c.success, max_s);
  // A mountain lists each player once, so the order is total: no two candidates tie.
  std::sort(list.begin(), list.end(), [](const LegacyCandidate& a, const LegacyCandidate& b) {
    if (const int c = total_cmp(a.legacy, b.legacy); c != 0) return c > 0;
    return a.player < b.player;
  });
  return list;
}

bool on_mountain(const LegacySeason& s, const MountainKey& mountain) {
  switch (mountain.kind) {
    case MountainKind::National: return true;
    case MountainKind::Conference: return s.conference == mountain.id;
    case MountainKind::Program: return s.program == mountain.id;
  }
  return false;
}

}  // namespace

std::map<MountainKey, std::vector<LegacyCandidate>> legacy_scores(std::vector<LegacySeason> seasons,
                                                                   const std::map<std::int64_t, Career>& careers,
                                                                   std::int64_t year) {
  // The counted seasons by index, in season order; seasons of one key keep the order given.
  std::vector<std::uint32_t> counted;
  counted.reserve(seasons.size());
  CareerCursor<const std::map<std::int64_t, Career>> career(careers);
  for (std::size_t i = 0; i < seasons.size(); ++i) {
    if (counts(seasons[i], career.find(seasons[i].player), year)) counted.push_back(static_cast<std::uint32_t>(i));
  }
  put_in_season_order(counted.begin(), counted.end(),
                      [&](std::uint32_t a, std::uint32_t b) { return season_order(seasons[a], seasons[b]); });

  // Every mountain a counted season stands on, in key order, each with its place: the national
  // one first, then the conferences and the programs by id.
  // (A player's seasons mostly share a program, so an id like the last one is not added again.)
  std::vector<std::int64_t> conferences, programs;
  const auto add = [](std::vector<std::int64_t>& ids, std::int64_t id) {
    if (ids.empty() || ids.back() != id) ids.push_back(id);
  };
  for (const std::uint32_t i : counted) {
    add(conferences, seasons[i].conference);
    add(programs, seasons[i].program);
  }
  const auto distinct = [](std::vector<std::int64_t>& ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  };
  distinct(conferences);
  distinct(programs);
  const std::size_t first_program = 1 + conferences.size();
  std::vector<MountainKey> keys;
  keys.reserve(first_program + programs.size());
  if (!counted.empty()) keys.push_back({MountainKind::National, 0});
  for (const std::int64_t id : conferences) keys.push_back({MountainKind::Conference, id});
  for (const std::int64_t id : programs) keys.push_back({MountainKind::Program, id});
  const auto place_in = [](const std::vector<std::int64_t>& ids, std::int64_t id) {
    return static_cast<std::size_t>(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin());
  };

  // Each season's places, and how many candidates each mountain lists, so that every list is
  // made its size at once rather than grown (a list copied into fresh pages as it grows costs
  // more than the sums). The seasons come by player, so a player's seasons on any one mountain
  // follow one another: a season with another player than its mountain's last one starts a
  // candidate.
  std::vector<std::array<std::uint32_t, 3>> places(counted.size());
  std::vector<std::size_t> sizes(keys.size(), 0);
  std::vector<std::int64_t> last_player(keys.size(), 0);
  for (std::size_t k = 0; k < counted.size(); ++k) {
    const LegacySeason& s = seasons[counted[k]];
    places[k] = {0, static_cast<std::uint32_t>(1 + place_in(conferences, s.conference)),
                 static_cast<std::uint32_t>(first_program + place_in(programs, s.program))};
    for (const std::uint32_t at : places[k]) {
      if (sizes[at] == 0 || last_player[at] != s.player) ++sizes[at];
      last_player[at] = s.player;
    }
  }
  // Each mountain's candidates in player order, each player's the list's last while his seasons
  // come, summed in his season order as one mountain alone sums them.
  std::vector<std::vector<LegacyCandidate>> lists(keys.size());
  for (std::size_t at = 0; at < keys.size(); ++at) lists[at].reserve(sizes[at]);
  for (std::size_t k = 0; k < counted.size(); ++k) {
    const LegacySeason& s = seasons[counted[k]];
    const double honors = season_honors(s);
    const double success = season_success(s);
    for (const std::uint32_t at : places[k]) {
      std::vector<LegacyCandidate>& list = lists[at];
      const bool fresh = list.empty() || list.back().player != s.player;
      if (fresh) list.emplace_back();
      add_season(list.back(), fresh, s, honors, success);
    }
  }

  std::map<MountainKey, std::vector<LegacyCandidate>> out;
  for (std::size_t k = 0; k < keys.size(); ++k) out.emplace_hint(out.end(), keys[k], rank_candidates(std::move(lists[k])));
  return out;
}

std::vector<LegacyCandidate> mountain_legacy_scores(std::span<const LegacySeason> seasons,
                                                    const std::map<std::int64_t, Career>& careers, std::int64_t year,
                                                    const MountainKey& mountain) {
  std::vector<const LegacySeason*> counted;
  CareerCursor<const std::map<std::int64_t, Career>> career(careers);
  for (const LegacySeason& s : seasons) {
    if (on_mountain(s, mountain) && counts(s, career.find(s.player), year)) counted.push_back(&s);
  }
  put_in_season_order(counted.begin(), counted.end(),
                      [](const LegacySeason* a, const LegacySeason* b) { return season_order(*a, *b); });
  // sorted by player, each player's seasons come together, and his candidate is the last one
  std::size_t players = 0;
  for (std::size_t i = 0; i < counted.size(); ++i) players += i == 0 || counted[i]->player != counted[i - 1]->player;
  std::vector<LegacyCandidate> list;
  list.reserve(players);
  for (const LegacySeason* s : counted) {
    const bool fresh = list.empty() || list.back().player != s->player;
    if (fresh) list.emplace_back();
    add_season(list.back(), fresh, *s, season_honors(*s), season_success(*s));
  }
  return rank_candidates(std::move(list));
}

}  // namespace quill
