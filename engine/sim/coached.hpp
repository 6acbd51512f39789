#pragma once
// The user's actions in a coached game: which are open now, and applying one with its checks.
#include <optional>
#include <span>
#include <string_view>

#include "engine/records/action.hpp"
#include "engine/sim/sim_state.hpp"

namespace quill {

namespace refusal {
inline constexpr std::string_view kNoSuchPlayer = "no such player";
inline constexpr std::string_view kHeIsntOnFloor = "he isn't on the floor";
inline constexpr std::string_view kAlreadyOnFloor = "he's already on the floor";
inline constexpr std::string_view kFouledOut = "he fouled out";
inline constexpr std::string_view kBothOnFloor = "both have to be on the floor";
inline constexpr std::string_view kNoTimeouts = "no timeouts left";
inline constexpr std::string_view kOneManEach = "one man each";
inline constexpr std::string_view kCallNotOpen = "that call isn't open now";
inline constexpr std::string_view kGameOver = "the game is over";
}  // namespace refusal

// The calls the user may make: with the ball, or on defence.
std::span<const PlayCall> open_calls(bool has_ball);

// What applying one action did.
struct Applied {
  std::optional<std::string_view> refused;
  bool ends_reading = false;           // a `call` or a `staff`
  std::optional<PlayCall> call;        // the user's call for this trip
};

// Applies the action for the user's side of `s` at the start of a trip.
Applied apply_action(SimState& s, const Action& action);

}  // namespace quill
