#pragma once
// The shared basketball vocabulary: positions, the fourteen ratings in their fixed order, the
// potential grades, the position weights and the overall figures built from them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/result.hpp"
#include "engine/enum_names.hpp"

namespace quill {

struct Player;  // engine/records/side.hpp

// Lineup slots 0-4 stand for these positions in this order.
enum class Position : std::uint8_t { PG, SG, SF, PF, C };
inline constexpr std::size_t kPositionCount = 5;
inline constexpr std::array<Position, kPositionCount> kPositions = {Position::PG, Position::SG, Position::SF,
                                                                   Position::PF, Position::C};

template <>
struct EnumNames<Position> {
  static constexpr std::array<std::string_view, 5> names = {"PG", "SG", "SF", "PF", "C"};
};

// Best first: index 0 is A+, 11 is D-.
enum class Grade : std::uint8_t { APlus, A, AMinus, BPlus, B, BMinus, CPlus, C, CMinus, DPlus, D, DMinus };
inline constexpr std::size_t kGradeCount = 12;

template <>
struct EnumNames<Grade> {
  static constexpr std::array<std::string_view, 12> names = {"A+", "A",  "A-", "B+", "B", "B-",
                                                             "C+", "C",  "C-", "D+", "D", "D-"};
};

inline constexpr std::size_t kRatingCount = 14;

// Indexes into every list of ratings (player rows, Player::ratings, the weight table).
namespace rating {
inline constexpr std::size_t finishing = 0;
inline constexpr std::size_t post = 1;
inline constexpr std::size_t mid_range = 2;
inline constexpr std::size_t three = 3;
inline constexpr std::size_t free_throw = 4;
inline constexpr std::size_t handle = 5;
inline constexpr std::size_t passing = 6;
inline constexpr std::size_t iq = 7;
inline constexpr std::size_t off_rebound = 8;
inline constexpr std::size_t def_rebound = 9;
inline constexpr std::size_t perimeter_d = 10;
inline constexpr std::size_t interior_d = 11;
inline constexpr std::size_t athleticism = 12;
inline constexpr std::size_t stamina = 13;
}  // namespace rating

// The column names of the players table, in rating order.
inline constexpr std::array<std::string_view, kRatingCount> kRatingNames = {
    "finishing", "post",        "mid_range",   "three",      "free_throw",  "handle",      "passing",
    "iq",        "off_rebound", "def_rebound", "perimeter_d", "interior_d", "athleticism", "stamina"};

// One row per position, in rating order; every row sums to 100.
inline constexpr std::array<std::array<std::int32_t, kRatingCount>, kPositionCount> kPositionWeights = {{
    {6, 2, 3, 15, 5, 9, 12, 10, 4, 4, 10, 7, 10, 3},   // PG
    {6, 3, 2, 15, 5, 7, 9, 9, 6, 6, 11, 8, 11, 2},     // SG
    {8, 2, 2, 11, 4, 7, 9, 9, 8, 9, 10, 8, 11, 2},     // SF
    {8, 3, 1, 10, 5, 6, 8, 9, 8, 10, 8, 9, 12, 3},     // PF
    {7, 2, 1, 8, 6, 5, 7, 8, 13, 13, 7, 8, 12, 3},     // C
}};

constexpr std::size_t position_index(Position p) { return static_cast<std::size_t>(p); }
constexpr std::size_t grade_index(Grade g) { return static_cast<std::size_t>(g); }
constexpr const std::array<std::int32_t, kRatingCount>& position_weights(Position p) {
  return kPositionWeights[position_index(p)];
}
// PG to C is 4.
constexpr int position_distance(Position a, Position b) {
  const int d = static_cast<int>(a) - static_cast<int>(b);
  return d < 0 ? -d : d;
}

// Exact names only: "unknown position: {}" / "unknown grade: {}" with the text unchanged.
Result<Position, std::string> parse_position(std::string_view text);
Result<Grade, std::string> parse_grade(std::string_view text);
constexpr std::string_view position_name(Position p) { return enum_name(p); }
constexpr std::string_view grade_name(Grade g) { return enum_name(g); }

// The overall at a position from fourteen ratings in tenths, itself in tenths:
// floor((sum of weight x rating + 50) / 100). Panics "wrong rating count for {position}".
std::int32_t overall_rating(Position position, std::span<const std::int32_t> ratings);

// Growth points of a potential grade: (12 - index) x 0.5, A+ 6.0 down to D- 0.5.
constexpr double grade_points(Grade g) { return static_cast<double>(12 - static_cast<int>(grade_index(g))) * 0.5; }

// What a height costs at a position: its comfortable band is 72-77 inches at PG and moves up
// two inches a position (80-85 at C); 1.5 a point per inch below it, 0.75 per inch above.
double height_penalty(Position position, std::int32_t height);

// How well a simulation player plays a position, on the 20-80 scale: the weighted ratings less
// the penalties for distance from his listed position and for height. Not clamped.
double overall_at_position(const Player& player, Position position);

// The staff figure of a program: the four best ratings summed and divided by four (missing
// coaches count 0), limited to 20..80 and cut to an integer.
std::int32_t staff_rating(std::span<const std::int32_t> ratings);

}  // namespace quill
