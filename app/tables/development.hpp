#pragma once
// The development table (one row per player and off-season: overall and the fourteen ratings
// before and after) and growth_factors (the inputs of the latest off-season growth of the
// user's players), with the readers of their stored rating texts.
#include <array>
#include <utility>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/training.hpp"
#include "common/result.hpp"
#include "engine/league/growth_breakdown.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

using StoredRatings = std::array<std::int32_t, kRatingCount>;

// A stored ratings text in whole points: either exactly fourteen signed 32-bit integers joined
// by "," (nothing else, no blanks), or a JSON object, first character "{", with an integer
// member for each of the fourteen rating column names (other members are ignored but must be
// integers too; a repeated name keeps its last value). Anything else, "{}" included, is none.
std::optional<StoredRatings> parse_stored_ratings(std::string_view text);

// Value i plus gains[i] (saturating), the others unchanged; without gains a copy.
StoredRatings add_training_gains(const StoredRatings& values, const RatingGains* gains);

// The ratings a development row stores: `stored` when it reads, else the fallback (last year's
// ratings after) plus this year's training picks of the player, else none.
Result<std::optional<StoredRatings>, AppError> load_development_ratings(db::Connection& c, std::int64_t player_id,
                                                                       std::int64_t year, std::string_view stored,
                                                                       const std::optional<std::string>& fallback);

// One row of the development report: the program's rostered player with a development row of
// the year, his growth inputs when kept, and the three rating texts.
struct DevelopmentRow {
  std::int64_t player_id = 0;
  std::string first_name;
  std::string last_name;
  std::string position;
  std::int64_t hs_class = 0;
  std::string potential;
  std::int32_t ovr_before = 0;
  std::int32_t ovr_after = 0;
  std::string ratings_before;
  std::string ratings_after;
  std::optional<std::string> last_ratings_after;  // last year's row, if any
  std::optional<GrowthInputs> factors;            // none without a growth_factors row of the year
};
// Biggest growth first; equal growth in ascending player id.
Result<std::vector<DevelopmentRow>, AppError> load_development_rows(db::Connection& c, std::int64_t year,
                                                                    std::int64_t program_id);

// The staff, money and facility inputs of the program's growth in the year (one row stands for
// all: the advance writes the same figures on every row of a program); none without any.
struct ProgramGrowthInputs {
  std::int32_t staff = 20;
  std::int64_t budget = 0;
  std::uint8_t practice = 0;
  std::uint8_t performance = 0;
};
Result<std::optional<ProgramGrowthInputs>, AppError> load_program_growth_inputs(db::Connection& c, std::int64_t year,
                                                                              std::int64_t program_id);

// The ratings text of a development row: the whole points in rating order joined by ",".
std::string ratings_text(const StoredRatings& points);

// Player id -> the ratings_after text of his development row of the year before `year`, for
// each player who develops in `year` (rostered, of a class before it).
Result<std::map<std::int64_t, std::string>, AppError> load_last_ratings_after(db::Connection& c, std::int64_t year);

// A rostered player of an earlier class than the year, ratings in tenths, texts as stored.
struct DevelopingPlayer {
  std::int64_t id = 0;
  std::optional<std::int64_t> program_id;
  std::string position;
  std::string potential;
  std::array<std::int32_t, kRatingCount> tenths{};
};
Result<std::vector<DevelopingPlayer>, AppError> load_developing_players(db::Connection& c, std::int64_t year);

// The off-season growth's writers, each prepared once for the whole league.
struct DevelopmentRecord {
  std::int64_t player_id = 0;
  std::int64_t year = 0;
  std::int32_t ovr_before = 0;
  std::int32_t ovr_after = 0;
  std::string ratings_before;
  std::string ratings_after;
};
struct GrowthFactorRecord {
  std::int64_t player_id = 0;
  std::int64_t year = 0;
  std::int32_t staff = 0;
  std::int64_t budget = 0;
  std::int32_t practice = 0;
  std::int32_t performance = 0;
  double share = 0.0;
  double roll = 0.0;
  double ceiling = 0.0;
};
class DevelopmentWriter {
 public:
  // Empties growth_factors first: it only holds the latest off-season.
  static Result<DevelopmentWriter, AppError> begin(db::Connection& c);
  Result<void, AppError> ratings(std::int64_t player_id, const std::array<std::int32_t, kRatingCount>& tenths);
  Result<void, AppError> development(const DevelopmentRecord& r);
  Result<void, AppError> growth_factors(const GrowthFactorRecord& r);

 private:
  DevelopmentWriter(db::Statement ratings, db::Statement development, db::Statement factors)
      : ratings_(std::move(ratings)), development_(std::move(development)), factors_(std::move(factors)) {}
  db::Statement ratings_;
  db::Statement development_;
  db::Statement factors_;
};

}  // namespace quill::app
