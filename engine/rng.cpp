#include "engine/rng.hpp"

#include <fmt/format.h>

#include <limits>

#include "common/panic.hpp"

namespace quill {

namespace rng_detail {
void no_weight() { panic("no weight to draw from"); }
}  // namespace rng_detail

std::uint64_t mix_key(std::span<const std::uint64_t> parts) {
  std::uint64_t h = kGoldenGamma;
  for (std::uint64_t p : parts) h = splitmix_step(h ^ p);
  return h;
}

Rng rng_from_seed(std::uint64_t key) {
  Rng r;
  r.inc = kRngIncrement;
  r.state = (key + r.inc) * kPcgMultiplier + r.inc;
  return r;
}

// A jump of 2^i steps is itself a step of the linear congruential recurrence, with the
// multiplier squared and the increment (multiplier + 1) x increment at each doubling.
Rng advanced(Rng rng, std::uint64_t steps) {
  std::uint64_t mult = kPcgMultiplier, plus = rng.inc, acc_mult = 1, acc_plus = 0;
  for (; steps > 0; steps >>= 1) {
    if (steps & 1) {
      acc_mult *= mult;
      acc_plus = acc_plus * mult + plus;
    }
    plus *= mult + 1;
    mult *= mult;
  }
  rng.state = acc_mult * rng.state + acc_plus;
  return rng;
}

// Bit i of the distance is settled by whether the states still differ in bit i once the lower
// bits agree: a jump of 2^i steps is the only one that changes bit i and no lower bit.
std::uint64_t steps_between(const Rng& from, const Rng& to) {
  if (from.inc != to.inc) panic("steps between generators of different streams");
  std::uint64_t state = from.state, mult = kPcgMultiplier, plus = from.inc, distance = 0;
  for (std::uint64_t bit = 1; bit != 0 && state != to.state; bit <<= 1) {
    if ((state & bit) != (to.state & bit)) {
      state = state * mult + plus;
      distance |= bit;
    }
    plus *= mult + 1;
    mult *= mult;
  }
  if (state != to.state) panic("no number of steps joins the two generators");  // an even increment
  return distance;
}

std::uint64_t Rng::next_u64() {
  const std::uint64_t hi = next_u32();
  const std::uint64_t lo = next_u32();
  return (hi << 32) | lo;
}

std::int32_t Rng::range(std::int32_t lo, std::int32_t hi) {
  if (lo > hi) panic(fmt::format("empty range {}..={}", lo, hi));
  const auto n = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - static_cast<std::int64_t>(lo) + 1);
  constexpr std::uint64_t all = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t zone = all - (all % n);
  std::uint64_t x = next_u64();
  while (x >= zone) x = next_u64();
  return static_cast<std::int32_t>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(x % n));
}

double Rng::normal() {
  double sum = 0.0;
  for (int i = 0; i < 12; ++i) sum += uniform();
  return sum - 6.0;
}

namespace {
template <class T>
void shuffle_span(Rng& rng, std::span<T> values) {
  if (values.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    panic("shuffle of more entries than a 32-bit position holds");
  for (std::size_t i = values.size(); i-- > 1;) {
    const auto j = static_cast<std::size_t>(rng.range(0, static_cast<std::int32_t>(i)));
    std::swap(values[i], values[j]);
  }
}
}  // namespace

void Rng::shuffle(std::span<std::uint64_t> values) { shuffle_span(*this, values); }
void Rng::shuffle(std::span<std::int64_t> values) { shuffle_span(*this, values); }

}  // namespace quill
