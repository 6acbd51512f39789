#pragma once
// The JSON of a player's season line, shared by the rotation screen, the game-day view and the
// team statistics.
#include <optional>

#include "app/tables/stat_lines.hpp"
#include "common/json/json.hpp"

namespace quill::app {

// {"player_id", "name", "position", "g", "gs", "min", the 14 counts, "pm", "dfga", "dfgm",
// "dsaved", "ws", "ows", "dws", "obpm", "dbpm", "bpm"}.
void season_line_json(json::Writer& w, const SeasonLine& line);
// The member "stats": the line, or null.
void write_stats_entry(json::Writer& w, const SeasonLine* line);

}  // namespace quill::app
