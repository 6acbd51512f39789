#include "engine/league/legacy.hpp"

#include <algorithm>
#include <array>
#include <tuple>

#include "common/float_order.hpp"
#include "engine/league/finance.hpp"

namespace quill {

double finish_success(Finish finish) {
  static constexpr std::array<double, 10> kValue = {0, 0, 1, 1, 1.5, 2.5, 3.5, 5, 7, 10};
  return kValue[static_cast<std::size_t>(finish)];
}

std::map<MountainKey, std::vector<LegacyCandidate>> legacy_scores(std::vector<LegacySeason> seasons,
                                                                   const std::map<std::int64_t, Career>& careers,
                                                                   std::int64_t year) {
  std::vector<LegacySeason> counted;
  for (LegacySeason& s : seasons) {
    if (s.year > year) continue;
    const auto it = careers.find(s.player);
    if (it == careers.end()) continue;
    const Career& c = it->second;
    if (c.last_year > year) continue;
    if (!(c.class_year <= year - 4 || c.departed)) continue;
    counted.push_back(std::move(s));
  }
  std::stable_sort(counted.begin(), counted.end(), [](const LegacySeason& a, const LegacySeason& b) {
    return std::tie(a.player, a.year, a.program) < std::tie(b.player, b.year, b.program);
  });

  // Candidates per mountain, keyed by player so that each player has one entry per mountain.
  std::map<MountainKey, std::map<std::int64_t, LegacyCandidate>> mountains;
  for (const LegacySeason& s : counted) {
    double honors = 0.0;
    for (const LegacyAward& a : s.awards) honors += honor_weight(a.kind, a.national, a.team);
    const double success =
        s.season_known ? (s.conference_champion ? 1.0 : 0.0) + finish_success(s.finish) : 0.0;
    const MountainKey keys[] = {{MountainKind::National, 0},
                                {MountainKind::Conference, s.conference},
                                {MountainKind::Program, s.program}};
    for (const MountainKey& k : keys) {
      auto [it, fresh] = mountains[k].try_emplace(s.player);
      LegacyCandidate& c = it->second;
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
  }

  std::map<MountainKey, std::vector<LegacyCandidate>> out;
  for (auto& [key, by_player] : mountains) {
    double max_p = 0.0, max_h = 0.0, max_s = 0.0;
    for (const auto& [id, c] : by_player) {
      (void)id;
      max_p = std::max(max_p, c.production);
      max_h = std::max(max_h, c.honors);
      max_s = std::max(max_s, c.success);
    }
    const auto share = [](double total, double max) { return max > 0.0 ? std::max(total, 0.0) / max : 0.0; };
    std::vector<LegacyCandidate> list;
    list.reserve(by_player.size());
    for (auto& [id, c] : by_player) {
      (void)id;
      c.legacy = 0.6 * share(c.production, max_p) + 0.3 * share(c.honors, max_h) + 0.1 * share(c.success, max_s);
      list.push_back(c);
    }
    std::stable_sort(list.begin(), list.end(), [](const LegacyCandidate& a, const LegacyCandidate& b) {
      if (const int c = total_cmp(a.legacy, b.legacy); c != 0) return c > 0;
      return a.player < b.player;
    });
    out.emplace(key, std::move(list));
  }
  return out;
}

}  // namespace quill
