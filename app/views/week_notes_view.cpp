#include "app/views/week_notes_view.hpp"

#include "app/tables/programs.hpp"
#include "app/tables/schedule.hpp"
#include "engine/league/week_notes.hpp"

namespace quill::app {

ArgResult<WeekArgs> WeekArgs::read(const Args& a) { return read_args<WeekArgs>(a, arg("week", &WeekArgs::week)); }

Result<Json, AppError> week_notes(SaveCall& call, const WeekArgs& args) {
  json::Writer w;
  w.begin_array();
  if (args.week >= 1 && args.week <= kRegularWeeks) {
    auto programs = load_programs_by_school(call.db);
    if (!programs) return unexpected(std::move(programs).error());
    auto abbrevs = load_conference_abbrevs(call.db);
    if (!abbrevs) return unexpected(std::move(abbrevs).error());
    auto games = load_played_regular_games(call.db, call.game.year, 7 * args.week);
    if (!games) return unexpected(std::move(games).error());
    for (const WeekNote& n : quill::week_notes(*programs, *abbrevs, *games, args.week)) {
      w.begin_object();
      w.member("program_id", n.program_id);
      w.member("school", n.school);
      w.member("label", n.label);
      w.member("title", n.title);
      w.end_object();
    }
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
