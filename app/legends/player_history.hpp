#pragma once
// A player's ratings through time, from the development rows of each off-season: the page's
// points (overall, class and ratings at the start of each season) and the overall alone for the
// development report's chart.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/args.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/legends/player_seasons.hpp"
#include "app/operations/roster_moves.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

struct RatingPoint {
  std::int64_t year = 0;
  std::string_view class_label;
  std::int32_t ovr = 0;
  std::array<std::optional<std::int32_t>, kRatingCount> ratings{};  // none where unknown
};

// Where he stands now: the year, his overall and his whole-point ratings.
struct CurrentRatings {
  std::int64_t year = 0;
  std::int32_t ovr = 0;
  std::array<std::int32_t, kRatingCount> ratings{};
};

// One point per development row (its year, overall before, ratings before) and the point after
// the last row; the current point alone without rows. A departed player's points after his last
// season line are dropped (one point is always kept).
Result<std::vector<RatingPoint>, AppError> load_rating_history(db::Connection& c, std::int64_t player_id,
                                                               std::int64_t hs_class,
                                                               std::span<const ProfileSeason> seasons, bool departed,
                                                               const CurrentRatings& current);
// The member "rating_history" ([] when empty).
void write_rating_history(json::Writer& w, std::span<const RatingPoint> points);

// [{"year", "ovr"}]: the first row's overall before, then each row's overall after a year on;
// [] without rows, an unknown player included. Reads only.
Result<Json, AppError> player_history(SaveCall& call, const PlayerIdArgs& args);

}  // namespace quill::app
