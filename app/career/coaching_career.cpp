#include "app/career/coaching_career.hpp"

#include "app/career/board_expectations.hpp"
#include "app/career/career_stops.hpp"
#include "app/career/coach_skills_json.hpp"
#include "app/save/rules.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/job_offers.hpp"

namespace quill::app {

namespace {

void write_turned_down(json::Writer& w, const std::vector<DeclinedOffer>& offers) {
  w.key("turned_down");
  w.begin_array();
  for (const DeclinedOffer& o : offers) {
    w.begin_object();
    w.member("year", o.year);
    w.member("program_id", o.program_id);
    w.member("school", o.school);
    w.member("prestige", o.prestige);
    w.end_object();
  }
  w.end_array();
}

}  // namespace

Result<Json, AppError> coaching_career(SaveCall& call, const NoArgs&) {
  db::Connection& c = call.db;
  // 2. the user's head coach (the adapter answered a save without a program)
  auto head = find_head_coach(c, call.program_id());
  if (!head) return unexpected(std::move(head).error());
  if (!*head) return unexpected(AppError::refusal(kChooseProgramFirst));
  const std::int64_t coach = **head;
  // 3. his name
  auto name = load_coach_name(c, coach);
  if (!name) return unexpected(std::move(name).error());
  // 4. and 5. his graded seasons and the stops they make; a job without a graded season yet
  // counts from the year he was hired
  auto seasons = load_evaluated_seasons(c, coach);
  if (!seasons) return unexpected(std::move(seasons).error());
  auto stops = build_career_stops(c, call.game, coach, *seasons, call.program_id(), DatedByHire{});
  if (!stops) return unexpected(std::move(stops).error());
  // 6. every offer of the save turned down (the user is the only coach offered jobs)
  auto turned_down = load_declined_offers(c);
  if (!turned_down) return unexpected(std::move(turned_down).error());
  // 7. to 9. his reputation, the firing rule and his ratings
  auto reputation = weighted_evaluation_score(c, coach);
  if (!reputation) return unexpected(std::move(reputation).error());
  auto rules = rules_of(call.game.rules);
  if (!rules) return unexpected(std::move(rules).error());
  auto skills = load_coach_skills(c, coach);
  if (!skills) return unexpected(std::move(skills).error());
  // 10. the page
  json::Writer w;
  w.begin_object();
  w.member("name", *name);
  write_seasons_entry(w, *seasons, SeasonDetail::Graded);
  write_career_stops(w, *stops);
  write_turned_down(w, *turned_down);
  w.member("reputation", *reputation);
  w.member("firing", rules->coach_firing);
  write_coach_skills_entry(w, "coach", *skills);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
