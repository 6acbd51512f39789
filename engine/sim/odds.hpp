#pragma once
// Standings odds by Monte Carlo: the rest of the regular season, the conference tournaments
// and the national tournament played 1,000 times with a simple win-probability model. Played
// games keep their results; the postseason is chosen exactly as the real one is.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/jobs.hpp"
#include "engine/league/bracket.hpp"
#include "engine/rng.hpp"

namespace quill {

inline constexpr std::size_t kOddsRuns = 1000;

struct OddsTeam {
  std::int64_t id = 0;
  std::int64_t conference = 0;
  double rating = 0.0;  // unit power of the program's rotation
  friend bool operator==(const OddsTeam&, const OddsTeam&) = default;
};

// 0 the away side won, 1 the home side won, 2 not yet played; any other value counts as not
// yet played.
inline constexpr std::uint8_t kAwayWon = 0;
inline constexpr std::uint8_t kHomeWon = 1;
inline constexpr std::uint8_t kUnplayed = 2;

// Every regular-season game of the year, played or not, by day and then game id.
struct OddsGame {
  std::size_t home = 0;  // index into the team list
  std::size_t away = 0;
  std::uint8_t result = kUnplayed;
  bool conference = false;
  bool neutral = false;
  friend bool operator==(const OddsGame&, const OddsGame&) = default;
};

// The league rules the simulation reads; the order of the formats is the stored rules' order.
enum class ConferenceFormat : std::uint8_t { All, TopEight, None };

struct OddsRules {
  std::uint64_t field = 68;
  ConferenceFormat conference_tournaments = ConferenceFormat::All;
  bool automatic_bids = true;
  friend bool operator==(const OddsRules&, const OddsRules&) = default;
};

// Averages over the runs (counts divided by the number of runs).
struct TeamOdds {
  double wins = 0.0;
  double losses = 0.0;
  double conf_wins = 0.0;
  double conf_losses = 0.0;
  double conf_place = 0.0;
  std::vector<double> win_counts;  // index w: the chance of exactly w wins
  double conf_title = 0.0;
  double conf_tournament = 0.0;
  double field = 0.0;
  double top_seed = 0.0;
  double sweet_sixteen = 0.0;
  double final_four = 0.0;
  double champion = 0.0;
  friend bool operator==(const TeamOdds&, const TeamOdds&) = default;
};

// One TeamOdds per team, in team-list order. Draws, run after run: the unplayed games in list
// order, the conference tournaments in conference order, the play-ins, regions 0 to 3 and the
// Final Four; one draw per simulated game. Leaves the generator advanced. Panics "odds game
// names a team outside the list" for a game whose index is beyond the team list. With a runner
// the runs are played apart on its threads, each from its own jump of the stream; the odds and
// the generator are left exactly as the runs in order would leave them.
std::vector<TeamOdds> standings_odds_sim(std::span<const OddsTeam> teams, std::span<const OddsGame> games,
                                         const OddsRules& rules, Rng& rng, const JobRunner& runner = {});

struct BracketRun {
  std::int64_t champion = 0;
  std::vector<BracketGame> games;  // winner, loser and slot, in the order played
};

// A knockout bracket drawn game by game on neutral floors; entrants are team keys in seed
// order, each an index into `ratings`. At least two entrants ("a bracket needs two teams").
BracketRun play_bracket(std::span<const std::int64_t> entrants, std::span<const double> ratings, Rng& rng);

}  // namespace quill
