// The fixed base chances of the game's models go in as log-odds the compiler works out, so that
// no library log (whose variant depends on the CPU) runs for them. They must be the very bits the
// library gives on this machine, which the engine used before they were folded.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/sim/shots.hpp"

namespace quill {
namespace {

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// The library's log at run time: the argument cannot be seen through.
double library_logit(double p) {
  volatile double v = p;
  const double q = v;
  return std::log(q / (1.0 - q));
}

TEST(ShotBaseChances, FoldedLogOddsAreTheLibrarysBits) {
  const struct {
    const char* name;
    double folded;
    double p;
  } cases[] = {
      {"shooting foul at the rim", shooting_foul_base(Zone::Rim), 0.23},
      {"shooting foul mid-range", shooting_foul_base(Zone::Mid), 0.065},
      {"shooting foul on a three", shooting_foul_base(Zone::Three), 0.012},
      {"assist at the rim", assist_base(Zone::Rim), 0.45},
      {"assist mid-range", assist_base(Zone::Mid), 0.36},
      {"assist on a three", assist_base(Zone::Three), 0.78},
      {"offensive rebound of a free throw", logit(0.14), 0.14},
      {"offensive rebound of a field goal", logit(0.295), 0.295},
  };
  for (const auto& c : cases) EXPECT_EQ(bits(c.folded), bits(library_logit(c.p))) << c.name;
}

}  // namespace
}  // namespace quill
