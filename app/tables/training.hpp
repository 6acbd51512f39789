#pragma once
// The training table (one row per player, year and rating trained) and the reads and writes
// of the players row that a training pick makes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

Result<bool, AppError> training_pick_exists(db::Connection& c, std::int64_t player_id, std::int64_t year,
                                            std::string_view label);
// The year's picks on players still with the program.
Result<std::uint32_t, AppError> count_training_picks(db::Connection& c, std::int64_t program_id, std::int64_t year);

struct TrainingPick {
  std::int64_t player_id = 0;
  std::string rating;  // the label as stored
  std::int64_t gain = 0;  // within 32 bits where the picks are shown
  friend bool operator==(const TrainingPick&, const TrainingPick&) = default;
};
// The same picks, by player id and then by label.
Result<std::vector<TrainingPick>, AppError> load_training_picks(db::Connection& c, std::int64_t program_id,
                                                                std::int64_t year);
Result<void, AppError> insert_training_pick(db::Connection& c, std::int64_t player_id, std::int64_t year,
                                            std::string_view label, std::int32_t gain);

// The position text of a player rostered with the program; none when he is not.
Result<std::optional<std::string>, AppError> load_rostered_position(db::Connection& c, std::int64_t player_id,
                                                                    std::int64_t program_id);
struct PositionAndPotential {
  std::string position;
  std::string potential;
};
// No such player is the no-row database error.
Result<PositionAndPotential, AppError> load_position_and_potential(db::Connection& c, std::int64_t player_id);

// One rating of a player in tenths, by rating index; an index above 13 is refused with
// "no such rating" before any column is named.
Result<std::int32_t, AppError> load_player_rating(db::Connection& c, std::int64_t player_id, std::size_t index);
Result<void, AppError> store_player_rating(db::Connection& c, std::int64_t player_id, std::size_t index,
                                           std::int32_t tenths);

inline constexpr std::string_view kNoSuchRating = "no such rating";

// The reads and writes of training picks made one after another (the other programs' picks
// at the season's start), each statement prepared once for all of them; the answers are
// those of the functions above.
class TrainingPickStatements {
 public:
  explicit TrainingPickStatements(db::Connection& c) : c_(c) {}
  Result<PositionAndPotential, AppError> position_and_potential(std::int64_t player_id);
  Result<std::int32_t, AppError> rating(std::int64_t player_id, std::size_t index);
  Result<void, AppError> store_rating(std::int64_t player_id, std::size_t index, std::int32_t tenths);
  Result<void, AppError> insert_pick(std::int64_t player_id, std::int64_t year, std::string_view label,
                                     std::int32_t gain);

 private:
  Result<db::Statement*, AppError> kept(std::optional<db::Statement>& slot, std::string_view sql);
  db::Connection& c_;
  std::optional<db::Statement> position_;
  std::optional<db::Statement> insert_;
  std::array<std::optional<db::Statement>, kRatingCount> select_;
  std::array<std::optional<db::Statement>, kRatingCount> update_;
};

// Rating index -> summed gain, for one player.
using RatingGains = std::map<std::size_t, std::int64_t>;
// The year's picks (of one player, or with none of every player who develops that year: those
// rostered of a class before it) summed by player and rating; a stored rating that is neither a
// training label nor a column name is passed over.
Result<std::map<std::int64_t, RatingGains>, AppError> load_training_gains(db::Connection& c, std::int64_t year,
                                                                          std::optional<std::int64_t> player_id);
// Whether the player has any pick this year.
Result<bool, AppError> player_trained_this_year(db::Connection& c, std::int64_t player_id, std::int64_t year);
// Every player with a pick this year.
Result<std::vector<std::int64_t>, AppError> load_trained_players(db::Connection& c, std::int64_t year);

// A program's rostered players for the other programs' training picks, by id: the position as
// stored and the ratings in tenths.
struct TrainingPlayerRow {
  std::int64_t id = 0;
  std::string position;
  std::array<std::int32_t, kRatingCount> tenths{};
};
Result<std::vector<TrainingPlayerRow>, AppError> load_training_players(db::Connection& c, std::int64_t program_id);

}  // namespace quill::app
