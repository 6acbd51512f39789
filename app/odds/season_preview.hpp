#pragma once
// The user's program in the current season: its strength against the league and its
// conference, the poll, the season simulation's projection, the schedule in series, last
// season, who is back, who left and who is new, the rotation, the offseason's risers and a few
// sentences that sum it up.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/save_call.hpp"
#include "app/tables/schedule.hpp"
#include "app/tables/season_rows.hpp"
#include "app/tables/standings_odds.hpp"
#include "engine/ratings.hpp"
#include "engine/sim/odds.hpp"

namespace quill::app {

struct PreviewUnit {
  std::string_view label;  // "Offense", "Defense", "Rebounding", "Bench"
  double value = 0.0;
  std::uint32_t national = 0;
  std::uint32_t conference = 0;
  std::optional<double> last;  // the figure in last season's poll
};

struct ConferenceTableRow {
  std::int64_t program_id = 0;
  std::string school;
  std::optional<std::uint32_t> poll_rank;  // top 25 only
  double power = 0.0;
  double wins = 0.0, losses = 0.0, conf_wins = 0.0, conf_losses = 0.0, conf_title = 0.0, field = 0.0;
};

using WinLoss = std::pair<std::uint32_t, std::uint32_t>;

struct ScheduleSeries {
  std::int32_t week = 0;
  std::vector<std::string> days;
  std::int64_t opponent_id = 0;
  std::string opponent;
  bool home = false;
  bool conference = false;
  std::optional<std::uint32_t> poll_rank;  // top 25 only
  double power = 0.0;
  double win_prob = 0.0;
  double expected_wins = 0.0;
  std::optional<WinLoss> record;  // over the series' played games
};

struct PreviewPlayer {
  std::int64_t id = 0;
  std::string name;
  Position position = Position::SF;
  std::string class_label;
  std::int32_t ovr = 0;
  std::string line;  // last season per game, or a note
  std::optional<double> ws;
};

struct RotationSlot {
  std::string slot;
  PreviewPlayer player;
};

struct Newcomer {
  std::int64_t id = 0;
  std::string name;
  Position position = Position::SF;
  std::int32_t ovr = 0;
  std::optional<std::int64_t> stars;
  std::string potential;
};

struct Breakout {
  std::int64_t id = 0;
  std::string name;
  Position position = Position::SF;
  std::int32_t before = 0;
  std::int32_t after = 0;
};

struct SeasonPreview {
  std::int64_t year = 0;
  std::string school;
  std::string conference;
  std::optional<std::uint32_t> poll_rank;  // any rank
  std::uint32_t conf_poll_rank = 0;
  std::uint32_t conf_size = 0;
  double power = 0.0;
  std::uint32_t power_rank = 0;
  std::vector<PreviewUnit> units;
  TeamOdds projection;
  std::vector<ConferenceTableRow> conference_table;
  std::optional<SeasonRow> last;
  std::optional<WinLoss> last_regular;
  std::optional<std::uint32_t> last_poll_rank;
  std::vector<ScheduleSeries> schedule;
  std::uint32_t sos_rank = 0, home_games = 0, away_games = 0, ranked_series = 0;
  std::uint32_t returning = 0;
  std::vector<Newcomer> newcomers;
  std::vector<PreviewPlayer> departures;
  std::optional<double> ws_returning;
  std::vector<RotationSlot> lineup;
  std::vector<RotationSlot> bench;
  std::vector<Breakout> breakouts;
  std::vector<std::string> outlook;
};

inline constexpr std::string_view kNoRoster = "no roster";

// The chance that the user's program (power pu) beats an opponent of power po.
double win_probability(double pu, double po, bool home, bool neutral);
// The program's games among the year's regular-season games (load_odds_game_rows), as
// load_schedule_rows lists them (neither the managed nor the rival flag is read); a game
// against a program missing from `schools` (program id -> school) is not listed.
Result<std::vector<ScheduleGame>, AppError> regular_schedule_of(std::int64_t program_id,
                                                                const std::vector<OddsGameRow>& games,
                                                                const std::unordered_map<std::int64_t, std::string>& schools);
// The outlook sentences of a built preview (every other member filled).
std::vector<std::string> outlook_sentences(const SeasonPreview& p);

Result<SeasonPreview, AppError> build_season_preview(db::Connection& c, std::int64_t program_id);
void write_season_preview(json::Writer& w, const SeasonPreview& p);

Result<Json, AppError> season_preview(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
