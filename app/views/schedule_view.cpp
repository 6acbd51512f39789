/*
 * Turns one program's games of the current year into a JSON array. The member table fixes the key
 * names and their order, and the request loads the rows, then writes one object per game through
 * that table. The loader's row order is passed on unchanged.
 */
#include "app/views/schedule_view.hpp"

#include "app/shared/id_args.hpp"
#include "app/tables/schedule.hpp"
#include "common/json/out.hpp"

namespace quill::app {

namespace {

// Keys need not match field names: ours and theirs go out as points_for and points_against, so
// renaming a field leaves the answer's keys alone.
constexpr json::Outs kScheduleGameOut{
    json::out("id", &ScheduleGame::game_id),
    json::out("day", &ScheduleGame::day),
    json::out("week", &ScheduleGame::week),
    json::out("weekday", &ScheduleGame::weekday),
    json::out("stage", &ScheduleGame::stage),
    json::out("home", &ScheduleGame::home),
    json::out("neutral", &ScheduleGame::neutral),
    json::out("conference", &ScheduleGame::conference),
    json::out("opponent_id", &ScheduleGame::opponent_id),
    json::out("opponent", &ScheduleGame::opponent),
    json::out("points_for", &ScheduleGame::ours),
    json::out("points_against", &ScheduleGame::theirs),
    json::out("managed", &ScheduleGame::managed),
    json::out("rival", &ScheduleGame::rival)};

}  // namespace

Result<Json, AppError> schedule(SaveCall& call, const ProgramIdArgs& args) {
  QUILL_TRY(const std::vector<ScheduleGame> games, load_schedule_rows(call.db, args.program_id, call.game.year));
  json::Writer w;
  w.begin_array();
  for (const ScheduleGame& g : games) kScheduleGameOut.write(w, g);
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
