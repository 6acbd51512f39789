/*
 * Lists the year's head-coach changes and writes them as JSON. load_carousel turns each row's
 * stored outcome into a departure and sorts the list; write_carousel_entry keeps the order it is
 * given and needs an object already open.
 */
#include "app/career/carousel_view.hpp"

#include <algorithm>

#include "app/tables/evaluations.hpp"
#include "common/json/out.hpp"

namespace quill::app {

namespace {

constexpr json::Outs kCarouselChangeOut{
    json::out("program_id", &CarouselChange::program_id),
    json::out("school", &CarouselChange::school),
    json::out("prestige", &CarouselChange::prestige),
    json::out("coach_id", &CarouselChange::coach_id),
    json::out("coach", &CarouselChange::coach),
    json::out("seasons", &CarouselChange::seasons),
    json::out("departure", [](const CarouselChange& ch) { return stop_end_name(ch.departure); }),
    json::out("yours", &CarouselChange::yours)};

}  // namespace

Result<std::vector<CarouselChange>, AppError> load_carousel(db::Connection& c, const GameRow& game,
                                                            std::int64_t user_coach) {
  QUILL_TRY(auto rows, load_carousel_rows(c, game.year, user_coach, game.user_program_id));
  std::vector<CarouselChange> out;
  out.reserve(rows.size());
  // The tests run in order: the user's own "kept" row becomes Left, "retired" becomes Retired, and
  // whatever remains counts as Fired. A new outcome word would therefore read as a firing until it
  // has its own branch.
  for (CarouselRow& r : rows) {
    // The user's own kept row is listed only when he took another job: he left.
    const StopEnd departure = r.yours && r.outcome == "kept" ? StopEnd::Left
                              : r.outcome == "retired"       ? StopEnd::Retired
                                                             : StopEnd::Fired;
    out.push_back(CarouselChange{r.program_id, std::move(r.school), r.prestige, r.coach_id, std::move(r.coach),
                                 r.seasons, departure, r.yours});
  }
  // The query's own order, made independent of the collation: prestige down, school by bytes.
  std::stable_sort(out.begin(), out.end(), [](const CarouselChange& a, const CarouselChange& b) {
    // Prestige 80 comes before 70 whatever the names; only equal prestige compares schools. Rows
    // equal in both keep the query's order, because the sort is stable.
    if (a.prestige != b.prestige) return a.prestige > b.prestige;
    return a.school < b.school;
  });
  return out;
}

void write_carousel_entry(json::Writer& w, const std::vector<CarouselChange>& changes) {
  w.key("carousel");
  w.begin_array();
  for (const CarouselChange& ch : changes) kCarouselChangeOut.write(w, ch);
  w.end_array();
}

}  // namespace quill::app
