#pragma once
// The staff's rotation card for a roster: the best starting five by position, the bench order
// and each player's planned minutes. Every program without a card of its own plays this one.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/records/side.hpp"

namespace quill {

// order: places in the roster list, the starters first in slot order PG, SG, SF, PF, C, then
// the bench, best first. minutes[j] (0-40) belongs to order[j]. The stored form names players
// by id; the caller maps places to ids with the same roster list.
struct Card {
  std::vector<std::size_t> order;
  std::vector<std::uint8_t> minutes;
  friend bool operator==(const Card&, const Card&) = default;
};

inline constexpr std::string_view kNeedFivePlayers = "need five players";

// Pure in the players' ratings, heights and listed positions. A roster of fewer than five is a
// caller error: panics with kNeedFivePlayers (callers check the roster size first).
Card auto_rotation(std::span<const Player> roster);

}  // namespace quill
