// The baselines of a few given years against the league baselines of every year, on a save
// with two closed seasons and an open one: each closed year, the open year before and after its
// first played second, a year with nothing, a year with box lines that is neither closed nor
// the open one, and a list that names one year twice.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/tables/stat_lines.hpp"
#include "app/tables/year_baselines.hpp"
#include "tests/app/played_seasons_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::scalar_text;

// What load_league_baselines(c, current) holds of the years.
std::map<std::int64_t, LeagueBaseline> wanted(db::Connection& c, std::int64_t current,
                                              const std::vector<std::int64_t>& years) {
  auto all = load_league_baselines(c, current);
  EXPECT_TRUE(all);
  std::map<std::int64_t, LeagueBaseline> out;
  if (!all) return out;
  for (const std::int64_t y : years)
    if (const auto it = all->find(y); it != all->end()) out.emplace(y, it->second);
  return out;
}

TEST(YearBaselines, EachYearHoldsWhatTheLeagueBaselinesHold) {
  testing::SaveSession s;
  testing::open_played_save(s, 2);
  db::Connection& c = s.db();
  const std::int64_t first = std::stoll(scalar_text(c, "SELECT MIN(year) FROM player_seasons"));
  const std::int64_t last = std::stoll(scalar_text(c, "SELECT MAX(year) FROM player_seasons"));
  const std::int64_t current = std::stoll(scalar_text(c, "SELECT year FROM game"));
  struct Case {
    std::vector<std::int64_t> years;
    std::int64_t current;
    std::string what;
  };
  const auto check = [&](const std::vector<Case>& cases) {
    for (const Case& k : cases) {
      auto got = load_baselines_of_years(c, k.current, k.years);
      ASSERT_TRUE(got) << k.what;
      EXPECT_EQ(*got, wanted(c, k.current, k.years)) << k.what;
    }
  };
  check({
      {{first, last}, current, "the closed years"},
      {{current}, current, "the open year before its first game"},
      {{}, current, "no year"},
  });
  EXPECT_TRUE(load_baselines_of_years(c, current, std::vector<std::int64_t>{current})->empty());

  ASSERT_EQ(testing::advance_to(s), R"("regular_season")");
  s.ok("sim", R"({"scope":"week"})");
  const std::vector<std::int64_t> every = {last, current, first, current + 40, last};
  check({
      {every, current, "closed years, the open one with games, a year with nothing, a year named twice"},
      {every, last, "the open year's games when a closed year counts as the current one"},
      {every, current + 1, "the open year's games when a later year counts as the current one"},
  });
  EXPECT_EQ(load_baselines_of_years(c, current, every)->size(), 3u);
  EXPECT_TRUE(load_baselines_of_years(c, current + 1, std::vector<std::int64_t>{current})->empty())
      << "box lines of a year that is neither closed nor the open one give no baseline";
}

}  // namespace
}  // namespace quill::app
