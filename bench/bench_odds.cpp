// The staff's side for a roster, a strategy projection (the user's plan and the staff's, 200
// games each) and the standings odds for a league of 365 programs, at the opening line and at
// mid-season. The checksum lines name the behaviour: a changed checksum means the figures
// changed. The projection and the odds run in order on one thread (/1) and on a pool of every
// core of the machine (/0), timed by the wall clock.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <vector>

#include "common/worker_pool.hpp"
#include "engine/lineup.hpp"
#include "engine/sim/odds.hpp"
#include "engine/sim/projection.hpp"
#include "engine/sim/rotation.hpp"
#include "engine/sim/staff_strategy.hpp"

namespace {

using namespace quill;

constexpr std::array<std::int32_t, 5> kHeight = {74, 76, 79, 81, 83};
constexpr std::size_t kPrograms = 365;

// Thirteen players over five positions give places 0 to 2 three players and places 3 and 4 two.
// The order of the draws, height first and then the ratings, is part of the result: moving one
// shifts every later player and changes the checksums.
std::vector<Player> random_roster(Rng& rng, std::int64_t first_id) {
  std::vector<Player> roster;
  for (int i = 0; i < 13; ++i) {
    Player p;
    p.id = first_id + i;
    p.listed = kPositions[static_cast<std::size_t>(i % 5)];
    p.height = kHeight[static_cast<std::size_t>(i % 5)] + rng.range(-2, 2);
    for (double& r : p.ratings) r = 30.0 + 40.0 * rng.uniform();
    roster.push_back(p);
  }
  return roster;
}

Side staff_side(const std::vector<Player>& roster) {
  const Card card = auto_rotation(roster);
  Side s;
  // The card's order holds places in the roster, not player ids, so the side lists its players in
  // the card's order.
  for (std::size_t place : card.order) s.players.push_back(roster[place]);
  s.minutes = card.minutes;
  s.strategy = staff_strategy(roster, card.order);
  return s;
}

// One generator with a fixed seed runs through all the rosters, so the benchmarks here work on the
// same league, and a roster depends on the draws of those before it.
std::vector<std::vector<Player>> league_rosters() {
  Rng rng = rng_from_seed(mix_key({2027, 1}));
  std::vector<std::vector<Player>> rosters;
  // Ids start at 100 times the program's place, so thirteen players to a roster never overlap:
  // program 2 has 200 to 212.
  for (std::size_t t = 0; t < kPrograms; ++t) rosters.push_back(random_roster(rng, static_cast<std::int64_t>(100 * t)));
  return rosters;
}

// 32 conferences of 11 or 12, 20 conference games and 12 others for each program, played up
// to `played_share` of the list.
struct League {
  std::vector<OddsTeam> teams;
  std::vector<OddsGame> games;
};

// Games name teams by their place in `teams`, which is the program's index t, while the team ids
// start at 1. 365 programs over 32 conferences make 13 of twelve members and 19 of eleven.
League make_league(double played_share) {
  League l;
  const auto rosters = league_rosters();
  std::vector<std::vector<std::size_t>> confs(32);
  for (std::size_t t = 0; t < kPrograms; ++t) {
    const Side s = staff_side(rosters[t]);
    l.teams.push_back(OddsTeam{static_cast<std::int64_t>(t + 1), static_cast<std::int64_t>(t % 32),
                               unit_power(side_profile(s))});
    confs[t % 32].push_back(t);
  }
  // At each distance d every member hosts the one d places on, which gives 10 home and 10 away
  // games. Distances stop at 10, below the smallest conference size, so nobody meets itself. In a
  // conference of eleven each pair meets twice; in one of twelve, neighbours meet once.
  for (const auto& members : confs)
    for (std::size_t d = 1; d <= 10; ++d)
      for (std::size_t i = 0; i < members.size(); ++i)
        l.games.push_back(OddsGame{members[i], members[(i + d) % members.size()], kUnplayed, true, false});
  // The opponents lie 38, 75, 112, 149, 186 and 223 places on, round the end of the list. None of
  // these steps, wrapped or not, lands in the same conference: 38 on moves it by 6, and wrapped by
  // 25.
  for (std::size_t j = 1; j <= 6; ++j)
    for (std::size_t t = 0; t < kPrograms; ++t)
      l.games.push_back(OddsGame{t, (t + 37 * j + 1) % kPrograms, kUnplayed, false, j == 6});
  Rng rng = rng_from_seed(7);
  // Results fill the list from its front, so its order matters: a share of 0.5 marks 2920 of 5840
  // games, all of them among the 3650 conference games that were added first.
  const auto played = static_cast<std::size_t>(played_share * static_cast<double>(l.games.size()));
  for (std::size_t i = 0; i < played; ++i) l.games[i].result = rng.uniform() < 0.6 ? kHomeWon : kAwayWon;
  return l;
}

void BM_AutoRotationLeague(benchmark::State& state) {
  const auto rosters = league_rosters();
  std::size_t sum = 0;
  for (auto _ : state) {
    for (const auto& r : rosters) sum += auto_rotation(r).order[0];
    benchmark::DoNotOptimize(sum);
  }
  state.counters["rosters/s"] = benchmark::Counter(static_cast<double>(state.iterations() * rosters.size()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoRotationLeague)->Unit(benchmark::kMillisecond);

void BM_ProjectBothPlans(benchmark::State& state) {
  const auto rosters = league_rosters();
  const Side staff = staff_side(rosters[0]);
  // The user's side differs from the staff's in tempo and defense alone, and both are projected
  // from the same seed against the same 31 opponents.
  Side user = staff;
  user.strategy.tempo = Tempo::Run;
  user.strategy.defense = Defense::Press;
  std::vector<Side> opponents;
  for (std::size_t t = 1; t <= 31; ++t) opponents.push_back(staff_side(rosters[t]));
  double wins = 0.0;
  WorkerPool pool(static_cast<std::size_t>(state.range(0)));
  // With one thread an empty runner is passed instead of the pool's, which also happens for /0 if
  // the pool comes up with a single thread.
  const JobRunner runner = pool.threads() > 1 ? JobRunner(pool.runner()) : JobRunner();
  for (auto _ : state) {
    const ProjectionTotals a = project_strategy_runs(user, opponents, 20270101, runner);
    const ProjectionTotals b = project_strategy_runs(staff, opponents, 20270101, runner);
    // Assigned rather than added up, so the label does not depend on the number of iterations.
    wins = a.wins + b.wins;
    benchmark::DoNotOptimize(wins);
  }
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(state.iterations() * 2 * kProjectionGames),
                                                 benchmark::Counter::kIsRate);
  state.SetLabel(fmt::format("{} threads, wins {}", pool.threads(), wins));
}
BENCHMARK(BM_ProjectBothPlans)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(1)->Arg(0);

void odds_run(benchmark::State& state, double played_share) {
  const League l = make_league(played_share);
  const OddsRules rules{68, ConferenceFormat::All, true};
  double check = 0.0;
  WorkerPool pool(static_cast<std::size_t>(state.range(0)));
  const JobRunner runner = pool.threads() > 1 ? JobRunner(pool.runner()) : JobRunner();
  for (auto _ : state) {
    // The generator is seeded again in every iteration, and the checksum restarts from zero, so
    // the label is the same however often the loop runs.
    Rng rng = rng_from_seed(mix_key({20270101, 0x0dd5}));
    const auto odds = standings_odds_sim(l.teams, l.games, rules, rng, runner);
    check = 0.0;
    // Weighting by place makes the sum notice figures that move between teams: one win passed from
    // team 2 to team 5 raises it by 3, where a plain sum would stay the same.
    for (std::size_t t = 0; t < odds.size(); ++t) check += static_cast<double>(t) * (odds[t].champion + odds[t].wins);
    benchmark::DoNotOptimize(check);
  }
  state.SetLabel(fmt::format("{} threads, {} games, checksum {}", pool.threads(), l.games.size(), check));
}

void BM_OddsPreseason(benchmark::State& state) { odds_run(state, 0.0); }
void BM_OddsMidSeason(benchmark::State& state) { odds_run(state, 0.5); }
BENCHMARK(BM_OddsPreseason)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(1)->Arg(0);
BENCHMARK(BM_OddsMidSeason)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
