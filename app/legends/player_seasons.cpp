/*
 * Builds a player's season table and game log from stored rows and writes both as JSON.
 * load_profile_seasons joins the closed seasons with running lines for a year not closed yet, then
 * reads the baselines for those years and fills each line's value figures from them. load_game_log
 * turns each stored game into a log entry. The two writers take the loaded entries and add one
 * member each to an object the caller has already begun. A failed read ends its loader with that
 * error, so no partial list comes back.
 */
#include "app/legends/player_seasons.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "app/game_state.hpp"
#include "app/shared/box_line_json.hpp"
#include "app/shared/season_line_json.hpp"
#include "app/tables/player_pages.hpp"
#include "app/tables/year_baselines.hpp"
#include "common/json/out.hpp"
#include "engine/league/schedule.hpp"

namespace quill::app {
namespace {

// A season's and a game's own members; the stat line and the box line follow in their
// writers' forms.
constexpr json::Outs kProfileSeasonOut{
    json::out("year", &ProfileSeason::year),
    json::out("program_id", &ProfileSeason::program_id),
    json::out("school", &ProfileSeason::school),
    json::out("class", &ProfileSeason::class_label),
    json::out("position", [](const ProfileSeason& s) -> const std::string& { return s.stats.position; })};

constexpr json::Outs kGameLogOut{
    json::out("game_id", &GameLogEntry::game_id),
    json::out("week", &GameLogEntry::week),
    json::out("weekday", &GameLogEntry::weekday),
    json::out("stage", &GameLogEntry::stage),
    json::out("home", &GameLogEntry::home),
    json::out("neutral", &GameLogEntry::neutral),
    json::out("opponent", &GameLogEntry::opponent),
    json::out("opponent_id", &GameLogEntry::opponent_id),
    json::out("points_for", &GameLogEntry::points_for),
    json::out("points_against", &GameLogEntry::points_against)};

}  // namespace

Result<std::vector<ProfileSeason>, AppError> load_profile_seasons(db::Connection& c, std::int64_t player_id,
                                                                  std::int64_t year, std::int64_t hs_class,
                                                                  const std::string& name) {
  // 1. the closed seasons
  QUILL_TRY(auto rows, load_closed_season_rows(c, player_id));
  // 2. the running season, while it is not closed
  const bool closed = std::any_of(rows.begin(), rows.end(), [&](const PlayerSeasonRow& r) { return r.year == year; });
  // A stored row for the year shuts out the running lines; with both, the same season would show
  // twice, once stored and once summed from box lines.
  if (!closed) {
    QUILL_TRY(auto running, load_running_season_rows(c, player_id, year));
    rows.insert(rows.end(), std::make_move_iterator(running.begin()), std::make_move_iterator(running.end()));
  }
  // 3. the baselines of his years, the running year's among them once it has box lines
  std::vector<std::int64_t> years;
  years.reserve(rows.size());
  // A year can occur more than once here, as a player may have lines with two programs in one
  // season.
  for (const PlayerSeasonRow& r : rows) years.push_back(r.year);
  QUILL_TRY(const auto baselines, load_baselines_of_years(c, year, years));
  // 4. each line with its figures against its year's baseline
  std::vector<ProfileSeason> out;
  out.reserve(rows.size());
  for (PlayerSeasonRow& r : rows) {
    // The school and, below, the position are moved out of the row, so rows must not be read for
    // them after this loop.
    ProfileSeason s{r.year, r.program_id, std::move(r.school), class_year_label(r.year, hs_class), {}};
    s.stats.player_id = player_id;
    s.stats.name = name;
    s.stats.position = std::move(r.position);
    s.stats.totals = r.totals;
    std::optional<LeagueBaseline> baseline;
    // A year without a baseline keeps its line; the value figures are then filled from an empty
    // optional.
    if (const auto it = baselines.find(r.year); it != baselines.end()) baseline = it->second;
    fill_value_figures(s.stats, baseline);
    out.push_back(std::move(s));
  }
  return out;
}

Result<std::vector<GameLogEntry>, AppError> load_game_log(db::Connection& c, std::int64_t player_id,
                                                          std::int64_t year) {
  QUILL_TRY(auto rows, load_game_log_rows(c, player_id, year));
  std::vector<GameLogEntry> out;
  out.reserve(rows.size());
  // The entries keep the order of the rows read. By the header's rule day 6 still falls in week 1,
  // day 7 opens week 2 and day 16 lies in week 3.
  for (GameLogRow& g : rows) {
    out.push_back(GameLogEntry{g.game_id, week_of_day(g.day), weekday_name(g.day), std::move(g.stage), g.home,
                               g.neutral, std::move(g.opponent), g.opponent_id, g.points_for, g.points_against,
                               std::move(g.line)});
  }
  return out;
}

void write_profile_seasons(json::Writer& w, std::span<const ProfileSeason> seasons) {
  w.key("seasons");
  w.begin_array();
  for (const ProfileSeason& s : seasons) {
    w.begin_object();
    // The season's own members come first and the stat line nests under "stats", so the two sets
    // of names cannot collide.
    kProfileSeasonOut.write_members(w, s);
    w.key("stats");
    season_line_json(w, s.stats);
    w.end_object();
  }
  w.end_array();
}

void write_profile_games(json::Writer& w, std::span<const GameLogEntry> games) {
  w.key("games");
  w.begin_array();
  for (const GameLogEntry& g : games) {
    w.begin_object();
    kGameLogOut.write_members(w, g);
    w.key("line");
    box_line_json(w, g.line);
    w.end_object();
  }
  w.end_array();
}

}  // namespace quill::app
