/*
 * Writes staff rows as JSON, one table fixing the names and order of a coach's members for single
 * objects and lists alike.
 */
#include "app/shared/staff_json.hpp"

#include "common/json/out.hpp"

namespace quill::app {

namespace {

constexpr json::Outs kStaffCoachOut{
    json::out("id", &StaffCoach::id),
    json::out("name", &StaffCoach::name),
    json::out("role", &StaffCoach::role),
    json::out("recruiting", &StaffCoach::recruiting),
    json::out("scouting", &StaffCoach::scouting),
    json::out("development", &StaffCoach::development),
    json::out("salary", &StaffCoach::salary),
    json::out("pitches", &StaffCoach::pitches),
    json::out("scouts", &StaffCoach::scouts),
    json::out("picks", &StaffCoach::picks),
    json::out("dev_change", &StaffCoach::dev_change)};

}  // namespace

void write_json(json::Writer& w, const StaffCoach& s) { kStaffCoachOut.write(w, s); }

// Writes a bare array, so inside an object the caller writes the key first. Rows keep the order of
// the span, and an empty span gives [].
void write_staff_json(json::Writer& w, std::span<const StaffCoach> staff) {
  w.begin_array();
  for (const StaffCoach& s : staff) write_json(w, s);
  w.end_array();
}

}  // namespace quill::app
