#include "app/save_call.hpp"

#include "app/save/game_state.hpp"

namespace quill::app {
namespace {

SaveBodyResult run_body(OpenSave& save, Needs needs, detail::SaveBodyRef body) {
  auto game = load_game_row(save.connection);
  if (!game) return unexpected(std::move(game).error());
  if (has(needs, Needs::Program) && !game->user_program_id) return unexpected(AppError::refusal(kChooseProgramFirst));
  SaveCall call{save, save.connection, *game};
  if (!has(needs, Needs::Write)) return body.invoke(body.target, call);

  auto tx = db::Transaction::begin(save.connection);
  if (!tx) return unexpected(AppError(tx.error()));
  SaveBodyResult r = body.invoke(body.target, call);
  if (!r) return r;  // the transaction rolls back as it goes
  if (auto done = tx->commit(); !done) return unexpected(AppError(done.error()));
  return r;
}

}  // namespace

CommandResult run_on_save(Session& session, Needs needs, detail::SaveBodyRef body) {
  return answer(with_open_save(session, [&](OpenSave& save) -> SaveBodyResult {
    SaveBodyResult r = run_body(save, needs, body);
    if (!r || !has(needs, Needs::AnswerState)) return r;
    // Built after the commit, so the answer shows the save as it now is.
    auto state = build_game_state(save.connection, save.save_id);
    if (!state) return unexpected(std::move(state).error());
    return Json{game_state_json(std::move(state).value())};
  }));
}

}  // namespace quill::app
