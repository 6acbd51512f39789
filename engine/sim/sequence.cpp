#include "engine/sim/sequence.hpp"

#include <cstring>

namespace quill {

namespace {
constexpr double kRoleUsage[6] = {1.0, 1.9, 1.35, 0.6, 0.9, 0.6};
constexpr double kFreedomUsage[3] = {1.15, 1.0, 0.75};
}  // namespace

std::array<double, kSlots> usage_weights(const TeamState& t, const std::array<double, kSlots>& creation) {
  std::array<double, kSlots> e;
  for (std::size_t k = 0; k < kSlots; ++k) e[k] = term(0.32, creation[k]);
  math::exp_each(e);
  std::array<double, kSlots> w;
  for (std::size_t k = 0; k < kSlots; ++k) {
    const Player& p = player_in_slot(t, k);
    w[k] = kRoleUsage[static_cast<std::size_t>(p.role)] * kFreedomUsage[static_cast<std::size_t>(p.freedom)] * e[k];
  }
  return w;
}

QUILL_MACHINE_CLONES void take_snapshot(const SimState& s, Sequence& q) {
  const TeamState& o = s.teams[q.off];
  const TeamState& d = s.teams[q.def];
  // The players' and energies' data read once: the stores into q below could otherwise make the
  // compiler read each vector's start again.
  const Player* const op = o.side->players.data();
  const Player* const dp = d.side->players.data();
  const double* const oe = o.energy.data();
  const double* const de = d.energy.data();
  std::array<double, kSlots> factor;  // role times freedom of each offense player
  for (std::size_t k = 0; k < kSlots; ++k) {
    const std::size_t oi = o.lineup[k];
    const std::size_t di = d.lineup[k];
    q.o[k] = EffectiveView{CutRatings{op[oi].ratings.data(), fatigue_cut(oe[oi])}, static_cast<double>(op[oi].height)};
    q.d[k] = EffectiveView{CutRatings{dp[di].ratings.data(), fatigue_cut(de[di])}, static_cast<double>(dp[di].height)};
    factor[k] = kRoleUsage[static_cast<std::size_t>(op[oi].role)] * kFreedomUsage[static_cast<std::size_t>(op[oi].freedom)];
  }

  // The usage weights as usage_weights gives them. The first four terms are worked as one
  // vector from the composites as they stand in registers: written one by one and read back as
  // one, they would wait for the four writes to reach the cache.
  std::array<double, kSlots> c;
  for (std::size_t k = 0; k < kSlots; ++k) q.creation[k] = c[k] = comp::creation(q.o[k]);
  using Four = double __attribute__((vector_size(32)));
  const Four c4 = {c[0], c[1], c[2], c[3]};
  const Four t4 = 0.32 * (c4 - 50.0) / 10.0;  // term(0.32, c), lane by lane
  std::array<double, kSlots> e;
  std::memcpy(e.data(), &t4, sizeof t4);
  e[4] = term(0.32, c[4]);
  math::exp_each(e);
  for (std::size_t k = 0; k < kSlots; ++k) q.usage[k] = factor[k] * e[k];
  q.threat_taken = false;

  constexpr std::optional<std::size_t> kNone;  // a plain store, not reset()'s test
  q.featured = kNone;
  q.doubled = kNone;
  if (o.featured)
    if (auto i = find_player(o, *o.featured); i && o.slot_of[*i] != kNotOnFloor) q.featured = o.slot_of[*i];
  if (d.doubled)
    if (auto i = find_player(o, *d.doubled); i && o.slot_of[*i] != kNotOnFloor) q.doubled = o.slot_of[*i];
}

}  // namespace quill
