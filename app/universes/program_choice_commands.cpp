/*
 * Answers the three commands with which a new save gets its program. The list and the preview only
 * load rows and turn them into JSON, while choose_program runs its checks in a fixed order and
 * then makes two writes. The first failing check decides the message, and no write is made before
 * the checks have passed.
 */
#include "app/universes/program_choice_commands.hpp"

#include <algorithm>

#include <fmt/core.h>

#include "app/shared/id_args.hpp"
#include "app/shared/roster_json.hpp"
#include "app/shared/staff_json.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/program_cards.hpp"
#include "app/tables/program_choice.hpp"
#include "app/tables/program_details.hpp"
#include "app/tables/staff.hpp"
#include "common/json/out.hpp"
#include "engine/text.hpp"

namespace quill::app {

namespace {

// The preview shows the program's best few players.
constexpr std::size_t kBestShown = 5;
// With at least 1 and at most 50 for each rating, 50/49/1 is the steepest split; 50/50/0 adds up
// to 100 but is refused for its zero.
constexpr std::int32_t kLeastPoints = 1;
constexpr std::int32_t kMostPoints = 50;
constexpr std::int32_t kAllPoints = 100;

// Works on the loaded pair itself: the kind becomes its label, the number stays as it is.
constexpr json::Outs kFacilityLevelOut{
    json::out("label", [](const std::pair<FacilityKind, std::int64_t>& f) { return facility_kind_label(f.first); }),
    json::out("level", [](const std::pair<FacilityKind, std::int64_t>& f) { return f.second; })};

constexpr json::Outs kBoostersOut{json::out("boosters", &BoosterTotals::count),
                                  json::out("booster_capacity", &BoosterTotals::capacity)};

// The ranges are tested before the sum, and && stops at the first miss, so the addition only sees
// values up to 50 and cannot overflow.
bool points_split(const ChooseProgramArgs& a) {
  const auto in_range = [](std::int32_t v) { return v >= kLeastPoints && v <= kMostPoints; };
  return in_range(a.recruiting) && in_range(a.scouting) && in_range(a.development) &&
         a.recruiting + a.scouting + a.development == kAllPoints;
}

}  // namespace

ArgResult<ChooseProgramArgs> ChooseProgramArgs::read(const Args& a) {
  return read_args<ChooseProgramArgs>(
      a, arg("programId", &ChooseProgramArgs::program_id), arg("firstName", &ChooseProgramArgs::first_name),
      arg("lastName", &ChooseProgramArgs::last_name), arg("recruiting", &ChooseProgramArgs::recruiting),
      arg("scouting", &ChooseProgramArgs::scouting), arg("development", &ChooseProgramArgs::development));
}

Result<Json, AppError> list_programs(SaveCall& call, const NoArgs&) {
  QUILL_TRY(const auto programs, load_program_list(call.db));
  json::Writer w;
  w.begin_array();
  for (const ProgramCard& p : programs) program_card_json(p, w);
  w.end_array();
  return json_from(w);
}

Result<Json, AppError> program_preview(SaveCall& call, const ProgramIdArgs& args) {
  const std::int64_t id = args.program_id;
  // Everything is loaded before the writer starts, so a failed load returns its error and no
  // half-built JSON.
  QUILL_TRY(const auto reserves, load_program_reserves(call.db, id));
  QUILL_TRY(const auto boosters, load_booster_totals(call.db, id));
  QUILL_TRY(const auto facilities, load_facilities_of_program(call.db, id));
  QUILL_TRY(const auto assistants, load_coach_rows(call.db, kAssistantsOf, id));
  QUILL_TRY(auto roster, load_players_with_ratings(call.db, id, call.game.year));
  std::vector<RosterPlayer>& best = roster.players;
  // Sorts the loaded roster in place, highest ovr first; players with equal ovr keep their loaded
  // order, which also settles who makes the cut.
  std::stable_sort(best.begin(), best.end(), [](const RosterPlayer& a, const RosterPlayer& b) { return a.ovr > b.ovr; });
  // The test matters for short rosters: resizing 3 players to 5 would add two blank ones.
  if (best.size() > kBestShown) best.resize(kBestShown);

  json::Writer w;
  w.begin_object();
  w.member("reserves", reserves);
  w.key("facilities");
  w.begin_array();
  for (const auto& f : facilities) kFacilityLevelOut.write(w, f);
  w.end_array();
  // Writes its members straight into the open object, so both booster numbers sit beside
  // "reserves" and not in an object of their own.
  kBoostersOut.write_members(w, boosters);
  w.key("assistants");
  write_staff_json(w, assistants);
  roster_rows_json(w, "best", best);
  w.end_object();
  return json_from(w);
}

Result<void, AppError> choose_program(SaveCall& call, const ChooseProgramArgs& args) {
  // 2. the staff points, then 3. the names
  if (!points_split(args)) return unexpected(AppError::refusal(kSplitPoints));
  // Both are views into args, which outlives their use in the coach record below.
  const std::string_view first = trim_white_space(args.first_name);
  const std::string_view last = trim_white_space(args.last_name);
  if (first.empty() || last.empty()) return unexpected(AppError::no_coach_name());
  // 5. once per save
  if (call.game.user_program_id) return unexpected(AppError::program_chosen());
  // 6. the program's head coach, whose row the user takes over
  QUILL_TRY(const auto head, find_head_coach(call.db, args.program_id));
  // Tells two cases apart: an id that no program has is the caller's mistake, while a program
  // without a head coach means that the save itself is damaged.
  if (!head) {
    QUILL_TRY(const bool exists, program_exists(call.db, args.program_id));
    if (!exists) return unexpected(AppError::message(fmt::format("no program {}", args.program_id)));
    return unexpected(AppError::damaged(fmt::format("program {} has no head coach", args.program_id)));
  }
  // 7. to 9. the user's coach and the game row
  const UserCoach coach{first, last, args.recruiting, args.scouting, args.development};
  // The game row is written only after the coach has been taken over, so a failure here leaves no
  // program marked as chosen by this call.
  if (auto r = take_over_head_coach(call.db, *head, args.program_id, coach); !r) return r;
  return store_user_program(call.db, args.program_id);
}

}  // namespace quill::app
