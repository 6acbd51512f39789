#include "app/views/box_score_view.hpp"

#include <string>
#include <vector>

#include "app/tables/box_scores.hpp"
#include "app/save/game_state.hpp"
#include "app/tables/programs.hpp"
#include "app/views/box_line_json.hpp"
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
  BoxScoreLine t;
  t.name = "Totals";
  for (const BoxScoreLine& l : lines) {
    t.sec += l.sec;
    for (std::size_t i = 0; i < kCountsBeforePlusMinus; ++i) {
      t.line.*kBoxCountColumns[i].line += l.line.*kBoxCountColumns[i].line;
    }
  }
  return t;
}

Result<BoxScoreTeam, AppError> load_side(db::Connection& c, std::int64_t game_id, std::int64_t program_id,
                                         std::uint32_t points, std::uint32_t possessions,
                                         std::vector<std::uint32_t> periods) {
  auto name = load_program_name(c, program_id);
  if (!name) return unexpected(std::move(name).error());
  auto lines = load_box_score_lines(c, game_id, program_id);
  if (!lines) return unexpected(std::move(lines).error());
  BoxScoreTeam t{program_id, std::move(*name), points, possessions, std::move(periods), std::move(*lines), {}};
  t.totals = totals_of(t.players);
  return t;
}

void write_side(json::Writer& w, const BoxScoreTeam& t) {
  w.begin_object();
  w.member("program_id", static_cast<long long>(t.program_id));
  w.member("school", t.name.school);
  w.member("nickname", t.name.nickname);
  w.member("points", t.points);
  w.member("possessions", t.possessions);
  w.key("periods");
  w.begin_array();
  for (std::uint32_t p : t.periods) w.uinteger(p);
  w.end_array();
  w.key("players");
  w.begin_array();
  for (const BoxScoreLine& l : t.players) box_line_json(w, l);
  w.end_array();
  w.key("totals");
  box_line_json(w, t.totals);
  w.end_object();
}

}  // namespace

Result<Json, AppError> box_score(SaveCall& call, const GameIdArgs& args) {
  auto game = load_played_game(call.db, args.game_id);
  if (!game) return unexpected(std::move(game).error());
  if (!*game) return unexpected(AppError::damaged("no played game " + std::to_string(args.game_id)));
  const PlayedGame& g = **game;
  LinescorePeriods periods = linescore_periods(g.linescore);
  auto away = load_side(call.db, args.game_id, g.away_id, g.away_pts, g.away_poss, std::move(periods.away));
  if (!away) return unexpected(std::move(away).error());
  auto home = load_side(call.db, args.game_id, g.home_id, g.home_pts, g.home_poss, std::move(periods.home));
  if (!home) return unexpected(std::move(home).error());

  json::Writer w;
  w.begin_object();
  w.member("id", static_cast<long long>(args.game_id));
  w.member("year", static_cast<long long>(g.year));
  w.member("week", week_of_day(g.day));
  w.member("weekday", weekday_name(g.day));
  w.member("stage", g.stage);
  w.member("neutral", g.neutral);
  w.key("teams");
  w.begin_array();
  write_side(w, *away);
  write_side(w, *home);
  w.end_array();
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
