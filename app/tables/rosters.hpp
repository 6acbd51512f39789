#pragma once
// Rostered players as the game and the roster screens read them: the simulation's players by
// program, the minutes each played in the last days, and the roster rows with whole-point
// ratings, overall and draft status.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/row.hpp"
#include "app/db/row_form.hpp"
#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"
#include "engine/lineup.hpp"
#include "engine/ratings.hpp"
#include "engine/records/side.hpp"

namespace quill::app {

// The fourteen rating columns of `players`, in rating order, as they stand in a SELECT.
inline constexpr std::string_view kRatingColumns =
    "finishing, post, mid_range, three, free_throw, handle, passing, iq, off_rebound, def_rebound, perimeter_d, "
    "interior_d, athleticism, stamina";
// The statement `before` + the rating columns + `after` (all three constants of the program).
std::string with_rating_columns(std::string_view before, std::string_view after);
// The fourteen rating columns from the row's next column on, each stored tenth t as the whole
// point floor((t + 5) / 10).
std::array<std::int32_t, kRatingCount> read_rating_columns(db::Row& row);
// The same columns as stored, in tenths.
std::array<std::int32_t, kRatingCount> read_rating_tenths(db::Row& row);

// A player's program, listing as stored and whole-point ratings: what an overall is worked out from.
struct RosteredRatings {
  std::int64_t program_id = 0;
  std::string position;
  std::array<std::int32_t, kRatingCount> ratings{};
};
inline constexpr db::RowForm kRosteredRatingsForm{
    db::column("program_id", &RosteredRatings::program_id), db::column("position", &RosteredRatings::position),
    db::column(kRatingColumns, &RosteredRatings::ratings, read_rating_columns)};

// Program id -> its rostered players in ascending id; a program without one has no entry.
using RosterMap = std::map<std::int64_t, std::vector<Player>>;

// The rostered players of one program (or of all with none) as simulation players: ratings
// in tenths divided by 10, condition 100. A stored position that is none of the five is the
// damaged save "unknown position: {}". Rows of the plain form (integers where integers are
// kept, within 32 bits where 32 bits are read, a position text) are read straight from the
// columns; any other row hands the whole read to the checked reader below, so the answer and
// its errors are always the checked reader's.
Result<RosterMap, AppError> load_sim_rosters(db::Connection& c, std::optional<std::int64_t> program_id);
// The same read with every column converted and checked by the row reader.
Result<RosterMap, AppError> load_checked_sim_rosters(db::Connection& c, std::optional<std::int64_t> program_id);

// Player id -> "first last" of the program's rostered players.
Result<std::map<std::int64_t, std::string>, AppError> load_player_names(db::Connection& c, std::int64_t program_id);

// The minutes every player played in the year's played games from `from_day` on (callers pass
// the game's day minus 4), in day order, then game id.
Result<MinutesHistory, AppError> load_minutes_history(db::Connection& c, std::int64_t year, std::int32_t from_day);

// A player's pro-draft row of the year at his program.
struct RosterDraft {
  std::int64_t year = 0;
  std::optional<std::int32_t> pick;  // none: an early entrant nobody took
  bool early = false;
  friend bool operator==(const RosterDraft&, const RosterDraft&) = default;
};

// One rostered player of a roster view.
struct RosterPlayer {
  std::int64_t id = 0;
  std::string first_name;
  std::string last_name;
  Position position = Position::PG;
  std::string class_label;  // "IN", "FR", "SO", "JR", "SR" or "--"
  std::string hand;
  std::int32_t height = 0;
  std::string hometown;
  std::string home_state;
  std::string potential;  // the grade as stored
  std::int32_t ovr = 0;   // at his own position, from the whole-point ratings
  std::array<std::int32_t, kRatingCount> ratings{};
  std::optional<RosterDraft> draft;
  friend bool operator==(const RosterPlayer&, const RosterPlayer&) = default;
};

// The class label of a player of hs_class in `year`: d = year - hs_class; 0 "IN" (a signed
// recruit of the running class), 1 to 4 "FR" to "SR", anything else "--".
std::string_view class_label(std::int64_t year, std::int64_t hs_class);

// The program's rostered players with their draft rows of `year`, ordered by position (PG
// first), then overall from high to low; equal keys keep the order the query gave.
Result<std::vector<RosterPlayer>, AppError> load_roster_players(db::Connection& c, std::int64_t program_id,
                                                                std::int64_t year);

// A rostered player of the league-wide ratings table (no draft entry), with his program and
// its present conference.
struct RatingsTableRow {
  RosterPlayer player;
  std::int64_t program_id = 0;
  std::string school;
  std::int64_t conference_id = 0;
  std::string conference;  // the abbreviation
};
// Every rostered player by last name, first name and id.
Result<std::vector<RatingsTableRow>, AppError> load_ratings_table(db::Connection& c, std::int64_t year);

// Program id -> (sum of overalls, count) over every rostered player.
struct OverallTally {
  std::int64_t sum = 0;
  std::int64_t count = 0;
};
Result<std::map<std::int64_t, OverallTally>, AppError> load_overall_tallies(db::Connection& c);

// The listing and class of one of the program's rostered players; none when he is not one.
struct RosterListing {
  std::string position;  // as stored
  std::int64_t hs_class = 0;
};
Result<std::optional<RosterListing>, AppError> load_roster_listing(db::Connection& c, std::int64_t player_id,
                                                                   std::int64_t program_id);
// Marks the program's rostered player departed; false when no such player (or no program).
Result<bool, AppError> release_rostered_player(db::Connection& c, std::int64_t player_id,
                                               std::optional<std::int64_t> program_id);
Result<void, AppError> store_player_position(db::Connection& c, std::int64_t player_id, Position position);

}  // namespace quill::app
