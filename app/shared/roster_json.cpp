/*
 * Builds program cards and roster rows from member tables, then adds by hand the parts that need a
 * nested value: colours, ratings and draft. The table writers used for cards and players emit
 * members only, so the object around them is opened and closed separately. roster_rows_json does
 * that for each player and takes the members from roster_player_members.
 */
#include "app/shared/roster_json.hpp"

#include "app/shared/json_forms.hpp"
#include "common/json/out.hpp"

namespace quill::app {

namespace {

constexpr json::Outs kDraftOut{
    json::out("year", &RosterDraft::year),
    json::out("pick", &RosterDraft::pick),
    json::out("early", &RosterDraft::early)};

// The card's members before its colours.
constexpr json::Outs kProgramCardOut{
    json::out("id", &ProgramCard::id),
    json::out("school", &ProgramCard::school),
    json::out("nickname", &ProgramCard::nickname),
    json::out("conference", &ProgramCard::conference),
    json::out("city", &ProgramCard::city),
    json::out("state", &ProgramCard::state),
    json::out("prestige", &ProgramCard::prestige),
    json::out("team_ovr", &ProgramCard::team_ovr)};

// The player's members before his ratings and his draft row.
constexpr json::Outs kRosterPlayerOut{
    json::out("id", &RosterPlayer::id),
    json::out("first_name", &RosterPlayer::first_name),
    json::out("last_name", &RosterPlayer::last_name),
    json::out("position", [](const RosterPlayer& p) { return position_name(p.position); }),
    json::out("class", &RosterPlayer::class_label),
    json::out("hand", &RosterPlayer::hand),
    json::out("height", &RosterPlayer::height),
    json::out("hometown", &RosterPlayer::hometown),
    json::out("home_state", &RosterPlayer::home_state),
    json::out("potential", &RosterPlayer::potential),
    json::out("ovr", &RosterPlayer::ovr)};

}  // namespace

void json_colors_entry(json::Writer& w, const ProgramColors& colors) {
  w.key("colors");
  write_json_colors_object(w, colors);
}

void json_draft_entry(json::Writer& w, const std::optional<RosterDraft>& draft) {
  // The null form writes key and value in one call, so it returns before the key below could be
  // written a second time. The member is present either way.
  if (!draft) return w.member_null("draft");
  w.key("draft");
  kDraftOut.write(w, *draft);
}

void program_card_json(const ProgramCard& card, json::Writer& w) {
  w.begin_object();
  // Leaves the object open, so the colours land inside it as the last member.
  kProgramCardOut.write_members(w, card);
  json_colors_entry(w, card.colors);
  w.end_object();
}

// Must be called inside an open object. Since it neither begins nor ends one, a caller can put
// members of its own beside these.
void roster_player_members(json::Writer& w, const RosterPlayer& p) {
  kRosterPlayerOut.write_members(w, p);
  w.key("ratings");
  w.begin_array();
  // Ratings go out as bare numbers without names, so a reader knows them by position alone;
  // reordering p.ratings changes what each number means to it.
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
