#include "app/history/hometown_map.hpp"

#include <fmt/core.h>

#include "app/records/record_stats.hpp"
#include "app/tables/record_book.hpp"
#include "app/views/json_members.hpp"
#include "engine/geo.hpp"

namespace quill::app {

Result<Json, AppError> hometown_map(SaveCall& call, const ProgramIdArgs& args) {
  db::Connection& c = call.db;
  // the campus: a program the save does not hold, or cannot read, is damage
  auto campus = load_campus_place(c, args.program_id);
  if (!campus || !*campus) return unexpected(AppError::damaged(fmt::format("no program {}", args.program_id)));
  auto players = load_hometown_rows(c, args.program_id);
  if (!players) return unexpected(std::move(players).error());

  const CampusPlace& at = **campus;
  json::Writer w;
  w.begin_object();
  w.key("campus");
  w.begin_object();
  w.member("city", at.city);
  w.member("state", at.state);
  w.member("lat", at.lat);
  w.member("lon", at.lon);
  w.end_object();
  w.key("players");
  w.begin_array();
  for (const HometownRow& p : *players) {
    w.begin_object();
    w.member("id", p.id);
    w.member("first_name", p.first_name);
    w.member("last_name", p.last_name);
    w.member("position", p.position);
    w.member("hometown", p.hometown);
    w.member("home_state", p.home_state);
    w.member("lat", p.lat);
    w.member("lon", p.lon);
    w.member("miles", clamp_round_u32(distance_miles(at.lat, at.lon, p.lat, p.lon)));
    write_int_or_null(w, "first_year", p.first_year);
    write_int_or_null(w, "last_year", p.last_year);
    w.member("current", p.current);
    w.end_object();
  }
  w.end_array();
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
