#pragma once
// What the user knows and follows on the board: a scouting report sent for, a recruit starred
// or unstarred, and the stars the staff's own targeting would add.
#include <cstdint>

#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

struct RecruitIdArgs {
  std::int64_t recruit_id = 0;
  static ArgResult<RecruitIdArgs> read(const Args& a) {
    return read_args<RecruitIdArgs>(a, arg("recruitId", &RecruitIdArgs::recruit_id));
  }
};

struct TargetRecruitArgs {
  std::int64_t recruit_id = 0;
  bool on = false;
  static ArgResult<TargetRecruitArgs> read(const Args& a) {
    return read_args<TargetRecruitArgs>(a, arg("recruitId", &TargetRecruitArgs::recruit_id),
                                        arg("on", &TargetRecruitArgs::on));
  }
};

Result<void, AppError> scout(SaveCall& call, const RecruitIdArgs& args);
Result<void, AppError> target_recruit(SaveCall& call, const TargetRecruitArgs& args);
Result<Json, AppError> suggest_targets(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
