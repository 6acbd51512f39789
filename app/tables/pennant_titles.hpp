#pragma once
// What a save holds of its user program's banners: the program, the brackets it played in
// the conference and final-four rounds, and its regular-season conference titles.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

struct PennantProgram {
  std::int64_t id = 0;
  std::string school;
  std::string nickname;
  std::optional<std::string> conference;  // abbreviation of its current conference
  std::optional<std::string> primary_color;
  std::optional<std::string> secondary_color;
};
// None while the save has no program chosen.
Result<std::optional<PennantProgram>, AppError> load_pennant_program(db::Connection& c);

struct PennantBracket {
  std::int64_t year = 0;
  std::string stage;  // conference or final_four
  bool champion = false;
  std::int64_t number = 0;  // a conference bracket's number is its conference id
};
// The program's conference and final-four brackets, in the order the database gives them.
Result<std::vector<PennantBracket>, AppError> load_pennant_brackets(db::Connection& c, std::int64_t program_id);

struct ConferenceTitle {
  std::int64_t year = 0;
  std::optional<std::int64_t> conference_id;
};
// The seasons the program finished first in its conference.
Result<std::vector<ConferenceTitle>, AppError> load_conference_titles(db::Connection& c, std::int64_t program_id);

}  // namespace quill::app
