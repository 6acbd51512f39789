#pragma once
// A side must be playable before a game is built from it. Sides written by the game day always
// are; sides read back from a save may not be, and must be refused with a text rather than
// reach the engine's preconditions.
#include <optional>
#include <string>
#include <string_view>

#include "engine/records/side.hpp"

namespace quill {

inline constexpr double kMinRating = 20.0;
inline constexpr double kMaxRating = 80.0;
inline constexpr std::int32_t kMinHeight = 48;   // inches
inline constexpr std::int32_t kMaxHeight = 108;

// A short roster is no damage: any program can fall below five players.
inline constexpr std::string_view kSideNeedsFive = "a side needs five players";

// The first problem found, or none: "a side needs five players", "minutes for every player",
// or a player's rating, condition or height out of range (a rating that is not a number is out
// of range).
std::optional<std::string> validate_side(const Side& side);

}  // namespace quill
