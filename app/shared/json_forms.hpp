#pragma once
// Small values written the same way inside many answers: a position, a program's colours,
// where a program stands in a recruit's line, and a program's class rank with its points.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tables/program_cards.hpp"
#include "common/json/json.hpp"
#include "engine/ratings.hpp"
#include "engine/recruiting/board.hpp"

namespace quill::app {

// A program as shown in a recruit's line.
struct StandingProgram {
  std::string school;
  ProgramColors colors;
  std::uint32_t open = 0;  // its open roster slots in the signing state the line was taken from
  friend bool operator==(const StandingProgram&, const StandingProgram&) = default;
};

// The user's program in one recruit's line during signing.
struct LineStanding {
  std::uint64_t place = 1;                // 1 + the programs still in line ahead (1: it leads)
  std::uint64_t out = 0;                  // programs ranked above it no longer in line
  std::vector<StandingProgram> ahead;     // the first three still in line ahead, leader first
  std::optional<StandingProgram> next;    // the first one behind it still in line
  friend bool operator==(const LineStanding&, const LineStanding&) = default;
};

// A program's class rank (1 best; 0 when there is no program to rank) and its points.
struct ClassStanding {
  std::uint64_t rank = 0;
  std::int32_t points = 0;
  friend bool operator==(const ClassStanding&, const ClassStanding&) = default;
};

void write_json_position_entry(json::Writer& w, std::string_view key, Position position);
// {"primary", "secondary"}
void write_json_colors_object(json::Writer& w, const ProgramColors& colors);
// {"school", "colors", "open"}
void write_standing_program(json::Writer& w, const StandingProgram& program);
// {"place", "out", "ahead" (at most three), "next" (or null)}
void write_recruit_standing(json::Writer& w, const LineStanding& standing);
// {"rank", "points"}
void write_class_standing(json::Writer& w, const ClassStanding& standing);
void write_json_class_standing_entry(json::Writer& w, std::string_view key, const ClassStanding& standing);

// The same forms as members of the records that hold them.
void write_json(json::Writer& w, const ProgramColors& colors);
void write_json(json::Writer& w, const StandingProgram& program);
void write_json(json::Writer& w, const LineStanding& standing);
void write_json(json::Writer& w, const ClassStanding& standing);

// A recruit as every list of the recruiting answers opens him: "recruit_id", "name",
// "position", "stars"; the members alone, inside an object begun already.
void write_recruit_head(json::Writer& w, const BoardRecruit& recruit);

}  // namespace quill::app
