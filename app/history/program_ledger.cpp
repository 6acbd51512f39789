#include "app/history/program_ledger.hpp"

#include <algorithm>
#include <map>
#include <tuple>

#include "app/legends/json_entries.hpp"

namespace quill::app {

std::vector<LedgerRow> build_program_ledger(std::span<const HistorySeason> seasons,
                                            const std::unordered_map<std::int64_t, std::int64_t>& prestige,
                                            std::span<const ConferenceTournamentChampion> champions) {
  std::unordered_map<std::int64_t, std::uint32_t> conf_tourneys;
  for (const ConferenceTournamentChampion& t : champions) ++conf_tourneys[t.program_id];

  std::map<std::int64_t, std::vector<const HistorySeason*>> by_program;
  for (const HistorySeason& s : seasons) by_program[s.program_id].push_back(&s);

  std::vector<LedgerRow> rows;
  rows.reserve(by_program.size());
  for (auto& [program, list] : by_program) {
    std::stable_sort(list.begin(), list.end(), [](const HistorySeason* a, const HistorySeason* b) { return a->year < b->year; });
    const HistorySeason& oldest = *list.front();
    LedgerRow r;
    r.program_id = program;
    r.school = oldest.school;
    r.conference = oldest.conference;
    r.seasons = static_cast<std::uint32_t>(list.size());
    r.prestige_start = oldest.prestige_before;
    if (auto it = prestige.find(program); it != prestige.end()) r.prestige = it->second;
    if (auto it = conf_tourneys.find(program); it != conf_tourneys.end()) r.conf_tourneys = it->second;
    r.best = oldest.finish;
    r.best_year = oldest.year;
    for (const HistorySeason* s : list) {
      r.w += s->w;
      r.l += s->l;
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
    const auto key = [](const LedgerRow& r) { return std::tuple(r.titles, r.finals, r.final_fours, r.tourneys, r.w); };
    if (key(a) != key(b)) return key(a) > key(b);
    if (a.school != b.school) return a.school < b.school;  // std::string compares bytes
    return a.program_id < b.program_id;
  });
  return rows;
}

Result<Json, AppError> program_ledger(SaveCall& call, const NoArgs&) {
  auto seasons = load_history_seasons(call.db);
  if (!seasons) return unexpected(std::move(seasons).error());
  auto prestige = load_program_prestiges(call.db);
  if (!prestige) return unexpected(std::move(prestige).error());
  auto champions = load_conference_tournament_champions(call.db);
  if (!champions) return unexpected(std::move(champions).error());

  json::Writer w;
  w.begin_array();
  for (const LedgerRow& r : build_program_ledger(*seasons, *prestige, *champions)) {
    w.begin_object();
    w.member("program_id", r.program_id);
    w.member("school", r.school);
    w.member("conference", r.conference);
    w.member("seasons", r.seasons);
    w.member("w", r.w);
    w.member("l", r.l);
    w.member("titles", r.titles);
    w.member("finals", r.finals);
    w.member("final_fours", r.final_fours);
    w.member("tourneys", r.tourneys);
    w.member("conf_titles", r.conf_titles);
    w.member("conf_tourneys", r.conf_tourneys);
    json_finish_entry(w, "best", r.best);
    w.member("best_year", r.best_year);
    if (r.last_title) w.member("last_title", *r.last_title);
    else w.member_null("last_title");
    w.member("prestige", r.prestige);
    w.member("prestige_start", r.prestige_start);
    w.end_object();
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
