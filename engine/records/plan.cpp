#include "engine/records/plan.hpp"

#include "engine/records/json_fields.hpp"

namespace quill {

namespace {
constexpr json::Field kPlayerRoleFields[] = {{"player_id", true}, {"role", false}, {"freedom", false}};
constexpr json::Field kPlanFields[] = {{"strategy", false}, {"roles", false}};
}  // namespace

bool read_player_role(json::Reader& r, PlayerRole& out) {
  return json::read_struct(r, "struct PlayerRole", kPlayerRoleFields, [&](std::size_t i) {
    switch (i) {
      case 0: return records::read_i64(r, out.player_id);
      case 1: return records::read_enum_value(r, out.role);
      default: return records::read_enum_value(r, out.freedom);
    }
  });
}

bool read_player_roles(json::Reader& r, std::vector<PlayerRole>& out) {
  out.clear();
  return json::read_sequence(r, [&] {
    out.emplace_back();
    return read_player_role(r, out.back());
  });
}

bool read_plan(json::Reader& r, Plan& out) {
  return json::read_struct(r, "struct Plan", kPlanFields, [&](std::size_t i) {
    if (i == 0) return read_strategy(r, out.strategy);
    return read_player_roles(r, out.roles);
  });
}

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

void write_player_role(json::Writer& w, const PlayerRole& role) {
  w.begin_object();
  w.member("player_id", static_cast<long long>(role.player_id));
  write_role_entry(w, role.role);
  write_freedom_entry(w, role.freedom);
  w.end_object();
}

void write_plan(json::Writer& w, const Plan& plan) {
  w.begin_object();
  write_strategy_json(w, plan.strategy);
  w.key("roles");
  w.begin_array();
  for (const auto& role : plan.roles) write_player_role(w, role);
  w.end_array();
  w.end_object();
}

std::string write_plan_json(const Plan& plan) {
  json::Writer w;
  write_plan(w, plan);
  return w.take();
}

}  // namespace quill
