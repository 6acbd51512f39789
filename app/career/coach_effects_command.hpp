#pragma once
#include <cstdint>

#include "app/args.hpp"
#include "app/command.hpp"

namespace quill::app {

// The three ratings (or the three amounts) of the skill commands, each a signed 32-bit integer.
struct SkillArgs {
  std::int32_t recruiting = 0;
  std::int32_t scouting = 0;
  std::int32_t development = 0;
  static ArgResult<SkillArgs> read(const Args& a);
};

// What the three ratings buy. It reads no state, so it runs inline on the router's thread and
// never takes the Session lock.
CommandResult cmd_coach_effects(Session& session, const Args& args);

}  // namespace quill::app
