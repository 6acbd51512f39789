#include "engine/sim/game.hpp"

#include <memory>

#include "engine/sim/game_loop.hpp"
#include "engine/sim/setup.hpp"

namespace quill {

namespace {

std::vector<BoxLine> side_lines(const TeamState& t) {
  std::vector<BoxLine> out;
  out.reserve(t.lines.size());
  for (std::size_t i = 0; i < t.lines.size(); ++i) {
    const BoxLine& line = t.lines[i];
    if (!(line.sec > 0.0 || line.started || line.pf > 0)) continue;
    BoxLine& kept = out.emplace_back(line);
    std::size_t best = 0;
    for (std::size_t slot = 1; slot < kSlots; ++slot)
      if (t.slot_seconds[i][slot] > t.slot_seconds[i][best]) best = slot;
    if (t.slot_seconds[i][best] > 0.0) kept.position = kPositions[best];
    else kept.position.reset();
  }
  return out;
}

GameResult result_without_plays(const SimState& s) {
  GameResult r;
  r.away_periods = s.teams[0].period_points;
  r.home_periods = s.teams[1].period_points;
  r.away_lines = side_lines(s.teams[0]);
  r.home_lines = side_lines(s.teams[1]);
  r.away_pts = s.teams[0].points;
  r.home_pts = s.teams[1].points;
  r.away_poss = s.teams[0].possessions;
  r.home_poss = s.teams[1].possessions;
  return r;
}

}  // namespace

GameResult finish_game(SimState& s) {
  GameResult r = result_without_plays(s);
  r.plays = std::move(s.plays);
  s.plays.clear();
  return r;
}

GameResult game_result(const SimState& s) {
  GameResult r = result_without_plays(s);
  r.plays = s.plays;
  return r;
}

GameResult simulate_game(const Side& away, const Side& home, bool neutral, Rng& rng) {
  // Kept per thread: a state made for each game allocated both sides' tables and freed them at
  // the end, game after game. Its plays go with the result. On the heap, made at the thread's
  // first game, so that the state is not copied into every thread the program starts.
  thread_local std::unique_ptr<SimState> kept;
  if (!kept) kept = std::make_unique<SimState>();
  SimState& s = *kept;
  renew_game_state(s, away, home, neutral, rng);
  run_game_loop(s);
  return finish_game(s);
}

}  // namespace quill
