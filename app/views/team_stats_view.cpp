/*
 * Answers with an object whose players array holds one season line per loaded row, in the loader's
 * order; with no rows the array is empty, not missing.
 */
#include "app/views/team_stats_view.hpp"

#include "app/shared/id_args.hpp"
#include "app/shared/season_line_json.hpp"
#include "app/tables/stat_lines.hpp"

namespace quill::app {

Result<Json, AppError> team_stats(SaveCall& call, const ProgramIdArgs& args) {
  QUILL_TRY(const std::vector<SeasonLine> lines, load_roster_with_stats(call.db, args.program_id, call.game.year));
  json::Writer w;
  w.begin_object();
  w.key("players");
  w.begin_array();
  for (const SeasonLine& line : lines) season_line_json(w, line);
  w.end_array();
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
