#pragma once
// Players with their season so far, as the game preview and the week hub show them.
#include <cstdint>
#include <string>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// A player's name and his sums over the year's box lines in which he played (seconds above 0).
struct PlayedSeason {
  std::string first_name;
  std::string last_name;
  std::uint32_t games = 0;
  std::uint32_t pts = 0;
  std::uint32_t reb = 0;
  std::uint32_t ast = 0;
  std::uint32_t fgm = 0;
  std::uint32_t tpm = 0;
  std::uint32_t fga = 0;
};

// One statement prepared for many players of the same year. Both box-line conditions sit in
// the join, so a player without a line of the year still has his one row with zero sums.
class PlayedSeasonReader {
 public:
  static Result<PlayedSeasonReader, AppError> prepare(db::Connection& c, std::int64_t year);
  // A player missing from `players` is the database's "no rows" error.
  Result<PlayedSeason, AppError> read(std::int64_t player_id);

 private:
  explicit PlayedSeasonReader(db::Statement st, std::int64_t year) : st_(std::move(st)), year_(year) {}
  db::Statement st_;
  std::int64_t year_;
};

// A starter's bio columns.
struct StarterBio {
  std::string first_name;
  std::string last_name;
  std::string hometown;
  std::string home_state;
  std::int64_t hs_class = 0;
  std::int32_t height = 0;
};
// A player missing from `players` is the database's "no rows" error.
Result<StarterBio, AppError> load_starter_bio(db::Connection& c, std::int64_t player_id);

// A player's season totals over all his box lines of the year's games, every stage.
struct SeasonTotals {
  std::uint32_t g = 0;
  std::uint32_t pts = 0;
  std::uint32_t reb = 0;
  std::uint32_t ast = 0;
};
Result<SeasonTotals, AppError> load_season_totals(db::Connection& c, std::int64_t year, std::int64_t player_id);

}  // namespace quill::app
