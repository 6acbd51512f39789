// The season's job market closes: every offer and invitation still open is declined, and every
// program left without a head coach hires a new one from outside the league.
#include <algorithm>
#include <cmath>

#include "app/advance/steps.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/conference_moves.hpp"
#include "app/tables/job_offers.hpp"
#include "common/float_order.hpp"
#include "engine/league/evaluation.hpp"
#include "engine/league/staff.hpp"
#include "engine/rng.hpp"
#include "engine/world/draws.hpp"
#include "engine/world/tables.hpp"

namespace quill::app::steps {

namespace {

constexpr std::uint64_t kCarouselSalt = 0x41e4e00;
constexpr double kRatingSpread = 12.0;
constexpr double kPrestigeShare = 0.3;
constexpr double kRatingFloor = 35.0;

std::int64_t drawn_rating(Rng& rng, double base) {
  return std::clamp<std::int64_t>(round_half_away(kRatingSpread * rng.normal() + base), 1, 99);
}

}  // namespace

StepResult run_coaching_carousel(AdvanceRun& run) {
  db::Connection& c = run.db();
  const GameRow& game = run.game();
  const std::int64_t year = game.year;
  // 1-2. what the user did not take is declined
  if (auto r = decline_open_offers(c, year); !r) return r;
  if (auto r = decline_open_invites(c, year); !r) return r;
  // 3-4. the vacancies
  QUILL_TRY(const auto vacancies, load_vacant_programs(c));
  if (vacancies.empty()) return {};
  const WorldTables tables = load_name_tables();
  // 5-6. one stream per vacant program, so a program's new coach does not depend on the others
  const std::uint64_t year_key =
      mix_key({static_cast<std::uint64_t>(game.seed), kCarouselSalt, static_cast<std::uint64_t>(year)});
  for (const Vacancy& v : vacancies) {
    Rng rng = rng_from_seed(finish_key((year_key ^ static_cast<std::uint64_t>(v.program_id)) + kGoldenGamma));
    NewHeadCoach coach;
    coach.program_id = v.program_id;
    coach.first_name = pick_name(tables.coach_first_names, rng);
    coach.last_name = pick_name(tables.surnames, rng);
    const double base = static_cast<double>(v.prestige) * kPrestigeShare + kRatingFloor;
    coach.recruiting = drawn_rating(rng, base);
    coach.scouting = drawn_rating(rng, base);
    coach.development = drawn_rating(rng, base);
    const double mean = static_cast<double>(coach.recruiting + coach.scouting + coach.development) / 3.0;
    coach.salary = head_coach_salary(mean);
    coach.first_season = year + 1;
    coach.hire_prestige = v.prestige;
    if (auto r = insert_head_coach(c, coach); !r) return r;
  }
  return {};
}

}  // namespace quill::app::steps
