/*
 * Applies one user action to the game state and reports the outcome in an Applied. The entry point
 * works out the user's side and the opponent's, then std::visit picks the handler for the action's
 * type. Checks come before any change, so a refused action leaves the state as it was. A call or a
 * staff changes no state either: it sets ends_reading, and the caller acts on the result.
 */
#include "engine/sim/coached.hpp"

#include <algorithm>

#include "engine/sim/game_loop.hpp"
#include "engine/sim/subs.hpp"

namespace quill {

namespace {

constexpr PlayCall kWithBall[] = {PlayCall::Normal, PlayCall::PickAndRoll, PlayCall::PostUp,
                                  PlayCall::Isolation, PlayCall::Three, PlayCall::Hold};
constexpr PlayCall kOnDefense[] = {PlayCall::Normal, PlayCall::Foul};

// The result keeps a view of the text, not a copy, so the text must outlive it; the refusal
// constants do.
Applied refuse(std::string_view text) {
  Applied a;
  a.refused = text;
  return a;
}

struct Visitor {
  SimState& s;
  std::uint8_t user;
  TeamState& mine;
  TeamState& theirs;

  Applied operator()(const action::Sub& a) const {
    const auto off = find_player(mine, a.off);
    if (!off) return refuse(refusal::kNoSuchPlayer);
    const auto on = find_player(mine, a.on);
    if (!on) return refuse(refusal::kNoSuchPlayer);
    if (mine.slot_of[*off] == kNotOnFloor) return refuse(refusal::kHeIsntOnFloor);
    if (mine.slot_of[*on] != kNotOnFloor) return refuse(refusal::kAlreadyOnFloor);
    if (mine.fouls[*on] >= kFoulOut) return refuse(refusal::kFouledOut);
    // The change is made on a copy, so the state still holds the old five when apply_lineup
    // receives the new one.
    auto lineup = mine.lineup;
    lineup[mine.slot_of[*off]] = *on;
    apply_lineup(s, user, lineup);
    return {};
  }
  Applied operator()(const action::Switch& a) const {
    const auto ia = find_player(mine, a.a);
    const auto ib = find_player(mine, a.b);
    // An unknown player gets the same refusal as one on the bench, and the slot lookups run only
    // once both are found.
    if (!ia || !ib || mine.slot_of[*ia] == kNotOnFloor || mine.slot_of[*ib] == kNotOnFloor)
      return refuse(refusal::kBothOnFloor);
    auto lineup = mine.lineup;
    std::swap(lineup[mine.slot_of[*ia]], lineup[mine.slot_of[*ib]]);
    set_lineup(mine, lineup);
    return {};
  }
  Applied operator()(const action::Timeout&) const {
    if (mine.timeouts == 0) return refuse(refusal::kNoTimeouts);
    call_timeout(s, user);
    return {};
  }
  Applied operator()(const action::Strategy& a) const {
    mine.strategy = a.strategy;
    return {};
  }
  Applied operator()(const action::AutoSubs& a) const {
    s.auto_subs = a.on;
    return {};
  }
  // An action without a player clears the featured one.
  Applied operator()(const action::Feature& a) const {
    if (a.player && !find_player(mine, *a.player)) return refuse(refusal::kNoSuchPlayer);
    mine.featured = a.player;
    return {};
  }
  Applied operator()(const action::Matchups& a) const {
    for (std::size_t i = 0; i < a.pairs.size(); ++i) {
      const Matchup& m = a.pairs[i];
      if (!find_player(mine, m.defender)) return refuse(refusal::kNoSuchPlayer);
      if (!find_player(theirs, m.man)) return refuse(refusal::kNoSuchPlayer);
      for (std::size_t j = 0; j < i; ++j) {
        const Matchup& e = a.pairs[j];
        // Ids are compared across both roles, so none may recur in a later pair: after (4, 9), the
        // pair (4, 12) is refused.
        if (e.defender == m.defender || e.man == m.defender || e.defender == m.man || e.man == m.man)
          return refuse(refusal::kOneManEach);
      }
    }
    // The new list replaces the old one whole, and an empty list clears it.
    mine.matchups = a.pairs;
    return {};
  }
  Applied operator()(const action::Double& a) const {
    if (a.player && !find_player(theirs, *a.player)) return refuse(refusal::kNoSuchPlayer);
    mine.doubled = a.player;
    return {};
  }
  Applied operator()(const action::Call& a) const {
    // The open calls depend on who has the ball: Foul is refused while the user's side has it,
    // PostUp while it defends.
    const auto calls = open_calls(s.possession == user);
    if (std::find(calls.begin(), calls.end(), a.call) == calls.end()) return refuse(refusal::kCallNotOpen);
    Applied r;
    r.ends_reading = true;
    r.call = a.call;
    return r;
  }
  Applied operator()(const action::Staff&) const {
    Applied r;
    r.ends_reading = true;
    return r;
  }
};

}  // namespace

std::span<const PlayCall> open_calls(bool has_ball) {
  if (has_ball) return kWithBall;
  return kOnDefense;
}

// s.user must hold a side, since it is read without a check and indexes the teams.
Applied apply_action(SimState& s, const Action& action) {
  const std::uint8_t user = *s.user;
  return std::visit(Visitor{s, user, s.teams[user], s.teams[other_side(user)]}, action);
}

}  // namespace quill
