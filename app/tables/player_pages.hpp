#pragma once
// What a player's page reads of one player: his row with his program, his season lines (the
// closed years' player_seasons rows and the running year's box lines summed), this year's game
// log, the spots he played, his commitment, booster, award, draft and development rows.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/box_scores.hpp"
#include "app/tables/program_cards.hpp"
#include "app/tables/rosters.hpp"
#include "common/result.hpp"
#include "engine/ratings.hpp"
#include "engine/stat_totals.hpp"

namespace quill::app {

// His program as the page heads it.
struct ProfileProgram {
  std::int64_t id = 0;
  std::string school;
  std::string nickname;
  std::string conference;  // the abbreviation of its present conference
  ProgramColors colors;    // the league's default colours for a NULL column
};

// The player's row, texts as stored, ratings in whole points.
struct ProfileIdentity {
  std::string first_name;
  std::string last_name;
  std::string position;
  std::int64_t hs_class = 0;
  std::string status;
  std::string hand;
  std::int32_t height = 0;
  std::string hometown;
  std::string home_state;
  std::optional<std::uint32_t> stars;
  std::optional<std::string> potential;
  std::optional<ProfileProgram> program;  // none without a program
  std::optional<std::uint32_t> national_rank;
  std::optional<std::uint32_t> position_rank;
  std::optional<std::string> recruit_position;
  std::array<std::int32_t, kRatingCount> ratings{};
};
// None for an id that is no player.
Result<std::optional<ProfileIdentity>, AppError> load_profile_identity(db::Connection& c, std::int64_t player_id);

// One season line of the player at one program, its position text as stored.
struct PlayerSeasonRow {
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  std::string school;
  std::string position;
  StatTotals totals;
};
// His player_seasons rows by year.
Result<std::vector<PlayerSeasonRow>, AppError> load_closed_season_rows(db::Connection& c, std::int64_t player_id);
// His box lines of `year` summed per program, each with the spot he played most there (ties
// go to the spot first in text order, as the season close's rows have it; "" when none).
Result<std::vector<PlayerSeasonRow>, AppError> load_running_season_rows(db::Connection& c, std::int64_t player_id,
                                                                        std::int64_t year);

// One played game of his in the year, seen from his program's side.
struct GameLogRow {
  std::int64_t game_id = 0;
  std::int32_t day = 0;
  std::string stage;
  bool home = false;
  bool neutral = false;
  std::string opponent;  // school
  std::int64_t opponent_id = 0;
  std::uint32_t points_for = 0;
  std::uint32_t points_against = 0;
  BoxScoreLine line;  // his counts; no name
};
// His played games of `year` by day, then game id.
Result<std::vector<GameLogRow>, AppError> load_game_log_rows(db::Connection& c, std::int64_t player_id,
                                                             std::int64_t year);

// How many of his box lines of `year` name each spot he played (empty spots left out), texts
// as stored.
struct SpotCount {
  std::string position;
  std::int64_t count = 0;
};
Result<std::vector<SpotCount>, AppError> load_spot_counts(db::Connection& c, std::int64_t player_id, std::int64_t year);

struct CommitmentRow {
  std::int64_t year = 0;
  std::uint32_t wave = 0;
};
Result<std::optional<CommitmentRow>, AppError> load_commitment(db::Connection& c, std::int64_t player_id);

// The booster he became: the program he gives to, or the one he left.
struct BoosterRecord {
  std::int64_t program_id = 0;
  std::string school;
  std::int64_t joined = 0;
  std::optional<std::int64_t> left;  // none while he still gives
};
Result<std::optional<BoosterRecord>, AppError> load_booster_record(db::Connection& c, std::int64_t player_id);

// One award row of his, the kind as stored.
struct HonorRow {
  std::int64_t year = 0;
  std::string kind;
  std::optional<std::string> conference;  // abbreviation; none for a national award
  std::uint8_t team = 1;
  std::optional<std::string> slot;
};
// By year; within a year the national awards first, each group in the order stored.
Result<std::vector<HonorRow>, AppError> load_honor_rows(db::Connection& c, std::int64_t player_id);

Result<std::optional<RosterDraft>, AppError> load_draft_record(db::Connection& c, std::int64_t player_id);

// His development rows by year, rating texts as stored.
struct GrowthRow {
  std::int64_t year = 0;
  std::int32_t ovr_before = 0;
  std::int32_t ovr_after = 0;
  std::string ratings_before;
  std::string ratings_after;
};
Result<std::vector<GrowthRow>, AppError> load_growth_rows(db::Connection& c, std::int64_t player_id);
// The same rows' overalls alone (ratings texts left empty).
Result<std::vector<GrowthRow>, AppError> load_growth_overalls(db::Connection& c, std::int64_t player_id);

}  // namespace quill::app
