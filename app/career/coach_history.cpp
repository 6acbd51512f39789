/*
 * Builds the career page of one coach from his id. The seasons are loaded once and used twice,
 * first to build the stops and then as the list in the reply. All loading comes before the writer
 * is created, so a failed load returns an error and never a half-written object.
 */
#include "app/career/coach_history.hpp"

#include "app/career/career_stops.hpp"
#include "app/shared/json_members.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/programs.hpp"
#include "common/json/out.hpp"

namespace quill::app {

namespace {

constexpr json::Outs kHonorOut{json::out("year", &CoachHonor::year), json::out("program_id", &CoachHonor::program_id),
                               json::out("school", &CoachHonor::school),
                               json::out("conference", &CoachHonor::conference)};

void write_coach_honors(json::Writer& w, const std::vector<CoachHonor>& honors) {
  w.key("honors");
  w.begin_array();
  for (const CoachHonor& h : honors) kHonorOut.write(w, h);
  w.end_array();
}

}  // namespace

Result<Json, AppError> coach_history(SaveCall& call, const CoachIdArgs& args) {
  db::Connection& c = call.db;
  const std::int64_t coach = args.coach_id;
  // 2. the coach
  QUILL_TRY(const auto card, find_coach_card(c, coach));
  // An unknown id is refused here, so everything below can rely on the card.
  if (!card) return unexpected(AppError::refusal("no such coach"));
  // 3. and 4. his seasons and stops, a current job without seasons dated this year
  QUILL_TRY(const auto seasons, load_evaluated_seasons(c, coach));
  QUILL_TRY(const auto stops,
            build_career_stops(c, call.game, coach, seasons, card->program_id, DatedByYear{call.game.year}));
  // 5. his present program's name
  std::optional<std::string> school;
  // A coach without a program skips the lookup, and the empty school is then written as null.
  if (card->program_id) {
    QUILL_TRY(school, load_school_name(c, *card->program_id));
  }
  // 6. his honours
  QUILL_TRY(const auto honors, load_coach_honors(c, coach));
  // 7. whether he is the user's coach
  bool yours = false;
  if (call.game.user_program_id) {
    QUILL_TRY(const auto head, find_head_coach(c, *call.game.user_program_id));
    // With no head coach at the user's program, head is empty and compares unequal to the id, so
    // yours stays false.
    yours = head == coach;
  }
  // 8. the reply
  json::Writer w;
  w.begin_object();
  w.member("name", card->name);
  w.member("yours", yours);
  w.member("retired", card->retired);
  write_int_or_null(w, "program_id", card->program_id);
  write_text_or_null(w, "school", school);
  write_seasons_entry(w, seasons, SeasonDetail::Line);
  write_career_stops(w, stops);
  write_coach_honors(w, honors);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
