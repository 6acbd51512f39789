/*
 * Ranks programs by a figure, summarizes their recent results and orders the rows of a conference
 * table. Ranks come from sorting id and figure pairs, and rank_by_net feeds the NET figures
 * through that same path. The table order compares win shares first and falls back on those ranks,
 * then on ids, so two different programs never tie.
 */
#include "engine/league/standings.hpp"

#include <algorithm>
#include <limits>

#include "common/float_order.hpp"

namespace quill {

RankMap rank_figures(const std::map<std::int64_t, double>& figures) {
  std::vector<std::pair<std::int64_t, double>> order(figures.begin(), figures.end());
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return ranks_before(a.second, a.first, b.second, b.first); });
  RankMap out;
  std::uint32_t rank = 0;
  // Ranks are consecutive even for equal figures: two programs tied at the top get 1 and 2.
  for (const auto& [id, figure] : order) out.emplace(id, ++rank);
  return out;
}

RankMap rank_by_net(std::span<const TeamGame> games) { return rank_figures(net_by_program(games)); }

std::uint32_t quad1_limit(std::int8_t venue) {
  if (venue > 0) return 30;
  if (venue == 0) return 50;
  return 75;
}

WinLoss last_ten(const std::vector<bool>& results) {
  const std::size_t n = std::min<std::size_t>(results.size(), 10);
  WinLoss out;
  for (std::size_t i = results.size() - n; i < results.size(); ++i) (results[i] ? out.first : out.second) += 1;
  return out;
}

std::int32_t streak_of(const std::vector<bool>& results) {
  if (results.empty()) return 0;
  const bool last = results.back();
  std::int32_t k = 0;
  // Counts back from the newest result and stops at the first different one: win, loss, win, win
  // gives 2.
  for (auto it = results.rbegin(); it != results.rend() && *it == last; ++it) ++k;
  return last ? k : -k;
}

namespace {

double share(std::uint32_t w, std::uint32_t l) {
  const std::uint64_t games = std::uint64_t{w} + l;
  return games == 0 ? 0.0 : static_cast<double>(w) / static_cast<double>(games);
}

}  // namespace

bool standings_order(const StandingsRow& a, const StandingsRow& b, std::uint8_t promotion) {
  if (const int c = total_cmp(share(a.conf_w, a.conf_l), share(b.conf_w, b.conf_l)); c != 0) return c > 0;
  // With promotion in use, overall records are skipped and a conference tie goes straight to the
  // NET rank.
  if (promotion == 0) {
    if (const int c = total_cmp(share(a.w, a.l), share(b.w, b.l)); c != 0) return c > 0;
  }
  // The largest value stands for no rank, so two unranked rows compare equal here and fall to the
  // id.
  constexpr std::uint32_t kUnranked = std::numeric_limits<std::uint32_t>::max();
  const std::uint32_t ra = a.net_rank.value_or(kUnranked), rb = b.net_rank.value_or(kUnranked);
  if (ra != rb) return ra < rb;
  return a.program_id < b.program_id;
}

std::pair<std::uint32_t, std::uint32_t> tier_places(std::optional<std::size_t> position, std::size_t tier_count,
                                                    std::size_t members, std::uint8_t promotion) {
  if (!position || tier_count < 2) return {0, 0};
  // Half the members at most, so the places up and down cannot overlap: 5 members with promotion 3
  // give 2.
  const auto m = static_cast<std::uint32_t>(std::min<std::size_t>(members / 2, promotion));
  // Position 0 is the top tier with nowhere to rise; the last position has nowhere to fall.
  const std::uint32_t up = *position == 0 ? 0 : m;
  const std::uint32_t down = *position + 1 == tier_count ? 0 : m;
  return {up, down};
}

}  // namespace quill
