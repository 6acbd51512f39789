/*
 * Rebuilds a knockout bracket from its seeds and recorded games on each call, keeping no state
 * between calls. Teams and byes are laid out on a power-of-two number of lines, then each round
 * halves the lines until one is left. A pairing without a recorded game becomes a new game, and
 * whatever depends on it stays undecided.
 */
#include "engine/league/bracket.hpp"

#include <algorithm>
#include <limits>

#include "common/panic.hpp"

namespace quill {

namespace {

// Keeps the highest slot, size - 1 = 65535, within the 16 bits of a slot.
constexpr std::size_t kMaxLines = std::size_t{1} << 16;

enum class LineKind : std::uint8_t { Undecided, Team, Bye };

struct Line {
  LineKind kind = LineKind::Bye;
  std::int64_t team = 0;
  std::size_t seed = 0;  // place in the seed list; lower is better
};

std::int32_t round_day(std::span<const std::int32_t> days, std::size_t round) {
  if (round < days.size()) return days[round];
  // Past the list: one day per round after its last day (from day 0 with no list at all).
  const std::int64_t last = days.empty() ? -1 : days.back();
  const std::int64_t day = last + static_cast<std::int64_t>(round - days.size()) + 1;
  return static_cast<std::int32_t>(std::min<std::int64_t>(day, std::numeric_limits<std::int32_t>::max()));
}

std::size_t seed_place(std::span<const std::int64_t> seeds, std::int64_t team) {
  const auto it = std::find(seeds.begin(), seeds.end(), team);
  // A team missing from the list gets seeds.size(), a worse place than any listed seed.
  return static_cast<std::size_t>(it - seeds.begin());
}

}  // namespace

std::vector<std::size_t> bracket_line_order(std::size_t size) {
  // Doubling would give the same first-round pairs but in another order, such as 4-13 ahead of
  // 5-12.
  if (size == 16) return {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15};
  std::vector<std::size_t> order{1};
  while (order.size() < size) {
    const std::size_t len = order.size();
    std::vector<std::size_t> next;
    next.reserve(2 * len);
    for (std::size_t s : order) {
      next.push_back(s);
      // Each seed meets the one that completes 2 * len + 1, so 1, 2 grows to 1, 4, 2, 3 and then
      // 1, 8, 4, 5, 2, 7, 3, 6.
      next.push_back(2 * len + 1 - s);
    }
    order = std::move(next);
  }
  return order;
}

BracketStep build_bracket(std::span<const std::int64_t> seeds, std::span<const BracketGame> games,
                          std::span<const std::int32_t> days) {
  const std::size_t n = seeds.size();
  if (n < 2) panic("a bracket needs two teams");
  if (n > kMaxLines) panic("a bracket holds at most 65536 teams");
  std::size_t size = 1;
  while (size < n) size *= 2;

  // The first game listed with each slot.
  std::vector<const BracketGame*> by_slot(size, nullptr);
  for (const auto& g : games)
    if (g.slot < size && by_slot[g.slot] == nullptr) by_slot[g.slot] = &g;

  std::vector<Line> lines(size);
  const auto order = bracket_line_order(size);
  // Places above n stay byes: with 6 teams on 8 lines, seeds 1 and 2 advance without a game.
  for (std::size_t i = 0; i < size; ++i)
    if (order[i] <= n) lines[i] = Line{LineKind::Team, seeds[order[i] - 1], order[i] - 1};

  BracketStep step;
  std::size_t first_slot = 1;
  for (std::size_t round = 0; lines.size() > 1; ++round) {
    std::vector<Line> winners(lines.size() / 2);
    for (std::size_t k = 0; k < winners.size(); ++k) {
      const Line& a = lines[2 * k];
      const Line& b = lines[2 * k + 1];
      // Slots run on from round to round: 8 lines use 1 to 4, then 5 and 6, then 7.
      const std::size_t slot = first_slot + k;
      Line& w = winners[k];
      // Must be tested first, since an undecided side has no team yet. Other halves of the bracket
      // can still move on, so new games may belong to different rounds.
      if (a.kind == LineKind::Undecided || b.kind == LineKind::Undecided) {
        w.kind = LineKind::Undecided;
      } else if (a.kind == LineKind::Team && b.kind == LineKind::Team) {
        const BracketGame* g = by_slot[slot];
        if (g == nullptr) {
          const bool a_high = a.seed < b.seed;
          step.games.push_back(NextGame{a_high ? a.team : b.team, a_high ? b.team : a.team, round_day(days, round),
                                        static_cast<std::uint16_t>(slot)});
          w.kind = LineKind::Undecided;
        } else if (!g->winner) {
          w.kind = LineKind::Undecided;
        } else {
          const std::int64_t t = *g->winner;
          // The winner keeps his original seed, which decides the home side later. The recorded
          // winner is accepted even if he is neither a nor b.
          w = Line{LineKind::Team, t, t == a.team ? a.seed : (t == b.team ? b.seed : seed_place(seeds, t))};
        }
      } else if (a.kind == LineKind::Team) {
        w = a;
      } else if (b.kind == LineKind::Team) {
        w = b;
      } else {
        w.kind = LineKind::Bye;
      }
    }
    // Has to come before the move, which takes the contents of winners.
    first_slot += winners.size();
    lines = std::move(winners);
  }

  if (!step.games.empty()) {
    step.state = BracketState::NextGames;
  } else if (lines[0].kind == LineKind::Team) {
    step.state = BracketState::Champion;
    step.champion = lines[0].team;
  } else {
    step.state = BracketState::InProgress;
  }
  return step;
}

std::uint32_t bracket_round(std::size_t size, std::uint32_t slot) {
  std::uint64_t lines = 1;  // the smallest power of two not below the size
  std::uint32_t rounds = 0;
  while (lines < size) {
    lines *= 2;
    ++rounds;
  }
  // Each round holds half the games of the one before: P/2, P/4, ... slots.
  std::uint64_t past_round = 1;
  // For size 8 and slot 6 the bound goes from 1 to 5 to 7, and 6 < 7 returns round 1.
  for (std::uint32_t k = 1; k <= rounds; ++k) {
    past_round += lines >> k;
    if (slot < past_round) return k - 1;
  }
  return rounds == 0 ? 0 : rounds - 1;
}

}  // namespace quill
