#pragma once
// The season preview's figures from what the save holds, worked out over plain inputs: the
// program's strength against the league and its conference, the poll ranks, the conference
// table, the schedule in series with a win chance for each, who is back, who left and who is
// new, the rotation and the offseason's risers. No reading and no writing here: the command
// reads the inputs and writes the answer.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lineup.hpp"
#include "engine/ratings.hpp"
#include "engine/records/side.hpp"
#include "engine/sim/odds.hpp"
#include "engine/sim/rotation_check.hpp"
#include "engine/stat_totals.hpp"

namespace quill::app {

// ---- what the preview shows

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

struct WinLossRecord {
  std::uint32_t wins = 0;
  std::uint32_t losses = 0;
  friend bool operator==(const WinLossRecord&, const WinLossRecord&) = default;
};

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
  std::optional<WinLossRecord> record;  // over the series' played games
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

// Everything of the preview but last season's row and record, which the command only passes on.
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

// ---- what it is made of

// A program as the preview names it.
struct PreviewProgram {
  std::int64_t id = 0;
  std::string school;
  std::optional<std::string> conference;  // its abbreviation; none when it is in no conference
};

// A program's row in a preseason poll.
struct PollPlace {
  std::int64_t program_id = 0;
  std::uint32_t rank = 0;
  std::string conference;  // as the poll lists it
  UnitProfile units;
};

// One of the year's regular-season games, by its two programs.
struct GameSides {
  std::int64_t home_id = 0;
  std::int64_t away_id = 0;
};

// One of the program's regular-season games from its side.
struct SideGame {
  std::int32_t week = 1;
  std::string weekday;  // "Mon" .. "Sun"
  std::int64_t opponent_id = 0;
  std::string opponent;
  bool home = false;
  bool neutral = false;
  bool conference = false;
  std::optional<std::uint32_t> ours;  // none until played
  std::optional<std::uint32_t> theirs;
};

// A player on this season's roster.
struct RosterMember {
  std::int64_t id = 0;
  std::string name;
  std::string class_label;
  Position position = Position::SF;
};

// A player's line of last season at the program.
struct LastSeasonLine {
  std::int64_t player_id = 0;
  StatTotals totals;
  double ws = 0.0;
};

// A player with a line last season who is off the roster now, as he stands today.
struct FormerPlayer {
  std::string name;
  Position position = Position::SF;
  std::int64_t hs_class = 0;
  std::array<std::int32_t, kRatingCount> ratings{};  // whole points
};

// A rostered player in his first college season.
struct FirstYear {
  std::int64_t id = 0;
  std::string name;
  Position position = Position::SF;
  std::optional<std::int64_t> stars;
  std::string potential;
  std::array<std::int32_t, kRatingCount> ratings{};  // whole points
};

// A rostered player whose overall rose in last year's development.
struct OverallRise {
  std::int64_t player_id = 0;
  std::int32_t before = 0;
  std::int32_t after = 0;
};

struct PreviewInputs {
  std::int64_t year = 0;
  std::int64_t program_id = 0;  // the user's; it has units and at least five players
  std::map<std::int64_t, UnitProfile> units;  // every program with a rostered player
  std::vector<PreviewProgram> programs;
  std::vector<PollPlace> poll;       // the year's, in rank order
  std::vector<PollPlace> last_poll;  // the year before's
  std::map<std::int64_t, TeamOdds> outlooks;  // the season simulation's, per program
  std::vector<GameSides> games;   // the year's regular season
  std::vector<SideGame> schedule;  // the program's regular season, in day order
  std::vector<RosterMember> roster;
  std::vector<LastSeasonLine> lines;  // last season's at the program
  std::map<std::int64_t, FormerPlayer> former;  // the players of `lines` off the roster, by id
  std::vector<FirstYear> first_years;
  std::vector<Player> players;  // the roster the rotation orders
  StoredCard card;  // the rotation: the user's while it fits his roster, else the staff's
  std::vector<OverallRise> rises;  // at most three, the largest first
};

// The chance that the user's program (power pu) beats an opponent of power po.
double win_probability(double pu, double po, bool home, bool neutral);

// Every figure of the preview from its inputs; the outlook sentences are left empty.
SeasonPreview season_preview_of(const PreviewInputs& in);

}  // namespace quill::app
