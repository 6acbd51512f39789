/*
 * Lists the games of one week as a JSON array. `national_games()` turns the week number into a
 * range of days, loads the games between them and writes each one through `kWeekGameOut`. A week
 * out of range skips the load and still closes the array, so it is an empty answer and not an
 * error.
 */
#include "app/views/national_games_view.hpp"

#include "app/tables/rivalries.hpp"
#include "app/tables/schedule.hpp"
#include "common/json/out.hpp"
#include "engine/league/schedule.hpp"

namespace quill::app {

namespace {

// A game of the scoreboard with the week the call asks for.
struct WeekGame {
  const NationalGameRow* game = nullptr;
  // Copied from the request, not worked out again from the game's day.
  std::int32_t week = 0;
};

// The overtimes are counted from the line score at writing time; the cast fixes the type that is
// written.
constexpr json::Outs kWeekGameOut{
    json::out("id", [](const WeekGame& x) { return x.game->id; }),
    json::out("day", [](const WeekGame& x) { return x.game->day; }),
    json::out("week", &WeekGame::week),
    json::out("weekday", [](const WeekGame& x) { return weekday_name(x.game->day); }),
    json::out("home_id", [](const WeekGame& x) { return x.game->home_id; }),
    json::out("home", [](const WeekGame& x) -> const std::string& { return x.game->home; }),
    json::out("away_id", [](const WeekGame& x) { return x.game->away_id; }),
    json::out("away", [](const WeekGame& x) -> const std::string& { return x.game->away; }),
    json::out("home_pts", [](const WeekGame& x) { return x.game->home_pts; }),
    json::out("away_pts", [](const WeekGame& x) { return x.game->away_pts; }),
    json::out("conference", [](const WeekGame& x) { return x.game->conference; }),
    json::out("neutral", [](const WeekGame& x) { return x.game->neutral; }),
    json::out("overtimes", [](const WeekGame& x) { return static_cast<unsigned>(linescore_overtimes(x.game->linescore)); }),
    json::out("rival", [](const WeekGame& x) { return x.game->rival; })};

}  // namespace

Result<Json, AppError> national_games(SaveCall& call, const WeekArgs& args) {
  json::Writer w;
  w.begin_array();
  // Tested first, so `week_days` is asked only about weeks of the regular season.
  if (args.week >= 1 && args.week <= kRegularWeeks) {
    const WeekDays days = week_days(args.week);
    QUILL_TRY(const std::vector<NationalGameRow> games,
              load_regular_games_between(call.db, call.game.year, static_cast<std::int32_t>(days.first),
                                         static_cast<std::int32_t>(days.end)));
    // The temporary lives until `write` returns, and its pointer leads into `games`.
    for (const NationalGameRow& g : games) kWeekGameOut.write(w, WeekGame{&g, args.week});
  }
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
