#pragma once
// The rotation a program plays and how it looks: its own stored card while it still fits the
// roster, else the staff's; both cards' unit figures; and every rostered player with his
// overall at each position, his season line and his condition on the day the rotation is next
// used.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "app/tables/stat_lines.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/ratings.hpp"
#include "engine/records/side.hpp"
#include "engine/sim/rotation_check.hpp"

namespace quill::app {

struct CardUnits {
  double offense = 0.0;
  double defense = 0.0;
  double rebounding = 0.0;
  double bench = 0.0;
  double power = 0.0;  // the weighted mean of the four
  friend bool operator==(const CardUnits&, const CardUnits&) = default;
};

struct RotationPlayerRow {
  std::int64_t player_id = 0;
  std::string name;  // empty when the name query has no row for him
  Position listed = Position::PG;
  std::int32_t height = 0;
  std::array<std::int32_t, kPositionCount> ovr_at{};  // PG to C, rounded
  std::array<std::int32_t, kRatingCount> ratings{};   // whole points, rounded
  std::optional<SeasonLine> stats;                    // none without a box line this year
  std::uint8_t condition = 100;
};

struct RotationView {
  bool custom = false;
  StoredCard card;  // the stored card exactly as stored, or the staff's
  StoredCard auto_card;
  std::vector<RotationPlayerRow> players;  // roster order
  std::int32_t readiness_day = 0;
  std::optional<std::int32_t> next_game_day;
  CardUnits units;
  CardUnits auto_units;
};

// The player's ratings rounded to whole points, halves away from zero (65.5 shows 66).
std::array<std::int32_t, kRatingCount> whole_ratings(const Player& p);

// The staff's card of a roster of five or more, its players named by id.
StoredCard staff_card(std::span<const Player> roster);
// The units of a card resolved against the roster.
CardUnits units_of(std::span<const Player> roster, const Card& resolved);
// The units of a card on the roster; none when the card fails the check.
std::optional<CardUnits> card_units(const StoredCard& card, std::span<const Player> roster);

struct RotationDays {
  std::int32_t readiness_day = 0;
  std::optional<std::int32_t> next_game_day;
};
// The program's next game day, and the day conditions are shown for: that day, else the
// league's next open day, else the day after the last played one (0 in a year without games).
Result<RotationDays, AppError> rotation_days(db::Connection& c, std::int64_t program_id, std::int64_t year);

// "no roster" without a rostered player; a roster too short for a starting five has no staff's
// card to fall back on and is refused with "a rotation needs five starters".
Result<RotationView, AppError> resolve_rotation(db::Connection& c, const GameRow& game, std::int64_t program_id);

// The card argument: {"order", "minutes"} (other members ignored) or [order, minutes].
bool read_card(json::Reader& r, StoredCard& out);

// A fixed run of whole numbers (ratings, overalls at each position) as a JSON array, for the
// member lists of the screens' players.
struct IntList {
  std::span<const std::int32_t> values;
};
void write_json(json::Writer& w, IntList list);

void write_card_json(json::Writer& w, const StoredCard& card);
void write_units_json(json::Writer& w, const CardUnits& units);
void write_rotation_view(json::Writer& w, const RotationView& view);

}  // namespace quill::app
