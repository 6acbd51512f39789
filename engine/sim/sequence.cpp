#include "engine/sim/sequence.hpp"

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
  for (std::size_t k = 0; k < kSlots; ++k) {
    q.o[k] = view_in_slot(o, k);
    q.d[k] = view_in_slot(d, k);
  }
  for (std::size_t k = 0; k < kSlots; ++k) q.creation[k] = comp::creation(q.o[k]);
  q.usage = usage_weights(o, q.creation);
  q.threat_taken = false;

  q.featured.reset();
  q.doubled.reset();
  if (o.featured)
    if (auto i = find_player(o, *o.featured); i && o.slot_of[*i] != kNotOnFloor) q.featured = o.slot_of[*i];
  if (d.doubled)
    if (auto i = find_player(o, *d.doubled); i && o.slot_of[*i] != kNotOnFloor) q.doubled = o.slot_of[*i];
}

}  // namespace quill
