/*
 * Gives each command that takes a single id a struct holding it and a static read that fills it
 * through read_args, whose result carries the struct or the refusal.
 */
#pragma once
// The arguments of commands that name one program, player, game or conference by its id.
#include <cstdint>

#include "app/args.hpp"

namespace quill::app {

struct ProgramIdArgs {
  std::int64_t program_id = 0;
  static ArgResult<ProgramIdArgs> read(const Args& a) {
    // The quoted key is the spelling callers send, camelCase unlike the field, so changing it
    // changes the command's interface.
    return read_args<ProgramIdArgs>(a, arg("programId", &ProgramIdArgs::program_id));
  }
};

struct PlayerIdArgs {
  std::int64_t player_id = 0;
  static ArgResult<PlayerIdArgs> read(const Args& a) {
    return read_args<PlayerIdArgs>(a, arg("playerId", &PlayerIdArgs::player_id));
  }
};

struct GameIdArgs {
  std::int64_t game_id = 0;
  static ArgResult<GameIdArgs> read(const Args& a) {
    return read_args<GameIdArgs>(a, arg("gameId", &GameIdArgs::game_id));
  }
};

struct ConferenceIdArgs {
  std::int64_t conference_id = 0;
  static ArgResult<ConferenceIdArgs> read(const Args& a) {
    return read_args<ConferenceIdArgs>(a, arg("conferenceId", &ConferenceIdArgs::conference_id));
  }
};

}  // namespace quill::app
