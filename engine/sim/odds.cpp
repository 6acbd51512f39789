/*
 * Simulates the season kOddsRuns times and turns the counts into averages for each team.
 * standings_odds_sim fills one OddsInputs that the runs only read; play_run then decides the
 * games, ranks the teams, plays the tournaments and adds whole-number counts to each team's
 * OddsTally. Ratings, tallies and bracket keys all go by a team's index in the list. The runs
 * follow one another on a single random stream, so the order of draws is part of the result;
 * play_runs_apart keeps to it by jumping each chunk to its own place before merging the tallies.
 */
#include "engine/sim/odds.hpp"

#include <algorithm>
#include <map>

#include "common/float_order.hpp"
#include "common/panic.hpp"
#include "engine/lineup.hpp"
#include "engine/league/field.hpp"
#include "engine/sim/odds_field.hpp"
#include "engine/sim/odds_tournament.hpp"

namespace quill {

namespace {

constexpr std::size_t kMinTournament = 4;
constexpr std::size_t kTopEight = 8;
// The win share moves a rating by at most 7 either way: 24 wins in 30 games is 0.8, which adds 14
// x 0.3 = 4.2.
constexpr double kResumeWeight = 14.0;

// One run's regular season.
struct Season {
  std::vector<std::uint32_t> wins, conf_wins, conf_losses;
  std::vector<double> resume;
};

// No games gives 0 rather than the NaN of 0/0, so a team without conference games ranks level with
// a winless one on that share.
double share(std::uint32_t part, std::uint32_t whole) {
  return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

void play_regular_season(std::span<const OddsGame> games, std::span<const double> home_chance, Rng& rng,
                         Season& s) {
  // The scratch still holds the last run's counts. The résumés need no clearing, as play_run
  // overwrites every one.
  std::fill(s.wins.begin(), s.wins.end(), 0);
  std::fill(s.conf_wins.begin(), s.conf_wins.end(), 0);
  std::fill(s.conf_losses.begin(), s.conf_losses.end(), 0);
  for (std::size_t i = 0; i < games.size(); ++i) {
    const OddsGame& g = games[i];
    bool home_won;
    // A decided game takes no draw, so the season uses one draw for each unplayed game.
    if (g.result == kHomeWon) home_won = true;
    else if (g.result == kAwayWon) home_won = false;
    else home_won = home_chance[i] > rng.uniform();
    const std::size_t winner = home_won ? g.home : g.away;
    const std::size_t loser = home_won ? g.away : g.home;
    ++s.wins[winner];
    if (g.conference) {
      ++s.conf_wins[winner];
      ++s.conf_losses[loser];
    }
  }
}

// What every run reads: the teams, the games, their home chances and the conferences.
struct OddsInputs {
  std::span<const OddsTeam> teams;
  std::span<const OddsGame> games;
  const OddsRules& rules;
  // Games listed for each team, decided or not. A run settles them all, so this stays the same
  // from run to run.
  std::vector<std::uint32_t> played;
  std::vector<double> home_chance;
  std::vector<double> ratings;
  std::map<std::int64_t, std::vector<std::size_t>> by_conference;  // increasing id, members in list order
  std::uint32_t most_games = 0;
};

// One run's working lists, reused run after run.
struct RunScratch {
  Season s;
  std::vector<std::int64_t> automatic, entrants;
  std::vector<std::size_t> standings;
  std::map<std::int64_t, double> resume_map;
  explicit RunScratch(std::size_t n)
      : s{std::vector<std::uint32_t>(n), std::vector<std::uint32_t>(n), std::vector<std::uint32_t>(n),
          std::vector<double>(n)} {}
};

// Win totals go from 0 to most_games, hence the extra slot. Every team gets the same length, which
// lets add_tally add two tallies slot by slot.
std::vector<OddsTally> empty_tally(const OddsInputs& in) {
  std::vector<OddsTally> tally(in.teams.size());
  for (OddsTally& t : tally) t.win_counts.assign(static_cast<std::size_t>(in.most_games) + 1, 0);
  return tally;
}

// Writes only to w, rng and tally, so threads with their own copies of these can share the inputs.
// The steps build on each other: the résumés need the season's wins, and the field needs the
// résumés and the conference champions.
void play_run(const OddsInputs& in, RunScratch& w, Rng& rng, std::vector<OddsTally>& tally) {
  const auto& teams = in.teams;
  const auto& played = in.played;
  const std::size_t n = teams.size();
  const OddsRules& rules = in.rules;
  const bool tournaments = rules.conference_tournaments != ConferenceFormat::None;
  Season& s = w.s;

  // 1. the regular season
  play_regular_season(in.games, in.home_chance, rng, s);
  // 2. résumé ratings
  for (std::size_t t = 0; t < n; ++t)
    s.resume[t] = played[t] == 0 ? teams[t].rating
                                 : teams[t].rating + kResumeWeight * (share(s.wins[t], played[t]) - 0.5);

  // 3. conference standings, titles and tournaments
  w.automatic.clear();
  // The map's id order decides which conference draws first; another order would change the
  // results from the same generator state.
  for (const auto& [conference, members] : in.by_conference) {
    auto& standings = w.standings;
    standings = members;
    // Ends on the team id so that level records still give a definite order, on which the places,
    // the seeds and so the draws depend.
    std::stable_sort(standings.begin(), standings.end(), [&](std::size_t a, std::size_t b) {
      const int conf = total_cmp(share(s.conf_wins[a], s.conf_wins[a] + s.conf_losses[a]),
                                 share(s.conf_wins[b], s.conf_wins[b] + s.conf_losses[b]));
      if (conf != 0) return conf > 0;
      const int all = total_cmp(share(s.wins[a], played[a]), share(s.wins[b], played[b]));
      if (all != 0) return all > 0;
      const int resume = total_cmp(s.resume[a], s.resume[b]);
      if (resume != 0) return resume > 0;
      return teams[a].id < teams[b].id;
    });
    // standings[0] exists because a conference enters the map with its first team. Every team
    // level with this share counts as a title winner: 12-4 and 9-3 are both 0.75.
    const double top = share(s.conf_wins[standings[0]], s.conf_wins[standings[0]] + s.conf_losses[standings[0]]);
    for (std::size_t place = 0; place < standings.size(); ++place) {
      const std::size_t t = standings[place];
      tally[t].conf_place += place + 1;
      if (total_cmp(share(s.conf_wins[t], s.conf_wins[t] + s.conf_losses[t]), top) == 0) ++tally[t].conf_title;
    }

    // Without a tournament the standings leader is champion: he can take the automatic bid but is
    // not counted in conf_tournament.
    std::size_t champion = standings[0];
    if (tournaments && standings.size() >= kMinTournament) {
      // Six teams under TopEight bring all six. kMinTournament keeps the entrants at four or more,
      // above the two play_bracket demands.
      const std::size_t count = rules.conference_tournaments == ConferenceFormat::TopEight
                                    ? std::min(kTopEight, standings.size())
                                    : standings.size();
      w.entrants.assign(standings.begin(), standings.begin() + static_cast<std::ptrdiff_t>(count));
      champion = static_cast<std::size_t>(play_bracket(w.entrants, in.ratings, rng).champion);
      ++tally[champion].conf_tournament;
    }
    if (rules.automatic_bids) w.automatic.push_back(static_cast<std::int64_t>(champion));
  }

  // 4.-6. the national tournament, when the league fills the field
  field_candidates(s.resume, w.automatic, static_cast<std::size_t>(rules.field), w.resume_map);
  const auto field = choose_tournament_field(w.automatic, w.resume_map, static_cast<std::size_t>(rules.field));
  // When the field falls short, the run takes no draws for a national tournament and adds nothing
  // to its counts.
  if (field.size() >= rules.field) play_national_tournament(field, w.automatic, in.ratings, rng, tally);

  // 7. the records
  for (std::size_t t = 0; t < n; ++t) {
    tally[t].wins += s.wins[t];
    // Cannot wrap below zero, since each win comes from a game counted in played; the same bound
    // keeps the win_counts index in range.
    tally[t].losses += played[t] - s.wins[t];
    tally[t].conf_wins += s.conf_wins[t];
    tally[t].conf_losses += s.conf_losses[t];
    ++tally[t].win_counts[s.wins[t]];
  }
}

void add_tally(std::vector<OddsTally>& into, const std::vector<OddsTally>& part) {
  for (std::size_t t = 0; t < into.size(); ++t) {
    OddsTally& a = into[t];
    const OddsTally& b = part[t];
    a.wins += b.wins, a.losses += b.losses, a.conf_wins += b.conf_wins, a.conf_losses += b.conf_losses;
    a.conf_place += b.conf_place, a.conf_title += b.conf_title, a.conf_tournament += b.conf_tournament;
    a.field += b.field, a.top_seed += b.top_seed, a.sweet_sixteen += b.sweet_sixteen;
    a.final_four += b.final_four, a.champion += b.champion;
    for (std::size_t w = 0; w < a.win_counts.size(); ++w) a.win_counts[w] += b.win_counts[w];
  }
}

// A run draws one step for each unplayed game and each tournament game, as a rule the same
// number every run; then run r starts where the stream stands r times that number of steps on,
// and the runs can be played apart, each from its own jump.
// The counts are whole numbers, so summing them by chunk changes nothing. Each run's steps are
// checked against the first run's; should one differ, the chunks are thrown away and every run
// is played in order from the start instead.
constexpr std::size_t kRunsPerChunk = 25;

// Run 0 is played on the caller's rng and tally to measure a run's steps. On false both are left
// changed, so the caller must restore them before replaying.
bool play_runs_apart(const OddsInputs& in, Rng& rng, std::vector<OddsTally>& tally, const JobRunner& runner) {
  const Rng start = rng;
  RunScratch first(in.teams.size());
  play_run(in, first, rng, tally);
  const std::uint64_t per_run = steps_between(start, rng);
  // Rounds up: the 999 runs after run 0 make 40 chunks, the last holding the 24 runs from 976 to
  // 999.
  const std::size_t chunks = (kOddsRuns - 1 + kRunsPerChunk - 1) / kRunsPerChunk;
  std::vector<std::vector<OddsTally>> parts(chunks);
  // Bytes rather than vector<bool>, whose packed bits would make neighbouring chunks write to the
  // same memory from different threads.
  std::vector<std::uint8_t> even(chunks, 1);
  run_jobs(runner, chunks, [&](std::size_t c) {
    const std::size_t from = 1 + c * kRunsPerChunk, to = std::min(kOddsRuns, from + kRunsPerChunk);
    parts[c] = empty_tally(in);
    RunScratch w(in.teams.size());
    Rng r = advanced(start, from * per_run);
    for (std::size_t run = from; run < to; ++run) {
      const Rng before = r;
      play_run(in, w, r, parts[c]);
      // A run that drew more or fewer steps ends elsewhere in the stream, and the next run would
      // then start from the wrong place.
      if (r != advanced(before, per_run)) {
        even[c] = 0;
        return;
      }
    }
  });
  for (std::uint8_t e : even)
    if (!e) return false;
  for (const auto& part : parts) add_tally(tally, part);
  // Until here rng stands just after run 0; this moves it to where the runs in order would end.
  rng = advanced(start, kOddsRuns * per_run);
  return true;
}

}  // namespace

std::vector<TeamOdds> standings_odds_sim(std::span<const OddsTeam> teams, std::span<const OddsGame> games,
                                         const OddsRules& rules, Rng& rng, const JobRunner& runner) {
  const std::size_t n = teams.size();
  OddsInputs in{teams, games, rules, std::vector<std::uint32_t>(n, 0), std::vector<double>(games.size(), 0.0),
                std::vector<double>(n), {}, 0};
  for (std::size_t i = 0; i < games.size(); ++i) {
    const OddsGame& g = games[i];
    if (g.home >= n || g.away >= n) panic("odds game names a team outside the list");
    ++in.played[g.home];
    ++in.played[g.away];
    in.home_chance[i] = win_chance(teams[g.home].rating, teams[g.away].rating, !g.neutral);
  }
  for (std::size_t t = 0; t < n; ++t) in.ratings[t] = teams[t].rating;
  for (std::size_t t = 0; t < n; ++t) in.by_conference[teams[t].conference].push_back(t);
  // max_element of an empty list gives its end, which must not be read.
  in.most_games = n == 0 ? 0 : *std::max_element(in.played.begin(), in.played.end());

  std::vector<OddsTally> tally = empty_tally(in);
  const Rng start = rng;
  if (!runner || !play_runs_apart(in, rng, tally, runner)) {
    rng = start;
    tally = empty_tally(in);
    RunScratch w(n);
    for (std::size_t run = 0; run < kOddsRuns; ++run) play_run(in, w, rng, tally);
  }

  const double runs = static_cast<double>(kOddsRuns);
  // A yes-or-no count becomes a chance, 250 of 1,000 runs giving 0.25; a sum becomes a mean,
  // 21,400 wins giving 21.4.
  auto avg = [&](std::uint64_t count) { return static_cast<double>(count) / runs; };
  std::vector<TeamOdds> out(n);
  for (std::size_t t = 0; t < n; ++t) {
    const OddsTally& c = tally[t];
    TeamOdds& o = out[t];
    o.wins = avg(c.wins);
    o.losses = avg(c.losses);
    o.conf_wins = avg(c.conf_wins);
    o.conf_losses = avg(c.conf_losses);
    o.conf_place = avg(c.conf_place);
    o.win_counts.reserve(c.win_counts.size());
    for (std::uint64_t w : c.win_counts) o.win_counts.push_back(avg(w));
    o.conf_title = avg(c.conf_title);
    o.conf_tournament = avg(c.conf_tournament);
    o.field = avg(c.field);
    o.top_seed = avg(c.top_seed);
    o.sweet_sixteen = avg(c.sweet_sixteen);
    o.final_four = avg(c.final_four);
    o.champion = avg(c.champion);
  }
  return out;
}

}  // namespace quill
