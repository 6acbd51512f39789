#pragma once
// The JSON of one box-score line, shared by the box score and the player pages.
#include "app/tables/box_scores.hpp"
#include "common/json/json.hpp"

namespace quill::app {

// An object value: player_id, name, position, started, sec, fgm .. pts, pm.
void box_line_json(json::Writer& w, const BoxScoreLine& line);
// The same object, so that a list of lines can be a member of a record's form.
inline void write_json(json::Writer& w, const BoxScoreLine& line) { box_line_json(w, line); }

}  // namespace quill::app
