#pragma once
// The JSON of one box-score line, shared by the box score and the player pages.
#include "app/tables/box_scores.hpp"
#include "common/json/json.hpp"

namespace quill::app {

// An object value: player_id, name, position, started, sec, fgm .. pts, pm.
void box_line_json(json::Writer& w, const BoxScoreLine& line);

}  // namespace quill::app
