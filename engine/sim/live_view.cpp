/*
 * Copies a stopped game's state into a view that owns its data. Each team is built from its own
 * state plus the opponent's lineup, which tells whom every defender guards. The user's calls and
 * odds are filled in only when there is a user, and the win line is worked out afresh from the
 * starting sides and the plays.
 */
#include "engine/sim/live_view.hpp"

#include <cmath>

#include "engine/sim/coached.hpp"
#include "engine/sim/shot_selection.hpp"

namespace quill {

namespace {

std::int32_t shown_energy(double energy) { return static_cast<std::int32_t>(std::round(energy)); }

TeamView team_view(const SimState& s, std::uint8_t side) {
  const TeamState& t = s.teams[side];
  const TeamState& opp = s.teams[other_side(side)];
  TeamView v;
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    // Energy and fouls are indexed by a player's place in the Side, which lineup gives for a floor
    // slot.
    const std::size_t i = t.lineup[slot];
    v.court[slot] = CourtView{player_at(t, i).id, kPositions[slot], shown_energy(t.energy[i]), t.fouls[i]};
  }
  for (std::size_t i = 0; i < t.side->players.size(); ++i) {
    if (t.slot_of[i] != kNotOnFloor) continue;
    v.bench.push_back(BenchView{player_at(t, i).id, shown_energy(t.energy[i]), t.fouls[i], t.fouls[i] >= kFoulOut});
  }
  v.points = t.points;
  v.periods = t.period_points;
  v.team_fouls = t.team_fouls;
  v.timeouts = t.timeouts;
  v.strategy = t.strategy;
  v.lines = t.lines;
  for (BoxLine& l : v.lines) l.position.reset();  // positions belong to the finished game only

  // guard[m] is the slot of this side that guards the opponent's slot m.
  const auto guard = matchup_assignment(s, side);
  // Turns the assignment round: if guard[0] is 2, guarding[2] becomes the id of the opponent in
  // slot 0.
  for (std::size_t m = 0; m < kSlots; ++m) v.guarding[guard[m]] = player_in_slot(opp, m).id;
  v.matchups = t.matchups;
  v.doubled = t.doubled;
  v.featured = t.featured;
  return v;
}

}  // namespace

LiveView live_game_view(const SimState& s) {
  LiveView v;
  v.period = s.period;
  v.clock = s.clock > 0.0 ? s.clock : 0.0;
  v.ball = s.possession;
  v.over = s.over;
  v.teams = {team_view(s, 0), team_view(s, 1)};
  v.plays = s.plays;
  if (s.user && !s.over) {
    // The open calls depend on whether the user's side has the ball.
    const auto calls = open_calls(s.possession == *s.user);
    v.calls.assign(calls.begin(), calls.end());
  }
  v.advice = staff_advice(s);
  v.auto_subs = s.auto_subs;
  if (s.user) {
    const TeamState& t = s.teams[*s.user];
    for (std::size_t i = 0; i < t.side->players.size(); ++i)
      v.odds.push_back(PlayerOdds{player_at(t, i).id, shooting_odds(effective_of_player(t, i), t.strategy)});
  }
  v.win = win_line(*s.teams[0].side, *s.teams[1].side, s.neutral, s.plays);
  return v;
}

}  // namespace quill
