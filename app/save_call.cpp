#include "app/save_call.hpp"

#include "app/game_state.hpp"

namespace quill::app {
namespace {

// The game row, and the refusal of a line that needs a program the save lacks.
Result<GameRow, AppError> read_game(OpenSave& save, Needs needs) {
  auto game = load_game_row(save.connection);
  if (game && has(needs, Needs::Program) && !game->user_program_id)
    return unexpected(AppError::refusal(kChooseProgramFirst));
  return game;
}

SaveBodyResult run_body(OpenSave& save, Needs needs, detail::SaveBodyRef body) {
  if (!has(needs, Needs::Write)) {
    QUILL_TRY(const GameRow game, read_game(save, needs));
    SaveCall call{save, save.connection, game};
    return body.invoke(body.target, call);
  }
  // The write lock first, then the row: the body writes over exactly what it read.
  QUILL_TRY(db::Transaction tx, db::Transaction::begin_immediate(save.connection));
  QUILL_TRY(const GameRow game, read_game(save, needs));
  SaveCall call{save, save.connection, game};
  SaveBodyResult r = body.invoke(body.target, call);
  if (!r) return r;  // the transaction rolls back as it goes
  QUILL_TRY(tx.commit());
  return r;
}

}  // namespace

CommandResult run_on_save(Session& session, Needs needs, detail::SaveBodyRef body) {
  const Access access = has(needs, Needs::Reads) ? Access::Read : Access::Write;
  return answer(with_open_save(
      session,
      [&](OpenSave& save) -> SaveBodyResult {
        SaveBodyResult r = run_body(save, needs, body);
        if (!r || !has(needs, Needs::AnswerState)) return r;
        // Built after the commit, so the answer shows the save as it now is.
        QUILL_TRY(auto state, build_game_state(save.connection, save.save_id));
        return Json{game_state_json(std::move(state))};
      },
      access));
}

}  // namespace quill::app
