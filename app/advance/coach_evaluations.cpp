// The season's judgement of every head coach: expectation, score, recruiting, grade and job
// security; firings, retirements and the user's skill points; then the user's job offers and
// conference invitations. And the coach-of-the-year awards drawn from those evaluations.
#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "app/advance/job_offers.hpp"
#include "app/advance/steps.hpp"
#include "app/rules.hpp"
#include "app/tables/coach_awards.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/evaluations.hpp"
#include "app/tables/programs.hpp"
#include "app/tables/rankings.hpp"
#include "app/tables/seasons.hpp"
#include "app/unlocks/national_class_ranks.hpp"
#include "common/float_order.hpp"
#include "engine/league/evaluation.hpp"
#include "engine/rng.hpp"

namespace quill::app::steps {

namespace {

constexpr std::uint64_t kRetirementSalt = 0x4e714e00;
constexpr std::int32_t kFiringSecurity = 15;
constexpr std::int64_t kProtectedSeasons = 3;  // a coach is first exposed in his third season
constexpr std::int64_t kTitleWindow = 5;
constexpr std::size_t kNationalFinalists = 5;
constexpr std::size_t kConferenceFinalists = 3;

constexpr std::string_view kKept = "kept";
constexpr std::string_view kFired = "fired";
constexpr std::string_view kRetired = "retired";

// Program id -> its place by the prestige it began the season with (the class it is expected to
// sign): highest first, equal prestige by the lower id.
std::map<std::int64_t, std::int64_t> rank_by_prestige_before(const std::map<std::int64_t, SeasonFacts>& facts) {
  std::vector<std::pair<std::int64_t, std::int64_t>> order;
  for (const auto& [id, f] : facts) order.emplace_back(f.prestige_before, id);
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  std::map<std::int64_t, std::int64_t> ranks;
  for (std::size_t i = 0; i < order.size(); ++i) ranks[order[i].second] = static_cast<std::int64_t>(i) + 1;
  return ranks;
}

// The retirement draw of one AI coach: his own stream of the year, so no coach's draw depends
// on which others were evaluated before him.
double retirement_draw(std::uint64_t year_key, std::int64_t coach_id) {
  Rng rng = rng_from_seed(finish_key((year_key ^ static_cast<std::uint64_t>(coach_id)) + kGoldenGamma));
  return rng.uniform();
}

struct RecruitingJudgement {
  std::int64_t class_rank = 0;
  std::int64_t expected_rank = 0;
  double value = 0.0;
};

RecruitingJudgement grade_recruiting(std::int64_t program_id, std::int64_t programs,
                                     const std::map<std::int64_t, std::int64_t>& prestige_ranks,
                                     const NationalClassRanks& class_ranks) {
  RecruitingJudgement j;
  const auto c = class_ranks.find(program_id);
  j.class_rank = c == class_ranks.end() ? programs : static_cast<std::int64_t>(c->second);
  const auto e = prestige_ranks.find(program_id);
  j.expected_rank = e == prestige_ranks.end() ? programs : e->second;
  j.value = recruiting_judgement(j.class_rank, j.expected_rank);
  return j;
}

// The user's chances once every coach is judged: offers only when fired (the firing taken back
// when no job is open at all), offers and invitations otherwise.
StepResult offer_user_chances(db::Connection& c, const GameRow& game, bool fired) {
  const std::int64_t program = *game.user_program_id;
  if (fired) {
    QUILL_TRY(const auto vacancies, load_vacant_programs(c));
    if (!vacancies.empty()) return make_job_offers(c, game, program, true);
    if (auto r = keep_program_evaluations(c, game.year, program); !r) return r;
  }
  if (auto r = make_job_offers(c, game, program, false); !r) return r;
  return make_conference_invites(c, game, program);
}

}  // namespace

StepResult evaluate_head_coaches(AdvanceRun& run) {
  db::Connection& c = run.db();
  const GameRow& game = run.game();
  const std::int64_t year = game.year;
  // 1. what every judgement is made against
  QUILL_TRY(const auto rules, load_league_rules(c));
  const auto field = static_cast<std::uint32_t>(std::min<std::uint64_t>(rules.field, UINT32_MAX));
  QUILL_TRY(const auto programs, count_programs(c));
  QUILL_TRY(const auto facts, load_season_facts(c, year));
  QUILL_TRY(const auto poll, load_preseason_ranks(c, year));
  QUILL_TRY(const auto classes, read_national_class_ranks(c, year - 1));
  const auto prestige_ranks = rank_by_prestige_before(facts);
  QUILL_TRY(const auto coaches, load_head_coaches(c, year));
  const std::uint64_t year_key =
      mix_key({static_cast<std::uint64_t>(game.seed), kRetirementSalt, static_cast<std::uint64_t>(year)});

  bool user_fired = false;
  // 2. every head coach whose program has a season row, by id
  for (const HeadCoachRow& coach : coaches) {
    const auto f = facts.find(coach.program_id);
    if (f == facts.end()) continue;
    NewEvaluation e;
    e.coach_id = coach.id;
    e.year = year;
    e.program_id = coach.program_id;
    // 3. the expectation: the basis, averaged with the preseason rank's score when ranked
    const double prior = expectation_basis(f->second.prestige_before, coach.hire_prestige);
    const auto rank = poll.find(coach.program_id);
    e.expectation = rank == poll.end() ? prior : evaluation_points(prior, rank->second, programs, field);
    // 4. the season's score from the final NET rank and the finish
    const Finish finish = parse_finish(f->second.finish).value_or(Finish::None);
    e.score = season_score(net_percentile(f->second.net_rank, programs), finish);
    // 5. the class he signed last year, once he has coached one through a season
    double recruiting = 0.0;
    if (classes && coach.hired_year < year) {
      const RecruitingJudgement j = grade_recruiting(coach.program_id, programs, prestige_ranks, *classes);
      e.recruiting = j.value;
      e.class_rank = j.class_rank;
      e.expected_class_rank = j.expected_rank;
      recruiting = j.value;
    }
    // 6. the grade
    e.grade = e.score - e.expectation + recruiting;
    // 7-8. security from the grades at the program and the recent titles under him
    QUILL_TRY(const auto earlier, load_earlier_grades(c, coach.id, coach.program_id, year));
    std::vector<double> grades{e.grade};
    grades.insert(grades.end(), earlier.begin(), earlier.end());
    QUILL_TRY(const auto titles, count_recent_titles(c, coach.program_id, year - kTitleWindow, coach.hired_year));
    e.security = job_security(grades, titles);
    // 9-10. seasons at the program; skill points for the user's coach only
    e.seasons = year - coach.hired_year + 1;
    const bool user = game.user_program_id == coach.program_id;
    e.points = user ? grade_skill_points(e.grade) : 0;
    // 11-12. firing, else the AI coach's chance to retire
    const bool fired = e.security < kFiringSecurity && e.seasons >= kProtectedSeasons && (!user || rules.coach_firing);
    if (fired) {
      e.outcome = kFired;
    } else if (user) {
      e.outcome = kKept;
    } else {
      const double chance = retirement_chance(year, coach.debut, coach.original);
      e.outcome = chance > retirement_draw(year_key, coach.id) ? kRetired : kKept;
    }
    // 13. the writes; the user's coach row stays as it is
    if (auto r = insert_evaluation(c, e); !r) return r;
    if (e.points > 0) {
      if (auto r = add_coach_points(c, coach.id, e.points); !r) return r;
    }
    if (user) {
      user_fired = fired;
    } else if (e.outcome == kRetired) {
      if (auto r = retire_coach(c, coach.id); !r) return r;
    } else if (e.outcome == kFired) {
      if (auto r = fire_head_coach(c, coach.id); !r) return r;
    }
  }
  // 14. the user's offers and invitations
  if (!game.user_program_id) return {};
  return offer_user_chances(c, game, user_fired);
}

StepResult choose_coach_awards(AdvanceRun& run) {
  db::Connection& c = run.db();
  const std::int64_t year = run.game().year;
  // 1-2. the candidates, the widest margin over the expectation first
  QUILL_TRY(auto candidates, load_coach_award_candidates(c, year));
  std::sort(candidates.begin(), candidates.end(), [](const CoachAwardCandidate& a, const CoachAwardCandidate& b) {
    if (const int m = total_cmp(a.margin, b.margin); m != 0) return m > 0;
    if (const int s = total_cmp(a.score, b.score); s != 0) return s > 0;
    return a.coach_id < b.coach_id;
  });
  // 3. the conferences to award, ascending
  std::vector<std::int64_t> conferences;
  for (const CoachAwardCandidate& a : candidates) conferences.push_back(a.conference_id);
  std::sort(conferences.begin(), conferences.end());
  conferences.erase(std::unique(conferences.begin(), conferences.end()), conferences.end());
  // 4. the year's old rows go, candidates or not
  if (auto r = delete_coach_awards(c, year); !r) return r;
  // 5. the national finalists
  const std::size_t national = std::min(kNationalFinalists, candidates.size());
  for (std::size_t i = 0; i < national; ++i) {
    const CoachAwardCandidate& a = candidates[i];
    if (auto r = insert_coach_award(c, year, std::nullopt, static_cast<std::int64_t>(i) + 1, a.coach_id, a.program_id);
        !r) {
      return r;
    }
  }
  // 6-7. then each conference's
  for (const std::int64_t conference : conferences) {
    std::int64_t rank = 0;
    for (const CoachAwardCandidate& a : candidates) {
      if (a.conference_id != conference) continue;
      if (auto r = insert_coach_award(c, year, conference, ++rank, a.coach_id, a.program_id); !r) return r;
      if (rank == static_cast<std::int64_t>(kConferenceFinalists)) break;
    }
  }
  return {};
}

}  // namespace quill::app::steps
