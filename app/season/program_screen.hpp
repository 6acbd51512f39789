#pragma once
// What the rotation and strategy commands share: the user program's roster, and the answer of
// a screen that every change of the card or the plan gives back whole.
#include <utility>
#include <vector>

#include "app/command.hpp"
#include "app/save_call.hpp"
#include "common/json/json.hpp"
#include "engine/records/side.hpp"

namespace quill::app {

// The user program's players; "no roster" when it has none.
Result<std::vector<Player>, AppError> user_roster(SaveCall& call);

// The user program's screen: `build` (connection, game row, program id) reads it, `write` writes
// it as the answer.
template <class Build, class Write>
Result<Json, AppError> program_screen(SaveCall& call, Build&& build, Write&& write) {
  QUILL_TRY(const auto view, std::forward<Build>(build)(call.db, call.game, call.program_id()));
  json::Writer w;
  std::forward<Write>(write)(w, view);
  return json_from(w);
}

}  // namespace quill::app
