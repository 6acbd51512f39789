// The AI programs' yearly assistant market: richest first, each releases or hires against one
// shared list of free agents, so a coach one program takes is gone for the next and one it lets
// go is there for those after it. The user's staff is his own business.
#include <algorithm>
#include <vector>

#include "app/advance/steps.hpp"
#include "app/operations/staff_market.hpp"
#include "app/tables/budgets.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/staff.hpp"
#include "engine/league/enums.hpp"
#include "engine/league/staff.hpp"

namespace quill::app::steps {

namespace {

struct StaffMoveEntry {
  std::int64_t program_id = 0;
  std::int64_t margin = 0;
  Persona persona = Persona::Frugal;
};

StaffEntry entry_of(const StaffCoach& s) {
  return StaffEntry{s.id, static_cast<double>(s.recruiting + s.scouting + s.development) / 3.0, s.salary};
}

// The AI programs with books of the year, richest first, equal margins by the lower id.
Result<std::vector<StaffMoveEntry>, AppError> load_move_order(db::Connection& c, const GameRow& game) {
  QUILL_TRY(const auto programs, load_program_personas(c));
  std::vector<StaffMoveEntry> out;
  for (const ProgramPersona& p : programs) {
    if (game.user_program_id == p.id) continue;
    QUILL_TRY(const auto books, load_year_budget(c, p.id, game.year));
    if (!books) continue;
    out.push_back(StaffMoveEntry{p.id, staff_margin(*books), parse_persona(p.persona)});
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const StaffMoveEntry& a, const StaffMoveEntry& b) { return a.margin > b.margin; });
  return out;
}

// A released assistant goes back on the market at his asking salary, after every free agent
// rated as well as he is.
void return_to_market(std::vector<StaffEntry>& market, StaffEntry coach) {
  coach.salary = asking_salary(coach.mean);
  const auto at = std::find_if(market.begin(), market.end(), [&](const StaffEntry& e) { return e.mean < coach.mean; });
  market.insert(at, coach);
}

}  // namespace

StepResult run_staff_moves(AdvanceRun& run) {
  db::Connection& c = run.db();
  // 1-3. who moves, in which order
  QUILL_TRY(const auto order, load_move_order(c, run.game()));
  // 4. the one market of the step
  QUILL_TRY(const auto free_agents, load_coach_market(c));
  std::vector<StaffEntry> market;
  market.reserve(free_agents.size());
  for (const StaffCoach& s : free_agents) market.push_back(entry_of(s));
  // 5. each program in turn
  for (const StaffMoveEntry& program : order) {
    QUILL_TRY(const auto assistants, load_coach_rows(c, kAssistantsOf, program.program_id));
    std::vector<StaffEntry> staff;
    staff.reserve(assistants.size());
    for (const StaffCoach& s : assistants) staff.push_back(entry_of(s));
    const StaffMoves moves = plan_staff_moves(program.margin, staff_plan(program.persona), staff, market);
    for (const std::int64_t id : moves.releases) {
      if (auto r = release_coach(c, id); !r) return r;
      const auto leaving = std::find_if(staff.begin(), staff.end(), [&](const StaffEntry& e) { return e.id == id; });
      if (leaving != staff.end()) return_to_market(market, *leaving);
    }
    for (const StaffEntry& hire : moves.hires) {
      const auto taken = std::find_if(market.begin(), market.end(), [&](const StaffEntry& e) { return e.id == hire.id; });
      if (taken != market.end()) market.erase(taken);
      if (auto r = sign_assistant(c, program.program_id, hire.id, hire.salary); !r) return r;
    }
  }
  return {};
}

}  // namespace quill::app::steps
