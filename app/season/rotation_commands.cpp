#include "app/season/rotation_commands.hpp"

#include <algorithm>

#include "app/season/program_screen.hpp"
#include "app/season/rotation_view.hpp"
#include "app/tables/rotations.hpp"

namespace quill::app {

namespace {

Result<Json, AppError> view_json(SaveCall& call) { return program_screen(call, resolve_rotation, write_rotation_view); }

}  // namespace

ArgResult<CardArgs> CardArgs::read(const Args& a) {
  QUILL_TRY(auto card, take_record_arg<StoredCard>(a, "card", read_card));
  return CardArgs{std::move(card)};
}

SaveBodyResult rotation(SaveCall& call, const NoArgs&) { return view_json(call); }

SaveBodyResult save_rotation(SaveCall& call, const CardArgs& args) {
  // 1. the roster
  QUILL_TRY(const auto roster, user_roster(call));
  // 2. five starters before anything else
  if (args.card.order.size() < 5) return unexpected(AppError::refusal(kNeedFiveStarters));
  // 3. the check; the card is stored as sent, so a bench entry the check dropped (no longer on
  // the roster) must also keep within 40 minutes, or it would reach the table's own limit
  if (auto resolved = check_rotation(args.card, roster); !resolved) {
    return unexpected(AppError::refusal(resolved.error()));
  }
  if (std::any_of(args.card.minutes.begin(), args.card.minutes.end(), [](std::uint8_t m) { return m > 40; })) {
    return unexpected(AppError::refusal(kMaxFortyMinutes));
  }
  // 4. the rows, in the command's transaction
  QUILL_TRY(replace_rotation(call.db, call.program_id(), args.card));
  // 5. the screen
  return view_json(call);
}

SaveBodyResult reset_rotation(SaveCall& call, const NoArgs&) {
  QUILL_TRY(delete_rotation(call.db, call.program_id()));
  return view_json(call);
}

SaveBodyResult rotation_units(SaveCall& call, const CardArgs& args) {
  QUILL_TRY(const auto roster, user_roster(call));
  auto resolved = check_rotation(args.card, roster);
  if (!resolved) return unexpected(AppError::refusal(resolved.error()));
  json::Writer w;
  write_units_json(w, units_of(roster, *resolved));
  return json_from(w);
}

}  // namespace quill::app
