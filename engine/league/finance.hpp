#pragma once
// A program's money from a handful of pure formulas: the conference payout, ticket demand,
// facility build and upkeep costs, the gain of one more level, booster pledges and wishes,
// and the background line of a booster who once played for the program.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/league/enums.hpp"
#include "engine/ratings.hpp"
#include "engine/rng.hpp"

namespace quill {

inline constexpr std::array<std::int64_t, 6> ARENA_SEATS = {2400, 4000, 6400, 9600, 13600, 18400};

// Build cost by facility kind (FacilityKind order) and the level reached; index 0 is "not built".
inline constexpr std::array<std::array<std::int64_t, 6>, 5> FACILITY_BUILD_COSTS = {{
    {0, 1'900'000, 4'000'000, 7'200'000, 19'000'000, 32'000'000},  // arena
    {0, 600'000, 1'200'000, 2'400'000, 5'000'000, 7'500'000},      // locker_room
    {0, 750'000, 1'500'000, 3'000'000, 6'000'000, 9'000'000},      // practice
    {0, 750'000, 1'500'000, 3'000'000, 6'000'000, 9'000'000},      // performance
    {0, 400'000, 900'000, 1'450'000, 4'000'000, 6'400'000},        // upgrades
}};

// Yearly upkeep of each level reached, as a whole percentage of that level's build cost.
inline constexpr std::array<std::array<std::int64_t, 6>, 5> UPKEEP_PERCENT = {{
    {0, 3, 3, 3, 5, 6},  // arena
    {0, 5, 5, 5, 6, 6},  // locker_room
    {0, 5, 5, 5, 6, 6},  // practice
    {0, 5, 5, 5, 6, 6},  // performance
    {0, 3, 3, 3, 5, 6},  // upgrades
}};

constexpr std::int64_t build_cost(FacilityKind kind, std::int64_t level) {
  return FACILITY_BUILD_COSTS[static_cast<std::size_t>(kind)][static_cast<std::size_t>(level < 0 ? 0 : (level > 5 ? 5 : level))];
}

enum class FacilityCondition : std::uint8_t { New, Good, Dated, Worn };

template <>
struct EnumNames<FacilityCondition> {
  static constexpr std::array<std::string_view, 4> names{"new", "good", "dated", "worn"};
};

// By age in years: 0-2 new, 3-14 good, 15-24 dated, 25 or more worn.
FacilityCondition facility_condition(std::int64_t age);
double condition_demand_factor(FacilityCondition c);

struct TicketFigures {
  double demand = 0.0;
  double fans = 0.0;
  double ticket_price = 0.0;
  std::uint32_t home_games = 0;
};

struct AwardHonor {
  std::string conference;  // abbreviation; empty for a national award
  std::int64_t year = 0;
  bool national = false;
  AwardKind kind = AwardKind::PlayerOfYear;
  std::uint8_t team = 1;
};

std::int64_t base_budget(double mean_conference_prestige);
double ticket_demand(std::int64_t prestige, double win_fraction, FacilityCondition arena);
std::int64_t facility_upkeep(FacilityKind kind, std::int64_t level);
std::optional<std::int64_t> facility_upgrade_gain(FacilityKind kind, std::int64_t level, const TicketFigures& t);
std::int64_t booster_pledge(std::int64_t prestige, double standing, Rng& rng);
Wish draw_booster_wish(std::int64_t prestige, std::span<const std::pair<FacilityKind, std::int64_t>> facilities,
                       Rng& rng);

// The weight of an honour; shared by booster backgrounds and legacy scores.
double honor_weight(AwardKind kind, bool national, std::uint8_t team);
std::string award_honor_text(const AwardHonor& honor);
// "Point guard", "Shooting guard", ...
std::string_view position_label(Position p);
std::string booster_background(Position position, std::int64_t first_year, std::int64_t last_year,
                               std::span<const AwardHonor> awards);

}  // namespace quill
