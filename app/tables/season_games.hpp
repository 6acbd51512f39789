#pragma once
// The season's games as the standings and the season screens read them: the played
// regular-season games by day, the year's scores, the conference games left, the year's
// conference members, one game with its earlier meetings, and a program's unplayed games.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/schedule.hpp"
#include "app/tables/season_results.hpp"
#include "common/result.hpp"
#include "engine/league/net.hpp"
#include "engine/league/power.hpp"

namespace quill::app {

// The day bound that takes every played regular-season game of the year.
inline constexpr std::int32_t kEveryDay = 2147483647;

// One side of a played regular-season game with its day.
struct DatedTeamGame {
  std::int32_t day = 0;
  TeamGame game;
  friend bool operator==(const DatedTeamGame&, const DatedTeamGame&) = default;
};

// The year's played regular-season games before `before_day`, two entries per game (home,
// then away), by day and game id. A possession count never stored counts 68; a game's
// possessions are the two sides' mean, at least 1.
Result<std::vector<DatedTeamGame>, AppError> load_regular_team_games(db::Connection& c, std::int64_t year,
                                                                     std::int32_t before_day);

// The year's games read once in the shapes the standings take, each what its own read gives:
// the results of load_season_results, the scores of load_year_scores, the sides of
// load_regular_team_games(year, kEveryDay), the conference games left of
// load_conference_games_left and whether a regular-season game is unplayed.
struct YearGames {
  SeasonResults results;
  std::vector<GameScore> scores;
  std::vector<DatedTeamGame> regular;
  std::map<std::int64_t, std::uint32_t> conference_left;
  bool regular_open = false;
};
Result<YearGames, AppError> load_year_games(db::Connection& c, std::int64_t year);

// Every played game of the year, every stage, by day and game id.
Result<std::vector<GameScore>, AppError> load_year_scores(db::Connection& c, std::int64_t year);

// Program id -> its unplayed regular-season conference games of the year.
Result<std::map<std::int64_t, std::uint32_t>, AppError> load_conference_games_left(db::Connection& c,
                                                                                   std::int64_t year);

struct StandingsConference {
  std::int64_t id = 0;
  std::string name;
  std::string abbrev;
  std::optional<std::uint32_t> tier;
};
// Tiered conferences by tier, then the others, each group by name.
Result<std::vector<StandingsConference>, AppError> load_standings_conferences(db::Connection& c);

// A program and the conference it belongs to in a year: the one its season row of that year
// records, else its current one.
struct YearMember {
  std::int64_t program_id = 0;
  std::string school;
  std::optional<std::int64_t> conference_id;
};
Result<std::vector<YearMember>, AppError> load_year_members(db::Connection& c, std::int64_t year);

// Program id -> school, every program.
Result<std::map<std::int64_t, std::string>, AppError> load_program_schools(db::Connection& c);

// An unplayed or played game of the year as the preview reads it.
struct PreviewGameRow {
  ScheduledGameRow game;
  bool played = false;
};
// None when the year has no game of that id.
Result<std::optional<PreviewGameRow>, AppError> load_preview_game(db::Connection& c, std::int64_t game_id,
                                                                  std::int64_t year);

// A played game between two programs.
struct MeetingRow {
  std::int64_t game_id = 0;
  std::int32_t day = 0;
  std::string stage;
  std::int64_t home_id = 0;
  std::uint32_t home_pts = 0;
  std::uint32_t away_pts = 0;
};
// The two programs' played games of the year, either at home, every stage, by day and id.
Result<std::vector<MeetingRow>, AppError> load_meetings(db::Connection& c, std::int64_t year, std::int64_t a,
                                                        std::int64_t b);

// The program's unplayed games of the year, every stage, by day and id.
Result<std::vector<ScheduledGameRow>, AppError> load_open_games_of(db::Connection& c, std::int64_t year,
                                                              std::int64_t program_id);

}  // namespace quill::app
