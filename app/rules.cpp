/*
 * Moves league rules between JSON text, the Rules struct and the text in the game row, and holds
 * the limits for a new save. Reading ends in read_rules, which parse_rules_json wraps for a whole
 * text and rules_of wraps again to supply defaults or a damaged-save error. Writing goes through
 * rules_json and its key table. Reading tests types and integer widths, not the limits, so rules
 * that read well can still fail check_rules.
 */
#include "app/rules.hpp"

#include <algorithm>
#include <iterator>
#include <limits>

#include <fmt/core.h>

#include "app/tables/game.hpp"
#include "common/json/out.hpp"

namespace quill::app {

namespace {

// A name's position here is the index that read_rules switches on, so reordering or inserting a
// name means changing the cases too.
constexpr json::Field kRulesFields[] = {
    {"field", false},          {"automatic_bids", false}, {"conference_tournaments", false},
    {"conference_games", false}, {"holiday_events", false}, {"coach_firing", false},
    {"conference_invites", false}, {"early_entry", false}, {"promotion", false}};

bool read_tournaments(json::Reader& r, ConferenceTournaments& out) {
  std::size_t index = 0;
  // The index is cast straight to the enum, so the names must stand in enumerator order:
  // "top_eight" is index 1, which is TopEight.
  if (!r.read_enum(std::span<const std::string_view>(EnumNames<ConferenceTournaments>::names), index)) return false;
  out = static_cast<ConferenceTournaments>(index);
  return true;
}

bool read_games(json::Reader& r, std::int32_t& out) {
  std::int64_t v = 0;
  // Bounded to 32 bits while still held in 64, so the cast below keeps the value.
  if (!r.read_int(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "i32"))
    return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

bool read_promotion(json::Reader& r, std::uint8_t& out) {
  std::uint64_t v = 0;
  // The bound is what the type can hold, 255; the limit of 3 belongs to check_rules.
  if (!r.read_uint(v, std::numeric_limits<std::uint8_t>::max(), "u8")) return false;
  out = static_cast<std::uint8_t>(v);
  return true;
}

// The stored keys, in the same order as kRulesFields.
constexpr json::Outs kRulesOut{
    json::out("field", &Rules::field),
    json::out("automatic_bids", &Rules::automatic_bids),
    json::out("conference_tournaments", &Rules::conference_tournaments),
    json::out("conference_games", &Rules::conference_games),
    json::out("holiday_events", &Rules::holiday_events),
    json::out("coach_firing", &Rules::coach_firing),
    json::out("conference_invites", &Rules::conference_invites),
    json::out("early_entry", &Rules::early_entry),
    json::out("promotion", &Rules::promotion)};

}  // namespace

bool read_rules(json::Reader& r, Rules& out) {
  // Each case writes straight into out, so a failure partway can leave earlier members already
  // changed.
  return json::read_struct(r, "struct Rules", kRulesFields, [&](std::size_t i) {
    switch (i) {
      case 0: return r.read_uint(out.field, std::numeric_limits<std::uint64_t>::max(), "u64");
      case 1: return r.read_bool(out.automatic_bids);
      case 2: return read_tournaments(r, out.conference_tournaments);
      case 3: return read_games(r, out.conference_games);
      case 4: return r.read_bool(out.holiday_events);
      case 5: return r.read_bool(out.coach_firing);
      case 6: return r.read_bool(out.conference_invites);
      case 7: return r.read_bool(out.early_entry);
      // Index 8, "promotion", lands here; a tenth field without its own case would be read into
      // promotion as well.
      default: return read_promotion(r, out.promotion);
    }
  });
}

Result<Rules, std::string> parse_rules_json(std::string_view text) {
  return json::read_text<Rules>(text, read_rules);
}

std::string rules_json(const Rules& rules) {
  json::Writer w;
  kRulesOut.write(w, rules);
  return w.take();
}

Result<Rules, AppError> rules_of(const std::optional<std::string>& text) {
  // Null alone means defaults; an empty string goes to the parser like other text.
  if (!text) return Rules{};
  auto rules = parse_rules_json(*text);
  if (!rules) return unexpected(AppError::damaged("league rules: " + rules.error()));
  return std::move(rules).value();
}

Result<Rules, AppError> load_league_rules(db::Connection& c) {
  QUILL_TRY(const std::optional<std::string> text, load_rules_text(c));
  return rules_of(text);
}

Result<void, AppError> store_rules(db::Connection& c, const Rules& rules) { return store_rules_text(c, rules_json(rules)); }

Result<void, AppError> check_rules(const Rules& rules, std::size_t program_count) {
  constexpr std::uint64_t kFields[] = {16, 32, 64, 68};
  constexpr std::int32_t kMinConferenceGames = 12;
  constexpr std::int32_t kMaxConferenceGames = 20;
  constexpr int kMaxPromotion = 3;
  if (std::find(std::begin(kFields), std::end(kFields), rules.field) == std::end(kFields))
    return unexpected(AppError::message(fmt::format("a field of {} isn't supported", rules.field)));
  // Equality passes: a field of 68 is accepted with 68 programs and refused with 67.
  if (rules.field > program_count)
    return unexpected(AppError::message(fmt::format("a field of {} needs at least {} programs", rules.field, rules.field)));
  // Both ends are allowed, so 12 and 20 pass while 11 and 21 fail.
  if (rules.conference_games < kMinConferenceGames || rules.conference_games > kMaxConferenceGames)
    return unexpected(
        AppError::message(fmt::format("conference games run {}\u2013{}", kMinConferenceGames, kMaxConferenceGames)));
  if (rules.promotion > kMaxPromotion)
    return unexpected(AppError::message(fmt::format("promotion moves at most {} teams a tier", kMaxPromotion)));
  return {};
}

}  // namespace quill::app
