/*
 * Builds the answer for one season's award show, limited to what concerns the user's conference.
 * The conference is loaded first because the other three loads need its id, and a failure in any
 * of them returns before writing starts. The coach finalists have their own writer here, while the
 * player finalists and winners go through the one shared with the other award lists.
 */
#include "app/history/award_ceremony.hpp"

#include <array>

#include <fmt/core.h>

#include "app/shared/json_forms.hpp"
#include "common/json/out.hpp"

namespace quill::app {

namespace {

// The finalist up to his program's nickname, then after its colours (an object of their own
// writer's) his season; the year is the ceremony's.
constexpr json::Outs kCoachFinalistHeadOut{
    json::out("conference_id", &CoachFinalistRow::conference_id),
    json::out("rank", &CoachFinalistRow::rank),
    json::out("coach_id", &CoachFinalistRow::coach_id),
    json::out("name", [](const CoachFinalistRow& f) { return fmt::format("{} {}", f.first_name, f.last_name); }),
    json::out("program_id", &CoachFinalistRow::program_id),
    json::out("school", &CoachFinalistRow::school),
    json::out("nickname", &CoachFinalistRow::nickname)};
constexpr json::Outs kCoachFinalistTailOut{
    json::out("w", &CoachFinalistRow::w),
    json::out("l", &CoachFinalistRow::l),
    json::out("net_rank", &CoachFinalistRow::net_rank),
    json::out("finish", &CoachFinalistRow::finish),
    json::out("poll_rank", &CoachFinalistRow::poll_rank)};

// Head, colours and tail go into one open object, so the order of these calls is the order of the
// members.
void write_coach_finalist(json::Writer& w, std::int64_t year, const CoachFinalistRow& f) {
  w.begin_object();
  w.member("year", year);
  kCoachFinalistHeadOut.write_members(w, f);
  w.key("colors");
  write_json_colors_object(w, f.colors);
  kCoachFinalistTailOut.write_members(w, f);
  w.end_object();
}

}  // namespace

Result<Json, AppError> award_ceremony(SaveCall& call, const AwardYearArgs& args) {
  // The conference of today: after a move, past ceremonies show the new conference's awards.
  QUILL_TRY(auto conference, load_conference_of_program(call.db, call.program_id()));
  QUILL_TRY(auto coaches, load_coach_finalists(call.db, args.year, conference.id));
  // Both player lists take the same values in this order, year and then conference. They receive a
  // view of the array, so it has to stay alive across both calls.
  const std::array<std::int64_t, 2> scope{args.year, conference.id};
  // Two different years go in: call.game.year is the season the save has reached and serves the
  // baselines, while scope carries the season of the show. Looking back from 2034 at the awards of
  // 2030 passes 2034 first and 2030 inside scope.
  QUILL_TRY(auto finalists, load_award_entries(call.db, call.game.year, AwardList::FinalistsOfYearInScope, scope));
  QUILL_TRY(auto winners, load_award_entries(call.db, call.game.year, AwardList::OfYearInScope, scope));

  json::Writer w;
  w.begin_object();
  w.key("coach_finalists");
  w.begin_array();
  for (const CoachFinalistRow& f : coaches) write_coach_finalist(w, args.year, f);
  w.end_array();
  w.member("conference_id", conference.id);
  w.member("conference", conference.name);
  w.key("finalists");
  write_award_entries(w, finalists);
  w.key("awards");
  write_award_entries(w, winners);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
