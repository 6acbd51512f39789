#pragma once
// The save library: creating, opening, closing, listing and deleting saves. These commands
// manage the session's open save themselves: create_save and open_save prepare the new save on
// a connection of their own and take the lock only to swap it in, so the open save stays
// usable meanwhile; none of them logs its errors.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/args.hpp"
#include "app/command.hpp"
#include "app/game_state.hpp"
#include "app/rules.hpp"
#include "engine/universe/universe.hpp"

namespace quill::app {

// A new save's seed: the clock's nanoseconds since 1970 (0 before) as a 128-bit number, its
// two 64-bit halves mixed low half first.
std::uint64_t seed_from_clock_nanos(std::uint64_t low, std::uint64_t high);
std::uint64_t draw_save_seed();

// Whether `id` may name a file in the saves folder: no separator, drive colon, NUL, "." or
// "..", reserved device name, or trailing dot or blank. A new save's id must pass it too, so
// that every save made can be opened again.
bool is_safe_save_id(std::string_view id);

// The closing steps of create_save and open_save: the repair pass, the current season, the
// game state, then the swap into the session, with the hold that keeps the file from other
// processes. On a failure before the swap the connection and the hold are dropped and the
// session keeps its save. A file of a newer schema gets no writes.
Result<GameState, AppError> finish_opening(Session& session, std::string save_id, SaveHold hold,
                                           db::Connection connection);

CommandResult cmd_create_save(Session& session, const Args& args);
CommandResult cmd_open_save(Session& session, const Args& args);
CommandResult cmd_close_save(Session& session, const Args& args);
CommandResult cmd_delete_save(Session& session, const Args& args);
CommandResult cmd_list_saves(Session& session, const Args& args);

}  // namespace quill::app
