#pragma once
// The order of programs on a recruit's list and the signings a program makes in a wave. Pure:
// the save side loads the board and replays the stored waves around these.
#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "engine/ratings.hpp"
#include "engine/recruiting/board.hpp"

namespace quill {

// interest x 1000 + (H(seed; 0x1e7e4e57, recruit id, program id) mod 1000): the jitter only
// separates equal interests, so one point more interest always ranks higher.
std::int64_t jittered_key(std::uint64_t seed, std::int32_t interest, std::int64_t recruit_id, std::int64_t program_id);

// Every program's id for recruit r, by jittered key from highest, equal keys by lower id.
std::vector<std::int64_t> rank_programs(std::uint64_t seed, const InterestMatrix& interest,
                                        std::span<const BoardRecruit> recruits, std::span<const BoardProgram> programs,
                                        std::size_t r);

// Recruit id -> his index in the class.
using RecruitIndex = std::map<std::int64_t, std::size_t>;

// The signings of this class so far, per position PG..C.
using PositionCounts = std::array<std::uint64_t, kPositionCount>;

// The led recruits the program signs this wave, in the order chosen: the candidates whose
// stars reach the wave's floor, greedily by recommendation weight (equal weights: the lower
// id), never more than open_slots. Every led id must be in the index.
std::vector<std::int64_t> project_signings(const BoardProgram& program, std::span<const BoardRecruit> recruits,
                                           const RecruitIndex& index, std::span<const std::int64_t> led,
                                           const PositionCounts& signed_by_position, std::uint32_t open_slots,
                                           std::uint32_t wave);

// The least stars a candidate needs: 1 from wave 3 on, before that 1 + prestige (0..99) / 30.
std::uint8_t signing_star_floor(std::int64_t prestige, std::uint32_t wave);

}  // namespace quill
