/*
 * Loads the award entries of one program, with its id as the only query parameter and the save's
 * current year passed along, and hands them to the shared reply builder.
 */
#include "app/history/program_honors.hpp"
#include "app/shared/id_args.hpp"

#include <array>

namespace quill::app {

Result<Json, AppError> program_honors(SaveCall& call, const ProgramIdArgs& args) {
  const std::array<std::int64_t, 1> params{args.program_id};
  QUILL_TRY(auto entries, load_award_entries(call.db, call.game.year, AwardList::OfProgram, params));
  return award_entries_reply(entries);
}

}  // namespace quill::app
