#include "app/save/rules_command.hpp"

#include "app/save/rules.hpp"

namespace quill::app {

Result<Json, AppError> league_rules(SaveCall& call, const NoArgs&) {
  auto rules = rules_of(call.game.rules);
  if (!rules) return unexpected(std::move(rules).error());
  return Json{rules_json(*rules)};
}

}  // namespace quill::app
