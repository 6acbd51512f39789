#include "app/recruiting/week_advance.hpp"

#include <algorithm>

#include "app/recruiting/signing.hpp"
#include "app/recruiting/suggestions.hpp"
#include "app/tables/game.hpp"
#include "app/tables/signing.hpp"
#include "engine/recruiting/pitch.hpp"
#include "engine/recruiting/seed_hash.hpp"

namespace quill::app {
namespace {

// The rating whose table entry is the standard pitch the AI weighs chances by.
constexpr std::size_t kStandardCoach = 50;
constexpr std::uint8_t kMissingCoachRating = 50;

std::uint8_t coach_rating(const BoardProgram& p, std::int64_t coach_id) {
  const auto it = std::find_if(p.staff.begin(), p.staff.end(), [&](const BoardCoach& b) { return b.coach_id == coach_id; });
  return it == p.staff.end() ? kMissingCoachRating : it->recruiting;
}

}  // namespace

std::vector<TargetCandidate> ai_candidate_rows(const RecruitingBoard& board, std::size_t c,
                                               const std::vector<InterestLeaders>& leaders) {
  const std::array<double, kPositionCount> needs = position_needs(board.programs[c]);
  std::vector<TargetCandidate> out;
  out.reserve(board.recruits.size());
  for (std::size_t r = 0; r < board.recruits.size(); ++r) {
    // The runner-up when this program leads him, else the leader.
    const std::int32_t rival = leaders[r].best_column == c ? leaders[r].second : leaders[r].best;
    out.push_back(candidate_row(board, c, r, rival, 1.0, needs));
  }
  return out;
}

Result<void, AppError> advance_recruiting_week(db::Connection& c) {
  // 1-2. a pitching week of the recruiting phase
  QUILL_TRY(const GameRow game, load_game_row(c));
  const std::int32_t w = game.recruiting_week;
  if (game.phase != Phase::Recruiting || w < 1 || w > 4) {
    return unexpected(AppError::refusal("recruiting weeks are over"));
  }
  // 3. the board
  QUILL_TRY(const RecruitingBoard board, load_recruiting_board(c, game));
  // 4. the standard pitch, the parameters and the weeks left
  const auto seed = static_cast<std::uint64_t>(game.seed);
  const std::vector<double> values = pitch_value_table(seed);
  const double v = values[kStandardCoach];
  const RecruitingAiParams params;
  const auto weeks_left = static_cast<std::uint32_t>(5 - w);
  // 5. every recruit's leader and runner-up
  const std::vector<InterestLeaders> leaders = interest_leaders(board.interest);
  // 6. last week's pursuits
  std::map<std::int64_t, std::vector<std::int64_t>> kept_by_program;
  if (w > 1) {
    QUILL_TRY(kept_by_program, load_week_pursuits(c, game.year, w - 1));
  }
  // 7. the head coaches' budget bonuses
  QUILL_TRY(const auto bonuses, load_recruiting_budgets(c, game.year));

  {
    // 8. the week's transaction
    QUILL_TRY(db::Transaction tx, db::Transaction::begin(c));
    QUILL_TRY(AiPitchInserter pitches, AiPitchInserter::prepare(c));
    // 9. the week's hash base
    const std::uint64_t k = seed_hash({seed, hash_tag::week_advance, hash_word(game.year), hash_word(w)});
    // 10. every program but the user's
    const std::vector<std::int64_t> no_kept;
    const RecruitIndex index = index_recruits_by_id(board.recruits);
    for (std::size_t col = 0; col < board.programs.size(); ++col) {
      const BoardProgram& program = board.programs[col];
      if (game.user_program_id && *game.user_program_id == program.id) continue;
      const std::vector<TargetCandidate> candidates = ai_candidate_rows(board, col, leaders);
      const auto kept = kept_by_program.find(program.id);
      const std::vector<std::int64_t>& kept_ids = kept == kept_by_program.end() ? no_kept : kept->second;
      const std::vector<std::int64_t> targets =
          ai_recruit_targets(kept_ids, candidates, open_roster_places(program), weeks_left, v, params);
      const auto bonus = bonuses.find(program.id);
      const std::vector<StaffAllowance> staff =
          ai_staff_allowances(program.staff, bonus == bonuses.end() ? 0 : bonus->second);
      const std::vector<PlannedPitch> plan = plan_ai_pitches(targets, candidates, staff, weeks_left, v, params);
      if (plan.empty()) continue;
      Rng rng = rng_from_seed(finish_key((k ^ hash_word(program.id)) + kGoldenGamma));
      for (const PlannedPitch& pitch : plan) {
        const BoardRecruit& recruit = board.recruits[index.at(pitch.recruit_id)];
        const std::uint8_t r = coach_rating(program, pitch.coach_id);
        const double quality = pitch_quality(recruit.stars, program.prestige);
        const double x = quality / 100.0 * values[std::min<std::size_t>(r, values.size() - 1)];
        const std::int32_t gain = draw_ai_pitch_gain(x, rng);
        if (auto ins = pitches.insert(game.year, w, pitch.recruit_id, program.id, pitch.coach_id, gain); !ins) {
          return ins;
        }
      }
    }
    // 11. the week moves on
    if (auto r = set_recruiting_week(c, w + 1); !r) return r;
    QUILL_TRY(tx.commit());
  }
  // 12. the first signing waves after the fourth week, from the row read again: the week
  // moved on above
  if (w != 4) return {};
  QUILL_TRY(const GameRow signing, load_game_row(c));
  return commit_signing_wave(c, signing, std::nullopt, false);
}

}  // namespace quill::app
