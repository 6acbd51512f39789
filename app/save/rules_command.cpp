/*
 * Answers from the rules text already in call.game, so no query runs here.
 */
#include "app/save/rules_command.hpp"

#include "app/rules.hpp"

namespace quill::app {

Result<Json, AppError> league_rules(SaveCall& call, const NoArgs&) {
  QUILL_TRY(const Rules rules, rules_of(call.game.rules));
  return Json{rules_json(rules)};
}

}  // namespace quill::app
