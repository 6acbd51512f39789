#include "app/tables/year_baselines.hpp"

#include <set>

#include "app/tables/stat_lines.hpp"

namespace quill::app {

Result<std::map<std::int64_t, LeagueBaseline>, AppError> load_baselines_of_years(db::Connection& c,
                                                                                std::int64_t current_year,
                                                                                std::span<const std::int64_t> years) {
  std::map<std::int64_t, LeagueBaseline> out;
  std::set<std::int64_t> seen;
  for (const std::int64_t year : years) {
    if (!seen.insert(year).second) continue;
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
