/*
 * Feeds a season's games and races into a running tally of program pairs, then picks rivalries
 * from the heat that tally gives. The yearly path loads the stored tally and adds one season; the
 * rebuild starts from an empty one and adds the stored seasons in turn.
 */
#include "app/advance/rivalries.hpp"

#include "app/tables/rivalries.hpp"

namespace quill::app {

Result<void, AppError> refresh_rivalries(db::Connection& c, std::int64_t year) {
  QUILL_TRY(const auto base, first_season_year(c));
  if (!base) return {};
  QUILL_TRY(auto tally, load_rivalry_heat(c));
  QUILL_TRY(auto season, scan_rivalry_games(c, year));
  const auto touched = rivalry_weights(tally, *base, year, std::move(season.games), std::move(season.races));
  // Only the pairs this season touched are written back, but the choice below weighs the whole
  // tally.
  if (auto r = upsert_rivalry_heat(c, tally, touched); !r) return r;
  const auto chosen = pick_rivalries(rivalry_heat_rows(tally, *base, year));
  return update_rivalries(c, year, chosen);
}

Result<void, AppError> rebuild_rivalries(db::Connection& c) {
  // 1. only for a save with seasons and no tally
  QUILL_TRY(const auto heat, rivalry_heat_exists(c));
  QUILL_TRY(const auto base, first_season_year(c));
  if (heat || !base) return {};

  // 2. whether rivalries exist, and the seasons
  QUILL_TRY(const auto have_rivalries, rivalries_exist(c));
  QUILL_TRY(const auto years, season_years(c));

  // 3-6. season by season in one transaction
  QUILL_TRY(auto tx, db::Transaction::begin(c));
  Running tally;
  for (const std::int64_t year : years) {
    QUILL_TRY(auto season, scan_rivalry_games(c, year));
    (void)rivalry_weights(tally, *base, year, std::move(season.games), std::move(season.races));
    // The flag was read before the loop, so rivalries written for one season don't stop the replay
    // of the next. With a single season only the tally is rebuilt.
    if (!have_rivalries && years.size() >= 2) {
      const auto chosen = pick_rivalries(rivalry_heat_rows(tally, *base, year));
      if (auto r = update_rivalries(c, year, chosen); !r) return r;
    }
  }
  std::vector<ProgramPair> pairs;
  pairs.reserve(tally.size());
  for (const auto& [pair, entry] : tally) pairs.push_back(pair);
  if (auto r = upsert_rivalry_heat(c, tally, pairs); !r) return r;
  return tx.commit();
}

}  // namespace quill::app
