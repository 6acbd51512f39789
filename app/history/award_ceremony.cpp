#include "app/history/award_ceremony.hpp"

#include <array>

#include <fmt/core.h>

#include "app/recruiting/json_forms.hpp"
#include "app/views/view_json.hpp"

namespace quill::app {

namespace {

void write_coach_finalist(json::Writer& w, std::int64_t year, const CoachFinalistRow& f) {
  w.begin_object();
  w.member("year", year);
  write_optional_member(w, "conference_id", f.conference_id);
  w.member("rank", static_cast<unsigned>(f.rank));
  w.member("coach_id", f.coach_id);
  w.member("name", fmt::format("{} {}", f.first_name, f.last_name));
  w.member("program_id", f.program_id);
  w.member("school", f.school);
  w.member("nickname", f.nickname);
  w.key("colors");
  write_json_colors_object(w, f.colors);
  w.member("w", f.w);
  w.member("l", f.l);
  write_optional_member(w, "net_rank", f.net_rank);
  w.member("finish", f.finish);
  write_optional_member(w, "poll_rank", f.poll_rank);
  w.end_object();
}

}  // namespace

Result<Json, AppError> award_ceremony(SaveCall& call, const AwardYearArgs& args) {
  // The conference of today: after a move, past ceremonies show the new conference's awards.
  auto conference = load_conference_of_program(call.db, call.program_id());
  if (!conference) return unexpected(std::move(conference).error());
  auto coaches = load_coach_finalists(call.db, args.year, conference->id);
  if (!coaches) return unexpected(std::move(coaches).error());
  const std::array<std::int64_t, 2> scope{args.year, conference->id};
  auto finalists = load_award_entries(call.db, call.game.year, AwardList::FinalistsOfYearInScope, scope);
  if (!finalists) return unexpected(std::move(finalists).error());
  auto winners = load_award_entries(call.db, call.game.year, AwardList::OfYearInScope, scope);
  if (!winners) return unexpected(std::move(winners).error());

  json::Writer w;
  w.begin_object();
  w.key("coach_finalists");
  w.begin_array();
  for (const CoachFinalistRow& f : *coaches) write_coach_finalist(w, args.year, f);
  w.end_array();
  w.member("conference_id", conference->id);
  w.member("conference", conference->name);
  w.key("finalists");
  write_award_entries(w, *finalists);
  w.key("awards");
  write_award_entries(w, *winners);
  w.end_object();
  return json_from(w);
}

}  // namespace quill::app
