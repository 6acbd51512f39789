#include "app/tables/year_baselines.hpp"

#include <set>

#include "app/tables/stat_lines.hpp"

namespace quill::app {

namespace {
constexpr std::size_t kYearsReadOneByOne = 2;
}  // namespace

Result<std::map<std::int64_t, LeagueBaseline>, AppError> load_baselines_of_years(db::Connection& c,
                                                                                std::int64_t current_year,
                                                                                std::span<const std::int64_t> years) {
  std::map<std::int64_t, LeagueBaseline> out;
  const std::set<std::int64_t> wanted(years.begin(), years.end());
  // Many years: the one read of every season line, in parts at once and kept for the views
  // that rank them, costs less than a read of each year's rows by the year's index.
  if (wanted.size() > kYearsReadOneByOne) {
    QUILL_TRY(const auto read, load_season_lines_read(c, std::nullopt, current_year));
    for (const std::int64_t year : wanted) {
      if (const auto it = read->baselines.find(year); it != read->baselines.end()) out.emplace(year, it->second);
    }
    return out;
  }
  for (const std::int64_t year : wanted) {
    // a year before or after the open one has a baseline only once it is closed: its box
    // lines alone count for nothing
    if (year != current_year) {
      QUILL_TRY(const bool closed, season_is_closed(c, year));
      if (!closed) continue;
    }
    QUILL_TRY(const auto baseline, load_year_baseline(c, year));
    if (baseline) out.emplace(year, *baseline);
  }
  return out;
}

}  // namespace quill::app
