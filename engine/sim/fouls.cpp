#include "engine/sim/fouls.hpp"

#include <cmath>

#include "engine/math/exp.hpp"
#include "engine/sim/plays.hpp"
#include "engine/sim/rebounds.hpp"
#include "engine/sim/subs.hpp"

namespace quill {

namespace {

// The plain mean pressure of the defense's five.
double pressure(const Sequence& q) {
  double sum = 0.0;
  for (const Effective& e : q.d) sum += comp::perimeter(e);
  return sum / 5.0;
}

// The turnover once it has happened (about one check in seven): who lost it, a steal or a dead
// ball, and its plays. Out of line, so that the check itself stays a small function.
QUILL_MACHINE_CLONES bool turn_over(SimState& s, const Sequence& q, double D) {
  using namespace rating;
  TeamState& ot = s.teams[q.off];
  TeamState& dt = s.teams[q.def];
  const Strategy& os = ot.strategy;
  const Strategy& ds = dt.strategy;

  // 1. who loses it
  std::array<double, kSlots> w;
  for (std::size_t k = 0; k < kSlots; ++k) w[k] = term(-0.1, q.o[k].r[handle]);
  math::exp_each(w);
  for (std::size_t k = 0; k < kSlots; ++k) w[k] = q.usage[k] * w[k];
  if (q.doubled) w[*q.doubled] *= 2.0;
  const std::size_t loser = s.rng->pick_weighted(w);
  const std::size_t lidx = ot.lineup[loser];

  static constexpr double kStealHands[3] = {0.3, 0.0, -0.25};
  const double steal = logistic(logit(0.52) + term(0.15, D) + kStealHands[static_cast<std::size_t>(ds.hands)]);
  const double u = s.rng->uniform();
  ++ot.lines[lidx].tov;
  s.possession = q.def;

  if (steal > u) {
    std::array<double, kSlots> sw;
    for (std::size_t k = 0; k < kSlots; ++k) sw[k] = term(0.12, q.d[k].r[perimeter_d]) + term(0.1, q.d[k].r[athleticism]);
    math::exp_each(sw);
    const std::size_t stealer = s.rng->pick_weighted(sw);
    ++dt.lines[dt.lineup[stealer]].stl;
    PlayHash hash = play_hash_of(q.situation, kHashTurnover);
    const TurnoverKind kind = hash.next() < 0.55 ? TurnoverKind::BadPass : TurnoverKind::LostBall;
    const std::size_t at = push_play(s, PlayKind::Turnover, q.off);
    s.plays[at].player = player_at(ot, lidx).id;
    s.plays[at].other = player_in_slot(dt, stealer).id;
    s.plays[at].turnover = kind;
    // A steal is a live ball: the other way, in transition, unless the team that lost it gets back.
    if (os.glass == Glass::GetBack) s.transition = s.rng->uniform() >= 0.7;
    else s.transition = true;
    return true;
  }

  TurnoverKind kind;
  if (s.rng->uniform() < 0.24) {
    bump(ot.fouls[lidx]);
    ++ot.lines[lidx].pf;
    bump(ot.team_fouls);
    const std::size_t at = push_play(s, PlayKind::Foul, q.off);
    s.plays[at].player = player_at(ot, lidx).id;
    s.plays[at].foul = FoulKind::Offensive;
    kind = TurnoverKind::OffensiveFoul;
  } else {
    PlayHash hash = play_hash_of(q.situation, kHashTurnover);
    const double u1 = hash.next();
    const double u2 = hash.next();
    if (q.shot_clock < 3.0 && u1 < 0.6) kind = TurnoverKind::ShotClock;
    else if (u2 < 0.32) kind = TurnoverKind::Travel;
    else if (u2 < 0.66) kind = TurnoverKind::BadPass;
    else if (u2 < 0.9) kind = TurnoverKind::LostBall;
    else kind = TurnoverKind::ThreeSeconds;
  }
  const std::size_t at = push_play(s, PlayKind::Turnover, q.off);
  s.plays[at].player = player_at(ot, lidx).id;
  s.plays[at].turnover = kind;
  dead_ball(s);
  return true;
}

}  // namespace

QUILL_MACHINE_CLONES bool turnover_check(SimState& s, const Sequence& q) {
  using namespace rating;
  const TeamState& ot = s.teams[q.off];
  const TeamState& dt = s.teams[q.def];
  const Strategy& os = ot.strategy;
  const Strategy& ds = dt.strategy;

  // 1. the chance
  double wsum = 0.0, wval = 0.0;
  for (std::size_t k = 0; k < kSlots; ++k) {
    const auto& r = q.o[k].r;
    wval += q.usage[k] * (0.5 * r[handle] + 0.32 * r[passing] + 0.18 * r[iq]);
    wsum += q.usage[k];
  }
  const double O = wval / wsum;
  const double D = pressure(q);
  static constexpr double kDefense[4] = {0.0, -0.05, 0.22, 0.14};
  static constexpr double kTempo[5] = {-0.05, -0.03, 0.0, 0.05, 0.05};
  static constexpr double kMovement[3] = {0.1, 0.0, -0.06};
  static constexpr double kHands[3] = {0.16, 0.0, -0.1};
  double x = logit(0.148) - term(0.2, O) + term(0.13, D);
  x += kDefense[static_cast<std::size_t>(ds.defense)];
  x += kTempo[static_cast<std::size_t>(os.tempo)];
  // The three adjustments that apply to some sides only are subtracted from tables whose other
  // entry is 0 (x - 0 is x, and x - (-0.1) is x + 0.1, to the bit): the sides take turns with
  // the ball, so branches on them would be mispredicted half the time.
  static constexpr double kPullUp[2] = {0.0, 0.08};
  static constexpr double kBlitz[2] = {0.0, -0.1};
  static constexpr double kHome[2] = {0.0, 0.07};
  x -= kPullUp[os.diet == Diet::PullUp];
  x += kMovement[static_cast<std::size_t>(os.movement)];
  x += kHands[static_cast<std::size_t>(ds.hands)];
  x -= kBlitz[ds.coverage == Coverage::Blitz];
  x -= kHome[(q.off == 1) & !s.neutral];
  // 2. a double team on the floor
  double p = logistic(x);
  if (q.doubled) p = logistic(logit(p) + 0.1);
  // 3. the draw
  if (!(p > s.rng->uniform())) return false;

  return turn_over(s, q, D);
}

QUILL_MACHINE_CLONES std::optional<Outcome> common_foul_check(SimState& s, const Sequence& q) {
  const Strategy& ds = s.teams[q.def].strategy;
  static constexpr double kDefense[4] = {0.125, 0.105, 0.155, 0.135};
  static constexpr double kHands[3] = {0.03, 0.0, -0.015};
  static constexpr double kContact[3] = {0.03, 0.0, -0.025};
  const double chance = kDefense[static_cast<std::size_t>(ds.defense)] + kHands[static_cast<std::size_t>(ds.hands)] +
                        kContact[static_cast<std::size_t>(ds.contact)];
  if (!(chance > s.rng->uniform())) return std::nullopt;

  const std::size_t fouled = s.rng->pick_weighted(q.usage);
  const TeamState& dt = s.teams[q.def];
  std::array<double, kSlots> w{};
  for (std::size_t k = 0; k < kSlots; ++k) w[k] = 1.0 / (static_cast<double>(dt.fouls[dt.lineup[k]]) + 1.0);
  const std::size_t fouler = s.rng->pick_weighted(w);
  return record_foul(s, q.off, fouled, fouler, FoulKind::Common, &q);
}

QUILL_MACHINE_CLONES Outcome record_foul(SimState& s, std::uint8_t offense, std::size_t fouled, std::size_t fouler, FoulKind kind,
                                         const Sequence* snapshot) {
  const std::uint8_t defense = other_side(offense);
  TeamState& dt = s.teams[defense];
  const std::size_t fidx = dt.lineup[fouler];
  bump(dt.fouls[fidx]);
  ++dt.lines[fidx].pf;
  bump(dt.team_fouls);
  const std::size_t at = push_play(s, PlayKind::Foul, defense);
  s.plays[at].player = player_at(dt, fidx).id;
  s.plays[at].other = player_in_slot(s.teams[offense], fouled).id;
  s.plays[at].foul = kind;

  if (dt.team_fouls < 7) {
    dead_ball(s);
    return Outcome{Next::Keep, 0};
  }
  return free_throws(s, offense, fouled, 2, dt.team_fouls <= 9, snapshot);
}

}  // namespace quill
