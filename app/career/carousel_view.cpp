#include "app/career/carousel_view.hpp"

#include <algorithm>

#include "app/tables/evaluations.hpp"

namespace quill::app {

Result<std::vector<CarouselChange>, AppError> load_carousel(db::Connection& c, const GameRow& game,
                                                            std::int64_t user_coach) {
  auto rows = load_carousel_rows(c, game.year, user_coach, game.user_program_id);
  if (!rows) return unexpected(std::move(rows).error());
  std::vector<CarouselChange> out;
  out.reserve(rows->size());
  for (CarouselRow& r : *rows) {
    // The user's own kept row is listed only when he took another job: he left.
    const StopEnd departure = r.yours && r.outcome == "kept" ? StopEnd::Left
                              : r.outcome == "retired"       ? StopEnd::Retired
                                                             : StopEnd::Fired;
    out.push_back(CarouselChange{r.program_id, std::move(r.school), r.prestige, r.coach_id, std::move(r.coach),
                                 r.seasons, departure, r.yours});
  }
  // The query's own order, made independent of the collation: prestige down, school by bytes.
  std::stable_sort(out.begin(), out.end(), [](const CarouselChange& a, const CarouselChange& b) {
    if (a.prestige != b.prestige) return a.prestige > b.prestige;
    return a.school < b.school;
  });
  return out;
}

void write_carousel_entry(json::Writer& w, const std::vector<CarouselChange>& changes) {
  w.key("carousel");
  w.begin_array();
  for (const CarouselChange& ch : changes) {
    w.begin_object();
    w.member("program_id", ch.program_id);
    w.member("school", ch.school);
    w.member("prestige", ch.prestige);
    w.member("coach_id", ch.coach_id);
    w.member("coach", ch.coach);
    w.member("seasons", ch.seasons);
    write_stop_end_entry(w, "departure", ch.departure);
    w.member("yours", ch.yours);
    w.end_object();
  }
  w.end_array();
}

}  // namespace quill::app
