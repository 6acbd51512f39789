// The five the staff want most, taken by counting each want's place, against a plain stable sort
// of the wants: with ties of every size, signed zeros, neighbouring values, huge and infinite
// wants, players fouled out, fewer than five left, and sides too large for the local buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/rng.hpp"
#include "engine/sim/subs.hpp"

namespace quill {
namespace {

using Five = std::array<std::size_t, kSlots>;

// Highest want first, equal wants in Side order; players with five fouls left out unless fewer
// than five have fewer.
Five plain_five(const std::vector<double>& want, const std::vector<std::uint8_t>& fouls) {
  const auto eligible = std::count_if(fouls.begin(), fouls.end(), [](std::uint8_t f) { return f < kFoulOut; });
  std::vector<std::size_t> counted;
  for (std::size_t i = 0; i < want.size(); ++i)
    if (eligible < static_cast<std::ptrdiff_t>(kSlots) || fouls[i] < kFoulOut) counted.push_back(i);
  std::stable_sort(counted.begin(), counted.end(), [&](std::size_t a, std::size_t b) { return want[a] > want[b]; });
  Five five{};
  std::copy_n(counted.begin(), kSlots, five.begin());
  return five;
}

TEST(WantedLineup, CountedPlacesAreTheStableOrder) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr double kMax = std::numeric_limits<double>::max();
  using Draw = std::function<double(Rng&)>;
  const auto one_of = [](std::vector<double> values) {
    return [values](Rng& rng) {
      return values[static_cast<std::size_t>(rng.range(0, static_cast<std::int64_t>(values.size()) - 1))];
    };
  };
  const struct {
    const char* what;
    Draw draw;
  } kinds[] = {
      {"wants all different", [](Rng& rng) { return 20.0 * rng.uniform() - 10.0; }},
      {"a few values, many ties", one_of({-5.0, 5.0, 4.9, 0.1, -1.9})},
      {"every want the same", one_of({1.25})},
      {"signed zeros", one_of({0.0, -0.0, 0.1, -0.1})},
      {"neighbouring values", one_of({1.0, std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0), 1.0 + 1e-12})},
      {"huge and infinite wants", one_of({kMax, -kMax, 1e300, -1e300, kInf, -kInf, 0.0})},
  };
  const struct {
    const char* what;
    std::int64_t foul_out_in;  // one player in this many has five fouls or more (0: none)
  } foul_cases[] = {{"nobody fouled out", 0}, {"some fouled out", 4}, {"most fouled out", 1}};
  Rng rng = rng_from_seed(515);
  for (const auto& kind : kinds) {
    for (const auto& fc : foul_cases) {
      for (int trial = 0; trial < 400; ++trial) {
        const std::size_t n = trial % 10 == 0 ? static_cast<std::size_t>(rng.range(60, 70))
                                              : static_cast<std::size_t>(rng.range(5, 20));
        std::vector<double> want(n);
        std::vector<std::uint8_t> fouls(n);
        for (std::size_t i = 0; i < n; ++i) {
          want[i] = kind.draw(rng);
          const bool out = fc.foul_out_in != 0 && rng.range(1, fc.foul_out_in) == 1;
          fouls[i] = static_cast<std::uint8_t>(out ? rng.range(5, 6) : rng.range(0, 4));
        }
        ASSERT_EQ(most_wanted(want, fouls), plain_five(want, fouls))
            << kind.what << ", " << fc.what << ", " << n << " players, trial " << trial;
      }
    }
  }
}

// Exactly five left, and the four the game counts as fouled out as soon as fewer than five are.
TEST(WantedLineup, FoulOutsCountOnlyWhenFewerThanFiveAreLeft) {
  const std::vector<double> want{9.0, 8.0, 7.0, 6.0, 5.0, 4.0, 3.0, 2.0};
  EXPECT_EQ(most_wanted(want, std::vector<std::uint8_t>{5, 5, 5, 0, 1, 2, 3, 4}), (Five{3, 4, 5, 6, 7}));
  EXPECT_EQ(most_wanted(want, std::vector<std::uint8_t>{5, 5, 5, 5, 1, 2, 3, 4}), (Five{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace quill
