/*
 * Answers with one program's card and its players for the current game year, both taken from a
 * single load whose failure is returned before any JSON is written.
 */
#include "app/views/roster_view.hpp"

#include "app/shared/id_args.hpp"
#include "app/shared/roster_json.hpp"
#include "app/tables/program_cards.hpp"

namespace quill::app {

Result<Json, AppError> roster(SaveCall& call, const ProgramIdArgs& args) {
  QUILL_TRY(const ProgramRoster roster, load_players_with_ratings(call.db, args.program_id, call.game.year));
  json::Writer w;
  w.begin_object();
  w.key("program");
  program_card_json(roster.program, w);
  roster_rows_json(w, "players", roster.players);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
