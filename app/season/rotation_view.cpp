/*
 * Gathers a program's rotation screen from the save and writes it as JSON. resolve_rotation goes
 * from the roster to the card, the season lines, the conditions and the units, and
 * write_rotation_view prints the finished view without reading the database. A card has two forms:
 * StoredCard names players by id, while the engine's Card holds places in a roster, so a Card is
 * meaningful only with the roster it was resolved against. read_card parses a card sent as an
 * argument and leaves its fit with the roster to check_rotation.
 */
#include "app/season/rotation_view.hpp"

#include <cmath>
#include <map>
#include <utility>

#include "app/season/game_sides.hpp"
#include "app/shared/season_line_json.hpp"
#include "app/tables/game.hpp"
#include "app/tables/rosters.hpp"
#include "app/tables/rotations.hpp"
#include "app/tables/schedule.hpp"
#include "common/json/out.hpp"
#include "engine/lineup.hpp"
#include "engine/records/json_fields.hpp"
#include "engine/sim/rotation.hpp"

namespace quill::app {

namespace {

// Halves away from zero.
std::int32_t rounded(double v) { return static_cast<std::int32_t>(std::lround(v)); }

// read_card tells the members apart by their index here, so order must stay at 0 and minutes at 1.
constexpr json::Field kCardFields[] = {{"order", true}, {"minutes", true}};

// His season line, or null without one.
struct StatsOrNull {
  // Points at the row's own optional, so it must not outlive the row being written.
  const std::optional<SeasonLine>* line;
};
void write_json(json::Writer& w, const StatsOrNull& s) {
  if (*s.line) season_line_json(w, **s.line);
  else w.null();
}

// The lambdas take the row by reference because IntList and StatsOrNull only point into it; a
// copied row could leave them dangling.
constexpr json::Outs kRotationPlayerOut{
    json::out("player_id", &RotationPlayerRow::player_id),
    json::out("name", &RotationPlayerRow::name),
    json::out("listed", &RotationPlayerRow::listed),
    json::out("height", &RotationPlayerRow::height),
    json::out("ovr_at", [](const RotationPlayerRow& p) { return IntList{p.ovr_at}; }),
    json::out("ratings", [](const RotationPlayerRow& p) { return IntList{p.ratings}; }),
    json::out("stats", [](const RotationPlayerRow& p) { return StatsOrNull{&p.stats}; }),
    json::out("condition", &RotationPlayerRow::condition)};

constexpr json::Outs kCardOut{json::out("order", &StoredCard::order), json::out("minutes", &StoredCard::minutes)};

constexpr json::Outs kUnitsOut{json::out("offense", &CardUnits::offense), json::out("defense", &CardUnits::defense),
                               json::out("rebounding", &CardUnits::rebounding), json::out("bench", &CardUnits::bench),
                               json::out("power", &CardUnits::power)};

}  // namespace

std::array<std::int32_t, kRatingCount> whole_ratings(const Player& p) {
  std::array<std::int32_t, kRatingCount> out{};
  for (std::size_t j = 0; j < kRatingCount; ++j) out[j] = rounded(p.ratings[j]);
  return out;
}

// auto_rotation answers places in the roster, so place 3 becomes roster[3].id. The sequence is
// kept, which lets the minutes be copied across unchanged.
StoredCard staff_card(std::span<const Player> roster) {
  const Card card = auto_rotation(roster);
  StoredCard out;
  out.order.reserve(card.order.size());
  for (std::size_t place : card.order) out.order.push_back(roster[place].id);
  out.minutes = card.minutes;
  return out;
}

CardUnits units_of(std::span<const Player> roster, const Card& resolved) {
  const UnitProfile p = unit_profile(roster, resolved.order, resolved.minutes);
  return CardUnits{p.offense, p.defense, p.rebounding, p.bench, unit_power(p)};
}

std::optional<CardUnits> card_units(const StoredCard& card, std::span<const Player> roster) {
  auto resolved = check_rotation(card, roster);
  if (!resolved) return std::nullopt;
  return units_of(roster, *resolved);
}

// A next game on day 12 gives 12 for both days. Without one, a league open day of 15 gives
// readiness day 15 and no next game day, so a filled readiness day does not mean that the program
// plays.
Result<RotationDays, AppError> rotation_days(db::Connection& c, std::int64_t program_id, std::int64_t year) {
  // 1. the program's next game
  QUILL_TRY(const auto next, next_game_day_of(c, year, program_id));
  if (next) return RotationDays{*next, next};
  // 2. else the league's next open day, else the day after the last played one
  QUILL_TRY(const auto open, next_open_day(c, year));
  if (open) return RotationDays{*open, std::nullopt};
  QUILL_TRY(const auto after, day_after_last_played(c, year));
  return RotationDays{after, std::nullopt};
}

Result<RotationView, AppError> resolve_rotation(db::Connection& c, const GameRow& game, std::int64_t program_id) {
  // 1. the roster
  QUILL_TRY(const auto rosters, load_sim_rosters(c, program_id));
  const auto found = rosters.find(program_id);
  if (found == rosters.end()) return unexpected(AppError::refusal(kNoRoster));
  const std::vector<Player>& roster = found->second;
  if (roster.size() < 5) return unexpected(AppError::refusal(kNeedFiveStarters));
  // 2. the names
  QUILL_TRY(const auto names, load_player_names(c, program_id));
  // 3. and 4. the stored card while it passes the check, else the staff's
  QUILL_TRY(const auto cards, load_rotations(c, program_id));
  RotationView view;
  view.auto_card = staff_card(roster);
  // The stored card is checked against today's roster on every read. One that fails is passed over
  // but not deleted, so it comes back into use if the roster fits it again.
  if (const auto stored = cards.find(program_id); stored != cards.end() && check_rotation(stored->second, roster)) {
    view.custom = true;
    view.card = stored->second;
  } else {
    view.card = view.auto_card;
  }
  // 5. and 6. the year's season lines, valued against that year's baseline alone
  QUILL_TRY(const auto baseline, load_year_baseline(c, game.year));
  QUILL_TRY(auto lines, load_roster_with_stats(c, program_id, game.year, baseline));
  // Keyed by player id so that the row loop can match lines to the roster; a player not found here
  // keeps empty stats.
  std::map<std::int64_t, SeasonLine> line_of;
  for (SeasonLine& l : lines) line_of.emplace(l.player_id, std::move(l));
  // 7. and 8. the readiness day and the conditions on it
  QUILL_TRY(const auto days, rotation_days(c, program_id, game.year));
  view.readiness_day = days.readiness_day;
  view.next_game_day = days.next_game_day;
  // For readiness day 20 the history is asked for with day 16. The conditions go into a separate
  // copy of the roster, and the units below use the roster as loaded, so a tired player does not
  // lower them.
  QUILL_TRY(const auto history, load_minutes_history(c, game.year, days.readiness_day - 4));
  const std::vector<Player> conditioned = apply_conditions(roster, history, days.readiness_day);
  // 9. both cards' units; both pass the check here
  view.units = *card_units(view.card, roster);
  view.auto_units = *card_units(view.auto_card, roster);
  // 11. one row per rostered player
  view.players.reserve(conditioned.size());
  for (const Player& p : conditioned) {
    RotationPlayerRow row;
    row.player_id = p.id;
    if (const auto n = names.find(p.id); n != names.end()) row.name = n->second;
    row.listed = p.listed;
    row.height = p.height;
    // The overall is worked out from the unrounded ratings and rounded last, so it can differ from
    // one computed from the whole ratings on the screen.
    for (std::size_t k = 0; k < kPositionCount; ++k) row.ovr_at[k] = rounded(overall_at_position(p, kPositions[k]));
    row.ratings = whole_ratings(p);
    // The line is moved out of the map, so nothing later may count on finding it there intact.
    if (auto l = line_of.find(p.id); l != line_of.end()) row.stats = std::move(l->second);
    row.condition = p.condition;
    view.players.push_back(std::move(row));
  }
  return view;
}

// Each list is cleared before it is read, so nothing out held before is mixed in. Elements are
// appended and then read in place, so after a false return out may be half filled and must not be
// used.
bool read_card(json::Reader& r, StoredCard& out) {
  return json::read_struct(r, "struct Card", kCardFields, [&](std::size_t i) {
    if (i == 0) {
      out.order.clear();
      return json::read_sequence(r, [&] {
        out.order.emplace_back();
        return records::read_i64(r, out.order.back());
      });
    }
    out.minutes.clear();
    // Minutes are only read as small integers here; save_rotation applies the limit of 40.
    return json::read_sequence(r, [&] {
      out.minutes.emplace_back();
      return records::read_u8(r, out.minutes.back());
    });
  });
}

void write_json(json::Writer& w, IntList list) {
  w.begin_array();
  for (std::int32_t v : list.values) w.integer(v);
  w.end_array();
}

void write_card_json(json::Writer& w, const StoredCard& card) { kCardOut.write(w, card); }

void write_units_json(json::Writer& w, const CardUnits& u) { kUnitsOut.write(w, u); }

// Both cards and both sets of units are written even when custom is false, in which case each pair
// is equal.
void write_rotation_view(json::Writer& w, const RotationView& v) {
  w.begin_object();
  w.member("custom", v.custom);
  w.key("card");
  write_card_json(w, v.card);
  w.key("auto");
  write_card_json(w, v.auto_card);
  w.key("players");
  w.begin_array();
  for (const RotationPlayerRow& p : v.players) kRotationPlayerOut.write(w, p);
  w.end_array();
  w.member("readiness_day", v.readiness_day);
  w.key("next_game_day");
  if (v.next_game_day) w.integer(*v.next_game_day);
  else w.null();
  w.key("units");
  write_units_json(w, v.units);
  w.key("auto_units");
  write_units_json(w, v.auto_units);
  w.key("weights");
  w.begin_array();
  // The weights come from the engine's constant table, not from the view, so they are the same for
  // every program.
  for (const auto& row : kPositionWeights) {
    w.begin_array();
    for (std::int32_t x : row) w.integer(x);
    w.end_array();
  }
  w.end_array();
  w.end_object();
}

}  // namespace quill::app
