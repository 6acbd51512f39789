#include "app/career/board_expectations.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/save/rules.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/evaluations.hpp"
#include "app/tables/rankings.hpp"
#include "app/tables/season_results.hpp"
#include "engine/league/net.hpp"

namespace quill::app {

namespace {

constexpr std::int32_t kNoEvaluationSecurity = 50;

bool mandate_phase(Phase phase) {
  return phase == Phase::Preseason || phase == Phase::RegularSeason || phase == Phase::Postseason;
}

// The program's place by NET among the programs that have played; none before its first game.
Result<std::optional<std::uint32_t>, AppError> current_net_place(db::Connection& c, std::int64_t year,
                                                                 std::int64_t program_id) {
  auto results = load_season_results(c, year);
  if (!results) return unexpected(std::move(results).error());
  const auto record = season_record_of(*results, program_id);
  if (!record || record->w + record->l == 0) return std::optional<std::uint32_t>{};
  const auto order = programs_by_net(net_by_program(results->games));
  const auto at = std::find(order.begin(), order.end(), program_id);
  if (at == order.end()) return std::optional<std::uint32_t>{};
  return std::optional<std::uint32_t>(static_cast<std::uint32_t>(at - order.begin()) + 1);
}

}  // namespace

Result<std::optional<Mandate>, AppError> load_mandate(db::Connection& c, const GameRow& game) {
  // 1. only from the preseason to the end of the postseason, for a program with a head coach
  if (!mandate_phase(game.phase) || !game.user_program_id) return std::optional<Mandate>{};
  const std::int64_t program = *game.user_program_id;
  auto coach = find_head_coach(c, program);
  if (!coach) return unexpected(std::move(coach).error());
  if (!*coach) return std::optional<Mandate>{};
  // 2. the rules and the league's size
  auto rules = rules_of(game.rules);
  if (!rules) return unexpected(std::move(rules).error());
  const auto field = static_cast<std::uint32_t>(std::min<std::uint64_t>(rules->field, UINT32_MAX));
  auto programs = count_programs(c);
  if (!programs) return unexpected(std::move(programs).error());
  // 3. the basis from the terms he was hired on
  auto terms = load_hire_terms(c, program, **coach);
  if (!terms) return unexpected(std::move(terms).error());
  const double basis = expectation_basis(terms->prestige, terms->hire_prestige.value_or(terms->prestige));
  // 4. the expectation: the preseason rank's score averaged with the basis, when ranked
  auto poll = find_preseason_rank(c, game.year, program);
  if (!poll) return unexpected(std::move(poll).error());
  Mandate m;
  m.expectation = *poll ? evaluation_points(basis, **poll, *programs, field) : basis;
  // 5. the NET place and the pace against the expectation
  auto net = current_net_place(c, game.year, program);
  if (!net) return unexpected(std::move(net).error());
  m.net = *net;
  if (m.net) m.pace = mandate_pace(*m.net, *programs, field, m.expectation);
  // 6. security from the latest evaluation at this program
  auto security = find_latest_security(c, **coach, program);
  if (!security) return unexpected(std::move(security).error());
  m.security = security->has_value()
                   ? static_cast<std::int32_t>(std::clamp<std::int64_t>(**security, INT32_MIN, INT32_MAX))
                   : kNoEvaluationSecurity;
  m.status = security_level(m.security);
  // 7. the goal, the seasons at the program and the grace left
  m.goal = mandate_goal(m.expectation, *programs, field);
  if (terms->hired_year) {
    m.seasons = game.year - *terms->hired_year + 1;
    m.grace = std::max<std::int64_t>(0, 2 - (game.year - *terms->hired_year));
  }
  m.firing = rules->coach_firing;
  return std::optional<Mandate>(m);
}

Result<double, AppError> weighted_evaluation_score(db::Connection& c, std::int64_t coach_id) {
  auto scores = load_latest_scores(c, coach_id);
  if (!scores) return unexpected(std::move(scores).error());
  return weighted_recent_score(*scores);
}

void write_goal_member(json::Writer& w, const MandateGoal& goal) {
  w.key("goal");
  w.begin_object();
  w.member("kind", enum_name(goal.kind));
  w.member("net", goal.net);
  w.end_object();
}

void write_pace_member(json::Writer& w, std::optional<Pace> pace) {
  if (pace) {
    w.member("pace", enum_name(*pace));
  } else {
    w.member_null("pace");
  }
}

void write_status_member(json::Writer& w, Security status) { w.member("status", enum_name(status)); }

void write_verdict_member(json::Writer& w, Verdict verdict) { w.member("verdict", enum_name(verdict)); }

void write_mandate_json(json::Writer& w, const std::optional<Mandate>& mandate) {
  if (!mandate) {
    w.null();
    return;
  }
  const Mandate& m = *mandate;
  w.begin_object();
  write_goal_member(w, m.goal);
  w.member("expectation", m.expectation);  // the writer gives null for a value that is not finite
  if (m.net) {
    w.member("net", *m.net);
  } else {
    w.member_null("net");
  }
  write_pace_member(w, m.pace);
  w.member("security", m.security);
  write_status_member(w, m.status);
  w.member("seasons", m.seasons);
  w.member("grace", m.grace);
  w.member("firing", m.firing);
  w.end_object();
}

}  // namespace quill::app
