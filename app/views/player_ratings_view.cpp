#include "app/views/player_ratings_view.hpp"

#include "app/db/kept_reads.hpp"
#include "app/shared/roster_json.hpp"
#include "app/tables/rosters.hpp"
#include "common/json/out.hpp"

namespace quill::app {

namespace {

// The row's members after the player's own.
constexpr json::Outs kRatingsProgramOut{
    json::out("program_id", &RatingsTableRow::program_id),
    json::out("school", &RatingsTableRow::school),
    json::out("conference_id", &RatingsTableRow::conference_id),
    json::out("conference", &RatingsTableRow::conference)};

}  // namespace

Result<Json, AppError> player_ratings(SaveCall& call, const NoArgs&) {
  // The whole league's players, megabytes of answer that the screen asks for again on every
  // show: kept between reads while the tables it was read from stand.
  static db::KeptReads<std::int64_t, Json> kept;
  return kept.get(call.db, call.game.year, [&]() -> Result<Json, AppError> {
    QUILL_TRY(const std::vector<RatingsTableRow> rows, load_ratings_table(call.db, call.game.year));
    json::Writer w;
    w.begin_array();
    for (const RatingsTableRow& r : rows) {
      w.begin_object();
      roster_player_members(w, r.player);
      kRatingsProgramOut.write_members(w, r);
      w.end_object();
    }
    w.end_array();
    return json_from(w);
  });
}

}  // namespace quill::app
