/*
 * Picks the shooter, zone and set of a shot by a chain of weighted draws from the game's
 * generator. A heave or a transition shot takes a short path; otherwise a set is drawn or taken
 * from the call, one function per set draws the man and his zone, and a double team may then turn
 * the shot into a kick-out. Weights are mostly an exponential of ratings times factors for role,
 * freedom and strategy, and only their ratios matter. Besides the returned choice, the code leaves
 * the set-up man, assist hint, switched defender, chosen set and shot bonus in the state, where
 * resolve_shot and its helpers read them.
 */
#include "engine/sim/shot_selection.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/exp.hpp"

namespace quill {

namespace {

// Role factors by Role (auto, creator, secondary, screener, post, shooter).
constexpr double kRoleHandler[6] = {1.0, 2.8, 1.6, 0.25, 0.5, 0.4};
// Weighs the handler's own shot against the roll and the kick-out once he has been picked; it
// plays no part in picking him.
constexpr double kRoleKeeps[6] = {1.0, 1.5, 1.2, 0.6, 0.8, 0.7};
constexpr double kRoleScreener[6] = {1.0, 0.4, 0.8, 2.2, 1.3, 0.6};
constexpr double kRolePostUp[6] = {1.0, 0.8, 1.0, 1.2, 2.2, 0.4};
constexpr double kRoleSpotUp[6] = {1.0, 0.85, 1.0, 0.7, 0.7, 1.7};
// Freedom factors by Freedom (green, normal, limited).
constexpr double kFreedomSpotUp[3] = {1.2, 1.0, 0.45};
// Freedom scales the mid and three weights but has no rim table, so a limited player's shots drift
// towards the rim.
constexpr double kFreedomMid[3] = {1.2, 1.0, 0.7};
constexpr double kFreedomThree[3] = {1.35, 1.0, 0.35};

// Indexed by the strategy's weight for a set. The highest against the lowest is 1.7 / 0.55, about
// three times the pull on the draw.
constexpr double kSetWeight[3] = {0.55, 1.0, 1.7};
constexpr double kHelpKick[3] = {1.25, 1.0, 0.8};  // pack, normal, stay_home

// Multiplies the featured player's weight in a draw. resolve_shot has its own literal 2.5 for the
// usage share, so a change here does not reach it.
constexpr double kFeatured = 2.5;

// The order is an index: select_shot fills its set weights by it, and chosen_set carries it to
// add_settings_bonus, whose list of set weights has the same order.
enum class SetKind : std::uint8_t { PickAndRoll, PostUp, Isolation, SpotUp };

// The composites that choose the set and then its man, worked out once per shot.
struct Composites {
  std::array<double, kSlots> handling;
  std::array<double, kSlots> post_score;
};

// The composites of the five. The first four players' are worked lane by lane, each lane the
// very operations of comp::handling and comp::post_score in their order, and written as one:
// written one by one, the weights' loops that read them four at a time would wait for the four
// writes to reach the cache.
void composites(const Sequence& q, Composites& c5) {
  using namespace rating;
  using math::Four;
  Four hands, passes, smarts;
  first_four(q.o, handle, hands);
  first_four(q.o, passing, passes);
  first_four(q.o, iq, smarts);
  // With handle 80, passing 70 and iq 60 a lane comes to 32 + 24.5 + 15 = 71.5.
  const Four handling = 0.4 * hands + 0.35 * passes + 0.25 * smarts;
  Four fin, posts;
  first_four(q.o, finishing, fin);
  first_four(q.o, post, posts);
  const Four height = {q.o[0].height, q.o[1].height, q.o[2].height, q.o[3].height};
  // Height counts from 78, at 1.5 points a unit: a height of 84 adds 9 to the score.
  const Four post_score = 0.25 * fin + 0.6 * posts + 0.15 * smarts + 1.5 * (height - 78.0);
  std::memcpy(c5.handling.data(), &handling, sizeof handling);
  std::memcpy(c5.post_score.data(), &post_score, sizeof post_score);
  // The fifth man does not fit the vector and goes through the scalar functions, so a change to
  // either formula has to be made in both places or slot 4 is rated differently.
  c5.handling[4] = comp::handling(q.o[4]);
  c5.post_score[4] = comp::post_score(q.o[4]);
}

// The shot factors of the offense player in `slot`.
const ShotFactors& offense_factors(const SimState& s, const Sequence& q, std::size_t slot) {
  // Factors are stored by roster index, not by floor slot, so the lineup has to translate first.
  const TeamState& ot = s.teams[q.off];
  return ot.shot_factors[ot.lineup[slot]];
}

// The rim weight is left alone. Weights of 0.35, 0.25 and 0.4 for a limited player become 0.35,
// 0.175 and 0.14, which takes the three from 40% to about 21%.
void apply_zone_factors(const ShotFactors& f, std::array<double, 3>& w) {
  w[1] *= f.mid;
  w[2] *= f.three;
}

std::size_t pick(SimState& s, const std::array<double, kSlots>& w) { return s.rng->pick_weighted(w); }

// The weights are taken by reference and made anew weight by weight: a copy of the caller's
// three, written as they were worked out, was a 16-byte read across two of those writes, which
// waits for both to reach the cache.
Zone zone_pick(SimState& s, const Sequence& q, const std::array<double, 3>& weights) {
  // factors of 1.0 where they do not apply (a weight times 1.0 is itself), not jumps
  static constexpr double kCalledThree[2] = {1.0, 4.0};
  // Under four seconds on the shot clock the rim weight drops to 0.6 of itself, which leaves more
  // of the draw to the jump shots.
  static constexpr double kLateRim[2] = {1.0, 0.6};
  const std::array<double, 3> w = {weights[0] * kLateRim[q.shot_clock < 4.0], weights[1],
                                   weights[2] * kCalledThree[q.call == PlayCall::Three]};
  // The drawn index is cast straight to Zone, so the weights must stay in the order rim, mid,
  // three. With 0.35, 0.25 and 0.4, a called three makes the last 1.6, and its share goes from 40%
  // to about 73%.
  return static_cast<Zone>(s.rng->pick_weighted(w));
}

// Zone weights for a half-court set, with the shooter's freedom factors already in. A
// pick-and-roll gets no adjustment of its own here; its caller adds those.
std::array<double, 3> set_zone_weights(const SimState& s, const Sequence& q, std::size_t shooter, SetKind kind) {
  const Strategy& os = s.teams[q.off].strategy;
  const Strategy& ds = s.teams[q.def].strategy;
  const Effective& e = q.o[shooter];
  std::array<double, 3> w;
  if (kind == SetKind::PostUp) {
    // The post-up's own weights replace the zone weights whole, so those are not worked out.
    w[0] = 0.65 * math::exp_inline(term(0.15, e.r[rating::post]));
    w[1] = 0.35 * math::exp_inline(term(0.1, e.r[rating::mid_range]));
    // Zero survives the later multiplications, by the freedom factor and by a called three, so a
    // post-up cannot end as a three.
    w[2] = 0.0;
  } else {
    w = zone_weights(e, spacing(q, shooter), os, ds, false);
    if (kind == SetKind::Isolation) w[1] *= 1.3;
    if (kind == SetKind::SpotUp) {
      w[0] *= 0.55;
      w[2] *= 1.6;
    }
  }
  apply_zone_factors(offense_factors(s, q, shooter), w);
  return w;
}

// Ends a set with a pass to an open man. The two slots given are shut out of the draw; a caller
// with only the passer to exclude gives his slot twice. The zone is a plain 85/15 split between
// three and mid, independent of zone_pick and its factors.
ShotChoice kick_out_pass(SimState& s, const Sequence& q, std::size_t passer, std::size_t left_out) {
  std::array<double, kSlots> e;
  // Every lane's exp is taken (the passer's and the left-out's are not used) and those two
  // weights become +0.0 by a mask: the slots follow the draws.
  for (std::size_t k = 0; k < kSlots; ++k) e[k] = comp::shooting(q.o[k]);
  math::exp_each(e);
  std::array<double, kSlots> w;
  for (std::size_t k = 0; k < kSlots; ++k)
    w[k] = kept_if((k != passer) & (k != left_out), e[k] * offense_factors(s, q, k).spot_up);
  // If the featured man is the passer or the one left out, his weight is already zero and stays
  // so.
  if (q.featured) w[*q.featured] *= kFeatured;
  ShotChoice c;
  c.shooter = pick(s, w);
  // record_made_shot turns this hint into an assist chance of 0.95, while the set-up man is named
  // in the play whether or not the shot falls.
  s.assist_hint = passer;
  s.setup = passer;
  c.zone = s.rng->uniform() < 0.85 ? Zone::Three : Zone::Mid;
  c.set = PlaySet::KickOut;
  return c;
}

// The featured player's say in who runs a set: all of it when the set was called.
void feature(const Sequence& q, bool called, std::array<double, kSlots>& w) {
  if (!q.featured) return;
  if (called) {
    // With one non-zero weight the caller's pick can only land on the featured man, whatever the
    // ratings and roles said.
    w = {};
    w[*q.featured] = 1.0;
  } else {
    w[*q.featured] *= kFeatured;
  }
}

// Draws the handler, then the screener, then how the action ends: the handler's shot, the roll, a
// kick-out or, against a switching defence, a post-up on the mismatch. The later draws depend on
// the earlier ones, so their order is fixed.
ShotChoice pick_and_roll(SimState& s, const Sequence& q, bool called, const std::array<std::size_t, kSlots>& guard,
                         const Composites& c5) {
  const TeamState& ot = s.teams[q.off];
  const Strategy& ds = s.teams[q.def].strategy;

  // The screeners' exps are taken with the handlers', all five of them: they do not depend on
  // who handles (his lane is not read), so the screener's pick need not wait for exps after
  // the handler's.
  std::array<double, kSlots> hw, se;
  for (std::size_t k = 0; k < kSlots; ++k) {
    hw[k] = term(0.5, c5.handling[k]);
    se[k] = term(0.35, q.o[k].r[rating::finishing]) + 0.12 * (q.o[k].height - 78.0);
  }
  math::exp_each(hw, se);
  // Role factors go on after the exponential, as plain multipliers: at equal handling a creator
  // (2.8) is seven times as likely to run it as a shooter (0.4).
  for (std::size_t k = 0; k < kSlots; ++k) hw[k] *= ot.shot_factors[ot.lineup[k]].handler;
  feature(q, called, hw);
  const std::size_t handler = pick(s, hw);

  std::array<double, kSlots> sw;
  for (std::size_t k = 0; k < kSlots; ++k) {
    const double wk = se[k] * ot.shot_factors[ot.lineup[k]].screener;
    // The handler's weight is zeroed so that he cannot screen for himself.
    sw[k] = kept_if(k != handler, wk);
  }
  const std::size_t screener = pick(s, sw);

  // Used as the column of the three tables below, which must therefore keep the order of Coverage.
  const std::size_t cov = static_cast<std::size_t>(ds.coverage);
  static constexpr double kKeep[4] = {1.3, 1.0, 1.15, 0.45};
  static constexpr double kRoll[4] = {0.9, 1.0, 0.5, 1.35};
  static constexpr double kKick[4] = {0.9, 1.0, 0.7, 1.5};
  const double sp = spacing(q, handler);
  const bool switching = ds.coverage == Coverage::Switch;
  // The last exponent is the screener's height over the defender he would meet after the switch.
  // At 84 against 76 it is 1.2, giving a weight of 0.3 * 3.32, about 1.0. Without a switch, 0.5
  // only fills the lane and its result is not read.
  std::array<double, 4> e = {term(0.3, q.creation[handler]), term(0.3, q.o[screener].r[rating::finishing]),
                             term(0.3, q.o[handler].r[rating::passing]),
                             switching ? 0.15 * (q.o[screener].height - q.d[guard[handler]].height) : 0.5};
  math::exp_each(e);
  std::array<double, 4> ow{};
  ow[0] = 0.45 * e[0] * ot.shot_factors[ot.lineup[handler]].keeps * kKeep[cov];
  ow[1] = 0.3 * e[1] * kRoll[cov];
  ow[2] = 0.5 * e[2] * sp * kKick[cov] * kHelpKick[static_cast<std::size_t>(ds.help)];
  if (switching) ow[3] = 0.3 * e[3];
  // Without a switch the span stops at three weights, so the mismatch case cannot be drawn.
  const std::size_t outcome = s.rng->pick_weighted(std::span<const double>(ow.data(), switching ? 4 : 3));

  ShotChoice c;
  switch (outcome) {
    case 0: {  // the handler keeps it
      std::array<double, 3> w = set_zone_weights(s, q, handler, SetKind::PickAndRoll);
      w[1] *= 1.2;
      const bool drop = ds.coverage == Coverage::Drop;
      if (drop) {
        w[0] *= 0.7;
        w[1] *= 1.5;
        w[2] *= 1.4;
      }
      s.setup = screener;
      // The screener's defender now has the ball; resolve_shot takes this slot in place of the
      // handler's usual guard.
      if (switching) s.switched = guard[screener];
      c.zone = zone_pick(s, q, w);
      // The bonus depends on the zone, so it has to follow the zone's draw. It is in log-odds:
      // +0.2 lifts a 40% mid shot to about 45%.
      if (drop) {
        static constexpr double kDropBonus[3] = {-0.12, 0.2, 0.22};
        s.shot_bonus += kDropBonus[static_cast<std::size_t>(c.zone)];
      }
      c.shooter = handler;
      c.set = PlaySet::PickAndRoll;
      return c;
    }
    case 1:  // the roll
      // The roll is a pass from the handler, so he is both the hinted assister and the set-up man.
      // The zone needs no draw: it is the rim.
      s.assist_hint = handler;
      s.setup = handler;
      if (ds.coverage == Coverage::Blitz) s.shot_bonus += 0.18;
      if (switching) s.switched = guard[handler];
      c.shooter = screener;
      c.zone = Zone::Rim;
      c.set = PlaySet::Roll;
      return c;
    case 2:  // the kick-out
      if (ds.coverage == Coverage::Blitz) s.shot_bonus += 0.08;
      return kick_out_pass(s, q, handler, screener);
    default: {  // the mismatch after a switch
      // The handler's defender has been switched onto the screener. No assist hint or set-up man
      // is written in this case.
      s.switched = guard[handler];
      const std::array<double, 3> w = set_zone_weights(s, q, screener, SetKind::PostUp);
      c.zone = zone_pick(s, q, w);
      c.shooter = screener;
      c.set = PlaySet::PostUp;
      return c;
    }
  }
}

ShotChoice post_up(SimState& s, const Sequence& q, bool called, const Composites& c5) {
  const TeamState& ot = s.teams[q.off];
  const Strategy& ds = s.teams[q.def].strategy;
  std::array<double, kSlots> w;
  for (std::size_t k = 0; k < kSlots; ++k) w[k] = term(0.5, c5.post_score[k]);
  math::exp_each(w);
  for (std::size_t k = 0; k < kSlots; ++k) w[k] *= ot.shot_factors[ot.lineup[k]].post_up;
  feature(q, called, w);
  const std::size_t post = pick(s, w);

  // A chance, not a weight: with spacing 0.5 and normal help it is 0.22, and a packed defence
  // raises it to 0.275.
  const double kick = 0.44 * spacing(q, post) * kHelpKick[static_cast<std::size_t>(ds.help)];
  if (kick > s.rng->uniform()) return kick_out_pass(s, q, post, post);

  ShotChoice c;
  c.shooter = post;
  c.zone = zone_pick(s, q, set_zone_weights(s, q, post, SetKind::PostUp));
  c.set = PlaySet::PostUp;
  return c;
}

// The shooter is drawn by usage, copied first because the sequence is read-only and the featured
// man's weight may change.
ShotChoice isolation(SimState& s, const Sequence& q, bool called) {
  std::array<double, kSlots> w = q.usage;
  feature(q, called, w);
  ShotChoice c;
  c.shooter = pick(s, w);
  c.zone = zone_pick(s, q, set_zone_weights(s, q, c.shooter, SetKind::Isolation));
  c.set = PlaySet::Isolation;
  return c;
}

// Takes no called flag, since select_shot does not treat any call as a called spot-up; a featured
// player is only favoured here, not certain.
ShotChoice spot_up(SimState& s, const Sequence& q) {
  std::array<double, kSlots> w;
  for (std::size_t k = 0; k < kSlots; ++k) w[k] = comp::shooting(q.o[k]);
  math::exp_each(w);
  for (std::size_t k = 0; k < kSlots; ++k) w[k] *= offense_factors(s, q, k).spot_up;
  if (q.featured) w[*q.featured] *= kFeatured;
  ShotChoice c;
  c.shooter = pick(s, w);
  c.zone = zone_pick(s, q, set_zone_weights(s, q, c.shooter, SetKind::SpotUp));
  c.set = PlaySet::SpotUp;
  return c;
}

}  // namespace

// Role and freedom index the tables directly, so they must stay below 6 and 3. fill_side runs this
// once per player when the side is set up, and the draws read the stored result.
ShotFactors shot_factors(const Player& p) {
  const auto role = static_cast<std::size_t>(p.role);
  const auto freedom = static_cast<std::size_t>(p.freedom);
  ShotFactors f;
  f.handler = kRoleHandler[role];
  f.keeps = kRoleKeeps[role];
  f.screener = kRoleScreener[role];
  f.post_up = kRolePostUp[role];
  f.spot_up = kRoleSpotUp[role] * kFreedomSpotUp[freedom];
  f.mid = kFreedomMid[freedom];
  f.three = kFreedomThree[freedom];
  return f;
}

// Starts slot for slot and applies the matchups in their stored order, so a later one can undo an
// earlier one. Entries whose defender or man is unknown or off the floor are skipped.
std::array<std::size_t, kSlots> recorded_matchup_assignment(const SimState& s, std::uint8_t defending) {
  std::array<std::size_t, kSlots> guard{0, 1, 2, 3, 4};
  const TeamState& dt = s.teams[defending];
  const TeamState& ot = s.teams[other_side(defending)];
  for (const Matchup& m : dt.matchups) {
    const auto di = find_player(dt, m.defender);
    const auto mi = find_player(ot, m.man);
    if (!di || !mi) continue;
    const std::size_t d = dt.slot_of[*di];
    const std::size_t man = ot.slot_of[*mi];
    if (d == kNotOnFloor || man == kNotOnFloor) continue;
    // d takes man; whoever guarded man takes the one d guarded before.
    std::size_t before = 0;
    while (guard[before] != d) ++before;
    // Swapping keeps the array a permutation of the five slots, which is also what ends the search
    // above. If defender 2 takes man 0, {0, 1, 2, 3, 4} becomes {2, 1, 0, 3, 4}.
    std::swap(guard[man], guard[before]);
  }
  return guard;
}

std::array<double, 3> zone_weights(const Effective& e, double sp, const Strategy& os, const Strategy& ds,
                                   bool transition) {
  using namespace rating;
  // A, B and the mid weight's exp, taken together
  std::array<double, 3> x = {
      term(0.18, e.r[finishing]) + term(0.1, e.r[athleticism]) + 0.8 * (sp - 0.5) + 0.06 * (e.height - 78.0),
      term(0.45, e.r[three]), term(0.15, e.r[mid_range])};
  math::exp_each(x);
  const double A = x[0];
  const double B = x[1];
  // With ratings of 50, spacing 0.5 and height 78 every exponential is 1, so the base weights are
  // rim 0.35, mid 0.25 and three 0.4. The settings below multiply them, and the result is not
  // scaled back to a sum of 1.
  double three_w = 0.4 * B;
  double rim = 0.35 * A;

  switch (os.focus) {
    case Focus::Inside:
      three_w *= 0.8;
      rim *= 1.3;
      break;
    case Focus::Balanced: break;
    case Focus::Perimeter:
      three_w *= 1.3;
      rim *= 0.85;
      break;
  }
  static constexpr double kDietThree[3] = {1.15, 1.0, 0.85};
  static constexpr double kDietRim[3] = {1.1, 1.0, 0.92};
  static constexpr double kDietMid[3] = {0.45, 1.0, 1.6};
  const std::size_t diet = static_cast<std::size_t>(os.diet);
  three_w *= kDietThree[diet];
  rim *= kDietRim[diet];
  switch (ds.defense) {
    case Defense::Man: break;
    case Defense::Zone:
      three_w *= 1.18;
      rim *= 0.82;
      break;
    case Defense::Press: rim *= 1.06; break;
    case Defense::Trap:
      three_w *= 1.24;
      rim *= 0.88;
      break;
  }
  static constexpr double kCloseoutRim[3] = {1.08, 1.0, 0.95};
  static constexpr double kHelpRim[3] = {0.92, 1.0, 1.08};
  rim *= kCloseoutRim[static_cast<std::size_t>(ds.closeouts)] * kHelpRim[static_cast<std::size_t>(ds.help)];
  if (transition) rim *= 1.7;
  // Only the shot diet moves the mid weight; focus, defence, closeouts and help reach its share
  // through the other two.
  const double mid = 0.25 * x[2] * kDietMid[diet];
  static constexpr double kCloseoutThree[3] = {0.82, 1.0, 1.12};
  three_w *= kCloseoutThree[static_cast<std::size_t>(ds.closeouts)];
  return {rim, mid, three_w};
}

// Runs before resolve_shot, which uses what is left in the state. The shot bonus is only added to
// here, not cleared, so it must hold its starting value on entry. Moving or adding a draw changes
// the picks that follow from the same generator.
QUILL_MACHINE_CLONES ShotChoice select_shot(SimState& s, const Sequence& q, bool heave) {
  // 1. the heave at the buzzer
  if (heave) {
    // A heave goes by plain usage, with no favour for the featured man, and skips the set, matchup
    // and zone draws.
    ShotChoice c;
    c.shooter = pick(s, q.usage);
    c.zone = Zone::Three;
    c.set = PlaySet::Isolation;
    c.heave = true;
    return c;
  }

  const Strategy& os = s.teams[q.off].strategy;
  const Strategy& ds = s.teams[q.def].strategy;

  // 2. transition
  if (q.in_transition) {
    std::array<double, kSlots> w = q.usage;
    if (q.featured) w[*q.featured] *= kFeatured;
    ShotChoice c;
    c.shooter = pick(s, w);
    std::array<double, 3> zw = zone_weights(q.o[c.shooter], spacing(q, c.shooter), os, ds, true);
    apply_zone_factors(offense_factors(s, q, c.shooter), zw);
    c.zone = zone_pick(s, q, zw);
    c.set = PlaySet::Transition;
    return c;
  }

  // 3. set weights
  std::array<double, 4> sets{};
  // A called three is not a called set: it triples the spot-up weight below and then favours the
  // three in zone_pick.
  std::optional<SetKind> called;
  if (q.call == PlayCall::PickAndRoll) called = SetKind::PickAndRoll;
  else if (q.call == PlayCall::PostUp) called = SetKind::PostUp;
  else if (q.call == PlayCall::Isolation) called = SetKind::Isolation;
  Composites c5;
  composites(q, c5);
  if (called) {
    // The other weights stay zero, so the draw in step 4 returns the called set.
    sets[static_cast<std::size_t>(*called)] = 1.0;
  } else {
    double best_handling = c5.handling[0], best_post = c5.post_score[0], best_creation = q.creation[0];
    for (std::size_t k = 1; k < kSlots; ++k) {
      best_handling = std::max(best_handling, c5.handling[k]);
      best_post = std::max(best_post, c5.post_score[k]);
      best_creation = std::max(best_creation, q.creation[k]);
    }
    double spot_focus = 1.0, post_focus = 1.0;
    if (os.focus == Focus::Perimeter) {
      spot_focus = 1.35;
      post_focus = 0.6;
    } else if (os.focus == Focus::Inside) {
      spot_focus = 0.8;
      post_focus = 1.6;
    }
    // Puts team spacing on the rating scale so that term can take it: spacing 0.5 gives 50, and
    // 0.75 gives 60, which about doubles the spot-up weight.
    const double R = 50.0 + 40.0 * (team_spacing(q) - 0.5);
    std::array<double, 4> e = {term(0.3, best_handling), term(0.55, best_post), term(0.3, best_creation), term(0.7, R)};
    math::exp_each(e);
    // At ratings of 50 and neutral settings the four weights are 0.36, 0.13, 0.17 and 0.34.
    sets[0] = 0.36 * e[0] * kSetWeight[static_cast<std::size_t>(os.sets.pick_and_roll)];
    sets[1] = 0.13 * e[1] * post_focus * kSetWeight[static_cast<std::size_t>(os.sets.post_up)];
    sets[2] = 0.17 * e[2] * kSetWeight[static_cast<std::size_t>(os.sets.isolation)];
    sets[3] = 0.34 * e[3] * spot_focus * kSetWeight[static_cast<std::size_t>(os.sets.spot_up)];
    if (q.call == PlayCall::Three) sets[3] *= 3.0;
  }

  // 4. the set
  const auto set = static_cast<SetKind>(s.rng->pick_weighted(sets));
  // add_settings_bonus takes 0.03 off the shot when the strategy leans on this set; a called set
  // is not recorded.
  if (!called) s.chosen_set = static_cast<std::size_t>(set);

  // 5. matchups
  const auto guard = matchup_assignment(s, q.def);

  // 6. run it
  ShotChoice c;
  switch (set) {
    case SetKind::PickAndRoll: c = pick_and_roll(s, q, called.has_value(), guard, c5); break;
    case SetKind::PostUp: c = post_up(s, q, called.has_value(), c5); break;
    case SetKind::Isolation: c = isolation(s, q, called.has_value()); break;
    case SetKind::SpotUp: c = spot_up(s, q); break;
  }

  // 7. the double team
  if (q.doubled && *q.doubled == c.shooter &&
      (c.set == PlaySet::PickAndRoll || c.set == PlaySet::PostUp || c.set == PlaySet::Isolation)) {
    // Chance that the doubled man finds the open teammate: 0.6 at passing and iq of 50. At 80 each
    // the formula gives about 0.83, which the clamp holds to 0.75.
    const Effective& e = q.o[c.shooter];
    double p = logistic(logit(0.6) + term(0.25, e.r[rating::passing]) + term(0.15, e.r[rating::iq]));
    p = std::clamp(p, 0.45, 0.75);
    if (p > s.rng->uniform()) {
      // The switched defender belonged to the first shooter; left in place, he would be taken as
      // the defender of the man who receives the pass.
      s.switched.reset();
      c = kick_out_pass(s, q, c.shooter, c.shooter);
      s.shot_bonus += 0.25;
    } else {
      // He shoots over two defenders: -0.4 in log-odds takes an even chance down to about 40%.
      s.shot_bonus -= 0.4;
    }
  }
  return c;
}

}  // namespace quill
