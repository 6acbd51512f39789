#pragma once
// Leagues for the league tests: programs with conferences, places and prestige drawn from a
// fixed key, ordered by id.
#include <cstdint>
#include <vector>

#include "engine/league/schedule.hpp"
#include "engine/rng.hpp"

namespace quill::testing {

// One conference per entry of `sizes`, conference ids 10, 20, ...; program ids from 1.
inline std::vector<ScheduleProgram> make_league(const std::vector<std::size_t>& sizes, std::uint64_t key = 7) {
  Rng rng = rng_from_seed(finish_key(key));
  std::vector<ScheduleProgram> out;
  std::int64_t id = 1;
  for (std::size_t c = 0; c < sizes.size(); ++c) {
    for (std::size_t i = 0; i < sizes[c]; ++i) {
      ScheduleProgram p;
      p.id = id++;
      p.conference_id = static_cast<std::int64_t>(10 * (c + 1));
      p.lat = 25.0 + 23.0 * rng.uniform();
      p.lon = -123.0 + 53.0 * rng.uniform();
      p.prestige = rng.range(0, 99);
      out.push_back(p);
    }
  }
  return out;
}

// 365 programs in 31 conferences of 5 to 16, odd and even.
inline std::vector<ScheduleProgram> league_365() {
  std::vector<std::size_t> sizes;
  for (int r = 0; r < 3; ++r)
    for (std::size_t s : {12, 11, 13, 10, 14, 9, 15, 8, 16, 12}) sizes.push_back(s);
  sizes.push_back(5);
  return make_league(sizes);
}

// The smallest league a universe allows: 8 programs.
inline std::vector<ScheduleProgram> league_8() { return make_league({8}); }

// `n` programs in conferences of 16 and a last smaller one.
inline std::vector<ScheduleProgram> league_of(std::size_t n) {
  std::vector<std::size_t> sizes(n / 16, 16);
  if (n % 16 != 0) sizes.push_back(n % 16);
  return make_league(sizes);
}

}  // namespace quill::testing
