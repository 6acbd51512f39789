#pragma once
// The JSON of a program card and of roster rows, shared by the roster screen, the program
// list of a new save and the program preview.
#include <span>
#include <string_view>

#include "app/tables/program_cards.hpp"
#include "app/tables/rosters.hpp"
#include "common/json/json.hpp"

namespace quill::app {

// The card as an object value: id, school, nickname, conference, city, state, prestige,
// team_ovr, colors {primary, secondary}.
void program_card_json(const ProgramCard& card, json::Writer& w);
// The member `key`: an array of player objects in the given order ([] when empty).
void roster_rows_json(json::Writer& w, std::string_view key, std::span<const RosterPlayer> players);

// The members of one player object, id to draft, into the object being written.
void roster_player_members(json::Writer& w, const RosterPlayer& player);

// Member writers: "colors" as {primary, secondary}; "draft" as {year, pick, early} or null.
void json_colors_entry(json::Writer& w, const ProgramColors& colors);
void json_draft_entry(json::Writer& w, const std::optional<RosterDraft>& draft);

}  // namespace quill::app
