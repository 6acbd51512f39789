/*
 * Maps small shared values to JSON through member tables. The write_json overloads use the tables,
 * and the named object writers forward to them, so both routes give the same form. Nesting runs
 * through the overloads as well: a line standing writes its programs, and each program writes its
 * colours.
 */
#include "app/shared/json_forms.hpp"

#include <algorithm>

#include "common/json/out.hpp"

namespace quill::app {
namespace {

// Limits only what is written. The place is written as stored, so place 6, with five programs
// ahead, still comes with three of them.
constexpr std::size_t kAheadShown = 3;

constexpr json::Outs kColorsOut{json::out("primary", &ProgramColors::primary),
                                json::out("secondary", &ProgramColors::secondary)};

constexpr json::Outs kStandingProgramOut{json::out("school", &StandingProgram::school),
                                         json::out("colors", &StandingProgram::colors),
                                         json::out("open", &StandingProgram::open)};

constexpr json::Outs kLineStandingOut{
    json::out("place", &LineStanding::place), json::out("out", &LineStanding::out),
    json::out("ahead",
              [](const LineStanding& s) {
                // The minimum keeps the end iterator inside the vector: five ahead gives 3, two
                // gives 2, none gives an empty list. The cast is there because iterator offsets
                // are signed.
                const auto shown = static_cast<std::ptrdiff_t>(std::min(s.ahead.size(), kAheadShown));
                return std::vector<StandingProgram>(s.ahead.begin(), s.ahead.begin() + shown);
              }),
    json::out("next", &LineStanding::next)};

constexpr json::Outs kClassStandingOut{json::out("rank", &ClassStanding::rank),
                                       json::out("points", &ClassStanding::points)};

// The stars are widened to unsigned so that their own type doesn't decide how the writer prints
// them.
constexpr json::Outs kRecruitHeadOut{
    json::out("recruit_id", &BoardRecruit::id),
    json::out("name", [](const BoardRecruit& r) { return r.first_name + " " + r.last_name; }),
    json::out("position", &BoardRecruit::position),
    json::out("stars", [](const BoardRecruit& r) { return static_cast<unsigned>(r.stars); })};

}  // namespace

void write_json(json::Writer& w, const ProgramColors& colors) { kColorsOut.write(w, colors); }
void write_json(json::Writer& w, const StandingProgram& program) { kStandingProgramOut.write(w, program); }
void write_json(json::Writer& w, const LineStanding& standing) { kLineStandingOut.write(w, standing); }
void write_json(json::Writer& w, const ClassStanding& standing) { kClassStandingOut.write(w, standing); }

// write_members adds no braces, unlike write, so the caller begins and ends the object and can add
// members after these.
void write_recruit_head(json::Writer& w, const BoardRecruit& recruit) { kRecruitHeadOut.write_members(w, recruit); }

void write_json_position_entry(json::Writer& w, std::string_view key, Position position) {
  w.member(key, position_name(position));
}

void write_json_colors_object(json::Writer& w, const ProgramColors& colors) { write_json(w, colors); }

void write_standing_program(json::Writer& w, const StandingProgram& program) { write_json(w, program); }

void write_recruit_standing(json::Writer& w, const LineStanding& standing) { write_json(w, standing); }

void write_class_standing(json::Writer& w, const ClassStanding& standing) { write_json(w, standing); }

// The key has to come first, as the call after it writes a bare value.
void write_json_class_standing_entry(json::Writer& w, std::string_view key, const ClassStanding& standing) {
  w.key(key);
  write_class_standing(w, standing);
}

}  // namespace quill::app
