#include "app/views/schedule_view.hpp"

#include "app/tables/schedule.hpp"
#include "app/views/view_json.hpp"

namespace quill::app {

Result<Json, AppError> schedule(SaveCall& call, const ProgramIdArgs& args) {
  auto games = load_schedule_rows(call.db, args.program_id, call.game.year);
  if (!games) return unexpected(std::move(games).error());
  json::Writer w;
  w.begin_array();
  for (const ScheduleGame& g : *games) {
    w.begin_object();
    w.member("id", static_cast<long long>(g.game_id));
    w.member("day", g.day);
    w.member("week", g.week);
    w.member("weekday", g.weekday);
    w.member("stage", g.stage);
    w.member("home", g.home);
    w.member("neutral", g.neutral);
    w.member("conference", g.conference);
    w.member("opponent_id", static_cast<long long>(g.opponent_id));
    w.member("opponent", g.opponent);
    write_optional_member(w, "points_for", g.ours);
    write_optional_member(w, "points_against", g.theirs);
    w.member("managed", g.managed);
    w.member("rival", g.rival);
    w.end_object();
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
