#include "app/advance/rivalries.hpp"

#include "app/tables/rivalries.hpp"

namespace quill::app {

Result<void, AppError> refresh_rivalries(db::Connection& c, std::int64_t year) {
  auto base = first_season_year(c);
  if (!base) return unexpected(std::move(base).error());
  if (!*base) return {};
  auto tally = load_rivalry_heat(c);
  if (!tally) return unexpected(std::move(tally).error());
  auto season = scan_rivalry_games(c, year);
  if (!season) return unexpected(std::move(season).error());
  const auto touched = rivalry_weights(*tally, **base, year, std::move(season->games), std::move(season->races));
  if (auto r = upsert_rivalry_heat(c, *tally, touched); !r) return r;
  const auto chosen = pick_rivalries(rivalry_heat_rows(*tally, **base, year));
  return update_rivalries(c, year, chosen);
}

Result<void, AppError> rebuild_rivalries(db::Connection& c) {
  // 1. only for a save with seasons and no tally
  auto heat = rivalry_heat_exists(c);
  if (!heat) return unexpected(std::move(heat).error());
  auto base = first_season_year(c);
  if (!base) return unexpected(std::move(base).error());
  if (*heat || !*base) return {};

  // 2. whether rivalries exist, and the seasons
  auto have_rivalries = rivalries_exist(c);
  if (!have_rivalries) return unexpected(std::move(have_rivalries).error());
  auto years = season_years(c);
  if (!years) return unexpected(std::move(years).error());

  // 3-6. season by season in one transaction
  auto tx = db::Transaction::begin(c);
  if (!tx) return unexpected(AppError(tx.error()));
  Running tally;
  for (const std::int64_t year : *years) {
    auto season = scan_rivalry_games(c, year);
    if (!season) return unexpected(std::move(season).error());
    (void)rivalry_weights(tally, **base, year, std::move(season->games), std::move(season->races));
    if (!*have_rivalries && years->size() >= 2) {
      const auto chosen = pick_rivalries(rivalry_heat_rows(tally, **base, year));
      if (auto r = update_rivalries(c, year, chosen); !r) return r;
    }
  }
  std::vector<ProgramPair> pairs;
  pairs.reserve(tally.size());
  for (const auto& [pair, entry] : tally) pairs.push_back(pair);
  if (auto r = upsert_rivalry_heat(c, tally, pairs); !r) return r;
  if (auto r = tx->commit(); !r) return unexpected(AppError(r.error()));
  return {};
}

}  // namespace quill::app
