#pragma once
// The game's one random source: PCG32 (XSH-RR) with a fixed stream increment, seeded from a
// 64-bit key. Keys come from mix_key over the save's seed, a salt of the computation and the
// ids that give it its own stream. There is no shared generator: each computation builds its
// own, draws from it and drops it.
#include <bit>
#include <cstdint>
#include <emmintrin.h>
#include <initializer_list>
#include <span>
#include <vector>

namespace quill {

inline constexpr std::uint64_t kGoldenGamma = 0x9e3779b97f4a7c15ULL;
inline constexpr std::uint64_t kPcgMultiplier = 6364136223846793005ULL;
inline constexpr std::uint64_t kRngIncrement = 0xb47c73972972b7b7ULL;

// The SplitMix64 output function without the increment: the finaliser.
constexpr std::uint64_t splitmix_finalize(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// One SplitMix64 step: the finaliser applied to x + the golden gamma.
constexpr std::uint64_t splitmix_step(std::uint64_t x) { return splitmix_finalize(x + kGoldenGamma); }

// h = golden gamma; for each part h = step(h xor part).
std::uint64_t mix_key(std::span<const std::uint64_t> parts);
inline std::uint64_t mix_key(std::initializer_list<std::uint64_t> parts) {
  return mix_key(std::span<const std::uint64_t>(parts.begin(), parts.size()));
}

// Some computations form their key as the finaliser's input themselves (for example
// "(K xor id) + G"); this finishes such a key so that it can be handed to rng_from_seed,
// which applies no finaliser of its own.
constexpr std::uint64_t finish_key(std::uint64_t finaliser_input) { return splitmix_finalize(finaliser_input); }

namespace rng_detail {
[[noreturn]] void no_weight();
}  // namespace rng_detail

// The steps the game draws with are inline: a game makes about 1,700 draws, and the hot paths
// built per CPU (QUILL_MACHINE_CLONES) take them into their own code.
struct Rng {
  std::uint64_t state = 0;
  std::uint64_t inc = kRngIncrement;

  // One step.
  std::uint32_t next_u32() {
    const std::uint64_t old = state;
    state = old * kPcgMultiplier + inc;
    const auto x = static_cast<std::uint32_t>(((old >> 45) ^ (old >> 27)) & 0xffffffffULL);
    const auto r = static_cast<std::uint32_t>(old >> 59);
    return (x >> r) | (x << ((32u - r) & 31u));
  }
  // k / 2^24 for the top 24 bits of one output; never 1.0. One step.
  double uniform() { return static_cast<double>(next_u32() >> 8) * (1.0 / 16777216.0); }
  // High word first. Two steps.
  std::uint64_t next_u64();
  // A value in [lo, hi], both included, by rejection on next_u64. Panics "empty range {lo}..={hi}".
  std::int32_t range(std::int32_t lo, std::int32_t hi);
  // Sum of twelve uniform draws minus 6. Twelve steps.
  double normal();
  // The index of the chosen weight. One step. Panics "no weight to draw from".
  std::size_t pick_weighted(std::span<const double> weights) {
    double total = 0.0;
    for (double w : weights) total += w;
    if (!(total > 0.0)) rng_detail::no_weight();
    double d = uniform() * total;
    if (weights.size() <= 32) {
      // The walk's stopping point follows the draw, so a branch on it is mispredicted about
      // half the time: mark every entry that would stop the walk (each remainder the same
      // rounding as the walk's) and take the first. Two entries at a time: the pair's two
      // remainders, taken in the walk's order, are compared with the pair in one step, and its
      // two marks read at once.
      std::uint32_t stops = 0;
      std::size_t i = 0;
      for (; i + 2 <= weights.size(); i += 2) {
        const double next = d - weights[i];
        const __m128d rest = _mm_set_pd(next, d);
        // The pair is read as two values, not one 16-byte read: weights are mostly written one
        // by one just before the draw, and a read that spans two writes still on their way to
        // the cache waits for both. (The empty statement between the two reads keeps the
        // compiler from joining them back into one.)
        __m128d pair = _mm_load_sd(weights.data() + i);
        asm("" : "+x"(pair));
        pair = _mm_loadh_pd(pair, weights.data() + i + 1);
        stops |= static_cast<std::uint32_t>(_mm_movemask_pd(_mm_cmplt_pd(rest, pair))) << i;
        d = next - weights[i + 1];
      }
      if (i < weights.size()) {
        stops |= static_cast<std::uint32_t>(weights[i] > d) << i;
        d -= weights[i];
      }
      if (stops != 0) return static_cast<std::size_t>(std::countr_zero(stops));
    } else {
      for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > d) return i;
        d -= weights[i];
      }
    }
    // Rounding carried the walk past the end: the last entry that can be drawn.
    for (std::size_t i = weights.size(); i-- > 0;) {
      if (weights[i] > 0.0) return i;
    }
    return weights.size() - 1;  // unreachable: total > 0 means some weight is positive
  }
  // Fisher-Yates from the end with range(0, i).
  void shuffle(std::span<std::uint64_t> values);
  void shuffle(std::vector<std::uint64_t>& values) { shuffle(std::span<std::uint64_t>(values)); }
  void shuffle(std::span<std::int64_t> values);
  void shuffle(std::vector<std::int64_t>& values) { shuffle(std::span<std::int64_t>(values)); }

  friend bool operator==(const Rng&, const Rng&) = default;
};

// The generator as it stands `steps` steps later, in about 64 multiplications: the same state
// that many next_u32 calls would leave.
Rng advanced(Rng rng, std::uint64_t steps);
// How many steps take `from` to `to` (two generators of the same increment; every state of one
// is reached within 2^64 steps).
std::uint64_t steps_between(const Rng& from, const Rng& to);

// Standard PCG32 seeding with the fixed increment; no output is drawn.
Rng rng_from_seed(std::uint64_t key);

// A stream of world building: the same step and output, its own increment c, started straight
// from the save's seed as state = (seed + c) x multiplier + c (no finaliser, no warm-up step).
constexpr Rng seed_stream(std::uint64_t seed, std::uint64_t increment) {
  return Rng{(seed + increment) * kPcgMultiplier + increment, increment};
}

}  // namespace quill
