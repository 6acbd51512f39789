// The league timeline and the program ledger of a "Fictional D1" save through the real router,
// with 1, 2, 5, 10 and 20 closed seasons of history. The history is written by SQL in the shape
// the season close leaves it (a season row per program, the preseason top 25, conference
// tournaments, a decided title game, national, All-American and all-conference awards, every
// rostered player's season line and the six season bests), so that long histories take
// seconds to make rather than hours to play. Both views read the whole history on every call:
// "per_season" (the wall time of one call divided by the seasons stored; the commands run on
// the worker pool, so the times are wall times) should stay flat or fall as the history grows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include <fmt/core.h>

#include "app/context.hpp"
#include "app/host.hpp"
#include "bench/app_bench.hpp"

namespace {

using quill::app::AppContext;
using quill::app::Reply;
using quill::bench::call;
using quill::bench::DataHome;

// {0}: the first year, {1}: the number of seasons. Finishes follow a permutation of the
// program ids in each year, so that every year has one champion and one runner-up.
constexpr const char* kHistorySql = R"(
DELETE FROM season_bests; DELETE FROM awards; DELETE FROM player_seasons; DELETE FROM preseason_rankings;
DELETE FROM seasons; DELETE FROM games WHERE bracket_id IS NOT NULL; DELETE FROM brackets;
DROP TABLE IF EXISTS temp.base; DROP TABLE IF EXISTS temp.pick;
CREATE TEMP TABLE base AS
  WITH RECURSIVE yr(y) AS (SELECT {0} UNION ALL SELECT y + 1 FROM yr WHERE y < {0} + {1} - 1),
  n(c) AS (SELECT COUNT(*) FROM programs)
  SELECT p.id AS pid, p.conference_id AS conf, yr.y AS y, (p.id * 37 + yr.y * 101) % n.c AS k,
         10 + (p.id * 13 + yr.y * 7) % 20 AS w
  FROM programs p, yr, n;
INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, net_rank, finish, prestige_before,
                     prestige_after, conference_id)
  SELECT pid, y, w, 31 - w, w / 2, 15 - w / 2, 1 + (pid + y) % 12, 1 + k,
         CASE WHEN k = 0 THEN 'champion' WHEN k = 1 THEN 'finals' WHEN k < 4 THEN 'final_four'
              WHEN k < 8 THEN 'elite_eight' WHEN k < 16 THEN 'sweet_sixteen' WHEN k < 32 THEN 'second_round'
              WHEN k < 64 THEN 'first_round' WHEN k < 68 THEN 'first_four' WHEN k < 100 THEN 'conference'
              ELSE 'none' END,
         30 + (pid * 7 + y) % 60, 30 + (pid * 7 + y + 3) % 60, conf
  FROM temp.base;
INSERT INTO preseason_rankings (year, program_id, rank, power, offense, defense, rebounding, bench)
  SELECT y, pid, 1 + (k + y) % 25, 700, 0, 0, 0, 0 FROM temp.base WHERE k < 25;
INSERT INTO brackets (year, stage, number, format, first_day, champion_id)
  SELECT y, 'conference', conf, 'knockout', 100, MIN(pid) FROM temp.base GROUP BY y, conf;
INSERT INTO brackets (year, stage, number, format, first_day, champion_id)
  SELECT y, 'final_four', 1, 'knockout', 130, pid FROM temp.base WHERE k = 0;
INSERT INTO games (year, day, stage, bracket_id, slot, neutral, home_id, away_id, home_pts, away_pts)
  SELECT b.year, 132, 'final_four', b.id, 2, 1, b.champion_id, r.pid, 70 + b.year % 10, 60 + b.year % 9
  FROM brackets b JOIN temp.base r ON r.y = b.year AND r.k = 1 WHERE b.stage = 'final_four';
INSERT INTO player_seasons (player_id, year, program_id, position, g, gs, sec, fgm, fga, tpm, tpa, ftm, fta, orb,
                            drb, ast, stl, blk, tov, pf, pts, pm, dfga, dfgm, dsaved)
  SELECT pl.id, yr.y, pl.program_id, pl.position, 30, 15, 30000 + (pl.id * 13 + yr.y) % 30000, 120, 260, 30, 90,
         60, 80, 30, 90, 60, 25, 10, 40, 50, 330, (pl.id + yr.y) % 41 - 20, 200, 90, (pl.id * 7) % 20000
  FROM players pl, (SELECT DISTINCT y FROM temp.base) yr WHERE pl.status = 'rostered';
CREATE TEMP TABLE pick AS
  SELECT s.year AS y, s.player_id AS id, s.program_id AS program_id, p.conference_id AS conf,
         ROW_NUMBER() OVER (PARTITION BY s.year ORDER BY (s.player_id * 7919 + s.year * 3) % 100003, s.player_id) AS rn,
         ROW_NUMBER() OVER (PARTITION BY s.year, p.conference_id
                            ORDER BY (s.player_id * 7919 + s.year) % 100003, s.player_id) AS rn_conf
  FROM player_seasons s JOIN programs p ON p.id = s.program_id;
INSERT INTO awards (year, kind, conference_id, team, slot, player_id, program_id)
  SELECT y, CASE rn WHEN 1 THEN 'player_of_year' WHEN 2 THEN 'defensive_player_of_year' WHEN 3 THEN
         'freshman_of_year' ELSE 'all_american' END, NULL, CASE WHEN rn <= 3 THEN 1 ELSE 1 + (rn - 4) / 5 END,
         CASE WHEN rn <= 3 THEN NULL ELSE 'G' END, id, program_id
  FROM temp.pick WHERE rn <= 18 ORDER BY y, rn;
INSERT INTO awards (year, kind, conference_id, team, slot, player_id, program_id)
  SELECT y, 'all_conference', conf, 1, 'G', id, program_id FROM temp.pick WHERE rn_conf <= 5 ORDER BY y, conf, rn_conf;
INSERT INTO season_bests (year, stat, player_id, program_id, value)
  SELECT y, stat.key, id, program_id, 500 + (y - {0}) * 3 + stat.i
  FROM temp.pick, (SELECT 'pts' AS key, 0 AS i UNION ALL SELECT 'orb + drb', 1 UNION ALL SELECT 'ast', 2
                   UNION ALL SELECT 'tpm', 3 UNION ALL SELECT 'stl', 4 UNION ALL SELECT 'blk', 5) stat
  WHERE rn = 1;
)";

// One created save for every benchmark of the program; each size rewrites its history.
struct HistorySave {
  DataHome home;
  std::shared_ptr<AppContext> app = quill::app::create_app({});
  std::string error;
  std::int64_t seasons = 0;

  HistorySave() {
    quill::app::setup_app(*app);
    Reply r = call(*app, "create_save", quill::bench::create_args("builtin", 1));
    if (r.ok) {
      r = call(*app, "choose_program",
               R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
    }
    if (!r.ok) error = r.json;
  }
  ~HistorySave() { quill::app::shutdown_app(*app); }

  // Between calls only, under the session's lock as every command takes it.
  bool write_history(std::int64_t n) {
    if (n == seasons) return true;
    std::lock_guard lock(app->session.mutex);
    auto& c = app->session.save->connection;
    if (auto done = c.exec(fmt::format(kHistorySql, 2000, n)); !done) {
      error = done.error().message;
      return false;
    }
    seasons = n;
    return true;
  }
};

HistorySave& history_save() {
  static HistorySave save;
  return save;
}

void view(benchmark::State& state, const char* command) {
  HistorySave& save = history_save();
  const std::int64_t seasons = state.range(0);
  if (!save.error.empty() || !save.write_history(seasons)) return state.SkipWithError(save.error.c_str());
  std::size_t bytes = 0;
  for (auto _ : state) {
    const Reply r = call(*save.app, command, "{}");
    if (!r.ok) return state.SkipWithError(r.json.c_str());
    bytes = r.json.size();
  }
  state.counters["seasons"] = static_cast<double>(seasons);
  state.counters["answer_bytes"] = static_cast<double>(bytes);
  state.counters["per_season"] = benchmark::Counter(static_cast<double>(seasons),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK_CAPTURE(view, history_timeline, "history_timeline")
    ->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Arg(20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(view, program_ledger, "program_ledger")
    ->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Arg(20)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
