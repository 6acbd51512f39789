/*
 * Writes a season line in three stretches: a head table, the counts from the shared box column
 * table, and a tail table. Plus-minus stands among the counts without being one of the table's
 * columns, so the loop over that table is split in two around it.
 */
#include "app/shared/season_line_json.hpp"

#include "common/json/out.hpp"
#include "engine/records/box_stats.hpp"

namespace quill::app {

namespace {

// The members around the counts, which come from the column table with pm among them.
constexpr json::Outs kSeasonLineHeadOut{
    json::out("player_id", &SeasonLine::player_id),
    json::out("name", &SeasonLine::name),
    json::out("position", &SeasonLine::position),
    json::out("g", [](const SeasonLine& l) { return l.totals.g; }),
    json::out("gs", [](const SeasonLine& l) { return l.totals.gs; }),
    json::out("min", &SeasonLine::minutes)};

// Follows the second run of counts, so a member added at the front here comes right after the last
// count column.
constexpr json::Outs kSeasonLineTailOut{
    json::out("dsaved", [](const SeasonLine& l) { return l.totals.dsaved; }),
    json::out("ws", &SeasonLine::ws),
    json::out("ows", &SeasonLine::ows),
    json::out("dws", &SeasonLine::dws),
    json::out("obpm", &SeasonLine::obpm),
    json::out("dbpm", &SeasonLine::dbpm),
    json::out("bpm", &SeasonLine::bpm)};

}  // namespace

void season_line_json(json::Writer& w, const SeasonLine& line) {
  const StatTotals& t = line.totals;
  w.begin_object();
  kSeasonLineHeadOut.write_members(w, line);
  // Each column holds the JSON name and a pointer to the StatTotals member, so name and value
  // can't drift apart. Columns below kCountsBeforePlusMinus go before "pm", the rest after it.
  for (std::size_t i = 0; i < kCountsBeforePlusMinus; ++i) w.member(kBoxCountColumns[i].box, t.*kBoxCountColumns[i].count);
  w.member("pm", static_cast<long long>(t.pm));
  for (std::size_t i = kCountsBeforePlusMinus; i < kBoxCountColumnCount; ++i) {
    w.member(kBoxCountColumns[i].box, t.*kBoxCountColumns[i].count);
  }
  kSeasonLineTailOut.write_members(w, line);
  w.end_object();
}

// A null pointer still yields the member, with null as its value, so the key is present for a
// player without a line.
void write_stats_entry(json::Writer& w, const SeasonLine* line) {
  w.key("stats");
  if (line) season_line_json(w, *line);
  else w.null();
}

}  // namespace quill::app
