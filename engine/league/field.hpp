#pragma once
// The national tournament field and its play-in (First Four) split.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace quill {

// The field, best first: automatic qualifiers (only the best-rated `size` of them when there
// are more), then the best-rated others of `ratings` until full. A program missing from the
// map rates lowest; equal ratings go by program id. Shorter than `size` when the map and the
// qualifiers hold fewer programs.
std::vector<std::int64_t> choose_tournament_field(std::span<const std::int64_t> automatic,
                                                  const std::map<std::int64_t, double>& ratings,
                                                  std::size_t size);

// A line of the main bracket: a program, or (empty) the winner of a play-in still to play.
using BracketEntry = std::optional<std::int64_t>;

struct PlayIn {
  std::int64_t first = 0;   // the better-rated
  std::int64_t second = 0;
  std::size_t entry = 0;    // the line in `entries` its winner takes
  friend bool operator==(const PlayIn&, const PlayIn&) = default;
};

struct FirstFourSplit {
  std::vector<BracketEntry> entries;  // in field order
  std::vector<PlayIn> play_ins;
  friend bool operator==(const FirstFourSplit&, const FirstFourSplit&) = default;
};

// Up to 64 teams: one line each, no play-ins. Larger: the four lowest at-large and the four
// lowest automatic qualifiers play in (1 v 4, 2 v 3 of each four, at-large pairs first); when
// one group has fewer than four, the other group's next-lowest four play in instead, so a
// field of 68 always gives 64 lines.
FirstFourSplit split_first_four(std::span<const std::int64_t> field, std::span<const std::int64_t> automatic);

}  // namespace quill
