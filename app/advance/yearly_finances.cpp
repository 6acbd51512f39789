// Entering the budget phase: the market of coaches topped up, every program's books closed for
// the season just played (coaches' salaries and conferences already those of the coming
// season), and the spending of every program the user does not coach decided through the same
// operations the budget screen uses.
#include <map>
#include <vector>

#include "app/advance/steps.hpp"
#include "app/operations/allocation.hpp"
#include "app/operations/facility_projects.hpp"
#include "app/rules.hpp"
#include "app/tables/boosters.hpp"
#include "app/tables/budgets.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/conference_moves.hpp"
#include "app/tables/facilities.hpp"
#include "app/tables/players.hpp"
#include "app/tables/program_details.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/schedule.hpp"
#include "app/tables/seasons.hpp"
#include "engine/geo.hpp"
#include "engine/league/spending.hpp"
#include "engine/league/yearly_books.hpp"
#include "engine/rng.hpp"
#include "engine/world/people.hpp"
#include "engine/world/tables.hpp"

namespace quill::app::steps {

namespace {

// Mixed into the seed so that these draws form a stream of their own. Another value would generate
// different coaches for the same game and year.
constexpr std::uint64_t kCoachTopUpSalt = 0xc0ac4e00;

// Fills the pool up to kFreeAgentPool and leaves a full or larger one as it is. The generator is
// keyed by seed, salt and year, so the same game, year and shortage draw the same coaches. The
// loop starts at the current count: a pool three short gets three inserts.
Result<void, AppError> top_up_free_agents(db::Connection& c, std::uint64_t seed, std::int64_t year) {
  QUILL_TRY(const auto agents, count_free_agent_coaches(c));
  if (agents >= kFreeAgentPool) return {};
  const WorldTables tables = load_name_tables();
  Rng rng = rng_from_seed(mix_key({seed, kCoachTopUpSalt, static_cast<std::uint64_t>(year)}));
  QUILL_TRY(auto inserter, CoachInserter::prepare(c));
  for (std::int64_t n = agents; n < kFreeAgentPool; ++n) {
    const GeneratedCoach coach = generate_market_coach(tables, rng);
    // The coming year is passed, as the season of `year` has already been played.
    QUILL_TRY(inserter.insert(std::nullopt, coach, year + 1, false));
  }
  return {};
}

// The mean distance to every conference mate; 0 alone.
double mean_mate_distance(const FinanceProgram& p, const std::vector<const FinanceProgram*>& members) {
  const GeoPoint here = geo_point(p.lat, p.lon);
  double sum = 0.0;
  std::int64_t n = 0;
  for (const FinanceProgram* m : members) {
    // The program is in its own member list and must not count: mates 100 and 300 miles away give
    // a mean of 200, where counting itself at distance 0 would give 133.
    if (m->id == p.id) continue;
    sum += distance_miles(here, geo_point(m->lat, m->lon));
    ++n;
  }
  return n > 0 ? sum / static_cast<double>(n) : 0.0;
}

// Works out each pledge's gift, stores it under the pledge's id and returns the sum, so the books
// show exactly what was stored. No pledges give 0.
Result<std::int64_t, AppError> book_booster_gifts(db::Connection& c, std::int64_t program_id) {
  QUILL_TRY(const auto pledges, load_booster_pledges(c, program_id));
  std::int64_t total = 0;
  for (const BoosterPledge& b : pledges) {
    const std::int64_t gift = booster_gift(b.capacity, b.enthusiasm);
    QUILL_TRY(store_booster_gift(c, b.id, gift));
    total += gift;
  }
  return total;
}

// Sums over all accepted invites, since more than one may still be owed for. Both the invite's
// year and the book year go to exit_fee_installment, which settles what falls due. Nothing is
// stored here.
Result<std::int64_t, AppError> exit_fees_due(db::Connection& c, std::int64_t program_id, std::int64_t year) {
  QUILL_TRY(const auto invites, load_accepted_invites(c, program_id));
  std::int64_t total = 0;
  for (const AcceptedInvite& i : invites) total += exit_fee_installment(i.exit_fee, i.year, year);
  return total;
}

// What the budget screen would decide for a program the user does not coach.
Result<void, AppError> plan_spending(db::Connection& c, const FinanceProgram& p, std::int64_t year,
                                     const ClosedBooks& books, const std::vector<FacilityLevel>& facilities) {
  // Read afresh after the caller has stored this year's change, so the plan works from the closed
  // balance and not from the one the books began with.
  QUILL_TRY(const auto reserves, load_program_reserves(c, p.id));
  QUILL_TRY(const auto open, load_open_projects(c, p.id));
  const SpendingPlan plan =
      plan_program_spending(parse_persona(p.persona), books.net, reserves, books.demand, facilities, open);
  // The allocation is set first, and its failure keeps a project from being started. A plan holds
  // at most one project, and one without any ends in success.
  if (auto r = set_budget_allocation(c, p.id, year, plan.development, plan.recruiting); !r) return r;
  if (plan.project) return start_facility_project(c, p.id, year, plan.project->kind, plan.project->renovation);
  return {};
}

}  // namespace

StepResult run_yearly_finances(AdvanceRun& run) {
  db::Connection& c = run.db();
  const GameRow& game = run.game();
  const std::int64_t year = game.year;

  // 1. the coaches' market back to its size
  if (auto r = top_up_free_agents(c, static_cast<std::uint64_t>(game.seed), year); !r) return r;

  // 2. what every program's books read
  QUILL_TRY(const auto programs, load_finance_programs(c));
  // The pointers refer to elements of `programs`, which is const and outlives the map, so they
  // stay valid for the whole step.
  std::map<std::int64_t, std::vector<const FinanceProgram*>> conferences;
  for (const FinanceProgram& p : programs) conferences[p.conference_id].push_back(&p);
  QUILL_TRY(const auto seasons, load_season_records(c, year));
  QUILL_TRY(const auto home_games, load_home_game_counts(c, year));
  QUILL_TRY(const auto facility_levels, load_facility_levels(c, year));
  QUILL_TRY(const auto rules, load_league_rules(c));

  // 3. each program's books, in id order
  for (const FinanceProgram& p : programs) {
    BookInputs in;
    in.prestige = p.prestige;
    std::vector<FacilityLevel> facilities;
    if (const auto it = facility_levels.find(p.id); it != facility_levels.end()) {
      for (const FacilityEntry& f : it->second) facilities.push_back(FacilityLevel{f.age, f.level, f.kind});
    }
    // The list is a local of the loop body because plan_spending reads it again after the books
    // are closed.
    in.facilities = facilities;
    if (const auto it = seasons.find(p.id); it != seasons.end()) {
      in.wins = it->second.wins;
      in.losses = it->second.losses;
      // A finish text that does not parse counts as Finish::None and does not stop the advance. A
      // program with no season record keeps the defaults of BookInputs.
      in.finish = parse_finish(it->second.finish).value_or(Finish::None);
    }
    if (const auto it = home_games.find(p.id); it != home_games.end()) in.home_games = it->second;
    // The list holds at least the program itself, so the division below is never by zero. Its own
    // prestige counts in the mean: 60 beside mates of 40 and 50 gives 150 / 3 = 50.
    const std::vector<const FinanceProgram*>& mates = conferences[p.conference_id];
    std::int64_t prestige_sum = 0;
    for (const FinanceProgram* m : mates) prestige_sum += m->prestige;
    in.conference_prestige = static_cast<double>(prestige_sum) / static_cast<double>(mates.size());
    // With promotion in the rules no distance is measured; travel_cost gets the flag and 0.0
    // instead.
    in.travel = travel_cost(rules.promotion > 0, rules.promotion > 0 ? 0.0 : mean_mate_distance(p, mates));

    QUILL_TRY(in.boosters, book_booster_gifts(c, p.id));
    QUILL_TRY(in.salaries, sum_program_salaries(c, p.id));
    QUILL_TRY(in.scholarship_players, count_scholarship_players(c, p.id, year));
    QUILL_TRY(in.exit_fee, exit_fees_due(c, p.id, year));
    // Read before store_program_books below, so the books close on the opening reserves and the
    // grant still in force.
    QUILL_TRY(const auto money, load_program_money(c, p.id));
    in.grant = money.grant;
    in.reserves = money.reserves;

    const ClosedBooks books = close_books(year, in);
    if (auto r = insert_budget_row(c, p.id, books.books); !r) return r;
    if (auto r = store_program_books(c, p.id, books.grant.reserves_change, books.grant.next_grant); !r) return r;

    // 4. the spending of a program the user does not coach
    if (game.user_program_id && *game.user_program_id == p.id) continue;
    // With no user program set, every program gets here. The user's own has its books closed above
    // like the rest, but its spending is left alone.
    if (auto r = plan_spending(c, p, year, books, facilities); !r) return r;
  }
  return {};
}

}  // namespace quill::app::steps
