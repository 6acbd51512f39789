/*
 * Answers a JSON object holding a program's campus and the pins of its players. The campus is
 * loaded first because its coordinates are the starting point of every distance. Each hometown row
 * is then wrapped in a pin with its rounded miles and written at once, in the order the loader
 * gave.
 */
#include "app/history/hometown_map.hpp"

#include <fmt/core.h>

#include "app/records/record_stats.hpp"
#include "app/shared/id_args.hpp"
#include "app/tables/record_book.hpp"
#include "common/json/out.hpp"
#include "engine/geo.hpp"

namespace quill::app {
namespace {

constexpr json::Outs kCampusOut{
    json::out("city", &CampusPlace::city),
    json::out("state", &CampusPlace::state),
    json::out("lat", &CampusPlace::lat),
    json::out("lon", &CampusPlace::lon)};

// A player's pin, with his distance from the campus.
struct HometownPin {
  // A reference, not a copy, so a pin must not outlive its row. hometown_map builds each pin as a
  // temporary that lasts for one write call.
  const HometownRow& player;
  std::uint32_t miles = 0;
};

// A member pointer of the pin cannot reach into the row behind the reference, so lambdas do. The
// explicit const std::string& matters: a deduced return type would copy the string.
constexpr json::Outs kHometownPinOut{
    json::out("id", [](const HometownPin& p) { return p.player.id; }),
    json::out("first_name", [](const HometownPin& p) -> const std::string& { return p.player.first_name; }),
    json::out("last_name", [](const HometownPin& p) -> const std::string& { return p.player.last_name; }),
    json::out("position", [](const HometownPin& p) -> const std::string& { return p.player.position; }),
    json::out("hometown", [](const HometownPin& p) -> const std::string& { return p.player.hometown; }),
    json::out("home_state", [](const HometownPin& p) -> const std::string& { return p.player.home_state; }),
    json::out("lat", [](const HometownPin& p) { return p.player.lat; }),
    json::out("lon", [](const HometownPin& p) { return p.player.lon; }),
    json::out("miles", &HometownPin::miles),
    json::out("first_year", [](const HometownPin& p) { return p.player.first_year; }),
    json::out("last_year", [](const HometownPin& p) { return p.player.last_year; }),
    json::out("current", [](const HometownPin& p) { return p.player.current; })};

}  // namespace

Result<Json, AppError> hometown_map(SaveCall& call, const ProgramIdArgs& args) {
  db::Connection& c = call.db;
  // the campus: a program the save does not hold, or cannot read, is damage
  auto campus = load_campus_place(c, args.program_id);
  // The outer test covers a failed load, the inner one a program that was not found. The outer
  // must come first, and the loader's own error is replaced by this message.
  if (!campus || !*campus) return unexpected(AppError::damaged(fmt::format("no program {}", args.program_id)));
  QUILL_TRY(auto players, load_hometown_rows(c, args.program_id));

  const CampusPlace& at = **campus;
  json::Writer w;
  w.begin_object();
  w.key("campus");
  kCampusOut.write(w, at);
  w.key("players");
  w.begin_array();
  for (const HometownRow& p : players) {
    kHometownPinOut.write(w, HometownPin{p, clamp_round_u32(distance_miles(at.lat, at.lon, p.lat, p.lon))});
  }
  w.end_array();
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
