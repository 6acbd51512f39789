/*
 * Writes one box-score line as a JSON object. The counts come from the shared column table, which
 * sets their names and order, and plus-minus follows outside that loop.
 */
#include "app/views/box_line_json.hpp"

#include "engine/records/box_stats.hpp"

namespace quill::app {

void box_line_json(json::Writer& w, const BoxScoreLine& l) {
  w.begin_object();
  w.member("player_id", static_cast<long long>(l.line.player_id));
  w.member("name", l.name);
  w.member("position", l.position);
  w.member("started", l.line.started);
  w.member("sec", l.sec);
  for (std::size_t i = 0; i < kCountsBeforePlusMinus; ++i) w.member(kBoxCountColumns[i].name, l.line.*kBoxCountColumns[i].line);
  w.member("pm", l.line.pm);
  w.end_object();
}

}  // namespace quill::app
