#include "engine/sim/rebounds.hpp"

#include <array>
#include <cmath>
#include <optional>

#include "engine/math/exp.hpp"
#include "engine/sim/clock.hpp"
#include "engine/sim/plays.hpp"
#include "engine/sim/sequence.hpp"
#include "engine/sim/shots.hpp"
#include "engine/sim/subs.hpp"

namespace quill {

namespace {

void fives(const SimState& s, std::uint8_t shooting, Five& oe,
           Five& de) {
  for (std::size_t k = 0; k < kSlots; ++k) {
    oe[k] = effective_ratings(s.teams[shooting], k);
    de[k] = effective_ratings(s.teams[other_side(shooting)], k);
  }
}

double offensive_chance(const SimState& s, std::uint8_t shooting, bool free_throw,
                        const Five& oe, const Five& de) {
  // Height-weighted rebounding of each five, and the plain mean heights.
  auto unit = [](const TeamState& t, const Five& five, std::size_t which, double& rating,
                 double& height) {
    double wr = 0.0, ws = 0.0, hs = 0.0;
    for (std::size_t k = 0; k < kSlots; ++k) {
      const Effective& e = five[k];
      const double w = t.rebound_weight[t.lineup[k]];
      wr += w * e.r[which];
      ws += w;
      hs += e.height;
    }
    rating = wr / ws;
    height = hs / 5.0;
  };
  double r_off = 0.0, h_off = 0.0, r_def = 0.0, h_def = 0.0;
  unit(s.teams[shooting], oe, rating::off_rebound, r_off, h_off);
  unit(s.teams[other_side(shooting)], de, rating::def_rebound, r_def, h_def);

  const Strategy& os = s.teams[shooting].strategy;
  const Strategy& ds = s.teams[other_side(shooting)].strategy;
  // Each base written out, so that both are constants the compiler works out (no library log).
  double z = (free_throw ? logit(0.14) : logit(0.295)) + term(0.22, r_off) - term(0.22, r_def) + 0.06 * (h_off - h_def);
  // Subtracted from tables rather than branched on (the sides take turns, so such branches are
  // mispredicted often): z - 0 is z and z - (-0.12) is z + 0.12, to the bit.
  static constexpr double kDefense[4] = {0.0, -0.12, 0.0, -0.22};  // man, zone, press, trap
  static constexpr double kGlass[3] = {-0.16, 0.0, 0.14};          // crash, normal, get back
  z -= kDefense[static_cast<std::size_t>(ds.defense)];
  if (!free_throw) z -= kGlass[static_cast<std::size_t>(os.glass)];
  return logistic(z);
}

}  // namespace

double free_throw_chance(double ft) { return logistic(logit(0.712) + term(0.3, ft)); }

double offensive_rebound_chance(const SimState& s, std::uint8_t shooting, bool free_throw) {
  Five oe, de;
  fives(s, shooting, oe, de);
  return offensive_chance(s, shooting, free_throw, oe, de);
}

namespace {

// The rebound read from both fives' ratings as they stand now.
Rebound rebound_of(SimState& s, std::uint8_t shooting, bool free_throw, const Five& oe, const Five& de) {
  const std::uint8_t defending = other_side(shooting);
  TeamState& ot = s.teams[shooting];
  const double chance = offensive_chance(s, shooting, free_throw, oe, de);
  const bool offensive = chance > s.rng->uniform();

  const std::uint8_t side = offensive ? shooting : defending;
  const auto& five = offensive ? oe : de;
  const std::size_t which = offensive ? rating::off_rebound : rating::def_rebound;
  std::array<double, kSlots> w;
  for (std::size_t k = 0; k < kSlots; ++k) w[k] = 0.08 * (five[k].height - 78.0) + term(0.25, five[k].r[which]);
  math::exp_each(w);
  const std::size_t slot = s.rng->pick_weighted(w);

  TeamState& rt = s.teams[side];
  BoxLine& line = rt.lines[rt.lineup[slot]];
  // Counted without a branch on the bounce.
  line.orb += offensive;
  line.drb += !offensive;
  const std::size_t at = push_play(s, PlayKind::Rebound, side);
  s.plays[at].player = player_in_slot(rt, slot).id;
  s.plays[at].offensive = offensive;
  s.possession = side;

  if (ot.strategy.glass == Glass::Crash && !free_throw && !offensive) {
    if (s.rng->uniform() < 0.45) s.transition = true;
  }
  return Rebound{offensive, slot};
}

// Without a snapshot (free throws after an intentional foul): the fives are taken here, out of
// the common path, whose frame then holds no fives of its own to set up.
[[gnu::noinline]] QUILL_MACHINE_CLONES Rebound rebound_taking_fives(SimState& s, std::uint8_t shooting,
                                                                    bool free_throw) {
  Five oe, de;
  fives(s, shooting, oe, de);
  return rebound_of(s, shooting, free_throw, oe, de);
}

}  // namespace

QUILL_MACHINE_CLONES Rebound rebound(SimState& s, std::uint8_t shooting, bool free_throw, const Sequence* snapshot) {
  if (!snapshot) return rebound_taking_fives(s, shooting, free_throw);
  return rebound_of(s, shooting, free_throw, snapshot->o, snapshot->d);
}

QUILL_MACHINE_CLONES Outcome free_throws(SimState& s, std::uint8_t shooting, std::size_t slot, int count, bool one_and_one,
                                         const Sequence* snapshot) {
  TeamState& t = s.teams[shooting];
  const std::size_t shooter = t.lineup[slot];
  const double ft = view_of_player(t, shooter).r[rating::free_throw];
  const double p = free_throw_chance(ft);

  bool made = false;
  for (int attempt = 1; attempt <= count; ++attempt) {
    const double u = s.rng->uniform();
    ++t.lines[shooter].fta;
    made = p > u;
    if (made) {
      ++t.lines[shooter].ftm;
      add_points(s, shooting, shooter, 1);
    }
    const std::size_t at = push_play(s, PlayKind::FreeThrow, shooting);
    s.plays[at].player = player_at(t, shooter).id;
    s.plays[at].made = made;
    if (one_and_one && attempt == 1 && !made) break;
  }

  if (made) {
    s.possession = other_side(shooting);
    dead_ball(s);
    return Outcome{Next::Over, 0};
  }
  const Rebound r = rebound(s, shooting, true, snapshot);
  bool fouled_out = false;
  for (const TeamState& team : s.teams)
    for (std::size_t idx : team.lineup)
      if (team.fouls[idx] >= kFoulOut) fouled_out = true;
  if (fouled_out) dead_ball(s);
  if (r.offensive) return Outcome{Next::Offensive, r.slot};
  return Outcome{Next::Over, 0};
}

}  // namespace quill
