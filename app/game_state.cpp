/*
 * Gathers the summary of a save from its one game row plus a few derived values, then writes it as
 * a JSON object. build_game_state does all the reading and returns at the first step that fails,
 * so a partly filled state never reaches the caller. The steps share the same row, so they agree
 * on the year, phase and user program. Serializing works on the finished state alone and needs no
 * database.
 */
#include "app/game_state.hpp"

#include <utility>

#include "app/rules.hpp"
#include "app/tables/game.hpp"
#include "app/tables/schedule.hpp"
#include "common/json/out.hpp"
#include "engine/universe/universe_json.hpp"

namespace quill::app {

namespace {

constexpr json::Outs kGameDayOut{json::out("game_id", &GameDayCard::game_id),
                                 json::out("started", &GameDayCard::started)};

// After "naming", which the engine's own writer gives.
constexpr json::Outs kGameStateOut{
    json::out("save_id", &GameState::save_id),
    json::out("name", &GameState::name),
    json::out("year", &GameState::year),
    json::out("phase", &GameState::phase),
    json::out("user_program_id", &GameState::user_program_id),
    json::out("transfers_enabled", &GameState::transfers_enabled),
    json::out("next_day", &GameState::next_day),
    json::out("week", &GameState::week),
    json::out("can_advance", &GameState::can_advance),
    json::out("recruiting_week", &GameState::recruiting_week),
    json::out("signing_wave", &GameState::signing_wave),
    json::out("game_day", &GameState::game_day),
    json::out("standing", &GameState::standing),
    json::out("promotion", &GameState::promotion)};

}  // namespace

void write_json(json::Writer& w, const GameDayCard& card) { kGameDayOut.write(w, card); }

Result<GameState, AppError> build_game_state(db::Connection& c, std::string_view save_id) {
  // The row is read once; the steps below take what they need from it.
  QUILL_TRY(const std::optional<GameRow> found, find_game_row(c));
  // An empty optional is a query that worked and found nothing; a query that failed has already
  // returned its own error.
  if (!found) return unexpected(AppError::damaged("missing game row"));
  const GameRow& row = *found;

  QUILL_TRY(const std::optional<std::int32_t> next_day, next_open_day(c, row.year));
  QUILL_TRY(Naming naming, naming_of(row.naming));

  GameState s;
  s.naming = std::move(naming);
  s.save_id = std::string(save_id);
  s.name = row.name;
  s.year = row.year;
  s.phase = row.phase;
  s.user_program_id = row.user_program_id;
  s.transfers_enabled = row.transfers_enabled;
  s.next_day = next_day;
  // With every game of the year played there is no day to convert, so both fields stay empty.
  if (s.next_day) s.week = week_of_day(*s.next_day);

  QUILL_TRY(s.can_advance, compute_can_advance(c, row));
  s.recruiting_week = row.recruiting_week;
  s.signing_wave = row.signing_wave;
  QUILL_TRY(s.game_day, find_game_day(c, row));
  QUILL_TRY(s.standing, tournament_standing(c, row));
  QUILL_TRY(const Rules rules, rules_of(row.rules));
  s.promotion = rules.promotion;
  return s;
}

void serialize_game_state(const GameState& s, json::Writer& w) {
  w.begin_object();
  w.key("naming");
  naming_json(w, s.naming);
  // Adds its members to the object opened above rather than writing one of its own, so "naming"
  // and the rest end up side by side.
  kGameStateOut.write_members(w, s);
  w.end_object();
}

std::string game_state_json(GameState&& state) {
  // Takes over the caller's strings, so the state passed in should not be read afterwards.
  const GameState s = std::move(state);
  json::Writer w;
  w.reserve(1024);
  serialize_game_state(s, w);
  return w.take();
}

}  // namespace quill::app
