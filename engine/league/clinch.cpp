/*
 * Compares each team's worst and best possible final winning share with those of all the others,
 * and counts rivals that could catch it or are already out of reach.
 */
#include "engine/league/clinch.hpp"

namespace quill {

namespace {

double share(std::uint64_t part, const ClinchRecord& r) {
  const std::uint64_t all = std::uint64_t{r.wins} + r.losses + r.games_left;
  return all == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(all);
}

}  // namespace

std::vector<ClinchStatus> clinch_status(std::span<const ClinchRecord> records, std::size_t places) {
  const std::size_t n = records.size();
  std::vector<double> worst(n), best(n);
  for (std::size_t i = 0; i < n; ++i) {
    worst[i] = share(records[i].wins, records[i]);
    best[i] = share(std::uint64_t{records[i].wins} + records[i].games_left, records[i]);
  }
  std::vector<ClinchStatus> out(n, ClinchStatus::Alive);
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t can_pass = 0, above = 0;
    for (std::size_t k = 0; k < n; ++k) {
      if (k == i) continue;
      // A tie counts as being passed, so clinching needs a strictly better share; likewise only a
      // strictly higher worst share counts as above. Tie-breaks are not considered.
      if (best[k] >= worst[i]) ++can_pass;
      if (worst[k] > best[i]) ++above;
    }
    if (can_pass < places) out[i] = ClinchStatus::Clinched;
    else if (above >= places) out[i] = ClinchStatus::Eliminated;
  }
  return out;
}

}  // namespace quill
