#pragma once
// The home screen's headlines of one regular-season week.
#include <cstdint>

#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

struct WeekArgs {
  std::int32_t week = 0;
  static ArgResult<WeekArgs> read(const Args& a);
};

// Conference race notes by school, then at most three winning streaks; [] for a week outside
// 1 to 15. Recomputed on every call; reads only.
Result<Json, AppError> week_notes(SaveCall& call, const WeekArgs& args);

}  // namespace quill::app
