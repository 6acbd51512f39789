#include "engine/sim/shots.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/math/exp.hpp"
#include "engine/math/lanes.hpp"
#include "engine/math/trig.hpp"
#include "engine/sim/plays.hpp"
#include "engine/sim/rebounds.hpp"

namespace quill {

namespace {

constexpr double kCornerChance[8] = {0.25, 0.08, 0.08, 0.38, 0.08, 0.08, 0.38, 0.08};  // by PlaySet

// Adds the settings' terms to the shot bonus one by one, onto what the set already left there
// (a heave gets none of them). A term that does not apply adds 0.0, which leaves the bonus as it
// is (it starts at +0.0 and a sum of these never comes to -0.0), so the zone and the set, drawn
// at random just before, pick table entries instead of jumps that would mostly mispredict.
void add_settings_bonus(SimState& s, const Sequence& q, const ShotChoice& c) {
  const Strategy& os = s.teams[q.off].strategy;
  const Strategy& ds = s.teams[q.def].strategy;
  const auto zone = static_cast<std::size_t>(c.zone);
  double& b = s.shot_bonus;
  if (os.diet == Diet::RimAndThree) {
    static constexpr double kDietCut[3] = {0.04, 0.0, 0.06};  // by Zone
    b -= kDietCut[zone];
  }
  static constexpr double kHands[3] = {0.1, 0.0, -0.03};
  static constexpr double kContact[3] = {-0.07, 0.0, 0.04};
  b += kHands[static_cast<std::size_t>(ds.hands)];
  b += kContact[static_cast<std::size_t>(ds.contact)];
  {
    // Not for a transition shot or a putback: those add +0.0 (by a mask) in place of each term.
    const bool half_court = (c.set != PlaySet::Transition) & (c.set != PlaySet::Putback);
    static constexpr double kTempo[5] = {-0.03, 0.0, 0.0, 0.0, 0.05};
    static constexpr double kMovement[3] = {0.06, 0.0, -0.05};
    b += kept_if(half_court, kTempo[static_cast<std::size_t>(os.tempo)]);
    b += kept_if(half_court, kMovement[static_cast<std::size_t>(os.movement)]);
    // by help for a kick-out, and for a spot-up three; nothing for the rest
    static constexpr double kHelp[3][3] = {{0.0, 0.0, 0.0}, {0.08, 0.0, -0.06}, {0.03, 0.0, -0.05}};
    const std::size_t help_row = static_cast<std::size_t>(c.set == PlaySet::KickOut) +
                                 2 * static_cast<std::size_t>((c.set == PlaySet::SpotUp) & (c.zone == Zone::Three));
    b += kept_if(half_court, kHelp[help_row][static_cast<std::size_t>(ds.help)]);
  }
  // by zone (rim, mid, three) and closeouts
  static constexpr double kCloseouts[3][3] = {{0.05, 0.0, -0.03}, {0.0, 0.0, 0.0}, {-0.03, 0.0, 0.04}};
  b += kCloseouts[zone][static_cast<std::size_t>(ds.closeouts)];
  const Player& shooter = player_in_slot(s.teams[q.off], c.shooter);
  static constexpr double kGreen[2] = {0.0, 0.04};
  b -= kGreen[(c.zone != Zone::Rim) & (shooter.freedom == Freedom::Green)];
  // Taking away +0.0 leaves any bonus as it is.
  const SetWeight sets[4] = {os.sets.pick_and_roll, os.sets.post_up, os.sets.isolation, os.sets.spot_up};
  b -= kept_if(s.chosen_set.has_value() & (sets[s.chosen_set.value_or(0)] == SetWeight::More), 0.03);
}

// The defender with the highest interior defence (of each defender, in slot order) among the
// four other than `except`, ties to the lower slot.
// `except` and the ratings are data and follow the draws, so no step jumps on them: `except`
// counts as minus infinity (the others are finite, so it is never the highest), the highest value
// comes from maxima, and the slot is the first that holds it. The first four slots are worked
// as one vector.
std::size_t best_help(const std::array<double, kSlots>& interior, std::size_t except) {
  using math::Four;
  using math::FourCounts;
  Four first;
  std::memcpy(&first, interior.data(), sizeof first);
  const Four v = FourCounts{0, 1, 2, 3} == static_cast<std::int64_t>(except) ? Four{} - HUGE_VAL : first;
  const std::uint64_t last_mine = std::uint64_t{0} - std::uint64_t{except == 4};
  const double last = std::bit_cast<double>((std::bit_cast<std::uint64_t>(interior[4]) & ~last_mine) |
                                            (std::bit_cast<std::uint64_t>(-HUGE_VAL) & last_mine));
  const double top = std::max(std::max(std::max(v[0], v[1]), std::max(v[2], v[3])), last);
  const FourCounts held = v == top;
  unsigned at = static_cast<unsigned>(last == top) << 4;
  for (std::size_t k = 0; k < 4; ++k) at |= static_cast<unsigned>(held[k] & 1) << k;
  return static_cast<std::size_t>(std::countr_zero(at));
}

// The passing of the shooter's four teammates, added in slot order. The shooter's own term is
// +0.0 instead of a skip (the same sum: the partial sums are never -0.0), by a mask: the slot,
// data here, steers no jump.
double teammates_passing(const Sequence& q, std::size_t shooter) {
  // The first four slots' terms are masked as one vector, then added one by one in slot order.
  using math::Four;
  using math::FourCounts;
  const Four first = {q.o[0].r[rating::passing], q.o[1].r[rating::passing], q.o[2].r[rating::passing],
                      q.o[3].r[rating::passing]};
  const FourCounts others = FourCounts{0, 1, 2, 3} != static_cast<std::int64_t>(shooter);
  const Four kept = reinterpret_cast<Four>(reinterpret_cast<FourCounts>(first) & others);
  double sum = 0.0;
  for (std::size_t k = 0; k < 4; ++k) sum += kept[k];
  return sum + kept_if(shooter != 4, q.o[4].r[rating::passing]);
}

// The spot of the shot's play, from the situation the snapshot found: it feeds nothing else and
// draws nothing from the game's source.
std::array<float, 2> spot_of_shot(const Sequence& q, const ShotChoice& c) {
  return shot_spot(play_hash_of(q.situation, kHashSpot + static_cast<std::uint64_t>(c.zone)), c.zone, c.set, c.heave);
}

// The set-up man of a shot: his id, and whether there is one.
struct SetupMan {
  std::int64_t id = 0;
  bool named = false;
};

// The set-up man comes as plain values, not as an optional: an optional put together on the
// stack by two writes (its value and its flag) was copied into the play by one 16-byte read,
// which waits for both writes to reach the cache instead of taking them as they go.
void complete_shot(SimState& s, std::size_t at, const ShotChoice& c, std::array<float, 2> spot, std::int64_t defender,
                   SetupMan setup) {
  Play& p = s.plays[at];
  p.zone = c.zone;
  p.set = c.set;
  p.spot = spot;
  p.defender = defender;
  if (setup.named) p.setup = setup.id;
}

}  // namespace

double make_log_odds(Zone zone, PlaySet set, const Effective& e, const DefenderRecord& rec, bool home_court,
                     bool late_timeout) {
  using namespace rating;
  const auto& r = e.r;
  const double h = e.height;

  // 1. zone part. The five forms (rim and mid, each for a post-up or any other set, and three)
  // are one form read from a table by zone and set, not a jump on them (both follow the draws):
  //   ((base + term(k, a1 r1 + a2 r2 + a3 r3)) - term(dk, D0)) - g (1.4 - 0.8 H) K (D2 - 50) / 10
  //     + hk (h - D1) + sk (H - 0.5).
  // A form without a part has a coefficient 0 there. Its product is +0.0 or -0.0, and adding
  // or taking away either leaves the sum as it is: a sum begun with a base log-odds other than
  // 0 is never -0.0, and adding -0.0 changes nothing. A rating times 1.0 is itself.
  struct Form {
    double k;
    std::size_t r1, r2, r3;
    double a1, a2, a3;
    double dk[2];  // by zone or trap
    double g[2];   // by zone or trap
    double hk, sk;
  };
  static constexpr Form kForms[6] = {
      // rim, any set but a post-up
      {0.19, finishing, athleticism, iq, 0.7, 0.3, 0.0, {0.14, 0.07}, {0.15, 0.2}, 0.025, 0.55},
      // rim, post-up
      {0.28, finishing, post, iq, 0.25, 0.6, 0.15, {0.16, 0.16}, {0.15, 0.2}, 0.04, 0.55},
      // mid, any set but a post-up
      {0.17, mid_range, post, iq, 1.0, 0.0, 0.0, {0.1, 0.1}, {0.0, 0.0}, 0.01, 0.0},
      // mid, post-up
      {0.15, post, mid_range, iq, 0.5, 0.5, 0.0, {0.1, 0.1}, {0.0, 0.0}, 0.02, 0.0},
      // three, either
      {0.165, three, post, iq, 1.0, 0.0, 0.0, {0.08, 0.05}, {0.0, 0.0}, 0.0, 0.0},
      {0.165, three, post, iq, 1.0, 0.0, 0.0, {0.08, 0.05}, {0.0, 0.0}, 0.0, 0.0},
  };
  // The base log-odds stay out of the constant table: the compiler works them out only where
  // they are plain expressions (so no library log runs for them).
  const double bases[6] = {logit(0.55), logit(0.54), logit(0.35), logit(0.35), logit(0.31), logit(0.31)};
  const std::size_t form = static_cast<std::size_t>(zone) * 2 + (set == PlaySet::PostUp);
  const Form& fm = kForms[form];
  const std::size_t zt = rec.zone_or_trap;
  const double a = fm.a1 * r[fm.r1] + fm.a2 * r[fm.r2] + fm.a3 * r[fm.r3];
  double x = bases[form] + term(fm.k, a) - term(fm.dk[zt], rec.d0) -
             fm.g[zt] * (1.4 - 0.8 * rec.h) * rec.k * (rec.d2 - 50.0) / 10.0 + fm.hk * (h - rec.d1) +
             fm.sk * (rec.h - 0.5);
  // 2. shooter's share, teammates' passing, his iq
  x = x - 0.16 * rec.d4 + term(0.04, rec.d3) + term(0.025, r[iq]);
  // Steps 3-5 add terms read from tables instead of branching on the flags and the set: a term
  // of 0.0 leaves x as it is (x is never -0.0 here, and exp gives 1 for either zero), and the
  // set, just drawn at random, would otherwise cost a mispredicted jump on most shots.
  static constexpr double kFlag[2] = {0.0, 0.1};
  // by PlaySet: transition, pick-and-roll, roll, kick-out, post-up, isolation, spot-up, putback
  static constexpr double kSetTerm[8] = {0.18, 0.0, 0.22, 0.14, 0.0, -0.1, 0.0, 0.0};
  // 3. home court
  x += kFlag[home_court];
  // 4. the set
  x += kSetTerm[static_cast<std::size_t>(set)];
  // 5. out of a timeout
  x += kFlag[late_timeout];
  return x;
}

double make_chance(Zone zone, PlaySet set, const Effective& e, const DefenderRecord& rec, bool home_court,
                   bool late_timeout) {
  return logistic(make_log_odds(zone, set, e, rec, home_court, late_timeout));
}

std::array<float, 2> shot_spot(PlayHash hash, Zone zone, PlaySet set, bool heave) {
  using namespace shot_spot_detail;
  // The stream's first four values, the most a spot reads, drawn at once: the stream is the
  // spot's own, so a value left unread changes nothing, and one copy of the draw serves every
  // kind of spot.
  std::array<double, 4> u;
  for (double& v : u) v = hash.next();
  const double u1 = u[0];
  // -1 or +1 by the sign bit, not a jump on the hash: u1 < 0.5 compared by its bits, which for
  // values of 0 and up are in the order of the values (compared as reals, the compiler made the
  // pick of the sign a jump, mispredicted on half the spots).
  const std::uint64_t below_half = std::bit_cast<std::uint64_t>(u1) < std::bit_cast<std::uint64_t>(0.5);
  const double side = std::bit_cast<double>(std::bit_cast<std::uint64_t>(1.0) | (below_half << 63));
  double r = 0.0, theta = 0.0, x = 0.0, y = 0.0;
  bool corner = false;
  switch (zone) {
    case Zone::Three:
      if (heave) {
        r = 30.0 + 16.0 * u[1];
        theta = 20.0 * u[2];
      } else if (u[1] < kCornerChance[static_cast<std::size_t>(set)]) {
        corner = true;
        x = 25.0 + side * (1.2 * u[2] + 0.3 + 21.65);
        y = 7.5 * u[3] + 1.0;
      } else {
        // by PlaySet: 4 for a pick-and-roll and an isolation
        static constexpr double kWidth[8] = {1.9999999999999998, 4.0, 1.9999999999999998, 1.9999999999999998,
                                             1.9999999999999998, 4.0, 1.9999999999999998, 1.9999999999999998};
        const double w = kWidth[static_cast<std::size_t>(set)];
        r = u[2] * w + 0.3 + 22.15;
        theta = 68.0 * u[3];
      }
      break;
    case Zone::Rim:
      r = 3.5 * u[1] + 0.5;
      theta = 90.0 * u[2];
      break;
    case Zone::Mid: {
      double a = 12.5, b = 7.0, c = 85.0, d = 0.0;
      if (set == PlaySet::PickAndRoll || set == PlaySet::Isolation) {
        a = 8.0, b = 11.0, c = 60.0, d = 0.0;
      } else if (set == PlaySet::PostUp) {
        a = 6.0, b = 4.0, c = 45.0, d = 40.0;
      }
      r = a * u[1] + b;
      theta = c * u[2] + d;
      break;
    }
  }
  if (!corner) return spot_on_arc(r, theta, side);
  return spot_of(x, y);
}

namespace shot_spot_detail {

std::array<float, 2> spot_of(double x, double y) {
  x = std::clamp(x, 0.5, 49.5);
  y = std::clamp(y, 0.5, 46.0);
  return {static_cast<float>(spot_tenth(x)), static_cast<float>(spot_tenth(y))};
}

std::array<float, 2> spot_on_arc(double r, double theta, double side, bool library_only) {
  const double rad = theta * std::numbers::pi / 180.0;
  double sn = 0.0, cs = 0.0;
  if (!library_only && math::sin_cos_quadrant(rad, sn, cs)) {
    // The series is within 1e-15 of the library's sin and cos, so x and y are within 1e-12 of
    // what the library's give: unless that is enough to carry one of them across a twentieth,
    // where its tenth rounds the other way, the spot is the same.
    const double x = std::clamp(25.0 + side * r * sn, 0.5, 49.5);
    const double y = std::clamp(5.25 + r * cs, 0.5, 46.0);
    // spot_tenth's floor, kept for the tenth itself
    const double wx = x * 10.0 + 0.5, wy = y * 10.0 + 0.5;
    const double fx = std::floor(wx), fy = std::floor(wy);
    const auto clear = [](double w, double f) {
      const double rest = w - f;
      return rest > 1e-9 && rest < 1.0 - 1e-9;
    };
    if (clear(wx, fx) && clear(wy, fy)) return {static_cast<float>(fx / 10.0), static_cast<float>(fy / 10.0)};
  }
  return spot_of(25.0 + side * r * std::sin(rad), 5.25 + r * std::cos(rad));
}

}  // namespace shot_spot_detail

std::size_t record_made_shot(SimState& s, const Sequence& q, std::size_t shooter, Zone zone, PlaySet set,
                             double mates_passing) {
  TeamState& t = s.teams[q.off];
  const std::size_t idx = t.lineup[shooter];
  BoxLine& line = t.lines[idx];
  // 1. the field goal
  ++line.fgm;
  ++line.fga;
  if (zone == Zone::Three) {
    ++line.tpm;
    ++line.tpa;
  }
  // 2. the points
  add_points(s, q.off, idx, zone == Zone::Three ? 3 : 2);

  // 3. the assist chance; a hint naming the shooter himself is no hint
  std::optional<std::size_t> hint = s.assist_hint;
  if (hint && *hint == shooter) hint.reset();
  s.assist_hint.reset();
  double chance;
  if (hint) {
    chance = 0.95;
  } else {
    static constexpr double kMovement[3] = {0.35, 0.0, -0.3};
    chance = logistic(assist_base(zone) + term(0.15, mates_passing) +
                      kMovement[static_cast<std::size_t>(t.strategy.movement)]);
    // by PlaySet: 0.3 for an isolation and a putback (a chance times 1.0 is itself)
    static constexpr double kAlone[8] = {1.0, 1.0, 1.0, 1.0, 1.0, 0.3, 1.0, 0.3};
    chance *= kAlone[static_cast<std::size_t>(set)];
  }

  // 4. the assister
  std::optional<std::size_t> assister;
  if (chance > s.rng->uniform()) {
    if (hint) {
      assister = *hint;
    } else {
      // Every lane's exponent is worked out, the shooter's too, whose weight is then set to 0:
      // his exp is never read, and with no pick of lanes the first four are worked as one vector
      // (each lane term + term in its order) and written as one. Written one by one, as the pick
      // made them, they were read back as one by the exp, which waited for the four writes.
      using math::Four;
      Four hands, passes;
      first_four(q.o, rating::handle, hands);
      first_four(q.o, rating::passing, passes);
      const Four x4 = 0.12 * (hands - 50.0) / 10.0 + 0.5 * (passes - 50.0) / 10.0;
      std::array<double, kSlots> w;
      std::memcpy(w.data(), &x4, sizeof x4);
      w[4] = term(0.12, q.o[4].r[rating::handle]) + term(0.5, q.o[4].r[rating::passing]);
      math::exp_each(w);
      w[shooter] = 0.0;
      assister = s.rng->pick_weighted(w);
    }
    ++t.lines[t.lineup[*assister]].ast;
  }

  // 5. the play
  const std::size_t at = push_play(s, PlayKind::Shot, q.off);
  Play& p = s.plays[at];
  p.player = player_at(t, idx).id;
  if (assister) p.other = player_in_slot(t, *assister).id;
  p.made = true;
  return at;
}

QUILL_MACHINE_CLONES Outcome resolve_shot(SimState& s, const Sequence& q, const ShotChoice& c) {
  using namespace rating;
  TeamState& ot = s.teams[q.off];
  TeamState& dt = s.teams[q.def];
  const Effective& e = q.o[c.shooter];

  if (!c.heave) add_settings_bonus(s, q, c);

  // 1. the defender record and the chances
  const auto guard = matchup_assignment(s, q.def);
  const std::size_t dslot = s.switched ? *s.switched : guard[c.shooter];
  const Effective& de = q.d[dslot];
  DefenderRecord rec;
  std::array<double, kSlots> interior;
  for (std::size_t k = 0; k < kSlots; ++k) interior[k] = comp::interior(q.d[k]);
  const std::size_t helper = best_help(interior, dslot);
  {
    // one or the other by a mask: the zone follows a draw
    const std::uint64_t rim = std::uint64_t{0} - std::uint64_t{c.zone == Zone::Rim};
    rec.d0 = std::bit_cast<double>((std::bit_cast<std::uint64_t>(interior[dslot]) & rim) |
                                   (std::bit_cast<std::uint64_t>(comp::perimeter(de)) & ~rim));
  }
  rec.d1 = de.height;
  rec.d2 = interior[helper];
  rec.d3 = teammates_passing(q, c.shooter) * 0.25;
  std::array<double, kSlots> uw = q.usage;
  if (q.featured) uw[*q.featured] *= 2.5;
  double usum = 0.0;
  for (double w : uw) usum += w;
  rec.d4 = 5.0 * uw[c.shooter] / usum - 1.0;
  rec.h = spacing(q, c.shooter);
  static constexpr double kHelp[3] = {1.3, 1.0, 0.7};
  rec.k = kHelp[static_cast<std::size_t>(dt.strategy.help)];
  rec.zone_or_trap = dt.strategy.defense == Defense::Zone || dt.strategy.defense == Defense::Trap;
  const bool home_court = (q.off == 1) & !s.neutral;

  DefenderRecord open = rec;
  open.d0 = 50.0;
  // The make, open-look and shooting-foul chances (step 4), their three exps taken together.
  static constexpr double kContact[3] = {0.3, 0.0, -0.25};
  std::array<double, 3> minus_x = {
      -make_log_odds(c.zone, c.set, e, rec, home_court, s.late_timeout),
      -make_log_odds(c.zone, c.set, e, open, home_court, s.late_timeout),
      -(shooting_foul_base(c.zone) + term(0.1, 0.5 * e.r[finishing] + 0.5 * e.r[athleticism]) +
        (dt.strategy.defense == Defense::Press ? 0.08 : 0.0) + kContact[static_cast<std::size_t>(dt.strategy.contact)])};
  math::exp_each(minus_x);
  double p = 1.0 / (1.0 + minus_x[0]);
  double p_open = 1.0 / (1.0 + minus_x[1]);
  const double foul_chance = 1.0 / (1.0 + minus_x[2]);
  if (s.shot_bonus != 0.0) {
    p = logistic(logit(p) + s.shot_bonus);
    p_open = logistic(logit(p_open) + s.shot_bonus);
  }

  // 2.-3. the set-up man (the spot is drawn by the play that takes it)
  SetupMan setup;
  if (s.setup && *s.setup != c.shooter) setup = SetupMan{player_in_slot(ot, *s.setup).id, true};
  const std::int64_t defender_id = player_in_slot(dt, dslot).id;
  const std::uint32_t value = 2 + std::uint32_t{c.zone == Zone::Three};
  // Worked out once for the three plays that may take it (its one copy of the code serves them
  // all), though a shot fouled without a basket takes none: it depends on no draw of the shot.
  const std::array<float, 2> spot = spot_of_shot(q, c);

  // 4. the shooting foul
  if (foul_chance > s.rng->uniform()) {
    // 5. fouled: and-one or free throws
    const double ua = s.rng->uniform();
    const double ub = s.rng->uniform();
    const std::size_t fouler = ub < 0.8 ? dslot : helper;
    const std::size_t fidx = dt.lineup[fouler];
    bump(dt.fouls[fidx]);
    ++dt.lines[fidx].pf;
    bump(dt.team_fouls);
    const std::size_t at = push_play(s, PlayKind::Foul, q.def);
    s.plays[at].player = player_at(dt, fidx).id;
    s.plays[at].other = player_in_slot(ot, c.shooter).id;
    s.plays[at].foul = FoulKind::Shooting;
    int shots;
    if (ua < 0.42 * p) {
      const std::size_t made = record_made_shot(s, q, c.shooter, c.zone, c.set, rec.d3);
      complete_shot(s, made, c, spot, defender_id, setup);
      shots = 1;
    } else {
      shots = c.zone == Zone::Three ? 3 : 2;
    }
    return free_throws(s, q.off, c.shooter, shots, false, &q);
  }

  // 6. the shot
  const bool made = p > s.rng->uniform();
  BoxLine& dline = dt.lines[dt.lineup[dslot]];
  ++dline.dfga;
  dline.dfgm += made;
  dline.dsaved += static_cast<double>(value) * (p_open - static_cast<double>(made));

  // 7. made
  if (made) {
    const std::size_t at = record_made_shot(s, q, c.shooter, c.zone, c.set, rec.d3);
    complete_shot(s, at, c, spot, defender_id, setup);
    s.possession = q.def;
    return Outcome{Next::Over, 0};
  }

  // 9. missed, and perhaps blocked
  BoxLine& line = ot.lines[ot.lineup[c.shooter]];
  ++line.fga;
  if (c.zone == Zone::Three) ++line.tpa;
  double block = 0.01;
  if (c.zone == Zone::Rim) {
    std::array<double, kSlots> b;
    for (std::size_t k = 0; k < kSlots; ++k) b[k] = q.d[k].r[interior_d] - (k == dslot ? 0.0 : 6.0);
    std::size_t best = 0;
    for (std::size_t k = 1; k < kSlots; ++k) best = b[k] > b[best] ? k : best;
    const double best_b = b[best];
    block = logistic(logit(0.27) + term(0.28, best_b) + 0.06 * (q.d[best].height - e.height) -
                     term(0.08, e.r[finishing]));
  } else if (c.zone == Zone::Mid) {
    block = logistic(logit(0.07) + term(0.28, de.r[interior_d]) + 0.06 * (de.height - e.height) -
                     term(0.08, e.r[finishing]));
  }
  std::optional<std::size_t> blocker;
  if (block > s.rng->uniform()) {
    auto block_exponent = [&](std::size_t k) {
      return term(0.45, q.d[k].r[interior_d]) + term(0.15, q.d[k].r[athleticism]) + 0.12 * (q.d[k].height - 78.0);
    };
    std::array<double, kSlots> w{};
    if (c.zone == Zone::Rim) {
      for (std::size_t k = 0; k < kSlots; ++k) w[k] = block_exponent(k);
      math::exp_each(w);
    } else {
      w[dslot] = math::exp_inline(block_exponent(dslot));
    }
    w[dslot] *= 1.6;
    blocker = s.rng->pick_weighted(w);
    ++dt.lines[dt.lineup[*blocker]].blk;
  }

  // 10. the missed shot's play
  const std::size_t at = push_play(s, PlayKind::Shot, q.off);
  s.plays[at].player = player_in_slot(ot, c.shooter).id;
  if (blocker) s.plays[at].other = player_in_slot(dt, *blocker).id;
  complete_shot(s, at, c, spot, defender_id, setup);

  // 11. no rebound after the buzzer
  if (s.clock <= 0.0) {
    s.possession = q.def;
    return Outcome{Next::Over, 0};
  }
  // 12. the rebound
  const Rebound r = rebound(s, q.off, false, &q);
  if (r.offensive) return Outcome{Next::Offensive, r.slot};
  return Outcome{Next::Over, 0};
}

}  // namespace quill
