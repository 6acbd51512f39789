/*
 * Turns a coach's recent form and a program's season into rows the user can act on. For jobs, the
 * head coach's weighted score plus a margin caps the prestige he may be offered, and the chosen
 * vacancies are inserted one by one in order. For invitations, a chain of early exits tests the
 * rules, the title and the last move before one exit fee is worked out and shared by each invite.
 * An unmet condition ends in success with nothing written; a failed insert stops the loop and
 * returns its error.
 */
#include "app/advance/job_offers.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/career/board_expectations.hpp"
#include "app/rules.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/conference_moves.hpp"
#include "app/tables/seasons.hpp"
#include "common/float_order.hpp"
#include "engine/league/finance.hpp"

namespace quill::app {

namespace {

constexpr double kOfferMargin = 5.0;
constexpr std::size_t kFiredFallbackOffers = 3;
constexpr std::int64_t kSeasonsBetweenMoves = 5;
constexpr double kFeeStep = 5000.0;

}  // namespace

std::vector<Vacancy> choose_job_offers(std::span<const Vacancy> vacancies, double threshold, bool fired) {
  std::vector<Vacancy> by_prestige(vacancies.begin(), vacancies.end());
  std::sort(by_prestige.begin(), by_prestige.end(), [](const Vacancy& a, const Vacancy& b) {
    return a.prestige != b.prestige ? a.prestige > b.prestige : a.program_id < b.program_id;
  });
  std::vector<Vacancy> offers;
  for (const Vacancy& v : by_prestige) {
    // The bound is inclusive: with a form of 62 and the margin of 5 the threshold is 67, so
    // prestige 67 is offered and 68 is not.
    if (static_cast<double>(v.prestige) <= threshold) offers.push_back(v);
  }
  if (offers.empty() && fired) {
    const std::size_t n = std::min(kFiredFallbackOffers, by_prestige.size());
    // Reading the sorted list backwards gives the least prestigious first, with equal prestige now
    // by the higher id. The count is capped by the list size, so two vacancies give two offers and
    // none gives an empty list.
    offers.assign(by_prestige.rbegin(), by_prestige.rbegin() + static_cast<std::ptrdiff_t>(n));
  }
  return offers;
}

Result<void, AppError> make_job_offers(db::Connection& c, const GameRow& game, std::int64_t program_id, bool fired) {
  // 1. the program's head coach and his threshold
  QUILL_TRY(const auto coach, find_head_coach(c, program_id));
  if (!coach) return {};
  QUILL_TRY(const auto form, weighted_evaluation_score(c, *coach));
  // 2. the vacancies he is offered, in order
  QUILL_TRY(const auto vacancies, load_vacant_programs(c));
  for (const Vacancy& v : choose_job_offers(vacancies, form + kOfferMargin, fired)) {
    if (auto r = insert_job_offer(c, game.year, v.program_id); !r) return r;
  }
  return {};
}

std::vector<InviteProgram> conference_members(std::span<const InviteProgram> programs, std::int64_t conference_id) {
  std::vector<InviteProgram> out;
  for (const InviteProgram& p : programs) {
    if (p.conference_id == conference_id) out.push_back(p);
  }
  return out;
}

std::int64_t members_base_budget(std::span<const InviteProgram> members) {
  double sum = 0.0;
  for (const InviteProgram& p : members) sum += static_cast<double>(p.prestige);
  // An empty conference has a mean of 0 instead of dividing by zero.
  const double mean = members.empty() ? 0.0 : sum / static_cast<double>(members.size());
  return base_budget(mean);
}

Result<void, AppError> make_conference_invites(db::Connection& c, const GameRow& game, std::int64_t program_id) {
  // 1. only in a league without promotion that allows invitations
  QUILL_TRY(const auto rules, load_league_rules(c));
  if (rules.promotion != 0 || !rules.conference_invites) return {};
  // 2. a conference champion ...
  QUILL_TRY(const auto title, load_conference_title(c, program_id, game.year));
  if (!title) return {};
  // 3. ... that has not moved within the last five seasons
  QUILL_TRY(const auto last, load_conference_move(c, program_id, game.year));
  // A move in 2026 still blocks 2030 (4 seasons), while one in 2025 no longer does (5). A program
  // with no recorded move passes.
  if (last && game.year - *last < kSeasonsBetweenMoves) return {};
  // 4. the league and the program's present conference
  QUILL_TRY(const auto programs, load_invite_programs(c));
  const auto self = std::find_if(programs.begin(), programs.end(),
                                 [&](const InviteProgram& p) { return p.id == program_id; });
  if (self == programs.end()) return {};
  const std::int64_t from = self->conference_id;
  // 5. one exit fee for every invitation: the old conference's yearly payout, in 5,000s
  const auto base = static_cast<double>(members_base_budget(conference_members(programs, from)));
  // Rounded to the nearest whole step: a base of 12,400 is 2.48 steps, so the fee is 10,000.
  const auto fee = round_half_away(base / kFeeStep) * static_cast<std::int64_t>(kFeeStep);
  // 6. the invitations in the order chosen
  for (const InviteChoice& choice : choose_conference_invites(programs, program_id)) {
    const NewInvite invite{game.year, program_id, choice.conference, from, choice.swap, fee};
    if (auto r = insert_conference_invite(c, invite); !r) return r;
  }
  return {};
}

}  // namespace quill::app
