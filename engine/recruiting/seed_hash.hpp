#pragma once
// The seeded hash every recruiting stream starts from, and the tags that keep the streams
// apart. H(seed; v1, v2, ...) = seed_hash({seed, v1, v2, ...}).
#include <cstdint>
#include <initializer_list>

#include "engine/rng.hpp"

namespace quill {

// h = golden gamma; for each word, h = finaliser((h xor word) + golden gamma).
std::uint64_t seed_hash(std::initializer_list<std::uint64_t> words);

// The first word after the seed of each recruiting stream.
namespace hash_tag {
inline constexpr std::uint64_t affinity = 0xf17;          // then recruit id, program id (mod 11)
inline constexpr std::uint64_t jitter = 0x1e7e4e57;       // then recruit id, program id (mod 1000)
inline constexpr std::uint64_t estimate = 0x5c07;         // then 1 or 2, then recruit id
inline constexpr std::uint64_t user_pitch = 0x917c4000;   // then year, week, recruit id
inline constexpr std::uint64_t pitch_values = 0x4ef0000;  // nothing further
inline constexpr std::uint64_t week_advance = 0xa17000;   // then year, week, program id
inline constexpr std::uint64_t class_end = 0x3a1c0000;    // then year, program id
}  // namespace hash_tag

// A generator whose state is (h + increment) x multiplier + increment: the hash value is
// already finished, so rng_from_seed (which applies no finaliser) takes it as it is.
inline Rng rng_from_hash(std::uint64_t h) { return rng_from_seed(h); }

// Saves and ids enter the hash as their two's-complement bits.
constexpr std::uint64_t hash_word(std::int64_t v) { return static_cast<std::uint64_t>(v); }

}  // namespace quill
