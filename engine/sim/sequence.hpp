#pragma once
// One sequence of a possession as the possession routines see it: who attacks, the call, the
// shot clock, and the snapshot of both fives' effective ratings taken right after the
// sequence's time has run. Also the small logistic helpers and rating composites shared by
// shot selection, shot resolution, turnovers and fouls.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/math/exp.hpp"
#include "engine/math/lanes.hpp"
#include "engine/sim/clock.hpp"
#include "engine/sim/sim_state.hpp"

namespace quill {

// Inline, exp included, for the game's hot paths (see QUILL_MACHINE_CLONES).
inline double logistic(double x) { return 1.0 / (1.0 + math::exp_inline(-x)); }
inline double logit(double p) { return std::log(p / (1.0 - p)); }
// A rating's term: k x (rating - 50) / 10.
inline double term(double k, double rating) { return k * (rating - 50.0) / 10.0; }
using math::kept_if;

// The snapshot's ratings are copied out, the cut taken off each once: the possession reads
// them many times over, and a copy read is a load where a view read is a load and a subtraction.
using Five = std::array<Effective, kSlots>;

struct Sequence {
  std::uint8_t off = 0;
  std::uint8_t def = 1;
  PlayCall call = PlayCall::Normal;
  bool in_transition = false;
  double shot_clock = 30.0;
  Five o{};  // the offense's five by slot
  // The defense's five by slot, iq to athleticism only: no rule reads a defender's shooting,
  // handle, passing or stamina, so the snapshot leaves those as an earlier one left them.
  Five d{};
  // Filled by every snapshot, so not cleared when a possession begins.
  std::array<double, kSlots> creation;  // comp::creation of each offense player
  std::array<double, kSlots> usage;     // usage weights, no featured factor
  std::array<double, kSlots> threat;   // comp::threat of each offense player
  double team_spacing;                  // the mean threat of all five
  std::optional<std::size_t> featured;  // offense slot
  std::optional<std::size_t> doubled;   // offense slot the defense doubles
  // situation_key as the snapshot found the game: a sequence adds no play, point or second
  // between its snapshot and its shot or turnover, whose play hashes are finished from it.
  std::uint64_t situation;
};

// One rating of a five's first four players as the lanes of a vector, for the composites worked
// four players at a time. (Filled through a reference: a function giving back a vector would
// change its calling form between the builds per CPU.)
inline void first_four(const Five& five, std::size_t which, math::Four& out) {
  out = math::Four{five[0].r[which], five[1].r[which], five[2].r[which], five[3].r[which]};
}

// Takes the snapshot of both fives, the usage weights, the threats and the featured and doubled
// slots.
void take_snapshot(const SimState& s, Sequence& q);

// Each composite reads a snapshot's copy of the ratings or a view of a player's own, alike.
namespace comp {
using namespace rating;
template <class E>
inline double creation(const E& e) {
  const auto& r = e.r;
  return 0.15 * r[finishing] + 0.35 * std::max({r[finishing], r[mid_range], r[three]}) + 0.1 * r[mid_range] +
         0.15 * r[three] + 0.15 * r[handle] + 0.1 * r[athleticism];
}
template <class E>
inline double handling(const E& e) { return 0.4 * e.r[handle] + 0.35 * e.r[passing] + 0.25 * e.r[iq]; }
template <class E>
inline double post_score(const E& e) {
  return 0.25 * e.r[finishing] + 0.6 * e.r[post] + 0.15 * e.r[iq] + 1.5 * (e.height - 78.0);
}
// An exponent, not a rating.
template <class E>
inline double shooting(const E& e) { return term(0.1, e.r[mid_range]) + term(0.45, e.r[three]); }
template <class E>
inline double threat(const E& e) { return logistic(term(0.45, e.r[three])); }
// Interior defence, as help, block and shooting-foul rules use it.
template <class E>
inline double interior(const E& e) {
  return 0.65 * e.r[interior_d] + 0.25 * e.r[athleticism] + 0.1 * e.r[iq];
}
template <class E>
inline double perimeter(const E& e) {
  return 0.6 * e.r[perimeter_d] + 0.3 * e.r[athleticism] + 0.1 * e.r[iq];
}
}  // namespace comp

// The threats of the sequence's offense five, as its snapshot took them.
inline const std::array<double, kSlots>& threats(const Sequence& q) { return q.threat; }

// The mean threat of the four teammates of `slot` (added in slot order).
inline double spacing(const Sequence& q, std::size_t slot) {
  const std::array<double, kSlots>& threat = threats(q);
  // The slot is left out by a mask, not a branch (the compiler turns a select back into one,
  // and the slot follows a draw): its threat becomes +0, and adding +0 to a sum that is never
  // -0 leaves it as it is.
  double sum = 0.0;
  for (std::size_t k = 0; k < kSlots; ++k) {
    const std::uint64_t keep = -static_cast<std::uint64_t>(k != slot);
    sum += std::bit_cast<double>(std::bit_cast<std::uint64_t>(threat[k]) & keep);
  }
  return sum * 0.25;
}
// The mean threat of all five.
inline double team_spacing(const Sequence& q) { return q.team_spacing; }

// The role times freedom factor of a player's usage weight.
double usage_factor(const Player& p);

// Usage weights of a five from its creation composites: role and freedom factors times
// e^(0.32 (creation - 50) / 10).
std::array<double, kSlots> usage_weights(const TeamState& t, const std::array<double, kSlots>& creation);

}  // namespace quill
