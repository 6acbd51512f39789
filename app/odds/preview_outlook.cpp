/*
 * Turns a filled preview into at most five short sentences in a fixed order. The poll sentence is
 * always written; each later one appears only when its own conditions hold, so a quiet season
 * gives a short list.
 */
#include "app/odds/preview_outlook.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <fmt/core.h>

#include "common/ordinal.hpp"

namespace quill::app {

namespace {

// Index i names p.units[i], so this order must match the order of the preview's units.
constexpr std::array<std::string_view, 4> kUnitNames = {"offense", "defense", "rebounding", "bench"};
constexpr std::uint32_t kTop = 25;

}  // namespace

std::vector<std::string> outlook_sentences(const SeasonPreview& p) {
  std::vector<std::string> out;
  // 1. the poll and the conference's pick
  const std::string poll = p.poll_rank && *p.poll_rank <= kTop
                               ? fmt::format("No. {} in the preseason poll", *p.poll_rank)
                               : std::string("Unranked in the preseason poll");
  out.push_back(fmt::format("{}, picked {} in the {}.", poll, ordinal(p.conf_poll_rank), p.conference));
  // 2. the best and the worst unit
  if (p.units.size() == kUnitNames.size()) {
    std::size_t best = 0, worst = 0;
    for (std::size_t i = 1; i < p.units.size(); ++i) {
      if (p.units[i].national < p.units[best].national) best = i;
      // With >= the last of tied units is the worst, while < above keeps the first as the best.
      // Four equal ranks give best 0 and worst 3, so the sentence never names one unit twice.
      if (p.units[i].national >= p.units[worst].national) worst = i;
    }
    const std::uint32_t b = p.units[best].national, w = p.units[worst].national;
    // Ranks 12 and 140 name both units, 12 and 90 only the best, 60 and 210 only the worst, and 60
    // and 150 add no sentence.
    if (b <= kTop && w > 100) {
      out.push_back(fmt::format("The {} ranks {} nationally; the {}, {}.", kUnitNames[best], ordinal(b),
                                kUnitNames[worst], ordinal(w)));
    } else if (b <= kTop) {
      out.push_back(fmt::format("The {} ranks {} nationally.", kUnitNames[best], ordinal(b)));
    } else if (w > 200) {
      out.push_back(fmt::format("The {} ranks {} nationally.", kUnitNames[worst], ordinal(w)));
    }
  }
  // 3. the win shares that return
  if (p.ws_returning) {
    // A share of 0.625 becomes 62.5, which rounds away from zero to 63.
    const auto pct = static_cast<std::int64_t>(std::round(*p.ws_returning * 100.0));
    // Only the first departure is looked at, and its win shares are tested for presence before
    // they are read.
    if (!p.departures.empty() && p.departures.front().ws && *p.departures.front().ws >= 2.0) {
      out.push_back(fmt::format("{}% of last season's Win Shares return. {} ({:.1f}) does not.", pct,
                                p.departures.front().name, *p.departures.front().ws));
    } else {
      out.push_back(fmt::format("{}% of last season's Win Shares return.", pct));
    }
  }
  // 4. the offseason's biggest riser
  if (!p.breakouts.empty() && p.breakouts.front().after - p.breakouts.front().before > 5) {
    const Breakout& b = p.breakouts.front();
    out.push_back(fmt::format("{} gained {} points this offseason, to {}.", b.name, b.after - b.before, b.after));
  }
  // 5. the ranked opponents
  if (p.ranked_series >= 4) out.push_back(fmt::format("{} games against ranked teams.", p.ranked_series));
  return out;
}

}  // namespace quill::app
