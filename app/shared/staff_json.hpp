#pragma once
// The JSON of staff rows, shared by the staff screens and the program preview.
#include <span>

#include "app/tables/staff.hpp"
#include "common/json/json.hpp"

namespace quill::app {

// One coach as an object: id, name, role, recruiting, scouting, development, salary, pitches,
// scouts, picks, dev_change; a member list of staff rows writes each through it.
void write_json(json::Writer& w, const StaffCoach& s);
// An array value of those objects.
void write_staff_json(json::Writer& w, std::span<const StaffCoach> staff);

}  // namespace quill::app
