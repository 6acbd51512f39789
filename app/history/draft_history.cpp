/*
 * Answers the draft list as a JSON array: the optional program id goes straight to the loader, and
 * its rows are written in the order they come back, so a change to the selection or the order
 * belongs in the loader.
 */
#include "app/history/draft_history.hpp"

#include "app/tables/record_book.hpp"
#include "common/json/out.hpp"
#include "engine/ratings.hpp"

namespace quill::app {
namespace {

constexpr json::Outs kDraftHistoryOut{
    json::out("year", &DraftHistoryRow::year),
    json::out("pick", &DraftHistoryRow::pick),
    json::out("player_id", &DraftHistoryRow::player_id),
    json::out("name", &DraftHistoryRow::name),
    // a stored position that names none is shown as a wing rather than failing the list
    json::out("position", [](const DraftHistoryRow& d) {
                // The fallback touches the answer only; the row keeps its stored text.
                const auto position = parse_position(d.position);
                return position ? *position : Position::SF;
              }),
    json::out("program_id", &DraftHistoryRow::program_id),
    json::out("school", &DraftHistoryRow::school),
    json::out("seasons", &DraftHistoryRow::seasons),
    json::out("early", &DraftHistoryRow::early)};

}  // namespace

Result<Json, AppError> draft_history(SaveCall& call, const DraftHistoryArgs& args) {
  QUILL_TRY(auto rows, load_draft_history(call.db, args.program_id));
  json::Writer w;
  w.begin_array();
  for (const DraftHistoryRow& d : rows) kDraftHistoryOut.write(w, d);
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
