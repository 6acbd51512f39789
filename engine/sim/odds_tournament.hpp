#pragma once
// The national tournament of one odds run: play-ins, four regions and the Final Four. Internal
// to the standings odds.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/rng.hpp"

namespace quill {

// One team's counts summed over the runs.
struct OddsTally {
  std::uint64_t wins = 0, losses = 0, conf_wins = 0, conf_losses = 0, conf_place = 0;
  std::vector<std::uint64_t> win_counts;
  std::uint64_t conf_title = 0, conf_tournament = 0, field = 0, top_seed = 0, sweet_sixteen = 0, final_four = 0,
                champion = 0;
};

// field: team keys (indices of `ratings` and `tally`), best first, as chosen for this run.
void play_national_tournament(std::span<const std::int64_t> field, std::span<const std::int64_t> automatic,
                              std::span<const double> ratings, Rng& rng, std::span<OddsTally> tally);

}  // namespace quill
