#pragma once
// The member writers that fix how a finish and a player award's kind reach the front end,
// shared by every view that shows a season's finish or a player's honours. (A program's
// colours have their writer beside the program card, json_colors_entry.)
#include <string_view>

#include "common/json/json.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

// "<key>":"none" .. "champion"; callers use "finish", "best_finish" and "best".
void json_finish_entry(json::Writer& w, std::string_view key, Finish finish);
// "kind":"player_of_year" .. "position_award", never a display name.
void json_award_kind_entry(json::Writer& w, AwardKind kind);

}  // namespace quill::app
