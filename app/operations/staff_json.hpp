#pragma once
// The JSON of staff rows, shared by the staff screens and the program preview.
#include <span>

#include "app/tables/staff.hpp"
#include "common/json/json.hpp"

namespace quill::app {

// An array value of objects: id, name, role, recruiting, scouting, development, salary,
// pitches, scouts, picks, dev_change.
void write_staff_json(json::Writer& w, std::span<const StaffCoach> staff);

}  // namespace quill::app
