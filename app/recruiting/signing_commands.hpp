#pragma once
// Signing: the user's picks for the next wave he leads with the waves run up to the one after
// it, answered with a report of those waves; or every remaining wave at once.
#include <cstdint>
#include <vector>

#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

struct SignRecruitsArgs {
  std::vector<std::int64_t> recruit_ids;
  static ArgResult<SignRecruitsArgs> read(const Args& a) {
    return read_args<SignRecruitsArgs>(a, arg("recruitIds", &SignRecruitsArgs::recruit_ids));
  }
};

// {"game": the game state, "report": the waves this call ran}
Result<Json, AppError> sign_recruits(SaveCall& call, const SignRecruitsArgs& args);
// Answers the game state.
Result<Json, AppError> finish_signing(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
