/*
 * Turns the year's stored job offers into display rows and writes them as an array. An offer row
 * carries no team rating, so the loader joins it from the program list by id. The query's order
 * survives into the reply, as nothing here sorts.
 */
#include "app/career/job_offers_view.hpp"

#include <map>

#include "app/shared/finish_json.hpp"
#include "app/tables/job_offers.hpp"
#include "app/tables/program_cards.hpp"
#include "common/json/out.hpp"

namespace quill::app {

namespace {

constexpr json::Outs kJobOfferOut{
    json::out("program_id", &JobOfferView::program_id),
    json::out("school", &JobOfferView::school),
    json::out("nickname", &JobOfferView::nickname),
    json::out("conference", &JobOfferView::conference),
    json::out("prestige", &JobOfferView::prestige),
    json::out("team_ovr", &JobOfferView::team_ovr),
    json::out("w", &JobOfferView::w),
    json::out("l", &JobOfferView::l),
    json::out("finish", &JobOfferView::finish),
    json::out("opened", [](const JobOfferView& o) { return stop_end_name(o.opened); }),
    json::out("status", &JobOfferView::status)};

}  // namespace

Result<std::vector<JobOfferView>, AppError> load_job_offers(db::Connection& c, const GameRow& game) {
  // 1. the team ratings by program
  QUILL_TRY(const auto programs, load_program_list(c));
  // If an id came twice, emplace would keep the first rating.
  std::map<std::int64_t, std::int32_t> team_ovr;
  for (const ProgramCard& p : programs) team_ovr.emplace(p.id, p.team_ovr);
  // 2. and 3. the offers of the year in the query's order
  QUILL_TRY(auto rows, load_job_offer_rows(c, game.year));
  std::vector<JobOfferView> out;
  out.reserve(rows.size());
  // The rows are not const because their strings are moved into the views.
  for (JobOfferRow& r : rows) {
    const auto ovr = team_ovr.find(r.program_id);
    // Only the exact outcome "retired" counts as a retirement; any other text shows the job as
    // opened by a firing.
    out.push_back(JobOfferView{r.program_id, std::move(r.school), std::move(r.nickname), std::move(r.conference),
                               r.prestige, ovr == team_ovr.end() ? 0 : ovr->second, r.w, r.l,
                               finish_or_none(r.finish), r.outcome == "retired" ? StopEnd::Retired : StopEnd::Fired,
                               std::move(r.status)});
  }
  return out;
}

// Must be called inside an open object; without offers the member is an empty array.
void write_offers_entry(json::Writer& w, const std::vector<JobOfferView>& offers) {
  w.key("offers");
  w.begin_array();
  for (const JobOfferView& o : offers) kJobOfferOut.write(w, o);
  w.end_array();
}

}  // namespace quill::app
