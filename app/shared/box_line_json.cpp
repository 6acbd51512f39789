#include "app/shared/box_line_json.hpp"

#include "common/json/out.hpp"
#include "engine/records/box_stats.hpp"

namespace quill::app {

namespace {

// The members before the counts; the counts and the plus-minus follow from the column table.
constexpr json::Outs kBoxLineHeadOut{
    json::out("player_id", [](const BoxScoreLine& l) { return l.line.player_id; }),
    json::out("name", &BoxScoreLine::name),
    json::out("position", &BoxScoreLine::position),
    json::out("started", [](const BoxScoreLine& l) { return l.line.started; }),
    json::out("sec", &BoxScoreLine::sec)};

}  // namespace

void box_line_json(json::Writer& w, const BoxScoreLine& l) {
  w.begin_object();
  kBoxLineHeadOut.write_members(w, l);
  for (std::size_t i = 0; i < kCountsBeforePlusMinus; ++i) w.member(kBoxCountColumns[i].box, l.line.*kBoxCountColumns[i].count);
  w.member("pm", l.line.pm);
  w.end_object();
}

}  // namespace quill::app
