#pragma once
// The pitch as the user plays it: opened for a recruit and a coach, played card by card or
// banked, or played to its end at once by the automatic player. The pitch in progress is held
// in the open save between commands; only a finished pitch is written.
#include <cstdint>
#include <optional>

#include "app/active_pitch.hpp"
#include "app/args.hpp"
#include "app/command.hpp"

namespace quill::app {

struct PitchStartArgs {
  std::int64_t recruit_id = 0;
  std::int64_t coach_id = 0;
  static ArgResult<PitchStartArgs> read(const Args& a) {
    return read_args<PitchStartArgs>(a, arg("recruitId", &PitchStartArgs::recruit_id),
                                     arg("coachId", &PitchStartArgs::coach_id));
  }
};

// `card`: absent or null banks; otherwise a card index, never negative.
struct PitchPlayArgs {
  std::optional<std::uint64_t> card;
  static ArgResult<PitchPlayArgs> read(const Args& a);
};

// {"recruit_id", "coach_id", "budget", "remaining", "gained", "status", "hand", "plays", "result"}
void write_pitch_json(json::Writer& w, const ActivePitch& pitch);

CommandResult cmd_pitch_start(Session& session, const Args& args);
CommandResult cmd_pitch_play(Session& session, const Args& args);
CommandResult cmd_pitch_auto(Session& session, const Args& args);

// "finish the current pitch first" while an open pitch is held; otherwise the slot is emptied.
Result<void, AppError> drop_finished_pitch(OpenSave& save);

}  // namespace quill::app
