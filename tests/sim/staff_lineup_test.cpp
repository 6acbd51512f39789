// The staff's lineup against its rules stated plainly from the candidates: each want worked one
// player at a time, the five taken by a stable order of the wants and seated by the full walk.
// Over sides of every size from five players up (so that players are worked both four at a time
// and one by one), in both halves and overtime, close and lopsided games, with foul trouble,
// fouled-out players, tired players, and the players on the floor drawn at random.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/sim/setup.hpp"
#include "engine/sim/seating.hpp"
#include "engine/sim/subs.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

using Five = std::array<std::size_t, kSlots>;

// Tells whether f fouls cost a player 2 points of want in plain_lineup. Every limit on the clock
// is strict: in the first half under Sit, two fouls count with 30.1 seconds left but not with
// 30.0. Periods after the second give false.
bool in_foul_trouble(FoulTrouble rule, std::uint8_t period, double clock, std::int64_t margin, std::uint8_t f) {
  if (period == 1) {
    switch (rule) {
      case FoulTrouble::Sit: return f >= 2 && clock > 30.0;
      case FoulTrouble::Normal: return f >= 2 && clock > 90.0;
      case FoulTrouble::Ride: return f >= 3 && clock > 90.0;
    }
  }
  // Late in a close second half fouls stop mattering: 240 seconds left and a margin of 10 ends
  // here, while a margin of 11 goes on to the switch, where four fouls under Sit still count.
  if (period != 2 || (clock <= 240.0 && margin <= 10)) return false;
  switch (rule) {
    // Four fouls count for longer than three: under Sit with 500 seconds left a player with four
    // is held back and one with three is not. Ride overlooks three fouls for the whole half.
    case FoulTrouble::Sit: return (f == 4 && clock > 120.0) || (f >= 3 && clock > 720.0);
    case FoulTrouble::Normal: return (f == 4 && clock > 300.0) || (f >= 3 && clock > 960.0);
    case FoulTrouble::Ride: return f == 4 && clock > 600.0;
  }
  return false;
}

// Works one want per candidate and leaves foul-outs to most_wanted, which pairs wants[i] with
// t.fouls[i]. The candidates must therefore stand one per player, in the order of t.fouls.
Five plain_lineup(const SimState& s, std::uint8_t side) {
  const TeamState& t = s.teams[side];
  std::vector<Candidate> cands;
  lineup_candidates(s, side, cands);
  const StrategyRules& rules = t.strategy.rules;
  const std::int64_t m = static_cast<std::int64_t>(t.points) - static_cast<std::int64_t>(s.teams[1 - side].points);
  const std::int64_t margin = m < 0 ? -m : m;
  // Regulation seconds still to play: 300 on the clock gives 1500 in the first half and 300 in the
  // second. The floor of 60 keeps the division below from blowing up as the clock nears zero.
  const double R = std::max(s.period == 1 ? 1200.0 + s.clock : (s.period == 2 ? s.clock : 0.0), 60.0);
  const bool best = s.period >= 3 || (s.period == 2 && s.clock <= 240.0 && margin <= 10);
  const bool garbage = s.period == 2 && ((rules.garbage == Garbage::Early && s.clock <= 360.0 && margin > 14) ||
                                         (rules.garbage == Garbage::Normal && s.clock <= 300.0 && margin > 19));
  constexpr double kPivot[3] = {86.0, 80.0, 72.0}, kScale[3] = {45.0, 60.0, 80.0}, kTired[3] = {55.0, 45.0, 35.0};
  const std::size_t rest = static_cast<std::size_t>(rules.rest);
  std::vector<double> wants;
  for (std::size_t i = 0; i < cands.size(); ++i) {
    const Candidate& c = cands[i];
    double w = 0.0;
    if (best) w = (c.energy - 100.0) / 25.0 + c.overall / 10.0 + 10.0;
    else if (garbage) w = c.target_seconds >= 1440.0 ? -5.0 : 5.0 - static_cast<double>(i) / 10.0;
    else w = (c.target_seconds - c.seconds_played) / R + (c.energy - kPivot[rest]) / kScale[rest];
    // These adjustments apply whichever formula was used. The 0.1 favours a player already on the
    // floor over an equal one on the bench.
    if (c.on_floor) w += 0.1;
    if (in_foul_trouble(rules.fouls, s.period, s.clock, margin, c.fouls)) w -= 2.0;
    if (c.energy < kTired[rest]) w -= 1.0;
    wants.push_back(w);
  }
  return walked_seating(t, most_wanted(wants, t.fouls));
}

TEST(StaffLineup, IsTheRulesWorkedOnePlayerAtATime) {
  const struct {
    const char* what;
    std::uint8_t period;
    double clock_from, clock_to;
    std::int64_t margin_up_to;
  } moments[] = {
      {"first half", 1, 0.0, 1200.0, 30},
      {"second half, early", 2, 600.0, 1200.0, 30},
      {"second half, late and close", 2, 0.0, 240.0, 10},
      {"second half, late, either way", 2, 0.0, 400.0, 30},
      {"overtime", 3, 0.0, 300.0, 5},
  };
  const struct {
    const char* what;
    int foul_most;      // fouls drawn from 0 up to this
    int fouled_out_in;  // one player in this many has five fouls (0: none)
  } foul_cases[] = {{"few fouls", 2, 0}, {"foul trouble", 4, 0}, {"some fouled out", 4, 4}, {"most fouled out", 4, 1}};
  Rng rng = rng_from_seed(1515);
  for (std::size_t players = kSlots; players <= 13; ++players) {
    for (const auto& moment : moments) {
      for (const auto& fc : foul_cases) {
        for (int trial = 0; trial < 12; ++trial) {
          Side away = test::random_side(rng, 1);
          // Short sides grow by copying the last player, each copy's id 100 above the one before.
          // Players and minutes are then cut to the same length, since building a side needs a
          // minutes entry for every player.
          while (away.players.size() < players) {
            away.players.push_back(away.players.back());
            away.players.back().id += 100;
            away.minutes.push_back(0);
          }
          away.players.resize(players);
          away.minutes.resize(players);
          away.strategy.rules.fouls = static_cast<FoulTrouble>(rng.range(0, 2));
          away.strategy.rules.rest = static_cast<Rest>(rng.range(0, 2));
          away.strategy.rules.garbage = static_cast<Garbage>(rng.range(0, 2));
          const Side home = test::random_side(rng, 501);
          SimState s = new_game_state(away, home, false, rng);
          s.period = moment.period;
          s.clock = moment.clock_from + (moment.clock_to - moment.clock_from) * rng.uniform();
          s.teams[1].points = 50;
          s.teams[0].points = static_cast<std::uint32_t>(50 + rng.range(-static_cast<std::int32_t>(moment.margin_up_to),
                                                                        static_cast<std::int32_t>(moment.margin_up_to)));
          TeamState& t = s.teams[0];
          for (std::size_t i = 0; i < players; ++i) {
            t.energy[i] = rng.range(0, 3) == 0 ? 100.0 : 20.0 + 80.0 * rng.uniform();
            t.lines[i].sec = 2400.0 * rng.uniform();
            t.fouls[i] = static_cast<std::uint8_t>(rng.range(0, static_cast<std::int32_t>(fc.foul_most)));
            // With one in 1 every player fouls out, so the choice among fewer than five eligible
            // players is reached too. With 0 the test short-circuits and no number is drawn.
            if (fc.fouled_out_in != 0 && rng.range(1, fc.fouled_out_in) == 1) t.fouls[i] = kFoulOut;
          }
          std::vector<std::size_t> order(players);
          for (std::size_t i = 0; i < players; ++i) order[i] = i;
          // A partial shuffle: place k swaps only with itself or a later place, so the first five
          // entries are distinct players.
          for (std::size_t k = 0; k < kSlots; ++k)
            std::swap(order[k], order[static_cast<std::size_t>(
                                    rng.range(static_cast<std::int32_t>(k), static_cast<std::int32_t>(players) - 1))]);
          set_lineup(t, Five{order[0], order[1], order[2], order[3], order[4]});
          ASSERT_EQ(staff_lineup(s, 0), plain_lineup(s, 0))
              << players << " players, " << moment.what << ", " << fc.what << ", trial " << trial;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quill
