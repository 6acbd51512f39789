#include "engine/sim/sequence.hpp"

#include <cstring>

namespace quill {

namespace {
constexpr double kRoleUsage[6] = {1.0, 1.9, 1.35, 0.6, 0.9, 0.6};
constexpr double kFreedomUsage[3] = {1.15, 1.0, 0.75};
// A player's ratings from `First` on less his cut, four at a time (each the one subtraction of
// the rating alone).
template <std::size_t First>
inline void cut_copy(const double* from, double cut, double* to) {
  using math::Four;
  static_assert(First % 4 == 0);
  std::size_t i = First;
  for (; i + 4 <= kRatingCount; i += 4) {
    Four v;
    std::memcpy(&v, from + i, sizeof v);
    v -= cut;
    std::memcpy(to + i, &v, sizeof v);
  }
  static_assert(kRatingCount % 4 == 2, "the last two ratings are one pair");
  using Two = double __attribute__((vector_size(16)));
  Two v;
  std::memcpy(&v, from + i, sizeof v);
  v -= cut;
  std::memcpy(to + i, &v, sizeof v);
}
// The ratings a defender is read by, iq to athleticism (rebounding's offensive rating beside
// them, read by nobody), less his cut: one four and one pair.
inline void cut_copy_defender(const double* from, double cut, double* to) {
  using math::Four;
  using Two = double __attribute__((vector_size(16)));
  Four v;
  std::memcpy(&v, from + rating::iq, sizeof v);
  v -= cut;
  std::memcpy(to + rating::iq, &v, sizeof v);
  Two w;
  std::memcpy(&w, from + rating::interior_d, sizeof w);
  w -= cut;
  std::memcpy(to + rating::interior_d, &w, sizeof w);
}
}  // namespace

double usage_factor(const Player& p) {
  return kRoleUsage[static_cast<std::size_t>(p.role)] * kFreedomUsage[static_cast<std::size_t>(p.freedom)];
}

std::array<double, kSlots> usage_weights(const TeamState& t, const std::array<double, kSlots>& creation) {
  std::array<double, kSlots> e;
  for (std::size_t k = 0; k < kSlots; ++k) e[k] = term(0.32, creation[k]);
  math::exp_each(e);
  std::array<double, kSlots> w;
  for (std::size_t k = 0; k < kSlots; ++k) {
    w[k] = usage_factor(player_in_slot(t, k)) * e[k];
  }
  return w;
}

QUILL_MACHINE_CLONES void take_snapshot(const SimState& s, Sequence& q) {
  // First, so that its chain of steps runs beside the copies below.
  q.situation = situation_key(s);
  const TeamState& o = s.teams[q.off];
  const TeamState& d = s.teams[q.def];
  // The players' and energies' data read once: the stores into q below could otherwise make the
  // compiler read each vector's start again.
  const Player* const op = o.side->players.data();
  const Player* const dp = d.side->players.data();
  const double* const oe = o.energy.data();
  const double* const de = d.energy.data();
  const double* const factor_of = o.usage_factor.data();
  std::array<double, kSlots> factor;  // role times freedom of each offense player
  const auto copy_slot = [&](std::size_t k, double ocut, double dcut) {
    const std::size_t oi = o.lineup[k];
    const std::size_t di = d.lineup[k];
    cut_copy<0>(op[oi].ratings.data(), ocut, q.o[k].r.data());
    // Only a defender's iq and defensive ratings are ever read (see Sequence::d).
    static_assert(rating::iq + 1 == rating::off_rebound && rating::off_rebound + 1 == rating::def_rebound &&
                  rating::def_rebound + 1 == rating::perimeter_d && rating::perimeter_d + 1 == rating::interior_d &&
                  rating::interior_d + 1 == rating::athleticism);
    cut_copy_defender(dp[di].ratings.data(), dcut, q.d[k].r.data());
    q.o[k].height = static_cast<double>(op[oi].height);
    q.d[k].height = static_cast<double>(dp[di].height);
    factor[k] = factor_of[oi];
  };
  // The cuts of each five's first four worked lane by lane, each lane fatigue_cut's very steps (its
  // select of +0.0 for an energy of 100 or more, or not a number, then the multiplication), in
  // place of a compare and a jump on each energy.
  using math::Four;
  const auto first_cuts = [](const double* energy, const std::array<std::size_t, kSlots>& lineup, Four& out) {
    const Four e = {energy[lineup[0]], energy[lineup[1]], energy[lineup[2]], energy[lineup[3]]};
    const Four below = 100.0 - e;
    out = (e < 100.0 ? below : Four{}) * 0.1;
  };
  Four ocut, dcut;
  first_cuts(oe, o.lineup, ocut);
  first_cuts(de, d.lineup, dcut);
  for (std::size_t k = 0; k < 4; ++k) copy_slot(k, ocut[k], dcut[k]);
  copy_slot(4, fatigue_cut(oe[o.lineup[4]]), fatigue_cut(de[d.lineup[4]]));

  // The usage weights as usage_weights gives them. The first four terms are worked as one
  // vector from the composites as they stand in registers: written one by one and read back as
  // one, they would wait for the four writes to reach the cache.
  // The composites of the first four players are worked lane by lane too, each lane the very
  // operations of comp::creation in its order (its three-way max included: a later value
  // replaces the one so far only when larger).
  using namespace rating;
  Four fin, mid, three_, hands, athletic;
  first_four(q.o, finishing, fin);
  first_four(q.o, mid_range, mid);
  first_four(q.o, three, three_);
  first_four(q.o, handle, hands);
  first_four(q.o, athleticism, athletic);
  Four best = fin;
  best = best < mid ? mid : best;
  best = best < three_ ? three_ : best;
  const Four c4 = 0.15 * fin + 0.35 * best + 0.1 * mid + 0.15 * three_ + 0.15 * hands + 0.1 * athletic;
  const double c_last = comp::creation(q.o[4]);
  std::memcpy(q.creation.data(), &c4, sizeof c4);
  q.creation[4] = c_last;
  const Four t4 = 0.32 * (c4 - 50.0) / 10.0;  // term(0.32, c), lane by lane
  std::array<double, kSlots> e;
  std::memcpy(e.data(), &t4, sizeof t4);
  e[4] = term(0.32, c_last);
  // The threats' exps are taken here with the usage's, not when a shot first weighs them: the
  // set's weights wait on them, and here they run in the shadow of the turnover and foul checks
  // (a sequence that ends in one of those pays only for exps already in flight).
  const Four h4 = -(0.45 * (three_ - 50.0) / 10.0);  // -term(0.45, three), lane by lane
  std::array<double, kSlots> he;
  std::memcpy(he.data(), &h4, sizeof h4);
  he[4] = -term(0.45, q.o[4].r[three]);
  math::exp_each(e, he);
  for (std::size_t k = 0; k < kSlots; ++k) q.usage[k] = factor[k] * e[k];
  for (std::size_t k = 0; k < kSlots; ++k) q.threat[k] = 1.0 / (1.0 + he[k]);
  double sum = 0.0;
  for (std::size_t k = 0; k < kSlots; ++k) sum += q.threat[k];
  q.team_spacing = sum / 5.0;

  constexpr std::optional<std::size_t> kNone;  // a plain store, not reset()'s test
  q.featured = kNone;
  q.doubled = kNone;
  if (o.featured)
    if (auto i = find_player(o, *o.featured); i && o.slot_of[*i] != kNotOnFloor) q.featured = o.slot_of[*i];
  if (d.doubled)
    if (auto i = find_player(o, *d.doubled); i && o.slot_of[*i] != kNotOnFloor) q.doubled = o.slot_of[*i];
}

}  // namespace quill
