/*
 * Writes staff rows as one JSON array in the order given, leaving sorting and any change to salary
 * or dev_change to the caller; an empty span still yields an empty array.
 */
#include "app/operations/staff_json.hpp"

namespace quill::app {

void write_staff_json(json::Writer& w, std::span<const StaffCoach> staff) {
  w.begin_array();
  for (const StaffCoach& s : staff) {
    w.begin_object();
    w.member("id", s.id);
    w.member("name", s.name);
    w.member("role", s.role);
    w.member("recruiting", s.recruiting);
    w.member("scouting", s.scouting);
    w.member("development", s.development);
    w.member("salary", s.salary);
    w.member("pitches", s.pitches);
    w.member("scouts", s.scouts);
    w.member("picks", s.picks);
    w.member("dev_change", s.dev_change);
    w.end_object();
  }
  w.end_array();
}

}  // namespace quill::app
