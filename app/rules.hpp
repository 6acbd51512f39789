#pragma once
// The league rules a save is created with: read from the game row (absent keys take their
// defaults), written once at creation, and checked against the limits a new save must meet.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/json/json.hpp"
#include "common/result.hpp"
#include "engine/enum_names.hpp"

namespace quill::app {

enum class ConferenceTournaments : std::uint8_t { All, TopEight, None };

}  // namespace quill::app

namespace quill {
template <>
struct EnumNames<app::ConferenceTournaments> {
  static constexpr std::array<std::string_view, 3> names{"all", "top_eight", "none"};
};
}  // namespace quill

namespace quill::app {

// Declaration order is the order of the stored keys.
struct Rules {
  std::uint64_t field = 68;
  bool automatic_bids = true;
  ConferenceTournaments conference_tournaments = ConferenceTournaments::All;
  std::int32_t conference_games = 20;
  bool holiday_events = true;
  bool coach_firing = true;
  bool conference_invites = true;
  bool early_entry = true;
  std::uint8_t promotion = 0;
  friend bool operator==(const Rules&, const Rules&) = default;
};

// Reads a rules record (object or array form; every member optional, unknown ones skipped;
// expectation text "struct Rules"). Serves the stored text and create_save's argument alike.
bool read_rules(json::Reader& r, Rules& out);
// A whole text holding one rules record and then only white space; the error is the reader's.
Result<Rules, std::string> parse_rules_json(std::string_view text);

// The compact object text stored in game.rules and answered by league_rules.
std::string rules_json(const Rules& rules);

// The save's rules: NULL reads as the defaults; no game row is the database error; a text that
// does not read is a damaged save ("league rules: ..."). Stored values are not checked.
Result<Rules, AppError> load_league_rules(db::Connection& c);
// The same rule for a rules text already read with the game row.
Result<Rules, AppError> rules_of(const std::optional<std::string>& text);
// Writes the rules into the game row (done once, when the save is created).
Result<void, AppError> store_rules(db::Connection& c, const Rules& rules);
// The limits a new save's rules must meet, checked in order; the first failure is returned.
Result<void, AppError> check_rules(const Rules& rules, std::size_t program_count);

}  // namespace quill::app
