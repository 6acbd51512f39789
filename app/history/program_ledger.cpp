/*
 * Builds the all-time table from season rows, current prestiges and conference tournament
 * champions. program_ledger loads the three and writes the JSON, while build_program_ledger works
 * on the loaded data alone: it groups seasons by program, puts each group in year order, folds it
 * into one row and sorts the rows. Programs come from the season rows, so one with a prestige or a
 * tournament title but no season gets no row.
 */
#include "app/history/program_ledger.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include "common/json/out.hpp"

namespace quill::app {

std::vector<LedgerRow> build_program_ledger(std::span<const HistorySeasonRow> seasons,
                                            const std::unordered_map<std::int64_t, std::int64_t>& prestige,
                                            std::span<const ConferenceTournamentChampion> champions) {
  std::unordered_map<std::int64_t, std::uint32_t> conf_tourneys;
  for (const ConferenceTournamentChampion& t : champions) ++conf_tourneys[t.program_id];

  std::map<std::int64_t, std::vector<const HistorySeasonRow*>> by_program;
  for (const HistorySeasonRow& s : seasons) by_program[s.program_id].push_back(&s);

  std::vector<LedgerRow> rows;
  rows.reserve(by_program.size());
  for (auto& [program, list] : by_program) {
    std::stable_sort(list.begin(), list.end(), [](const HistorySeasonRow* a, const HistorySeasonRow* b) { return a->year < b->year; });
    // A group comes into being only when a season is pushed into it, so front() is always valid.
    const HistorySeasonRow& oldest = *list.front();
    LedgerRow r;
    r.program_id = program;
    r.school = oldest.school;
    r.conference = oldest.conference;
    r.seasons = static_cast<std::uint32_t>(list.size());
    r.prestige_start = oldest.prestige_before;
    // A program missing from this map, or from the tournament counts below, keeps the field's
    // default of 0.
    if (auto it = prestige.find(program); it != prestige.end()) r.prestige = it->second;
    if (auto it = conf_tourneys.find(program); it != conf_tourneys.end()) r.conf_tourneys = it->second;
    // Starting from the oldest season keeps best_year a real year even when no later season
    // matches or beats that finish.
    r.best = oldest.finish;
    r.best_year = oldest.year;
    for (const HistorySeasonRow* s : list) {
      r.w += s->w;
      r.l += s->l;
      // The counts nest: a Champion season adds one to titles, finals, final_fours and tourneys
      // alike. Year order makes last_title end on the newest title.
      if (s->finish == Finish::Champion) {
        ++r.titles;
        r.last_title = s->year;
      }
      if (s->finish >= Finish::Finals) ++r.finals;
      if (s->finish >= Finish::FinalFour) ++r.final_fours;
      if (s->finish >= Finish::FirstFour) ++r.tourneys;
      if (s->conf_rank == 1) ++r.conf_titles;
      // Oldest first, so an equal finish later on moves the best year forward.
      if (s->finish >= r.best) {
        r.best = s->finish;
        r.best_year = s->year;
      }
    }
    rows.push_back(std::move(r));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const LedgerRow& a, const LedgerRow& b) {
    // Tuples compare from left to right, so 2 titles with 300 wins stand above 1 title with 900.
    // School and program id come into play only when all five numbers are equal.
    const auto key = [](const LedgerRow& r) { return std::tuple(r.titles, r.finals, r.final_fours, r.tourneys, r.w); };
    if (key(a) != key(b)) return key(a) > key(b);
    if (a.school != b.school) return a.school < b.school;  // std::string compares bytes
    return a.program_id < b.program_id;
  });
  return rows;
}

constexpr json::Outs kLedgerRowOut{
    json::out("program_id", &LedgerRow::program_id),
    json::out("school", &LedgerRow::school),
    json::out("conference", &LedgerRow::conference),
    json::out("seasons", &LedgerRow::seasons),
    json::out("w", &LedgerRow::w),
    json::out("l", &LedgerRow::l),
    json::out("titles", &LedgerRow::titles),
    json::out("finals", &LedgerRow::finals),
    json::out("final_fours", &LedgerRow::final_fours),
    json::out("tourneys", &LedgerRow::tourneys),
    json::out("conf_titles", &LedgerRow::conf_titles),
    json::out("conf_tourneys", &LedgerRow::conf_tourneys),
    json::out("best", &LedgerRow::best),
    json::out("best_year", &LedgerRow::best_year),
    json::out("last_title", &LedgerRow::last_title),
    json::out("prestige", &LedgerRow::prestige),
    json::out("prestige_start", &LedgerRow::prestige_start)};

Result<Json, AppError> program_ledger(SaveCall& call, const NoArgs&) {
  QUILL_TRY(auto seasons, load_history_seasons(call.db));
  QUILL_TRY(auto prestige, load_program_prestiges(call.db));
  QUILL_TRY(auto champions, load_conference_tournament_champions(call.db));

  json::Writer w;
  w.begin_array();
  for (const LedgerRow& r : build_program_ledger(seasons, prestige, champions)) {
    kLedgerRowOut.write(w, r);
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
