/*
 * Rates each program that owns a game entry from its margins and from whom it beat or lost to.
 * Margins per 100 possessions are clamped and corrected for venue once, then a fixed number of
 * passes adds the opponents' current efficiency to them. The final efficiencies are ranked into
 * percentiles, which weight wins and losses in a second walk over the games. That walk relies on
 * the entries standing in the same order as the games.
 */
#include "engine/league/net.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "common/float_order.hpp"
#include "engine/league/program_index.hpp"

namespace quill {

namespace {

constexpr int kPasses = 12;
constexpr double kMarginClamp = 30.0;
constexpr double kHomeEdge = 4.5;
constexpr double kResultsWeight = 18.0;
constexpr std::size_t kNoRating = ProgramIndex::kMissing;

// This is the weight of a win; a loss uses 2 minus it, so losing at home costs 1.15 and away 0.85.
double venue_weight(std::int8_t venue) { return venue > 0 ? 0.85 : (venue < 0 ? 1.15 : 1.0); }

}  // namespace

std::map<std::int64_t, NetRating> compute_net(std::span<const TeamGame> games) {
  std::vector<std::int64_t> owners;
  owners.reserve(games.size());
  for (const auto& g : games) owners.push_back(g.program);
  const ProgramIndex index = make_program_index(owners);
  const auto& ids = index.ids;
  const std::size_t n = ids.size();
  if (n == 0) return {};

  // Per entry: owner, opponent (or none) and the venue-adjusted margin, fixed over the passes.
  struct Entry {
    std::size_t self;
    std::size_t opp;
    double base;
  };
  std::vector<Entry> entries;
  entries.reserve(games.size());
  std::vector<double> count(n, 0.0);
  for (const auto& g : games) {
    const double possessions = static_cast<double>(std::max<std::uint32_t>(g.possessions, 1));
    const double margin = std::clamp(
        100.0 * (static_cast<double>(g.points_for) - static_cast<double>(g.points_against)) / possessions,
        -kMarginClamp, kMarginClamp);
    // The clamp comes before the venue correction, so a base can reach 34.5 either way. An 80-70
    // home win over 80 possessions gives 12.5 - 4.5 = 8.0, and the same win away gives 17.0.
    const Entry e{index.find(g.program), index.find(g.opponent), margin - kHomeEdge * g.venue};
    count[e.self] += 1.0;
    entries.push_back(e);
  }

  std::vector<double> eff(n, 0.0), raw(n, 0.0);
  for (int pass = 0; pass < kPasses; ++pass) {
    std::fill(raw.begin(), raw.end(), 0.0);
    // eff still holds the previous pass here, so no program sees another's half-updated figure. An
    // opponent without entries adds 0, the league mean after centring.
    for (const auto& e : entries) raw[e.self] += e.base + (e.opp == kNoRating ? 0.0 : eff[e.opp]);
    double mean = 0.0;
    for (std::size_t p = 0; p < n; ++p) {
      raw[p] /= count[p];
      mean += raw[p];
    }
    mean /= static_cast<double>(n);
    for (std::size_t p = 0; p < n; ++p) eff[p] = raw[p] - mean;
  }

  std::vector<std::size_t> order(n);
  for (std::size_t p = 0; p < n; ++p) order[p] = p;
  // Ids ascend with the index, so the index breaks ties by program id.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int c = total_cmp(eff[a], eff[b]);
    return c != 0 ? c > 0 : a < b;
  });
  std::vector<double> pct(n, 0.0);
  // With four programs the percentiles run 1.0, 0.75, 0.5, 0.25, so even the last one keeps 1/n.
  for (std::size_t i = 0; i < n; ++i)
    pct[order[i]] = 1.0 - static_cast<double>(i) / static_cast<double>(n);

  std::vector<double> results(n, 0.0), opp_eff(n, 0.0);
  std::size_t k = 0;
  for (const auto& g : games) {
    const Entry& e = entries[k++];
    const double opp_pct = e.opp == kNoRating ? 0.0 : pct[e.opp];
    const double w = venue_weight(g.venue);
    // Against an opponent at 0.5, a home win adds (0.35 + 0.325) * 0.85 = 0.574 and a home loss
    // takes 0.5 * 1.15 = 0.575. An opponent without entries counts as 0, which gives the smallest
    // win and the largest loss.
    results[e.self] += g.won ? (0.35 + 0.65 * opp_pct) * w : -(1.0 - opp_pct) * (2.0 - w);
    opp_eff[e.self] += e.opp == kNoRating ? 0.0 : eff[e.opp];
  }

  std::map<std::int64_t, NetRating> out;
  for (std::size_t p = 0; p < n; ++p) {
    out.emplace_hint(out.end(), ids[p],
                     NetRating{eff[p] + kResultsWeight * results[p] / count[p], eff[p], opp_eff[p] / count[p]});
  }
  return out;
}

std::map<std::int64_t, double> net_by_program(std::span<const TeamGame> games) {
  std::map<std::int64_t, double> out;
  for (const auto& [id, r] : compute_net(games)) out.emplace_hint(out.end(), id, r.net);
  return out;
}

std::vector<std::int64_t> programs_by_net(const std::map<std::int64_t, double>& net) {
  std::vector<std::pair<double, std::int64_t>> order;
  order.reserve(net.size());
  for (const auto& [id, value] : net) order.emplace_back(value, id);
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return ranks_before(a.first, a.second, b.first, b.second); });
  std::vector<std::int64_t> out;
  out.reserve(order.size());
  for (const auto& entry : order) out.push_back(entry.second);
  return out;
}

}  // namespace quill
