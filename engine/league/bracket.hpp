#pragma once
// Knockout brackets: what can be played next given the games so far, or the champion.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quill {

// A game already created in a bracket. Slots are 16 bits so that a bracket of any league
// size (up to 65,536 lines) numbers its games without wrapping.
struct BracketGame {
  std::optional<std::int64_t> winner;  // absent while unplayed
  std::optional<std::int64_t> loser;
  std::uint16_t slot = 0;
  friend bool operator==(const BracketGame&, const BracketGame&) = default;
};

struct NextGame {
  std::int64_t high = 0;  // the better seed, the home side
  std::int64_t low = 0;
  std::int32_t day = 0;
  std::uint16_t slot = 0;
  friend bool operator==(const NextGame&, const NextGame&) = default;
};

enum class BracketState : std::uint8_t { NextGames, Champion, InProgress };

// NextGames: `games` non-empty; Champion: `champion`; InProgress: games created, none new.
struct BracketStep {
  BracketState state = BracketState::InProgress;
  std::vector<NextGame> games;
  std::int64_t champion = 0;
  friend bool operator==(const BracketStep&, const BracketStep&) = default;
};

// The seed numbers (from 1) line by line for a bracket of `size` lines, a power of two:
// the fixed order for 16, repeated doubling otherwise.
std::vector<std::size_t> bracket_line_order(std::size_t size);

// seeds: best first, at least two (panics "a bracket needs two teams"). days: one per round;
// a round beyond the list plays one day after the previous round's day.
BracketStep build_bracket(std::span<const std::int64_t> seeds, std::span<const BracketGame> games,
                          std::span<const std::int32_t> days);

// The round (0 the first) of a slot in a bracket of `size` teams: slots are numbered from 1
// round by round, half the lines' games first. Slot 0 is the first round; a slot past the
// bracket's games is the last round. The whole slot is used, so brackets of any size number
// their later rounds right.
std::uint32_t bracket_round(std::size_t size, std::uint32_t slot);

}  // namespace quill
