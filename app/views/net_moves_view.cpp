/*
 * Compares two rankings, one over the games before a week and one over the games up to its end.
 * `net_moves()` loads the games once, splits them by day, ranks both sets, counts wins and losses,
 * then joins the results by program id and sorts them.
 */
#include "app/views/net_moves_view.hpp"

#include <algorithm>
#include <map>
#include <vector>

#include "app/tables/season_games.hpp"
#include "common/json/out.hpp"
#include "engine/league/schedule.hpp"
#include "engine/league/standings.hpp"
#include "engine/league/week_notes.hpp"

namespace quill::app {

namespace {

struct Mover {
  std::int64_t program_id = 0;
  // Points into the loaded map of schools, which must outlive the movers.
  const std::string* school = nullptr;
  WinLoss record;
  std::uint32_t rank = 0;
  std::uint32_t prior = 0;
};

constexpr json::Outs kMoverOut{
    json::out("program_id", &Mover::program_id),
    json::out("school", [](const Mover& m) -> const std::string& { return *m.school; }),
    json::out("w", [](const Mover& m) { return m.record.first; }),
    json::out("l", [](const Mover& m) { return m.record.second; }),
    json::out("rank", &Mover::rank),
    json::out("prior", &Mover::prior)};

}  // namespace

Result<Json, AppError> net_moves(SaveCall& call, const WeekArgs& args) {
  json::Writer w;
  w.begin_array();
  // Week 1 has no earlier week to compare with. The array is already open, so it is closed before
  // this early return.
  if (args.week < 2 || args.week > kRegularWeeks) {
    w.end_array();
    return json_from(w);
  }
  // 1. to 4. one load of the games: "after" holds the days below the week's end, "before" the
  // days below its start
  const WeekDays days = week_days(args.week);
  QUILL_TRY(const std::vector<DatedTeamGame> games,
            load_regular_team_games(call.db, call.game.year, static_cast<std::int32_t>(days.end)));
  std::vector<TeamGame> after, before;
  after.reserve(games.size());
  for (const DatedTeamGame& g : games) {
    after.push_back(g.game);
    // Earlier games go into both lists, so `before` is a part of `after`.
    if (g.day < days.first) before.push_back(g.game);
  }
  // 5. and 6. both rankings and the records after the week
  const RankMap rank_after = rank_by_net(after);
  const RankMap rank_before = rank_by_net(before);
  std::map<std::int64_t, WinLoss> records;
  // A program's first game creates its record at zero, then the side that `won` picks goes up by
  // one.
  for (const TeamGame& g : after) (g.won ? records[g.program].first : records[g.program].second) += 1;
  // 7. and 8. the programs ranked in both states
  QUILL_TRY(const auto schools, load_program_schools(call.db));
  std::vector<Mover> movers;
  for (const auto& [id, rank] : rank_after) {
    const auto school = schools.find(id);
    const auto prior = rank_before.find(id);
    // A program whose first game falls in this week has a rank after it but none before, so it is
    // left out.
    if (school == schools.end() || prior == rank_before.end()) continue;
    const auto record = records.find(id);
    // Both ranks are kept and no difference is taken: prior 12 and rank 8 means four places up.
    movers.push_back({id, &school->second, record == records.end() ? WinLoss{} : record->second, rank, prior->second});
  }
  // 9. by the rank after the week
  std::sort(movers.begin(), movers.end(), [](const Mover& a, const Mover& b) { return a.rank < b.rank; });
  for (const Mover& m : movers) kMoverOut.write(w, m);
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
