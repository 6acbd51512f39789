/*
 * Turns a coach's stored evaluations into seasons, folds those seasons into stints at programs,
 * and writes both lists as JSON. build_career_stops relies on the newest-first order that
 * load_evaluated_seasons gives: it walks the list backwards so that each season can extend the
 * stop before it, settles how the stops ended, then reverses the result. The two list writers add
 * a key and an array, so the caller must already have an object open.
 */
#include "app/career/career_stops.hpp"

#include <algorithm>

#include "app/career/board_expectations.hpp"
#include "app/shared/finish_json.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/evaluations.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/seasons.hpp"
#include "common/json/out.hpp"

namespace quill::app {

namespace {

// A season's line, and the board's judgement of it that the graded pages add before "fired".
constexpr json::Outs kSeasonLineOut{
    json::out("year", &EvaluatedSeason::year),
    json::out("program_id", &EvaluatedSeason::program_id),
    json::out("school", &EvaluatedSeason::school),
    json::out("w", &EvaluatedSeason::w),
    json::out("l", &EvaluatedSeason::l),
    json::out("finish", &EvaluatedSeason::finish),
    json::out("net", &EvaluatedSeason::net_rank)};
// The verdict is derived from the grade at the moment of writing, so the two cannot disagree in
// the reply.
constexpr json::Outs kSeasonGradeOut{
    json::out("expectation", &EvaluatedSeason::expectation),
    json::out("score", &EvaluatedSeason::score),
    json::out("grade", &EvaluatedSeason::grade),
    json::out("verdict", [](const EvaluatedSeason& s) { return grade_verdict(s.grade); }),
    json::out("security", &EvaluatedSeason::security)};

constexpr json::Outs kCareerStopOut{
    json::out("program_id", &CareerStop::program_id),
    json::out("school", &CareerStop::school),
    json::out("first", &CareerStop::first),
    json::out("last", &CareerStop::last),
    json::out("w", &CareerStop::w),
    json::out("l", &CareerStop::l),
    json::out("titles", &CareerStop::titles),
    json::out("final_fours", &CareerStop::final_fours),
    json::out("tournaments", &CareerStop::tournaments),
    json::out("prestige_start", &CareerStop::prestige_start),
    json::out("prestige_end", &CareerStop::prestige_end),
    json::out("ended", [](const CareerStop& s) {
      // The empty optional stands for a current stop, which has no ending to name.
      return s.ended ? std::optional<std::string_view>(stop_end_name(*s.ended)) : std::nullopt;
    })};

// A finish's share of a stop's deep runs: a title is also a final four and an appearance.
void count_finish(CareerStop& stop, Finish f) {
  // The range tests depend on the order of the Finish values, so inserting or moving one can
  // change these counts. A Champion season passes all three tests and adds one to each counter.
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
  // Reached only by a value outside the enum. The switch has no default, which lets a compiler
  // warn when a new StopEnd is not handled.
  return "fired";
}

Result<std::vector<EvaluatedSeason>, AppError> load_evaluated_seasons(db::Connection& c, std::int64_t coach_id) {
  QUILL_TRY(auto rows, load_evaluated_season_rows(c, coach_id));
  std::vector<EvaluatedSeason> out;
  out.reserve(rows.size());
  for (EvaluatedSeasonRow& r : rows) {
    // The initialiser is positional and must follow the field order of EvaluatedSeason. The school
    // is moved out of the row, so r.school is not to be read afterwards.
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
  QUILL_TRY(const auto prestige, load_season_prestige(c));
  // 2. oldest season first: a season continues the newest stop at the same program when it
  // follows that stop's last year directly; anything else opens a stop
  std::vector<CareerStop> stops;  // oldest first while built
  for (auto it = seasons.rbegin(); it != seasons.rend(); ++it) {
    const EvaluatedSeason& s = *it;
    const auto found = prestige.find({s.program_id, s.year});
    // A season without a prestige row takes the defaults of SeasonPrestige instead of failing the
    // whole list.
    const SeasonPrestige pair = found == prestige.end() ? SeasonPrestige{} : found->second;
    // Seasons 2030, 2031 and 2033 at one program make two stops, 2030 to 2031 and 2033 alone,
    // because 2031 is not 2033 - 1.
    const bool continues = !stops.empty() && stops.back().program_id == s.program_id && stops.back().last &&
                           *stops.back().last == s.year - 1;
    if (continues) {
      CareerStop& stop = stops.back();
      stop.last = s.year;
      // Only the end moves; prestige_start keeps the value from the stop's first season.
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
  // A current job has neither a last year nor an ending, so the values the loop took from its
  // latest evaluated season are cleared.
  if (newest_is_present) {
    stops.back().last = std::nullopt;
    stops.back().ended = std::nullopt;
  }
  // The bound leaves out the present stop: of three stops, only indexes 0 and 1 are visited when
  // the newest is the current job. A stop already marked Fired keeps that mark.
  for (std::size_t i = 0; i + (newest_is_present ? 1 : 0) < stops.size(); ++i) {
    if (!stops[i].ended) stops[i].ended = StopEnd::Left;
  }
  // A present job with no evaluated season yet gets an empty stop, 0-0, with the program's present
  // prestige as both start and end. It is appended last because it is the newest, which the
  // reversal below then puts first.
  if (present_program && !newest_is_present) {
    QUILL_TRY(const auto program, load_school_prestige(c, *present_program));
    std::int64_t first = 0;
    if (const auto* given = std::get_if<DatedByYear>(&date)) {
      first = given->year;
    } else {
      QUILL_TRY(const auto hired, load_hired_year_or(c, coach_id, game.year));
      first = hired;
    }
    stops.push_back(CareerStop{*present_program, program.school, first, std::nullopt, 0, 0, 0, 0, 0,
                               program.prestige, program.prestige, std::nullopt});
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
    // write_members adds to the object already open, so the line, the optional grades and "fired"
    // share one object.
    kSeasonLineOut.write_members(w, s);
    if (detail == SeasonDetail::Graded) kSeasonGradeOut.write_members(w, s);
    w.member("fired", s.fired);
    w.end_object();
  }
  w.end_array();
}

void write_career_stops(json::Writer& w, const std::vector<CareerStop>& stops) {
  w.key("stops");
  w.begin_array();
  for (const CareerStop& s : stops) kCareerStopOut.write(w, s);
  w.end_array();
}

}  // namespace quill::app
