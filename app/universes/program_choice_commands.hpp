#pragma once
// Choosing the program of a new save: the list of every program, a closer look at one, and
// the choice itself with the user's name and his split of 100 staff points. They need an
// open save but no chosen program.
#include <cstdint>
#include <string>

#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"

namespace quill::app {

inline constexpr std::string_view kSplitPoints = "split all 100 points, 50 at most on any one rating";

struct ChooseProgramArgs {
  std::int64_t program_id = 0;
  std::string first_name;
  std::string last_name;
  std::int32_t recruiting = 0;
  std::int32_t scouting = 0;
  std::int32_t development = 0;
  static ArgResult<ChooseProgramArgs> read(const Args& a);
};

// Every program's card, ordered by school.
Result<Json, AppError> list_programs(SaveCall& call, const NoArgs& args);
// Reserves, facilities, boosters, assistants and the five best players of one program.
Result<Json, AppError> program_preview(SaveCall& call, const ProgramIdArgs& args);
// The user becomes the program's head coach; answered with the game state.
Result<void, AppError> choose_program(SaveCall& call, const ChooseProgramArgs& args);

}  // namespace quill::app
