#include "app/history/program_seasons.hpp"

#include <algorithm>

#include "app/history/national_class_ranks.hpp"
#include "app/legends/json_entries.hpp"
#include "app/views/view_json.hpp"

namespace quill::app {

Result<std::vector<SeasonRow>, AppError> load_program_seasons(db::Connection& c, std::int64_t program_id) {
  auto rows = query_season_rows(c, SeasonRowsOf::Program, program_id);
  if (!rows) return unexpected(std::move(rows).error());
  // A program has one row a year, so each year's ranks are computed once.
  for (SeasonRow& r : *rows) {
    auto ranks = national_class_ranks(c, r.year);
    if (!ranks) return unexpected(std::move(ranks).error());
    if (!*ranks) continue;
    if (const auto it = (*ranks)->find(program_id); it != (*ranks)->end()) r.class_rank = it->second;
  }
  std::stable_sort(rows->begin(), rows->end(), [](const SeasonRow& a, const SeasonRow& b) { return a.year > b.year; });
  return rows;
}

void program_season_json(json::Writer& w, const SeasonRow& r) {
  w.begin_object();
  w.member("program_id", r.program_id);
  w.member("school", r.school);
  w.member("conference", r.conference);
  w.member("year", r.year);
  w.member("w", r.w);
  w.member("l", r.l);
  w.member("conf_w", r.conf_w);
  w.member("conf_l", r.conf_l);
  w.member("conf_rank", r.conf_rank);
  write_optional_member(w, "net_rank", r.net_rank);
  write_optional_member(w, "class_rank", r.class_rank);
  json_finish_entry(w, "finish", r.finish);
  w.member("prestige_before", r.prestige_before);
  w.member("prestige_after", r.prestige_after);
  w.member("points_for", r.points_for);
  w.member("points_against", r.points_against);
  write_optional_member(w, "coach_id", r.coach_id);
  write_optional_member(w, "coach", r.coach);
  w.end_object();
}

void write_season_rows(json::Writer& w, const std::vector<SeasonRow>& rows) {
  w.begin_array();
  for (const SeasonRow& r : rows) program_season_json(w, r);
  w.end_array();
}

void sort_for_review(std::vector<SeasonRow>& rows) {
  static constexpr std::uint32_t kUnranked = 999;
  std::stable_sort(rows.begin(), rows.end(), [](const SeasonRow& a, const SeasonRow& b) {
    if (a.finish != b.finish) return a.finish > b.finish;
    return a.net_rank.value_or(kUnranked) < b.net_rank.value_or(kUnranked);
  });
}

Result<Json, AppError> program_history(SaveCall& call, const ProgramIdArgs& args) {
  auto rows = load_program_seasons(call.db, args.program_id);
  if (!rows) return unexpected(std::move(rows).error());
  json::Writer w;
  write_season_rows(w, *rows);
  return json_from(w);
}

Result<Json, AppError> season_review(SaveCall& call, const NoArgs&) {
  auto rows = query_season_rows(call.db, SeasonRowsOf::Year, call.game.year);
  if (!rows) return unexpected(std::move(rows).error());
  sort_for_review(*rows);
  json::Writer w;
  write_season_rows(w, *rows);
  return json_from(w);
}

}  // namespace quill::app
