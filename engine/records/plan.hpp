#pragma once
// A program's plan: its strategy and the roles and shot freedoms it gives individual players.
// Stored as JSON text in the plans table, one per program.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/enum_names.hpp"
#include "engine/records/strategy.hpp"

namespace quill {

enum class Role : std::uint8_t { Auto, Creator, Secondary, Screener, Post, Shooter };
enum class Freedom : std::uint8_t { Green, Normal, Limited };

template <> struct EnumNames<Role> {
  static constexpr std::array<std::string_view, 6> names = {"auto", "creator", "secondary", "screener", "post", "shooter"};
};
template <> struct EnumNames<Freedom> {
  static constexpr std::array<std::string_view, 3> names = {"green", "normal", "limited"};
};

struct PlayerRole {
  std::int64_t player_id = 0;  // required when read
  Role role = Role::Auto;
  Freedom freedom = Freedom::Normal;
  friend bool operator==(const PlayerRole&, const PlayerRole&) = default;
};

// The readers put no bound on roles and keep repeated players; applied to a roster, the first
// entry of a player counts.
struct Plan {
  Strategy strategy;
  std::vector<PlayerRole> roles;
  friend bool operator==(const Plan&, const Plan&) = default;
};

bool read_player_role(json::Reader& r, PlayerRole& out);      // "struct PlayerRole"
bool read_player_roles(json::Reader& r, std::vector<PlayerRole>& out);  // "a sequence"
bool read_plan(json::Reader& r, Plan& out);                   // "struct Plan"

Result<Plan, std::string> parse_plan_json(std::string_view text);
Result<Plan, std::string> plan_from_value(const json::Value& value);
Result<std::vector<PlayerRole>, std::string> parse_player_roles_json(std::string_view text);
Result<std::vector<PlayerRole>, std::string> player_roles_from_value(const json::Value& value);

// The members "role" and "freedom" of the object being written: one writer for a stored
// side's players, a plan's roles and the strategy screen.
void write_role_entry(json::Writer& w, Role role);
void write_freedom_entry(json::Writer& w, Freedom freedom);

void write_player_role(json::Writer& w, const PlayerRole& role);
void write_plan(json::Writer& w, const Plan& plan);
std::string write_plan_json(const Plan& plan);

}  // namespace quill
