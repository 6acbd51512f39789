#pragma once
// One recruit of the class in depth: his board row, hand, the ranges of the user's scouting
// report, the ten programs he likes best with the parts of his interest in each, the user's
// own standing when it is not among them, the user's pitches to him and their reach.
#include <cstdint>

#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

struct RecruitArgs {
  std::int64_t id = 0;
  static ArgResult<RecruitArgs> read(const Args& a) { return read_args<RecruitArgs>(a, arg("id", &RecruitArgs::id)); }
};

Result<Json, AppError> recruit(SaveCall& call, const RecruitArgs& args);

}  // namespace quill::app
