#pragma once
// Whether a rotation the user or the save holds (players named by id) can be played by a
// roster, and the same rotation resolved into the roster's places, the form the game takes.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/result.hpp"
#include "engine/records/side.hpp"
#include "engine/sim/rotation.hpp"

namespace quill {

// order: player ids, the first five starting at PG, SG, SF, PF, C, then the bench in the order
// of use; minutes[i] (0-40) belongs to order[i]. Stored as one `rotations` row per entry.
struct StoredCard {
  std::vector<std::int64_t> order;
  std::vector<std::uint8_t> minutes;
  friend bool operator==(const StoredCard&, const StoredCard&) = default;
};

inline constexpr std::string_view kEveryPlayerNeedsMinutes = "every player needs minutes";
inline constexpr std::string_view kStarterNotOnRoster = "a starter isn't on the roster";
inline constexpr std::string_view kNeedFiveStarters = "a rotation needs five starters";
inline constexpr std::string_view kPlayerOnce = "a player can only appear once";
inline constexpr std::string_view kMaxFortyMinutes = "no one plays more than 40 minutes";
inline constexpr std::string_view kMinutesAddUp = "minutes must add up to 200";

// The card against the roster: its players in its order, then every roster player it does
// not name in roster order with 0 minutes. A bench entry no longer on the roster is dropped;
// a missing starter, fewer than five entries, a repeated player, more than 40 minutes or a
// total outside 190..210 refuses with the texts above, checked in that order.
Result<Card, std::string_view> check_rotation(const StoredCard& card, std::span<const Player> roster);

}  // namespace quill
