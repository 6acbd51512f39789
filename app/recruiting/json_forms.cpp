/*
 * Writes the JSON forms of positions, program colours and recruiting standings, the larger forms
 * built from the smaller. The functions that take a key write a whole member and need an open
 * object; the others write a bare value, so inside an object the caller must write its key first.
 */
#include "app/recruiting/json_forms.hpp"

#include <algorithm>

namespace quill::app {
namespace {
constexpr std::size_t kAheadShown = 3;
}  // namespace

void write_json_position_entry(json::Writer& w, std::string_view key, Position position) {
  w.member(key, position_name(position));
}

void write_json_colors_object(json::Writer& w, const ProgramColors& colors) {
  w.begin_object();
  w.member("primary", colors.primary);
  w.member("secondary", colors.secondary);
  w.end_object();
}

void write_standing_program(json::Writer& w, const StandingProgram& program) {
  w.begin_object();
  w.member("school", program.school);
  w.key("colors");
  write_json_colors_object(w, program.colors);
  w.member("open", program.open);
  w.end_object();
}

void write_recruit_standing(json::Writer& w, const LineStanding& standing) {
  w.begin_object();
  w.member("place", standing.place);
  w.member("out", standing.out);
  w.key("ahead");
  w.begin_array();
  // Shows at most the first kAheadShown programs, in the order given; a shorter list is written
  // whole.
  const std::size_t shown = std::min(standing.ahead.size(), kAheadShown);
  for (std::size_t i = 0; i < shown; ++i) write_standing_program(w, standing.ahead[i]);
  w.end_array();
  w.key("next");
  // The key is already written, so an absent program must still produce a value, here null.
  if (standing.next) write_standing_program(w, *standing.next);
  else w.null();
  w.end_object();
}

void write_class_standing(json::Writer& w, const ClassStanding& standing) {
  w.begin_object();
  w.member("rank", standing.rank);
  w.member("points", standing.points);
  w.end_object();
}

void write_json_class_standing_entry(json::Writer& w, std::string_view key, const ClassStanding& standing) {
  w.key(key);
  write_class_standing(w, standing);
}

}  // namespace quill::app
