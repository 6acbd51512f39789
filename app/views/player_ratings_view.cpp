#include "app/views/player_ratings_view.hpp"

#include "app/tables/rosters.hpp"
#include "app/views/roster_json.hpp"

namespace quill::app {

Result<Json, AppError> player_ratings(SaveCall& call, const NoArgs&) {
  auto rows = load_ratings_table(call.db, call.game.year);
  if (!rows) return unexpected(std::move(rows).error());
  json::Writer w;
  w.begin_array();
  for (const RatingsTableRow& r : *rows) {
    w.begin_object();
    roster_player_members(w, r.player);
    w.member("program_id", static_cast<long long>(r.program_id));
    w.member("school", r.school);
    w.member("conference_id", static_cast<long long>(r.conference_id));
    w.member("conference", r.conference);
    w.end_object();
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
