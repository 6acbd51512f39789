#pragma once
// The pro draft as the save recorded it: every player taken and every underclassman who left
// early, taken or not; of one program's former players, or of the whole league.
#include <cstdint>
#include <optional>

#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

struct DraftHistoryArgs {
  std::optional<std::int64_t> program_id;  // missing or null: the whole league
  static ArgResult<DraftHistoryArgs> read(const Args& a) {
    return read_args<DraftHistoryArgs>(a, arg("programId", &DraftHistoryArgs::program_id));
  }
};

Result<Json, AppError> draft_history(SaveCall& call, const DraftHistoryArgs& args);

}  // namespace quill::app
