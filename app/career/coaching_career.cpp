#include "app/career/coaching_career.hpp"

#include "app/career/board_expectations.hpp"
#include "app/career/career_stops.hpp"
#include "app/career/coach_skills_json.hpp"
#include "app/rules.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/job_offers.hpp"
#include "common/json/out.hpp"

namespace quill::app {

namespace {

constexpr json::Outs kDeclinedOfferOut{
    json::out("year", &DeclinedOffer::year), json::out("program_id", &DeclinedOffer::program_id),
    json::out("school", &DeclinedOffer::school), json::out("prestige", &DeclinedOffer::prestige)};

void write_turned_down(json::Writer& w, const std::vector<DeclinedOffer>& offers) {
  w.key("turned_down");
  w.begin_array();
  for (const DeclinedOffer& o : offers) kDeclinedOfferOut.write(w, o);
  w.end_array();
}

}  // namespace

Result<Json, AppError> coaching_career(SaveCall& call, const NoArgs&) {
  db::Connection& c = call.db;
  // 2. the user's head coach (the adapter answered a save without a program)
  QUILL_TRY(const auto head, find_head_coach(c, call.program_id()));
  if (!head) return unexpected(AppError::refusal(kChooseProgramFirst));
  const std::int64_t coach = *head;
  // 3. his name
  QUILL_TRY(const auto name, load_coach_name(c, coach));
  // 4. and 5. his graded seasons and the stops they make; a job without a graded season yet
  // counts from the year he was hired
  QUILL_TRY(const auto seasons, load_evaluated_seasons(c, coach));
  QUILL_TRY(const auto stops, build_career_stops(c, call.game, coach, seasons, call.program_id(), DatedByHire{}));
  // 6. every offer of the save turned down (the user is the only coach offered jobs)
  QUILL_TRY(const auto turned_down, load_declined_offers(c));
  // 7. to 9. his reputation, the firing rule and his ratings
  QUILL_TRY(const auto reputation, weighted_evaluation_score(c, coach));
  QUILL_TRY(const auto rules, rules_of(call.game.rules));
  QUILL_TRY(const auto skills, load_coach_skills(c, coach));
  // 10. the page
  json::Writer w;
  w.begin_object();
  w.member("name", name);
  write_seasons_entry(w, seasons, SeasonDetail::Graded);
  write_career_stops(w, stops);
  write_turned_down(w, turned_down);
  w.member("reputation", reputation);
  w.member("firing", rules.coach_firing);
  write_coach_skills_entry(w, "coach", skills);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
