// Who commits a shooting foul: the shooter's defender, or on the draw that passes him over the best
// interior defender among the four others, ties to the lower slot.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

#include "engine/rng.hpp"
#include "engine/sim/sequence.hpp"
#include "engine/sim/setup.hpp"
#include "engine/sim/shots.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

// The average side with every player's interior defence composite alike (its three ratings at
// 50), so that the help defenders tie.
Side alike_inside(std::int64_t first_id) {
  Side s = test::average_side(first_id);
  for (Player& p : s.players)
    for (std::size_t r : {rating::interior_d, rating::athleticism, rating::iq}) p.ratings[r] = 50.0;
  return s;
}

struct FoulerCase {
  const char* name;
  std::size_t shooter;
  std::optional<std::size_t> switched;  // the defender after a switch, if any
  std::optional<std::size_t> stopper;   // a defender slot given the best interior defence
  std::size_t defender;
  std::size_t helper;
};

TEST(ShotFouler, TheDefenderOrTheBestHelpAmongTheOthers) {
  const FoulerCase cases[] = {
      {"all tied, first slot defends", 0, std::nullopt, std::nullopt, 0, 1},
      {"all tied, a middle slot defends", 3, std::nullopt, std::nullopt, 3, 0},
      {"all tied, the last slot defends", 4, std::nullopt, std::nullopt, 4, 0},
      {"after a switch", 1, 0, std::nullopt, 0, 1},
      {"a stopper helps", 0, std::nullopt, 3, 0, 3},
      {"a stopper helps the last slot", 4, std::nullopt, 2, 4, 2},
      {"the stopper defends, the rest tie", 3, std::nullopt, 3, 3, 0},
  };
  for (const FoulerCase& c : cases) {
    const Side away = test::average_side(1);
    Side home = alike_inside(101);
    if (c.stopper) {
      Rng probe_rng = rng_from_seed(0);
      const std::size_t index = new_game_state(away, home, false, probe_rng).teams[1].lineup[*c.stopper];
      home.players[index].ratings[rating::interior_d] = 90.0;
      probe_rng = rng_from_seed(0);
      ASSERT_EQ(new_game_state(away, home, false, probe_rng).teams[1].lineup[*c.stopper], index) << c.name;
    }
    bool saw_defender = false, saw_helper = false;
    for (std::uint64_t seed = 1; seed < 4000 && !(saw_defender && saw_helper); ++seed) {
      Rng rng = rng_from_seed(seed);
      SimState s = new_game_state(away, home, false, rng);
      Sequence q;
      q.off = 0;
      q.def = 1;
      take_snapshot(s, q);
      s.switched = c.switched;
      // The shooting foul's draw, then the and-one's, then the one that names the fouler.
      Rng ahead = *s.rng;
      (void)ahead.uniform();
      (void)ahead.uniform();
      const bool passed_over = !(ahead.uniform() < 0.8);
      const std::size_t plays_before = s.plays.size();
      (void)resolve_shot(s, q, ShotChoice{c.shooter, Zone::Rim, PlaySet::Isolation, false});
      if (s.plays.size() == plays_before || s.plays[plays_before].kind != PlayKind::Foul) continue;
      const TeamState& dt = s.teams[1];
      const std::size_t expected = passed_over ? c.helper : c.defender;
      EXPECT_EQ(s.plays[plays_before].player, player_at(dt, dt.lineup[expected]).id) << c.name << ", seed " << seed;
      (passed_over ? saw_helper : saw_defender) = true;
    }
    EXPECT_TRUE(saw_defender && saw_helper) << c.name << ": both fouls must be seen";
  }
}

}  // namespace
}  // namespace quill
