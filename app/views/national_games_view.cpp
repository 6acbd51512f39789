#include "app/views/national_games_view.hpp"

#include "app/tables/rivalries.hpp"
#include "app/tables/schedule.hpp"
#include "app/views/view_json.hpp"
#include "engine/league/schedule.hpp"

namespace quill::app {

Result<Json, AppError> national_games(SaveCall& call, const WeekArgs& args) {
  json::Writer w;
  w.begin_array();
  if (args.week >= 1 && args.week <= kRegularWeeks) {
    auto games = load_regular_games_between(call.db, call.game.year, 7 * (args.week - 1), 7 * args.week);
    if (!games) return unexpected(std::move(games).error());
    for (const NationalGameRow& g : *games) {
      w.begin_object();
      w.member("id", static_cast<long long>(g.id));
      w.member("day", g.day);
      w.member("week", args.week);
      w.member("weekday", weekday_name(g.day));
      w.member("home_id", static_cast<long long>(g.home_id));
      w.member("home", g.home);
      w.member("away_id", static_cast<long long>(g.away_id));
      w.member("away", g.away);
      write_optional_member(w, "home_pts", g.home_pts);
      write_optional_member(w, "away_pts", g.away_pts);
      w.member("conference", g.conference);
      w.member("neutral", g.neutral);
      w.member("overtimes", static_cast<unsigned>(linescore_overtimes(g.linescore)));
      w.member("rival", g.rival);
      w.end_object();
    }
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
