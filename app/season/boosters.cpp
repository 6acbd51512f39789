/*
 * Adds one booster row to a program in one of two ways: a person drawn at random, or a former
 * player built from stored career data. Both fill a NewBooster, take its wish from the same
 * prestige and facility levels, and insert it as the last step, so an earlier failure leaves no
 * row behind. Both also advance the caller's generator, so the order and number of draws decide
 * what later draws from it give.
 */
#include "app/season/boosters.hpp"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/tables/booster_legacy.hpp"
#include "app/tables/boosters.hpp"
#include "common/float_order.hpp"
#include "engine/league/finance.hpp"
#include "engine/math/exp.hpp"
#include "engine/world/draws.hpp"

namespace quill::app {
namespace {

// The array size is fixed: raising it without adding a text would leave an empty entry that could
// be drawn as a background. Reordering the entries changes which text a given draw picks.
constexpr std::array<std::string_view, 30> kTemplates = {
    "Owns six car dealerships across {state}",
    "Retired orthopedic surgeon",
    "Built the largest roofing company in {state}",
    "Third-generation cattle rancher",
    "Founded a regional grocery chain",
    "Former walk-on guard, now in commercial real estate",
    "Runs a statewide chain of barbecue restaurants",
    "Oil and gas operator",
    "Class of '82, made it in software",
    "Owns the biggest law firm in town",
    "Timber and land holdings",
    "Retired investment banker",
    "Family owns the local bottling plant",
    "Builds hospitals across the Southeast",
    "Runs a trucking company with 400 rigs",
    "Heir to a {state} furniture fortune",
    "Owns a string of hotels near campus",
    "Pediatric dentist with a practice in every county",
    "Former team manager, now a hedge fund partner",
    "Sold a pest control company to a national chain",
    "Farm equipment dealer",
    "Owns the minor league hockey team downtown",
    "Insurance agency founder",
    "Semi-retired homebuilder",
    "Runs the family's pecan orchards",
    "Made it in medical devices",
    "Owns radio stations across {state}",
    "Courtside season-ticket holder since 1985",
    "Sporting goods retailer",
    "Cardiologist and former walk-on",
};

// Eight redraws at most; the ninth pair is taken as it comes.
constexpr int kNameRedraws = 8;

// Fills the first mark only, so a template may hold one at most; text without a mark comes back
// unchanged.
std::string with_state(std::string_view text, std::string_view state) {
  std::string out(text);
  constexpr std::string_view kMark = "{state}";
  if (const auto at = out.find(kMark); at != std::string::npos) out.replace(at, kMark.size(), state);
  return out;
}

}  // namespace

// The texts still carry their unfilled marks; the span stays valid for the whole run because the
// array is static.
std::span<const std::string_view> booster_background_templates() { return kTemplates; }

// Uniqueness is judged against the boosters loaded at the start, so a caller adding several must
// let each insert finish before the next call.
Result<void, AppError> generate_boosters(db::Connection& c, const WorldTables& tables, std::int64_t program_id,
                                         std::int64_t prestige, std::string_view state, FacilityLevels facilities,
                                         std::int64_t joined_year, Rng& rng) {
  // 1. the program's current boosters
  QUILL_TRY(const auto current, load_booster_names(c, program_id));
  auto taken_name = [&](std::string_view last) {
    for (const auto& b : current) if (b.last_name == last) return true;
    return false;
  };
  // Compares finished text, so the state must be filled in before asking.
  auto taken_background = [&](std::string_view text) {
    for (const auto& b : current) if (b.background == text) return true;
    return false;
  };

  // 2. a name whose last name no current booster has, within the redraws
  NewBooster b;
  b.program_id = program_id;
  // Both names are drawn again on a clash, though only the last name is tested. With draw counting
  // from 0, the check stops at 8 even if that last name is taken, so the loop always ends.
  for (int draw = 0;; ++draw) {
    b.first_name = std::string(pick_name(tables.coach_first_names, rng));
    b.last_name = std::string(pick_name(tables.surnames, rng));
    if (draw == kNameRedraws || !taken_name(b.last_name)) break;
  }

  // 3. a background no current booster has (any of the thirty when all are in use)
  std::vector<std::string> free;
  std::vector<std::string> all;
  for (const std::string_view t : kTemplates) {
    std::string text = with_state(t, state);
    // The copy into the free list must come before the move below, which gives the text away.
    if (!taken_background(text)) free.push_back(text);
    all.push_back(std::move(text));
  }
  // Never empty, since the full list holds every template; the upper bound of the draw below
  // therefore stays at 0 or more.
  const std::vector<std::string>& pool = free.empty() ? all : free;
  b.background = pool[static_cast<std::size_t>(rng.range(0, static_cast<std::int32_t>(pool.size()) - 1))];

  // 4-6. capacity, enthusiasm, wish
  const double scale = math::exp(0.7 * rng.normal()) * (1500.0 * static_cast<double>(prestige) + 8000.0) / 1000.0;
  // Rounded while still in thousands, so the capacity is a whole multiple of 1000. At prestige 50
  // a normal draw of 0 gives 1 * 83000 / 1000 = 83, hence 83000; a draw of 1 multiplies by about
  // 2.01 and gives 167000.
  b.capacity = 1000 * round_half_away(scale);
  b.enthusiasm = rng.range(40, 80);
  b.wish = wish_key(draw_booster_wish(prestige, facilities, rng));
  b.joined_year = joined_year;

  // 7. the row
  return insert_booster(c, b);
}

// Makes no check for a last name or background already in use, as the name and career belong to a
// real player row.
Result<void, AppError> add_former_player_booster(db::Connection& c, std::int64_t program_id, std::int64_t prestige,
                                                 FacilityLevels facilities, std::int64_t joined_year,
                                                 std::int64_t player_id, double legacy_score, Rng& rng) {
  QUILL_TRY(const BoosterPlayerRow player, load_booster_player(c, player_id));
  QUILL_TRY(const BoosterYears years, load_booster_years(c, player_id, program_id));
  QUILL_TRY(const auto raw, load_booster_honors(c, player_id, program_id));
  std::vector<AwardHonor> honors;
  // An unknown kind ends the call before any random draw, so the generator is left untouched.
  for (const BoosterHonorRow& h : raw) {
    const auto kind = parse_award_kind(h.kind);
    if (!kind) return unexpected(AppError::damaged("unknown award kind '" + h.kind + "'"));
    honors.push_back(AwardHonor{h.conference, h.year, h.national, *kind, static_cast<std::uint8_t>(h.team)});
  }

  auto position = parse_position(player.position);
  if (!position) return unexpected(AppError::damaged(position.error()));

  NewBooster b;
  b.program_id = program_id;
  b.first_name = player.first_name;
  b.last_name = player.last_name;
  // Each missing year falls back on its own to the joining year: with no years stored and
  // joined_year 2030, the span is 2030 to 2030.
  b.background = booster_background(*position, years.first.value_or(joined_year), years.last.value_or(joined_year),
                                    honors);
  b.capacity = booster_pledge(prestige, legacy_score, rng);
  b.enthusiasm = rng.range(60, 90);
  b.wish = wish_key(draw_booster_wish(prestige, facilities, rng));
  b.joined_year = joined_year;
  // Ties the booster to the player's row; the randomly drawn kind leaves this field at its
  // default.
  b.player_id = player_id;
  return insert_booster(c, b);
}

}  // namespace quill::app
