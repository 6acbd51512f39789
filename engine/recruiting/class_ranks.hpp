#pragma once
// A recruit class ranked by stars and then by each recruit's public estimate: the seeded,
// noisy estimate of his overall that scouting starts from, so the true overall never orders
// the ranks directly and two saves rank one class differently.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/ratings.hpp"
#include "engine/recruiting/seed_hash.hpp"

namespace quill {

struct ClassRecruit {
  std::int64_t id = 0;
  Position position = Position::PG;
  std::uint8_t stars = 0;
  std::int32_t overall = 0;  // whole points, at his own position
};

struct ClassRanks {
  std::vector<std::uint64_t> national;  // 1..n, in input order
  std::vector<std::uint64_t> position;  // 1..count at his position, in input order
};

// The estimate the ranks go by: overall less (seed_hash(seed, 0x5c07, 1, id) mod 11), clamped to 20..70.
std::int32_t class_estimate(std::uint64_t seed, std::int64_t id, std::int32_t overall);

// Stars descending, then 2 x estimate + 10 descending, then id ascending.
ClassRanks class_scores(std::uint64_t seed, std::span<const ClassRecruit> recruits);

}  // namespace quill
