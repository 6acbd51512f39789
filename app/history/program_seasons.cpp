/*
 * Serves season rows as JSON in two ways: the history of one program, and the current game year
 * for the review. Each command queries its rows, puts them in its own order and passes them to
 * write_season_rows, so both answers have the same fields. Only the program path looks up national
 * class ranks.
 */
#include "app/history/program_seasons.hpp"

#include <algorithm>

#include "app/shared/id_args.hpp"
#include "app/unlocks/national_class_ranks.hpp"
#include "common/json/out.hpp"

namespace quill::app {

Result<std::vector<SeasonRow>, AppError> load_program_seasons(db::Connection& c, std::int64_t program_id) {
  QUILL_TRY(auto rows, query_season_rows(c, SeasonRowsOf::Program, program_id));
  // A program has one row a year, so each year's ranks are computed once.
  for (SeasonRow& r : rows) {
    // A failed lookup ends the whole load with its error. A year without ranks, or ranks that lack
    // this program, leaves class_rank as the query gave it.
    QUILL_TRY(auto ranks, national_class_ranks(c, r.year));
    if (!ranks) continue;
    if (const auto it = ranks->find(program_id); it != ranks->end()) r.class_rank = it->second;
  }
  std::stable_sort(rows.begin(), rows.end(), [](const SeasonRow& a, const SeasonRow& b) { return a.year > b.year; });
  return rows;
}

constexpr json::Outs kSeasonRowOut{
    json::out("program_id", &SeasonRow::program_id),
    json::out("school", &SeasonRow::school),
    json::out("conference", &SeasonRow::conference),
    json::out("year", &SeasonRow::year),
    json::out("w", &SeasonRow::w),
    json::out("l", &SeasonRow::l),
    json::out("conf_w", &SeasonRow::conf_w),
    json::out("conf_l", &SeasonRow::conf_l),
    json::out("conf_rank", &SeasonRow::conf_rank),
    json::out("net_rank", &SeasonRow::net_rank),
    json::out("class_rank", &SeasonRow::class_rank),
    json::out("finish", &SeasonRow::finish),
    json::out("prestige_before", &SeasonRow::prestige_before),
    json::out("prestige_after", &SeasonRow::prestige_after),
    json::out("points_for", &SeasonRow::points_for),
    json::out("points_against", &SeasonRow::points_against),
    json::out("coach_id", &SeasonRow::coach_id),
    json::out("coach", &SeasonRow::coach)};

void program_season_json(json::Writer& w, const SeasonRow& r) { kSeasonRowOut.write(w, r); }

void write_season_rows(json::Writer& w, const std::vector<SeasonRow>& rows) {
  w.begin_array();
  for (const SeasonRow& r : rows) program_season_json(w, r);
  w.end_array();
}

void sort_for_review(std::vector<SeasonRow>& rows) {
  // Stands in for a missing net_rank, so a row ranked 4 sorts before one with none (4 < 999).
  static constexpr std::uint32_t kUnranked = 999;
  std::stable_sort(rows.begin(), rows.end(), [](const SeasonRow& a, const SeasonRow& b) {
    // Relies on Finish values growing with each round reached; the NET rank only decides between
    // equal finishes.
    if (a.finish != b.finish) return a.finish > b.finish;
    return a.net_rank.value_or(kUnranked) < b.net_rank.value_or(kUnranked);
  });
}

Result<Json, AppError> program_history(SaveCall& call, const ProgramIdArgs& args) {
  QUILL_TRY(auto rows, load_program_seasons(call.db, args.program_id));
  json::Writer w;
  write_season_rows(w, rows);
  return json_from(w);
}

Result<Json, AppError> season_review(SaveCall& call, const NoArgs&) {
  // The year comes from the open game, not from the caller, and class_rank goes out as the query
  // left it.
  QUILL_TRY(auto rows, query_season_rows(call.db, SeasonRowsOf::Year, call.game.year));
  sort_for_review(rows);
  json::Writer w;
  write_season_rows(w, rows);
  return json_from(w);
}

}  // namespace quill::app
