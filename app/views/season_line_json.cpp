/*
 * Writes one player's season line as a JSON object, or as a stats entry that is null when the line
 * pointer is null. The box counts come from a shared column table.
 */
#include "app/views/season_line_json.hpp"

#include "engine/records/box_stats.hpp"

namespace quill::app {

void season_line_json(json::Writer& w, const SeasonLine& line) {
  const StatTotals& t = line.totals;
  w.begin_object();
  w.member("player_id", static_cast<long long>(line.player_id));
  w.member("name", line.name);
  w.member("position", line.position);
  w.member("g", t.g);
  w.member("gs", t.gs);
  w.member("min", line.minutes);
  // Each column pairs a key with a pointer to a StatTotals member. The loop is split so that pm
  // lands between the two groups; together they cover every index below kBoxCountColumnCount once.
  for (std::size_t i = 0; i < kCountsBeforePlusMinus; ++i) w.member(kBoxCountColumns[i].name, t.*kBoxCountColumns[i].totals);
  w.member("pm", static_cast<long long>(t.pm));
  for (std::size_t i = kCountsBeforePlusMinus; i < kBoxCountColumnCount; ++i) {
    w.member(kBoxCountColumns[i].name, t.*kBoxCountColumns[i].totals);
  }
  w.member("dsaved", t.dsaved);
  w.member("ws", line.ws);
  w.member("ows", line.ows);
  w.member("dws", line.dws);
  w.member("obpm", line.obpm);
  w.member("dbpm", line.dbpm);
  w.member("bpm", line.bpm);
  w.end_object();
}

void write_stats_entry(json::Writer& w, const SeasonLine* line) {
  w.key("stats");
  if (line) season_line_json(w, *line);
  else w.null();
}

}  // namespace quill::app
