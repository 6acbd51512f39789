// Sides read back from a save are checked before a game is built from them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "common/panic.hpp"
#include "engine/sim/setup.hpp"
#include "engine/sim/validate_side.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

// Checks that validate_side returns nothing for a playable side and one exact sentence for a
// damaged one, and that build_side panics with that same sentence when handed a side that fails.
// The tests start from an average side and change only what they are about. Here the limits
// themselves must pass: ratings of 20 and 80, condition 0, heights 48 and 108.
TEST(ValidateSide, PlayableSidePasses) {
  EXPECT_FALSE(validate_side(test::average_side(1)).has_value());
  Side edge = test::average_side(1);
  edge.players[0].ratings.fill(20.0);
  edge.players[1].ratings.fill(80.0);
  edge.players[2].condition = 0;
  edge.players[3].height = 48;
  edge.players[4].height = 108;
  EXPECT_FALSE(validate_side(edge).has_value());
}

// The texts count players from one while the code indexes from zero, so damage to
// players[3].ratings[4] must be reported as player 4's free_throw.
TEST(ValidateSide, ProblemsAreNamed) {
  struct Case {
    const char* name;
    std::function<void(Side&)> damage;
    std::string text;
  };
  // NaN compares false against both ends of a range, so a check asking only whether a rating is
  // below 20 or above 80 would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"four players", [](Side& s) { s.players.resize(4), s.minutes.resize(4); }, "a side needs five players"},
      {"no players", [](Side& s) { s.players.clear(), s.minutes.clear(); }, "a side needs five players"},
      {"a minutes entry short", [](Side& s) { s.minutes.pop_back(); }, "minutes for every player"},
      {"a minutes entry too many", [](Side& s) { s.minutes.push_back(0); }, "minutes for every player"},
      {"a rating not a number", [&](Side& s) { s.players[3].ratings[4] = nan; },
       "player 4: free_throw rating nan outside 20-80"},
      {"a rating infinite", [](Side& s) { s.players[0].ratings[0] = std::numeric_limits<double>::infinity(); },
       "player 1: finishing rating inf outside 20-80"},
      {"a rating in tenths", [](Side& s) { s.players[9].ratings[13] = 650.0; },
       "player 10: stamina rating 650 outside 20-80"},
      {"a rating below the scale", [](Side& s) { s.players[1].ratings[2] = 19.9; },
       "player 2: mid_range rating 19.9 outside 20-80"},
      {"condition above 100", [](Side& s) { s.players[2].condition = 101; }, "player 3: condition 101 outside 0-100"},
      {"height of zero", [](Side& s) { s.players[5].height = 0; }, "player 6: height 0 outside 48-108"},
      {"height far too tall", [](Side& s) { s.players[5].height = 2147483647; },
       "player 6: height 2147483647 outside 48-108"},
  };
  for (const Case& c : cases) {
    // A new side for each case keeps one case's damage out of the next, so the text can only come
    // from that case.
    Side s = test::average_side(1);
    c.damage(s);
    const auto problem = validate_side(s);
    ASSERT_TRUE(problem.has_value()) << c.name;
    EXPECT_EQ(*problem, c.text) << c.name;
  }
}

TEST(ValidateSide, BuildingAnUncheckedSideIsACallerError) {
  Side s = test::average_side(1);
  s.minutes.pop_back();
  try {
    (void)build_side(s);
    FAIL() << "expected a panic";
  } catch (const Panic& p) {
    EXPECT_STREQ(p.what(), "minutes for every player");
  }
}

}  // namespace
}  // namespace quill
