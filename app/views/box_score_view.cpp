/*
 * Builds the box score of one played game as JSON. The game row is loaded first because it
 * supplies both program ids, the points, the possessions and the linescore; each side then loads
 * its name and player lines and sums them. Writing starts only after both sides have loaded, so a
 * failed read returns an error and never a partial object.
 */
#include "app/views/box_score_view.hpp"

#include <string>
#include <vector>

#include "app/game_state.hpp"
#include "app/shared/box_line_json.hpp"
#include "app/shared/id_args.hpp"
#include "app/tables/box_scores.hpp"
#include "app/tables/programs.hpp"
#include "common/json/out.hpp"
#include "engine/league/schedule.hpp"
#include "engine/records/box_stats.hpp"

namespace quill::app {

namespace {

struct BoxScoreTeam {
  std::int64_t program_id = 0;
  ProgramName name;
  std::uint32_t points = 0;
  std::uint32_t possessions = 0;
  std::vector<std::uint32_t> periods;
  std::vector<BoxScoreLine> players;
  BoxScoreLine totals;
};

// The sums of the lines shown; the side's points stay those of the games row.
BoxScoreLine totals_of(const std::vector<BoxScoreLine>& lines) {
  // Counts start from the line's defaults, so a side without players gets zero seconds. Two lines
  // of 1200 and 900 seconds give 2100.
  BoxScoreLine t;
  t.name = "Totals";
  for (const BoxScoreLine& l : lines) {
    t.sec += l.sec;
    // The loop stops before plus-minus, which is therefore not summed: each player's value covers
    // his own time on the floor, so a sum would not be the team's margin.
    for (std::size_t i = 0; i < kCountsBeforePlusMinus; ++i) {
      t.line.*kBoxCountColumns[i].count += l.line.*kBoxCountColumns[i].count;
    }
  }
  return t;
}

Result<BoxScoreTeam, AppError> load_side(db::Connection& c, std::int64_t game_id, std::int64_t program_id,
                                         std::uint32_t points, std::uint32_t possessions,
                                         std::vector<std::uint32_t> periods) {
  QUILL_TRY(ProgramName name, load_program_name(c, program_id));
  QUILL_TRY(std::vector<BoxScoreLine> lines, load_box_score_lines(c, game_id, program_id));
  BoxScoreTeam t{program_id, std::move(name), points, possessions, std::move(periods), std::move(lines), {}};
  // Summed from the stored players, since the local vector has already been moved from.
  t.totals = totals_of(t.players);
  return t;
}

// The order here is the order of the members in the answer; school and nickname are lifted out of
// the nested name by reference, without a copy.
constexpr json::Outs kBoxScoreTeamOut{
    json::out("program_id", &BoxScoreTeam::program_id),
    json::out("school", [](const BoxScoreTeam& t) -> const std::string& { return t.name.school; }),
    json::out("nickname", [](const BoxScoreTeam& t) -> const std::string& { return t.name.nickname; }),
    json::out("points", &BoxScoreTeam::points),
    json::out("possessions", &BoxScoreTeam::possessions),
    json::out("periods", &BoxScoreTeam::periods),
    json::out("players", &BoxScoreTeam::players),
    json::out("totals", &BoxScoreTeam::totals)};

// The game's members after its id, which the call gives.
constexpr json::Outs kPlayedGameOut{
    json::out("year", &PlayedGame::year),
    json::out("week", [](const PlayedGame& g) { return week_of_day(g.day); }),
    json::out("weekday", [](const PlayedGame& g) { return weekday_name(g.day); }),
    json::out("stage", &PlayedGame::stage),
    json::out("neutral", &PlayedGame::neutral)};

}  // namespace

Result<Json, AppError> box_score(SaveCall& call, const GameIdArgs& args) {
  QUILL_TRY(const std::optional<PlayedGame> game, load_played_game(call.db, args.game_id));
  // An id without a played game is reported as damaged data, not as an empty box score.
  if (!game) return unexpected(AppError::damaged("no played game " + std::to_string(args.game_id)));
  const PlayedGame& g = *game;
  // Split once for both teams; each half is then moved into its own side.
  LinescorePeriods periods = linescore_periods(g.linescore);
  QUILL_TRY(const BoxScoreTeam away,
            load_side(call.db, args.game_id, g.away_id, g.away_pts, g.away_poss, std::move(periods.away)));
  QUILL_TRY(const BoxScoreTeam home,
            load_side(call.db, args.game_id, g.home_id, g.home_pts, g.home_poss, std::move(periods.home)));

  json::Writer w;
  w.begin_object();
  w.member("id", static_cast<long long>(args.game_id));
  // Writes the members straight into the object already open, so they sit beside the id and not in
  // a nested object.
  kPlayedGameOut.write_members(w, g);
  w.key("teams");
  w.begin_array();
  // Away comes before home, and readers of the array can tell the sides apart only by this order
  // or the program id.
  kBoxScoreTeamOut.write(w, away);
  kBoxScoreTeamOut.write(w, home);
  w.end_array();
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
