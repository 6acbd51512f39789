#pragma once
// A player's career table and this season's game log for his page: the closed years from
// player_seasons, the season in progress summed from its box lines, each line's value figures
// against the league baseline of its year.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/box_scores.hpp"
#include "app/tables/stat_lines.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/league/class_year.hpp"

namespace quill::app {


struct ProfileSeason {
  std::int64_t year = 0;
  std::int64_t program_id = 0;
  std::string school;
  std::string_view class_label;
  SeasonLine stats;  // its position is the season's position text
};

// The closed seasons by year, then, unless `year` is closed already, one running line per
// program he has played for this year. `name` is the lines' name ("First Last").
Result<std::vector<ProfileSeason>, AppError> load_profile_seasons(db::Connection& c, std::int64_t player_id,
                                                                  std::int64_t year, std::int64_t hs_class,
                                                                  const std::string& name);

struct GameLogEntry {
  std::int64_t game_id = 0;
  std::int32_t week = 0;  // floor(day / 7) + 1
  std::string_view weekday;
  std::string stage;
  bool home = false;
  bool neutral = false;
  std::string opponent;
  std::int64_t opponent_id = 0;
  std::uint32_t points_for = 0;
  std::uint32_t points_against = 0;
  BoxScoreLine line;
};
// His played games of `year`, by day, then game id.
Result<std::vector<GameLogEntry>, AppError> load_game_log(db::Connection& c, std::int64_t player_id,
                                                          std::int64_t year);

// The members "seasons" and "games" ([] when empty).
void write_profile_seasons(json::Writer& w, std::span<const ProfileSeason> seasons);
void write_profile_games(json::Writer& w, std::span<const GameLogEntry> games);

}  // namespace quill::app
