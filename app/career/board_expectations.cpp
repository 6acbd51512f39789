#include "app/career/board_expectations.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/rules.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/evaluations.hpp"
#include "app/tables/rankings.hpp"
#include "app/tables/season_results.hpp"
#include "common/json/out.hpp"
#include "engine/league/net.hpp"

namespace quill {

void write_json(json::Writer& w, const MandateGoal& goal) {
  static constexpr json::Outs kGoalOut{json::out("kind", &MandateGoal::kind), json::out("net", &MandateGoal::net)};
  kGoalOut.write(w, goal);
}

}  // namespace quill

namespace quill::app {

namespace {

constexpr std::int32_t kNoEvaluationSecurity = 50;

constexpr json::Outs kMandateOut{
    json::out("goal", &Mandate::goal),
    json::out("expectation", &Mandate::expectation),  // the writer gives null for a value that is not finite
    json::out("net", &Mandate::net),
    json::out("pace", &Mandate::pace),
    json::out("security", &Mandate::security),
    json::out("status", &Mandate::status),
    json::out("seasons", &Mandate::seasons),
    json::out("grace", &Mandate::grace),
    json::out("firing", &Mandate::firing)};

bool mandate_phase(Phase phase) {
  return phase == Phase::Preseason || phase == Phase::RegularSeason || phase == Phase::Postseason;
}

// The program's place by NET among the programs that have played; none before its first game.
Result<std::optional<std::uint32_t>, AppError> current_net_place(db::Connection& c, std::int64_t year,
                                                                 std::int64_t program_id) {
  QUILL_TRY(const auto results, load_season_results(c, year));
  const auto record = season_record_of(results, program_id);
  if (!record || record->w + record->l == 0) return std::optional<std::uint32_t>{};
  const auto order = programs_by_net(net_by_program(results.games));
  const auto at = std::find(order.begin(), order.end(), program_id);
  if (at == order.end()) return std::optional<std::uint32_t>{};
  return std::optional<std::uint32_t>(static_cast<std::uint32_t>(at - order.begin()) + 1);
}

}  // namespace

Result<std::optional<Mandate>, AppError> load_mandate(db::Connection& c, const GameRow& game) {
  // 1. only from the preseason to the end of the postseason, for a program with a head coach
  if (!mandate_phase(game.phase) || !game.user_program_id) return std::optional<Mandate>{};
  const std::int64_t program = *game.user_program_id;
  QUILL_TRY(const auto coach, find_head_coach(c, program));
  if (!coach) return std::optional<Mandate>{};
  // 2. the rules and the league's size
  QUILL_TRY(const auto rules, rules_of(game.rules));
  const auto field = static_cast<std::uint32_t>(std::min<std::uint64_t>(rules.field, UINT32_MAX));
  QUILL_TRY(const auto programs, count_programs(c));
  // 3. the basis from the terms he was hired on
  QUILL_TRY(const auto terms, load_hire_terms(c, program, *coach));
  const double basis = expectation_basis(terms.prestige, terms.hire_prestige.value_or(terms.prestige));
  // 4. the expectation: the preseason rank's score averaged with the basis, when ranked
  QUILL_TRY(const auto poll, find_preseason_rank(c, game.year, program));
  Mandate m;
  m.expectation = poll ? evaluation_points(basis, *poll, programs, field) : basis;
  // 5. the NET place and the pace against the expectation
  QUILL_TRY(const auto net, current_net_place(c, game.year, program));
  m.net = net;
  if (m.net) m.pace = mandate_pace(*m.net, programs, field, m.expectation);
  // 6. security from the latest evaluation at this program
  QUILL_TRY(const auto security, find_latest_security(c, *coach, program));
  m.security = security.has_value()
                   ? static_cast<std::int32_t>(std::clamp<std::int64_t>(*security, INT32_MIN, INT32_MAX))
                   : kNoEvaluationSecurity;
  m.status = security_level(m.security);
  // 7. the goal, the seasons at the program and the grace left
  m.goal = mandate_goal(m.expectation, programs, field);
  if (terms.hired_year) {
    m.seasons = game.year - *terms.hired_year + 1;
    m.grace = std::max<std::int64_t>(0, 2 - (game.year - *terms.hired_year));
  }
  m.firing = rules.coach_firing;
  return std::optional<Mandate>(m);
}

Result<double, AppError> weighted_evaluation_score(db::Connection& c, std::int64_t coach_id) {
  QUILL_TRY(const auto scores, load_latest_scores(c, coach_id));
  return weighted_recent_score(scores);
}

void write_mandate_json(json::Writer& w, const std::optional<Mandate>& mandate) {
  if (!mandate) {
    w.null();
    return;
  }
  kMandateOut.write(w, *mandate);
}

}  // namespace quill::app
