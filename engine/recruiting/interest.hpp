#pragma once
// How much a recruit wants to play for a program: location, prestige, playing time, a seeded
// affinity and the locker room, plus this year's pitch gains. Never stored: every board load
// computes the whole matrix again, and stored signing waves are replayed against it, so the
// same inputs must give the same bits on every run.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/jobs.hpp"
#include "engine/recruiting/board.hpp"

namespace quill {

// round(30 x exp(miles / -400) + 5 when the home state is the program's state as exact text).
std::int32_t location_term(const BoardRecruit& recruit, const BoardProgram& program);
// round((stars x 0.1 + 0.25) x prestige).
std::int32_t prestige_term(std::int64_t prestige, std::uint8_t stars);
// round(25 / 2^k), k the players of `overalls` (highest first) at or above the recruit's overall.
std::int32_t playing_time_term(std::span<const std::int32_t> overalls, std::int32_t overall);
// H(seed; 0xf17, recruit id, program id) mod 11.
std::int32_t affinity_term(std::uint64_t seed, std::int64_t recruit_id, std::int64_t program_id);
// 3 x min(level, 5).
std::int32_t locker_room_term(std::uint8_t level);

// The wrapping 32-bit sum of the five terms and the pitch gains, for every recruit and program;
// runs of recruits' rows are the runner's jobs (the same matrix with any runner or none).
InterestMatrix compute_interest(std::span<const BoardRecruit> recruits, std::span<const BoardProgram> programs,
                                std::uint64_t seed, const PitchGains& pitch_gains, const JobRunner& runner = {});

}  // namespace quill
