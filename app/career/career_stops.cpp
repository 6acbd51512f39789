#include "app/career/career_stops.hpp"

#include <algorithm>

#include "app/career/board_expectations.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/evaluations.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/seasons.hpp"
#include "app/views/finish_json.hpp"
#include "app/views/json_members.hpp"

namespace quill::app {

namespace {

// A finish's share of a stop's deep runs: a title is also a final four and an appearance.
void count_finish(CareerStop& stop, Finish f) {
  if (f == Finish::Champion) ++stop.titles;
  if (f >= Finish::FinalFour && f <= Finish::Champion) ++stop.final_fours;
  if (f >= Finish::FirstFour && f <= Finish::Champion) ++stop.tournaments;
}

}  // namespace

std::string_view stop_end_name(StopEnd end) {
  switch (end) {
    case StopEnd::Fired: return "fired";
    case StopEnd::Retired: return "retired";
    case StopEnd::Left: return "left";
  }
  return "fired";
}

void write_stop_end_entry(json::Writer& w, std::string_view key, StopEnd end) { w.member(key, stop_end_name(end)); }

Result<std::vector<EvaluatedSeason>, AppError> load_evaluated_seasons(db::Connection& c, std::int64_t coach_id) {
  auto rows = load_evaluated_season_rows(c, coach_id);
  if (!rows) return unexpected(std::move(rows).error());
  std::vector<EvaluatedSeason> out;
  out.reserve(rows->size());
  for (EvaluatedSeasonRow& r : *rows) {
    out.push_back(EvaluatedSeason{r.year, r.program_id, std::move(r.school), r.w, r.l, finish_or_none(r.finish),
                                  r.net_rank, r.expectation, r.score, r.grade, r.security, r.outcome == "fired"});
  }
  return out;
}

Result<std::vector<CareerStop>, AppError> build_career_stops(db::Connection& c, const GameRow& game,
                                                             std::int64_t coach_id,
                                                             const std::vector<EvaluatedSeason>& seasons,
                                                             std::optional<std::int64_t> present_program,
                                                             CurrentJobDate date) {
  // 1. every season row's prestige pair
  auto prestige = load_season_prestige(c);
  if (!prestige) return unexpected(std::move(prestige).error());
  // 2. oldest season first: a season continues the newest stop at the same program when it
  // follows that stop's last year directly; anything else opens a stop
  std::vector<CareerStop> stops;  // oldest first while built
  for (auto it = seasons.rbegin(); it != seasons.rend(); ++it) {
    const EvaluatedSeason& s = *it;
    const auto found = prestige->find({s.program_id, s.year});
    const SeasonPrestige pair = found == prestige->end() ? SeasonPrestige{} : found->second;
    const bool continues = !stops.empty() && stops.back().program_id == s.program_id && stops.back().last &&
                           *stops.back().last == s.year - 1;
    if (continues) {
      CareerStop& stop = stops.back();
      stop.last = s.year;
      stop.prestige_end = pair.after;
      stop.w += s.w;
      stop.l += s.l;
    } else {
      stops.push_back(CareerStop{s.program_id, s.school, s.year, s.year, s.w, s.l, 0, 0, 0, pair.before, pair.after,
                                 std::nullopt});
    }
    count_finish(stops.back(), s.finish);
    if (s.fired) stops.back().ended = StopEnd::Fired;
  }
  // 3. and 4. the present job, and how the others ended
  const bool newest_is_present = present_program && !stops.empty() && stops.back().program_id == *present_program;
  if (newest_is_present) {
    stops.back().last = std::nullopt;
    stops.back().ended = std::nullopt;
  }
  for (std::size_t i = 0; i + (newest_is_present ? 1 : 0) < stops.size(); ++i) {
    if (!stops[i].ended) stops[i].ended = StopEnd::Left;
  }
  if (present_program && !newest_is_present) {
    auto program = load_school_prestige(c, *present_program);
    if (!program) return unexpected(std::move(program).error());
    std::int64_t first = 0;
    if (const auto* given = std::get_if<DatedByYear>(&date)) {
      first = given->year;
    } else {
      auto hired = load_hired_year_or(c, coach_id, game.year);
      if (!hired) return unexpected(std::move(hired).error());
      first = *hired;
    }
    stops.push_back(CareerStop{*present_program, program->school, first, std::nullopt, 0, 0, 0, 0, 0,
                               program->prestige, program->prestige, std::nullopt});
  }
  // 5. newest first
  std::reverse(stops.begin(), stops.end());
  return stops;
}

void write_seasons_entry(json::Writer& w, const std::vector<EvaluatedSeason>& seasons, SeasonDetail detail) {
  w.key("seasons");
  w.begin_array();
  for (const EvaluatedSeason& s : seasons) {
    w.begin_object();
    w.member("year", s.year);
    w.member("program_id", s.program_id);
    w.member("school", s.school);
    w.member("w", s.w);
    w.member("l", s.l);
    json_finish_entry(w, "finish", s.finish);
    write_int_or_null(w, "net", s.net_rank);
    if (detail == SeasonDetail::Graded) {
      w.member("expectation", s.expectation);
      w.member("score", s.score);
      w.member("grade", s.grade);
      write_verdict_member(w, grade_verdict(s.grade));
      w.member("security", s.security);
    }
    w.member("fired", s.fired);
    w.end_object();
  }
  w.end_array();
}

void write_career_stops(json::Writer& w, const std::vector<CareerStop>& stops) {
  w.key("stops");
  w.begin_array();
  for (const CareerStop& s : stops) {
    w.begin_object();
    w.member("program_id", s.program_id);
    w.member("school", s.school);
    w.member("first", s.first);
    write_int_or_null(w, "last", s.last);
    w.member("w", s.w);
    w.member("l", s.l);
    w.member("titles", s.titles);
    w.member("final_fours", s.final_fours);
    w.member("tournaments", s.tournaments);
    w.member("prestige_start", s.prestige_start);
    w.member("prestige_end", s.prestige_end);
    if (s.ended) write_stop_end_entry(w, "ended", *s.ended);
    else w.member_null("ended");
    w.end_object();
  }
  w.end_array();
}

}  // namespace quill::app
