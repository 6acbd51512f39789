#include <algorithm>
#include <array>
#include <cmath>

#include "common/panic.hpp"
#include "engine/league/bracket.hpp"
#include "engine/lineup.hpp"
#include "engine/sim/odds.hpp"

namespace quill {

namespace {

double rating_of(std::span<const double> ratings, std::int64_t key) {
  if (key < 0 || static_cast<std::size_t>(key) >= ratings.size()) panic("bracket entrant without a rating");
  return ratings[static_cast<std::size_t>(key)];
}

// A bracket's games as play_bracket meets them, which depends on the number of entrants
// alone: the games that can be played are played at once, in slot order, and then those
// their winners make ready, until one team is left. Each game names the lines it joins by
// where their team comes from: an entrant's first line, or the game it won.
struct ScheduledGame {
  std::uint32_t a = 0, b = 0;  // sources of the two lines
  std::uint16_t slot = 0;
};
struct BracketSchedule {
  std::size_t lines = 0;                // a power of two
  std::vector<ScheduledGame> games;     // in the order played
  std::vector<std::size_t> first_seed;  // source (line) i < lines: the entrant's place, or none
  std::uint32_t top = 0;                // source of the champion's line
  std::vector<std::uint32_t> game_of;   // source i >= lines: the index of its game
};

constexpr std::size_t kNoEntrant = static_cast<std::size_t>(-1);

BracketSchedule schedule_of(std::size_t n) {
  BracketSchedule out;
  std::size_t size = 1;
  while (size < n) size *= 2;
  out.lines = size;
  out.first_seed.assign(size, kNoEntrant);
  const std::vector<std::size_t> order = bracket_line_order(size);
  // Each line of the current round: the source of its team (none for a bye) and the pass
  // after which it is known (0 for an entrant).
  struct Now {
    bool team = false;
    std::uint32_t source = 0;
    std::uint32_t ready = 0;
  };
  std::vector<Now> round(size);
  for (std::size_t i = 0; i < size; ++i) {
    if (order[i] > n) continue;
    out.first_seed[i] = order[i] - 1;
    round[i] = Now{true, static_cast<std::uint32_t>(i), 0};
  }
  struct Found {
    ScheduledGame game;
    std::uint32_t pass = 0;
  };
  std::vector<Found> found;  // in slot order
  std::size_t first_slot = 1;
  while (round.size() > 1) {
    std::vector<Now> next(round.size() / 2);
    for (std::size_t k = 0; k < next.size(); ++k) {
      const Now& a = round[2 * k];
      const Now& b = round[2 * k + 1];
      if (a.team && b.team) {
        const std::uint32_t pass = std::max(a.ready, b.ready);
        const auto source = static_cast<std::uint32_t>(size + found.size());
        found.push_back(Found{ScheduledGame{a.source, b.source, static_cast<std::uint16_t>(first_slot + k)}, pass});
        next[k] = Now{true, source, pass + 1};
      } else {
        next[k] = a.team ? a : b;  // a bye passes its opponent on; two byes make a bye
      }
    }
    first_slot += next.size();
    round = std::move(next);
  }
  out.top = round[0].source;
  // pass by pass, each pass in slot order
  std::vector<std::size_t> by_pass(found.size());
  for (std::size_t i = 0; i < by_pass.size(); ++i) by_pass[i] = i;
  std::stable_sort(by_pass.begin(), by_pass.end(),
                   [&](std::size_t x, std::size_t y) { return found[x].pass < found[y].pass; });
  out.game_of.assign(found.size(), 0);
  for (std::size_t i = 0; i < by_pass.size(); ++i) {
    out.games.push_back(found[by_pass[i]].game);
    out.game_of[by_pass[i]] = static_cast<std::uint32_t>(i);
  }
  return out;
}

// The schedule of n entrants, made once per n on each thread.
const BracketSchedule& schedule_for(std::size_t n) {
  thread_local std::vector<std::pair<std::size_t, BracketSchedule>> made;
  for (const auto& [count, schedule] : made)
    if (count == n) return schedule;
  made.emplace_back(n, schedule_of(n));
  return made.back().second;
}

}  // namespace

// The games the knockout rules would give, played as they come ready: the same games, in the
// same order and with the same draws as building the bracket again after every pass of them.
BracketRun play_bracket(std::span<const std::int64_t> entrants, std::span<const double> ratings, Rng& rng) {
  const std::size_t n = entrants.size();
  if (n < 2) panic("a bracket needs two teams");
  if (n > (std::size_t{1} << 16)) panic("a bracket holds at most 65536 teams");
  const BracketSchedule& schedule = schedule_for(n);
  // each game's winner: his team and his place among the entrants
  struct Holder {
    std::int64_t team = 0;
    std::size_t seed = 0;
  };
  thread_local std::vector<Holder> winners;
  winners.resize(schedule.games.size());
  const auto holder = [&](std::uint32_t source) -> Holder {
    if (source < schedule.lines) {
      const std::size_t seed = schedule.first_seed[source];
      return Holder{entrants[seed], seed};
    }
    return winners[schedule.game_of[source - schedule.lines]];
  };
  BracketRun out;
  out.games.reserve(schedule.games.size());
  for (std::size_t i = 0; i < schedule.games.size(); ++i) {
    const ScheduledGame& g = schedule.games[i];
    const Holder a = holder(g.a);
    const Holder b = holder(g.b);
    const bool a_high = a.seed < b.seed;
    const Holder& high = a_high ? a : b;
    const Holder& low = a_high ? b : a;
    const double u = rng.uniform();
    const double p = win_chance(rating_of(ratings, high.team), rating_of(ratings, low.team), false);
    const bool high_wins = u < p;
    winners[i] = high_wins ? high : low;
    out.games.push_back(BracketGame{high_wins ? high.team : low.team, high_wins ? low.team : high.team, g.slot});
  }
  out.champion = holder(schedule.top).team;
  return out;
}

}  // namespace quill
