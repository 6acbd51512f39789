#include "app/save_call.hpp"

#include "app/game_state.hpp"
#include "app/write_turn.hpp"

namespace quill::app {
namespace {

// The refusal of a line that needs a program the save lacks.
Result<void, AppError> check_program(const GameRow& game, Needs needs) {
  if (has(needs, Needs::Program) && !game.user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  return {};
}

SaveBodyResult run_body(OpenSave& save, Needs needs, detail::SaveBodyRef body) {
  if (!has(needs, Needs::Write)) {
    QUILL_TRY(const GameRow game, load_game_row(save.connection));
    QUILL_TRY(check_program(game, needs));
    SaveCall call{save, save.connection, game};
    return body.invoke(body.target, call);
  }
  // The body writes over exactly the row it was given.
  QUILL_TRY(WriteTurn turn, WriteTurn::begin(save.connection));
  QUILL_TRY(check_program(turn.game(), needs));
  SaveCall call{save, save.connection, turn.game()};
  SaveBodyResult r = body.invoke(body.target, call);
  if (!r) return r;  // the transaction rolls back as it goes
  QUILL_TRY(turn.commit());
  return r;
}

}  // namespace

CommandResult run_on_save(Session& session, Needs needs, detail::SaveBodyRef body) {
  const Access access = has(needs, Needs::Reads) ? Access::Read : Access::Write;
  const bool writes = has(needs, Needs::Write) || has(needs, Needs::Changes);
  return answer(with_open_save(
      session,
      [&](OpenSave& save) -> SaveBodyResult {
        if (writes) {
          QUILL_TRY(check_save_writable(save));
        }
        SaveBodyResult r = run_body(save, needs, body);
        if (!r || !has(needs, Needs::AnswerState)) return r;
        // Built after the commit, so the answer shows the save as it now is.
        QUILL_TRY(auto state, build_game_state(save.connection, save.save_id));
        return Json{game_state_json(std::move(state))};
      },
      access));
}

}  // namespace quill::app
