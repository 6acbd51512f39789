/*
 * Reads and writes a plan and its list of player roles as JSON, from text or from an already
 * parsed value. Two constant forms hold the member names, and both directions go through them, so
 * a change to a form changes reader and writer together. The plan's form reaches each role through
 * read_record and write_json, which have to stay in namespace quill to be found.
 */
#include "engine/records/plan.hpp"

#include "engine/records/record_form.hpp"

namespace quill {

namespace {

using records::field;

// Only player_id is required: {"player_id": 7} read into a fresh record gives role Auto and
// freedom Normal.
constexpr records::Form kPlayerRoleForm{"struct PlayerRole", field("player_id", &PlayerRole::player_id, true),
                                        field("role", &PlayerRole::role), field("freedom", &PlayerRole::freedom)};

}  // namespace

bool read_player_role(json::Reader& r, PlayerRole& out) { return kPlayerRoleForm.read(r, out); }

// The vector is cleared before the first element is read, so a failed read has already dropped the
// old roles and may leave a partly filled list.
bool read_player_roles(json::Reader& r, std::vector<PlayerRole>& out) { return records::read_member_value(r, out); }

// A role as a member of the plan's form.
bool read_record(json::Reader& r, PlayerRole& out) { return read_player_role(r, out); }
void write_json(json::Writer& w, const PlayerRole& role) { kPlayerRoleForm.write(w, role); }

namespace {
constexpr records::Form kPlanForm{"struct Plan", field("strategy", &Plan::strategy), field("roles", &Plan::roles)};
}  // namespace

bool read_plan(json::Reader& r, Plan& out) { return kPlanForm.read(r, out); }

Result<Plan, std::string> parse_plan_json(std::string_view text) { return json::read_text<Plan>(text, read_plan); }

Result<Plan, std::string> plan_from_value(const json::Value& value) { return json::read_value<Plan>(value, read_plan); }

Result<std::vector<PlayerRole>, std::string> parse_player_roles_json(std::string_view text) {
  return json::read_text<std::vector<PlayerRole>>(text, read_player_roles);
}

Result<std::vector<PlayerRole>, std::string> player_roles_from_value(const json::Value& value) {
  return json::read_value<std::vector<PlayerRole>>(value, read_player_roles);
}

void write_role_entry(json::Writer& w, Role role) { w.member("role", enum_name(role)); }
void write_freedom_entry(json::Writer& w, Freedom freedom) { w.member("freedom", enum_name(freedom)); }

void write_player_role(json::Writer& w, const PlayerRole& role) { kPlayerRoleForm.write(w, role); }

void write_plan(json::Writer& w, const Plan& plan) { kPlanForm.write(w, plan); }

std::string write_plan_json(const Plan& plan) {
  json::Writer w;
  write_plan(w, plan);
  return w.take();
}

}  // namespace quill
