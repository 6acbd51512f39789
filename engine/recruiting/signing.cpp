/*
 * Ranks programs for a recruit and picks the recruits a program signs in a wave. The ranking turns
 * interest plus seeded jitter into one integer key per program and sorts on it. The signing pass
 * works out how short the program is at each position, drops led recruits under the star floor,
 * then takes the heaviest one repeatedly, updating the shortages after each pick. Results depend
 * only on the arguments.
 */
#include "engine/recruiting/signing.hpp"

#include <algorithm>
#include <numeric>

#include "engine/recruiting/ai.hpp"
#include "engine/recruiting/seed_hash.hpp"

namespace quill {
namespace {

// Three players wanted at every position.
constexpr std::int64_t kSigningTarget = 3;

// The values index the three-entry group array in project_signings, so their order must match its
// initialiser.
enum class Group : std::uint8_t { Guards, Wings, Bigs };

Group group_of(Position p) {
  switch (p) {
    case Position::PG:
    case Position::SG: return Group::Guards;
    case Position::SF: return Group::Wings;
    case Position::PF:
    case Position::C: break;
  }
  return Group::Bigs;
}

std::int32_t clamp_i32(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

// Interest is widened before the multiplication, so no 32-bit value overflows. Interest 70 covers
// keys 70000 to 70999, and 71 starts at 71000.
std::int64_t jittered_key(std::uint64_t seed, std::int32_t interest, std::int64_t recruit_id, std::int64_t program_id) {
  const std::uint64_t j = seed_hash({seed, hash_tag::jitter, hash_word(recruit_id), hash_word(program_id)}) % 1000;
  return static_cast<std::int64_t>(interest) * 1000 + static_cast<std::int64_t>(j);
}

std::vector<std::int64_t> rank_programs(std::uint64_t seed, const InterestMatrix& interest,
                                        std::span<const BoardRecruit> recruits, std::span<const BoardProgram> programs,
                                        std::size_t r) {
  std::vector<std::pair<std::int64_t, std::int64_t>> keyed;  // (key, program id)
  keyed.reserve(programs.size());
  for (std::size_t p = 0; p < programs.size(); ++p) {
    // Row r and column p of the matrix must follow the order of recruits and programs.
    keyed.emplace_back(jittered_key(seed, interest[r][p], recruits[r].id, programs[p].id), programs[p].id);
  }
  // std::sort is not stable, so the id settles equal keys whatever order the programs came in.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    return a.second < b.second;
  });
  std::vector<std::int64_t> out;
  out.reserve(keyed.size());
  for (const auto& k : keyed) out.push_back(k.second);
  return out;
}

std::uint8_t signing_star_floor(std::int64_t prestige, std::uint32_t wave) {
  if (wave > 2) return 1;
  // Over 0..99, 137/4096 truncates just as a division by 30 does: 89 gives 12193/4096 = 2, and 90
  // gives 12330/4096 = 3, a floor of 4 stars.
  return static_cast<std::uint8_t>(1 + std::clamp<std::int64_t>(prestige, 0, 99) * 137 / 4096);
}

std::vector<std::int64_t> project_signings(const BoardProgram& program, std::span<const BoardRecruit> recruits,
                                           const RecruitIndex& index, std::span<const std::int64_t> led,
                                           const PositionCounts& signed_by_position, std::uint32_t open_slots,
                                           std::uint32_t wave) {
  // 1. the gaps per position and per group
  std::array<std::int32_t, kPositionCount> gap{};
  for (std::size_t x = 0; x < kPositionCount; ++x) {
    // Capping the unsigned count first keeps a huge one from turning negative in the cast.
    const auto have = static_cast<std::int64_t>(std::min<std::uint64_t>(signed_by_position[x], INT32_MAX)) +
                      static_cast<std::int64_t>(program.roster_overalls[x].size());
    // An overfull position goes negative: two signed and two on the roster give 3 - 4 = -1, which
    // also lowers its group's sum.
    gap[x] = clamp_i32(kSigningTarget - have);
  }
  std::array<std::int32_t, 3> group{clamp_i32(std::int64_t{gap[0]} + gap[1]), gap[2],
                                    clamp_i32(std::int64_t{gap[3]} + gap[4])};

  // 2-3. the candidates whose stars reach the wave's floor, in the led order
  const std::uint8_t floor = signing_star_floor(program.prestige, wave);
  std::vector<const BoardRecruit*> candidates;
  for (std::int64_t id : led) {
    // at() throws on an id outside the index. Candidates point into recruits rather than copying
    // them.
    const BoardRecruit& r = recruits[index.at(id)];
    if (r.stars >= floor) candidates.push_back(&r);
  }

  // 4-5. greedy by weight, the lower id on a tie
  const RecruitingAiParams params;
  std::vector<std::int64_t> picked;
  // Weights are worked out afresh each round, because the previous pick changed the gaps they
  // depend on.
  while (picked.size() < open_slots && !candidates.empty()) {
    std::size_t best = candidates.size();
    double best_weight = 0.0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      const BoardRecruit& r = *candidates[i];
      const std::size_t x = position_index(r.position);
      TargetCandidate c;
      c.recruit_id = r.id;
      c.position = r.position;
      c.stars = r.stars;
      const double w = recommendation_weight(c, group[static_cast<std::size_t>(group_of(r.position))], gap[x], params);
      // Written as a negation so that a NaN weight is skipped too.
      if (!(w > 0.0)) continue;
      if (best == candidates.size() || w > best_weight ||
          (w == best_weight && r.id < candidates[best]->id)) {
        best = i;
        best_weight = w;
      }
    }
    // No candidate has a positive weight, so the remaining slots stay open.
    if (best == candidates.size()) break;
    const BoardRecruit& r = *candidates[best];
    picked.push_back(r.id);
    gap[position_index(r.position)] -= 1;
    group[static_cast<std::size_t>(group_of(r.position))] -= 1;
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return picked;
}

}  // namespace quill
