#include "app/history/draft_history.hpp"

#include "app/tables/record_book.hpp"
#include "engine/ratings.hpp"

namespace quill::app {

Result<Json, AppError> draft_history(SaveCall& call, const DraftHistoryArgs& args) {
  auto rows = load_draft_history(call.db, args.program_id);
  if (!rows) return unexpected(std::move(rows).error());
  json::Writer w;
  w.begin_array();
  for (const DraftHistoryRow& d : *rows) {
    // a stored position that names none is shown as a wing rather than failing the list
    const auto position = parse_position(d.position);
    w.begin_object();
    w.member("year", d.year);
    w.key("pick");
    if (d.pick) w.uinteger(*d.pick);
    else w.null();
    w.member("player_id", d.player_id);
    w.member("name", d.name);
    w.member("position", position_name(position ? *position : Position::SF));
    w.member("program_id", d.program_id);
    w.member("school", d.school);
    w.member("seasons", static_cast<unsigned>(d.seasons));
    w.member("early", d.early);
    w.end_object();
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
