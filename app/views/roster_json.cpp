/*
 * Writers that put roster data into a json::Writer supplied by the caller, each adding to whatever
 * array or object is open at that moment. A roster list opens one object per player and fills it
 * through the shared player members, which end with the draft entry. Nothing is returned and no
 * error is reported, so the caller must keep begin and end calls balanced.
 */
#include "app/views/roster_json.hpp"

#include "app/recruiting/json_forms.hpp"

namespace quill::app {

void json_colors_entry(json::Writer& w, const ProgramColors& colors) {
  w.key("colors");
  write_json_colors_object(w, colors);
}

// The draft key is written in both cases: null without a draft, otherwise an object whose pick may
// itself be null.
void json_draft_entry(json::Writer& w, const std::optional<RosterDraft>& draft) {
  if (!draft) return w.member_null("draft");
  w.key("draft");
  w.begin_object();
  w.member("year", draft->year);
  if (draft->pick) w.member("pick", *draft->pick);
  else w.member_null("pick");
  w.member("early", draft->early);
  w.end_object();
}

void program_card_json(const ProgramCard& card, json::Writer& w) {
  w.begin_object();
  w.member("id", card.id);
  w.member("school", card.school);
  w.member("nickname", card.nickname);
  w.member("conference", card.conference);
  w.member("city", card.city);
  w.member("state", card.state);
  w.member("prestige", card.prestige);
  w.member("team_ovr", card.team_ovr);
  json_colors_entry(w, card.colors);
  w.end_object();
}

// Writes members only, so the caller must have an object open; player_ratings relies on this to
// add program members to the same object.
void roster_player_members(json::Writer& w, const RosterPlayer& p) {
  w.member("id", p.id);
  w.member("first_name", p.first_name);
  w.member("last_name", p.last_name);
  w.member("position", position_name(p.position));
  w.member("class", p.class_label);
  w.member("hand", p.hand);
  w.member("height", p.height);
  w.member("hometown", p.hometown);
  w.member("home_state", p.home_state);
  w.member("potential", p.potential);
  w.member("ovr", p.ovr);
  w.key("ratings");
  w.begin_array();
  for (std::int32_t r : p.ratings) w.integer(r);
  w.end_array();
  json_draft_entry(w, p.draft);
}

void roster_rows_json(json::Writer& w, std::string_view key, std::span<const RosterPlayer> players) {
  w.key(key);
  w.begin_array();
  for (const RosterPlayer& p : players) {
    w.begin_object();
    roster_player_members(w, p);
    w.end_object();
  }
  w.end_array();
}

}  // namespace quill::app
