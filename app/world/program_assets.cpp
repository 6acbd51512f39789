/*
 * Draws every program's starting assets from one random stream and stores them, with the coaches'
 * salaries, in one transaction. The stream passes by reference through facility_level and
 * generate_boosters, so the order of programs, kinds and draws decides all later results. Salaries
 * follow from rating averages without a draw. A failed step returns before the commit, so the
 * facility rows that mark the work as done never stay behind from half a run.
 */
#include "app/world/program_assets.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "app/season/boosters.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/facilities.hpp"
#include "app/tables/game.hpp"
#include "app/tables/programs.hpp"
#include "engine/league/finance.hpp"
#include "engine/league/staff.hpp"
#include "engine/world/tables.hpp"

namespace quill::app {
namespace {

constexpr std::array kKinds = {FacilityKind::Arena, FacilityKind::LockerRoom, FacilityKind::Practice,
                               FacilityKind::Performance, FacilityKind::Upgrades};
constexpr std::int64_t kMaxLevel = 5;
constexpr std::int32_t kMaxFacilityAge = 17;
constexpr std::array kPersonas = {Persona::Builder, Persona::WinNow, Persona::Frugal};

std::int64_t facility_level(FacilityKind kind, std::int64_t prestige, Rng& rng) {
  if (kind == FacilityKind::Arena) {
    std::int64_t level = starting_arena_level(prestige);
    // The draw is made even at level 5, where min hides the rise, so an arena takes one uniform
    // whatever the prestige.
    if (rng.uniform() < 0.25) level = std::min(level + 1, kMaxLevel);
    return level;
  }
  // Prestige 60 centres on level 3; a normal draw of 1.0 gives 3.7, which rounds to 4. The clamp
  // catches the tails.
  const double level = std::round(0.7 * rng.normal() + static_cast<double>(prestige) / 20.0);
  return std::clamp(static_cast<std::int64_t>(level), std::int64_t{0}, kMaxLevel);
}

}  // namespace

std::int64_t starting_arena_level(std::int64_t prestige) {
  // The base of the ticket demand: the crowd a program of this standing draws.
  const double m = static_cast<double>(std::clamp<std::int64_t>(prestige, 0, 99));
  const double over = std::max(m - 40.0, 0.0);
  // Prestige 50 gives 400 + 4000 + 800 + 20 = 5220; the cubic term only counts above 40. The first
  // arena with that many seats is taken.
  const double demand = 400.0 + 80.0 * m + 0.32 * m * m + 0.02 * over * over * over;
  for (std::size_t level = 0; level < 5; ++level) {
    if (static_cast<double>(ARENA_SEATS[level]) >= demand) return static_cast<std::int64_t>(level);
  }
  return kMaxLevel;
}

std::int64_t starting_salary(double average, bool head) {
  return head ? head_coach_salary(average) : asking_salary(average);
}

Result<void, AppError> seed_program_assets(db::Connection& c, const GameRow& game) {
  // 1. once per save
  QUILL_TRY(const bool exists, facilities_exist(c));
  if (exists) return {};

  // 2-4. the stream of the game row's seed, the tables, the programs
  Rng rng = seed_stream(static_cast<std::uint64_t>(game.seed), kAssetsStreamIncrement);
  const WorldTables tables = load_name_tables();
  QUILL_TRY(const auto programs, load_program_asset_rows(c));

  // 5. one transaction for every row of the step
  QUILL_TRY(auto tx, db::Transaction::begin(c));

  // 6. facilities, persona and reserves, boosters, program by program
  for (const ProgramAssetRow& p : programs) {
    std::array<std::pair<FacilityKind, std::int64_t>, kKinds.size()> levels{};
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
      const std::int64_t level = facility_level(kKinds[k], p.prestige, rng);
      const std::int64_t opened = game.year - rng.range(0, kMaxFacilityAge);
      if (auto r = insert_facility(c, p.id, kKinds[k], level, opened); !r) return r;
      levels[k] = {kKinds[k], level};
    }
    // The bounds 0 and 2 match the three entries of kPersonas and must change with them.
    const Persona persona = kPersonas[static_cast<std::size_t>(rng.range(0, 2))];
    if (auto r = set_persona_and_reserves(c, p.id, persona_name(persona), 20000 * p.prestige + 200000); !r) return r;
    // Prestige 50 gives 50 / 8 + 2 = 8 boosters; zero or less still gives two.
    const std::int64_t boosters = std::max<std::int64_t>(p.prestige, 0) / 8 + 2;
    for (std::int64_t i = 0; i < boosters; ++i) {
      if (auto r = generate_boosters(c, tables, p.id, p.prestige, p.state, levels, game.year, rng); !r) return r;
    }
  }

  // 7-8. every coach's salary; the user's own head coach draws none
  QUILL_TRY(const auto coaches, load_coach_pay_rows(c));
  for (const CoachPayRow& coach : coaches) {
    if (auto r = set_salary(c, coach.id, starting_salary(coach.average, coach.head)); !r) return r;
  }
  // This must follow the loop above, which would otherwise write the salary back.
  if (game.user_program_id) {
    if (auto r = clear_head_coach_salary(c, *game.user_program_id); !r) return r;
  }

  // 9. done
  return tx.commit();
}

}  // namespace quill::app
