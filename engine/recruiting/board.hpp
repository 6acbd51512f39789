#pragma once
// The recruiting board's programs and recruits as the recruiting formulas read them. The save
// side loads them afresh for every recruiting operation; nothing here is stored.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ratings.hpp"

namespace quill {

// One coach of a program's staff with his recruiting rating, clamped to 0..100.
struct BoardCoach {
  std::int64_t coach_id = 0;
  std::uint8_t recruiting = 0;
  friend bool operator==(const BoardCoach&, const BoardCoach&) = default;
};

struct BoardProgram {
  std::int64_t id = 0;
  std::string school;
  std::int64_t prestige = 0;
  double lat = 0.0;  // degrees
  double lon = 0.0;
  std::string state;  // compared with a recruit's home state as exact text
  std::int64_t roster_limit = 0;
  std::string primary_color;
  std::string secondary_color;
  // Per position (PG..C): the overall at his own position of each rostered player who is not
  // in this year's class, highest first, so that interest counts the better ones by bisection.
  std::array<std::vector<std::int32_t>, kPositionCount> roster_overalls;
  std::vector<BoardCoach> staff;  // the head coach first, then the assistants by id
  std::uint8_t locker_room_level = 0;  // level less the age penalty, never below 0
  friend bool operator==(const BoardProgram&, const BoardProgram&) = default;
};

struct BoardRecruit {
  std::int64_t id = 0;
  std::string first_name;
  std::string last_name;
  Position position = Position::PG;
  std::string hometown;
  std::string home_state;
  double home_lat = 0.0;
  double home_lon = 0.0;
  std::uint8_t stars = 0;
  std::string potential;  // the grade as stored
  std::optional<std::int64_t> signed_program;  // his program once he has signed
  std::int32_t height = 0;
  std::array<std::int32_t, kRatingCount> ratings{};  // whole points
  std::int32_t overall = 0;  // at his own position, from the whole points
  friend bool operator==(const BoardRecruit&, const BoardRecruit&) = default;
};

// (recruit id, program id) -> the sum of this year's pitch gains; pairs never pitched are absent.
using PitchGains = std::map<std::pair<std::int64_t, std::int64_t>, std::int32_t>;

// Recruit-major: [r][p] is the interest of recruit r in program p, in the board's orders.
using InterestMatrix = std::vector<std::vector<std::int32_t>>;

}  // namespace quill
