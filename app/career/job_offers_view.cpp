#include "app/career/job_offers_view.hpp"

#include <map>

#include "app/tables/job_offers.hpp"
#include "app/tables/program_cards.hpp"
#include "app/views/finish_json.hpp"

namespace quill::app {

Result<std::vector<JobOfferView>, AppError> load_job_offers(db::Connection& c, const GameRow& game) {
  // 1. the team ratings by program
  auto programs = load_program_list(c);
  if (!programs) return unexpected(std::move(programs).error());
  std::map<std::int64_t, std::int32_t> team_ovr;
  for (const ProgramCard& p : *programs) team_ovr.emplace(p.id, p.team_ovr);
  // 2. and 3. the offers of the year in the query's order
  auto rows = load_job_offer_rows(c, game.year);
  if (!rows) return unexpected(std::move(rows).error());
  std::vector<JobOfferView> out;
  out.reserve(rows->size());
  for (JobOfferRow& r : *rows) {
    const auto ovr = team_ovr.find(r.program_id);
    out.push_back(JobOfferView{r.program_id, std::move(r.school), std::move(r.nickname), std::move(r.conference),
                               r.prestige, ovr == team_ovr.end() ? 0 : ovr->second, r.w, r.l,
                               finish_or_none(r.finish), r.outcome == "retired" ? StopEnd::Retired : StopEnd::Fired,
                               std::move(r.status)});
  }
  return out;
}

void write_offers_entry(json::Writer& w, const std::vector<JobOfferView>& offers) {
  w.key("offers");
  w.begin_array();
  for (const JobOfferView& o : offers) {
    w.begin_object();
    w.member("program_id", o.program_id);
    w.member("school", o.school);
    w.member("nickname", o.nickname);
    w.member("conference", o.conference);
    w.member("prestige", o.prestige);
    w.member("team_ovr", o.team_ovr);
    w.member("w", o.w);
    w.member("l", o.l);
    json_finish_entry(w, "finish", o.finish);
    write_stop_end_entry(w, "opened", o.opened);
    w.member("status", o.status);
    w.end_object();
  }
  w.end_array();
}

}  // namespace quill::app
