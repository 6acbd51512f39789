/*
 * Gathers a save's current state from its database and writes it as one JSON object.
 * build_game_state reads the game row, passes it to helpers that query the same connection, and
 * stops at the first error, so no half-filled state is returned. serialize_game_state then needs
 * no database, and game_state_json wraps it for callers that want the finished text.
 */
#include "app/save/game_state.hpp"

#include <utility>

#include "app/tables/game.hpp"
#include "app/tables/schedule.hpp"
#include "app/save/rules.hpp"
#include "engine/universe_json.hpp"

namespace quill::app {

namespace {

// The key is written even without a value, so a reader finds null rather than a missing member.
void write_optional_int(json::Writer& w, std::string_view key, const std::optional<std::int64_t>& v) {
  w.key(key);
  if (v) w.integer(*v);
  else w.null();
}

}  // namespace

Result<GameState, AppError> build_game_state(db::Connection& c, std::string_view save_id) {
  // The row is read once; the steps below take what they need from it.
  auto found = find_game_row(c);
  // Two layers to unwrap: the outer one fails on a database error, the inner one is empty when the
  // query worked but found no row.
  if (!found) return unexpected(std::move(found).error());
  if (!*found) return unexpected(AppError::damaged("missing game row"));
  // This refers into found, so found must stay unmoved until the last use of row.
  const GameRow& row = **found;

  auto next_day = next_open_day(c, row.year);
  if (!next_day) return unexpected(std::move(next_day).error());
  auto naming = naming_of(row.naming);
  if (!naming) return unexpected(std::move(naming).error());

  GameState s;
  s.naming = std::move(naming).value();
  s.save_id = std::string(save_id);
  s.name = row.name;
  s.year = row.year;
  s.phase = row.phase;
  s.user_program_id = row.user_program_id;
  s.transfers_enabled = row.transfers_enabled;
  s.next_day = *next_day;
  // The week is derived from the next open day; with no such day it is left unset and comes out as
  // null.
  if (s.next_day) s.week = week_of_day(*s.next_day);

  auto can_advance = compute_can_advance(c, row);
  if (!can_advance) return unexpected(std::move(can_advance).error());
  s.can_advance = *can_advance;
  s.recruiting_week = row.recruiting_week;
  s.signing_wave = row.signing_wave;
  auto game_day = find_game_day(c, row);
  if (!game_day) return unexpected(std::move(game_day).error());
  s.game_day = *game_day;
  auto standing = tournament_standing(c, row);
  if (!standing) return unexpected(std::move(standing).error());
  s.standing = *standing;
  // Uses the rules text already in the row, which saves a second query; a null text gives the
  // default promotion of 0.
  auto rules = rules_of(row.rules);
  if (!rules) return unexpected(std::move(rules).error());
  s.promotion = rules->promotion;
  return s;
}

void write_phase_entry(json::Writer& w, std::string_view key, Phase phase) { w.member(key, phase_name(phase)); }

// Null means there is no game day, while a card with started false means there is one that has not
// begun.
void write_game_day_entry(json::Writer& w, std::string_view key, const std::optional<GameDayCard>& card) {
  w.key(key);
  if (!card) {
    w.null();
    return;
  }
  w.begin_object();
  w.member("game_id", static_cast<long long>(card->game_id));
  w.member("started", card->started);
  w.end_object();
}

void write_standing_entry(json::Writer& w, std::string_view key, const std::optional<TournamentStanding>& standing) {
  w.key(key);
  if (standing) w.string(enum_name(*standing));
  else w.null();
}

// The order of these calls is the order of the keys in the output.
void serialize_game_state(const GameState& s, json::Writer& w) {
  w.begin_object();
  w.key("naming");
  naming_json(w, s.naming);
  w.member("save_id", s.save_id);
  w.member("name", s.name);
  w.member("year", static_cast<long long>(s.year));
  write_phase_entry(w, "phase", s.phase);
  write_optional_int(w, "user_program_id", s.user_program_id);
  w.member("transfers_enabled", s.transfers_enabled);
  write_optional_int(w, "next_day", s.next_day);
  write_optional_int(w, "week", s.week);
  w.member("can_advance", s.can_advance);
  w.member("recruiting_week", static_cast<long long>(s.recruiting_week));
  w.member("signing_wave", static_cast<long long>(s.signing_wave));
  write_game_day_entry(w, "game_day", s.game_day);
  write_standing_entry(w, "standing", s.standing);
  // The value comes from a std::uint8_t, a character type; widening it has 3 written as the number
  // 3.
  w.member("promotion", static_cast<unsigned>(s.promotion));
  w.end_object();
}

std::string game_state_json(GameState&& state) {
  // Moved into a local, so the caller's state must not be read afterwards.
  const GameState s = std::move(state);
  json::Writer w;
  w.reserve(1024);
  serialize_game_state(s, w);
  return w.take();
}

}  // namespace quill::app
