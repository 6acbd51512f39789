// The world tables as their callers use them: the whole WorldTables is rebuilt by every caller,
// and a local hometown pool once per program. Beside them, a bare pass over the same texts that
// only counts line feeds: the floor that reading in place can approach.
#include <benchmark/benchmark.h>

#include "engine/data/world_texts.hpp"
#include "engine/world/draws.hpp"
#include "engine/world/row_text.hpp"
#include "engine/world/tables.hpp"

namespace {

using namespace quill;

void BM_LoadNameTables(benchmark::State& state) {
  for (auto _ : state) {
    WorldTables t = load_name_tables();
    benchmark::DoNotOptimize(t.cities.data());
  }
}
BENCHMARK(BM_LoadNameTables)->Unit(benchmark::kMicrosecond);

void BM_CountLinesOfTheTexts(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t n = 0;
    for (std::string_view t : {data::places_text, data::player_first_names_text, data::coach_first_names_text,
                               data::surnames_text})
      n += count_line_feeds(t);
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_CountLinesOfTheTexts)->Unit(benchmark::kMicrosecond);

void BM_LocalHometownPool(benchmark::State& state) {
  const WorldTables t = load_name_tables();
  for (auto _ : state) {
    HometownPool pool = local_hometown_pool(t.cities, 39.1836, -96.5717);
    benchmark::DoNotOptimize(pool.cumulative.data());
  }
}
BENCHMARK(BM_LocalHometownPool)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
