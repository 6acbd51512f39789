/*
 * Turns a player's off-season development rows into points through time: full rating points for a
 * larger page, and bare overalls as an answer of their own. load_rating_history builds the page's
 * points and write_rating_history puts them into an object its caller has already opened, while
 * player_history opens and closes its own array. Both treat a row as the step from its year to the
 * next, so the last row gives the point of a season that has no row yet.
 */
#include "app/legends/player_history.hpp"

#include <string>

#include "app/shared/id_args.hpp"
#include "app/tables/development.hpp"
#include "app/tables/player_pages.hpp"
#include "common/json/out.hpp"

namespace quill::app {
namespace {

// Without a set of ratings each entry stays empty, so an unknown rating is not mistaken for a
// rating of 0.
std::array<std::optional<std::int32_t>, kRatingCount> known_ratings(const std::optional<StoredRatings>& values) {
  std::array<std::optional<std::int32_t>, kRatingCount> out{};
  if (values) {
    for (std::size_t i = 0; i < kRatingCount; ++i) out[i] = (*values)[i];
  }
  return out;
}

constexpr json::Outs kRatingPointOut{
    json::out("year", &RatingPoint::year),
    json::out("class", &RatingPoint::class_label),
    json::out("ovr", &RatingPoint::ovr),
    json::out("ratings",
              [](const RatingPoint& p) {
                return std::vector<std::optional<std::int32_t>>(p.ratings.begin(), p.ratings.end());
              })};

// A point of the overall's history: the season and his overall as it began.
struct OverallPoint {
  std::int64_t year = 0;
  std::int32_t ovr = 0;
};

constexpr json::Outs kOverallPointOut{json::out("year", &OverallPoint::year), json::out("ovr", &OverallPoint::ovr)};

}  // namespace

Result<std::vector<RatingPoint>, AppError> load_rating_history(db::Connection& c, std::int64_t player_id,
                                                               std::int64_t hs_class,
                                                               std::span<const ProfileSeason> seasons, bool departed,
                                                               const CurrentRatings& current) {
  // 1. the development rows
  QUILL_TRY(const auto rows, load_growth_rows(c, player_id));
  std::vector<RatingPoint> points;
  // 2. none yet: where he stands now
  if (rows.empty()) {
    RatingPoint p{current.year, class_year_label(current.year, hs_class), current.ovr, {}};
    for (std::size_t i = 0; i < kRatingCount; ++i) p.ratings[i] = current.ratings[i];
    points.push_back(p);
    return points;
  }
  // 3. each row's season as it began; an unreadable text borrows last year's ratings after
  // (with this year's training picks) only when last year's row is there
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const GrowthRow& r = rows[i];
    std::optional<std::string> fallback;
    // Relies on rows in rising year order. The row of 2031 may borrow from one of 2030, but not
    // from one of 2029, whose ratings after belong to the start of 2030.
    if (i > 0 && rows[i - 1].year == r.year - 1) fallback = rows[i - 1].ratings_after;
    QUILL_TRY(const auto ratings, load_development_ratings(c, player_id, r.year, r.ratings_before, fallback));
    points.push_back(RatingPoint{r.year, class_year_label(r.year, hs_class), r.ovr_before, known_ratings(ratings)});
  }
  // 4. the season after the last row
  const GrowthRow& last = rows.back();
  points.push_back(RatingPoint{last.year + 1, class_year_label(last.year + 1, hs_class), last.ovr_after,
                               known_ratings(parse_stored_ratings(last.ratings_after))});
  // 5. a finished career ends with its last season
  if (departed && !seasons.empty()) {
    // The last element counts as the latest season, so the seasons must come in year order. With a
    // last season of 2031, points for 2030, 2031 and 2032 lose only 2032.
    const std::int64_t last_season = seasons.back().year;
    while (points.size() > 1 && points.back().year > last_season) points.pop_back();
  }
  return points;
}

void write_rating_history(json::Writer& w, std::span<const RatingPoint> points) {
  w.key("rating_history");
  w.begin_array();
  for (const RatingPoint& p : points) kRatingPointOut.write(w, p);
  w.end_array();
}

Result<Json, AppError> player_history(SaveCall& call, const PlayerIdArgs& args) {
  QUILL_TRY(const auto rows, load_growth_overalls(call.db, args.player_id));
  json::Writer w;
  w.begin_array();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const GrowthRow& r = rows[i];
    // Only the first row's overall before is written, since each later start is taken from the row
    // before it. Rows 2030 (70 to 74) and 2031 (74 to 77) give 70, 74 and 77 for 2030, 2031 and
    // 2032.
    if (i == 0) kOverallPointOut.write(w, OverallPoint{r.year, r.ovr_before});
    kOverallPointOut.write(w, OverallPoint{r.year + 1, r.ovr_after});
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
