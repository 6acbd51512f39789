#include <array>
#include <cmath>

#include "common/panic.hpp"
#include "engine/math/exp.hpp"
#include "engine/sim/odds.hpp"

namespace quill {

namespace {

constexpr std::array<std::int32_t, 8> kRoundDays = {0, 1, 2, 3, 4, 5, 6, 7};

double rating_of(std::span<const double> ratings, std::int64_t key) {
  if (key < 0 || static_cast<std::size_t>(key) >= ratings.size()) panic("bracket entrant without a rating");
  return ratings[static_cast<std::size_t>(key)];
}

}  // namespace

double odds_win_chance(double r1, double r2, bool home) {
  const double x = 0.257 * (r1 - r2) + (home ? 0.42 : 0.0);
  return 1.0 / (1.0 + math::exp(-x));
}

BracketRun play_bracket(std::span<const std::int64_t> entrants, std::span<const double> ratings, Rng& rng) {
  BracketRun out;
  out.games.reserve(entrants.size());
  for (;;) {
    const BracketStep step = build_bracket(entrants, out.games, kRoundDays);
    switch (step.state) {
      case BracketState::Champion:
        out.champion = step.champion;
        return out;
      case BracketState::InProgress:
        panic("internal error: entered unreachable code: every game is played at once");
      case BracketState::NextGames:
        for (const NextGame& g : step.games) {
          const double u = rng.uniform();
          const double p = odds_win_chance(rating_of(ratings, g.high), rating_of(ratings, g.low), false);
          const bool high_wins = u < p;
          out.games.push_back(BracketGame{high_wins ? g.high : g.low, high_wins ? g.low : g.high, g.slot});
        }
        break;
    }
  }
}

}  // namespace quill
