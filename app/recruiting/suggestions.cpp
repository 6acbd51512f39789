/*
 * Turns the recruiting board into the rows, values and orders that the choice of targets works on.
 * Candidates are built one per recruit in class order, so candidates[i] and board.recruits[i] are
 * the same recruit, and later steps use one index for both. The automatic week walks those
 * candidates for their values, then sorts the result with its targets in front. The id filters
 * keep the order of the list they walk.
 */
#include "app/recruiting/suggestions.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/recruiting/signing.hpp"
#include "app/tables/signing.hpp"

namespace quill::app {

std::array<double, kPositionCount> position_needs(const BoardProgram& program) {
  std::array<double, kPositionCount> out{};
  for (std::size_t p = 0; p < kPositionCount; ++p) out[p] = position_need(program, static_cast<Position>(p), {});
  return out;
}

TargetCandidate candidate_row(const RecruitingBoard& board, std::size_t c, std::size_t r, std::int32_t rival_interest,
                              double pitch_weight, const std::array<double, kPositionCount>& needs) {
  const BoardRecruit& recruit = board.recruits[r];
  TargetCandidate t;
  t.recruit_id = recruit.id;
  t.position = recruit.position;
  t.stars = recruit.stars;
  t.interest = board.interest[r][c];
  t.rival_interest = rival_interest;
  t.need = needs[position_index(recruit.position)];
  t.pitch_weight = pitch_weight;
  return t;
}

// The rows must stay in class order and complete, because next_auto_candidate pairs them with the
// board's recruits by index alone.
std::vector<TargetCandidate> score_target_candidates(const RecruitingBoard& board, std::size_t c, bool with_quality) {
  const BoardProgram& program = board.programs[c];
  const std::array<double, kPositionCount> needs = position_needs(program);
  std::vector<TargetCandidate> out;
  out.reserve(board.recruits.size());
  for (std::size_t r = 0; r < board.recruits.size(); ++r) {
    // 0 when the board has no other program
    bool any_other = false;
    std::int32_t rival = 0;
    for (std::size_t j = 0; j < board.programs.size(); ++j) {
      if (j == c) continue;
      // The first rival's interest is taken as it is rather than compared with the starting 0, so
      // rivals at -5 and -9 give -5, not 0.
      rival = any_other ? std::max(rival, board.interest[r][j]) : board.interest[r][j];
      any_other = true;
    }
    const std::uint8_t stars = board.recruits[r].stars;
    // The quality is a percentage: 80 becomes a weight of 0.8. Without it each pitch counts in
    // full at 1.0.
    out.push_back(candidate_row(board, c, r, rival,
                                with_quality ? static_cast<double>(pitch_quality(stars, program.prestige)) / 100.0 : 1.0,
                                needs));
  }
  return out;
}

std::optional<AutoCandidate> next_auto_candidate(const RecruitingBoard& board,
                                                 const std::vector<TargetCandidate>& candidates,
                                                 const std::set<std::int64_t>& leave_out,
                                                 const std::vector<std::int64_t>& targets,
                                                 const std::array<double, 5>& star_weights, std::uint32_t weeks_left,
                                                 double v, std::size_t& position) {
  while (position < board.recruits.size()) {
    // The caller's cursor moves before the skip test, so a left-out recruit is not met again and
    // the next call resumes after the one returned. Start it at 0 for a full walk.
    const std::size_t i = position++;
    const BoardRecruit& r = board.recruits[i];
    if (leave_out.contains(r.id)) continue;
    AutoCandidate a;
    // The three factors multiply: a chance of 0.5, a star weight of 2 and a need of 1.5 give 1.5,
    // while a need of 0 gives 0 whatever the chance.
    a.value = win_chance(candidates[i], weeks_left, v) * star_weights[star_index(r.stars)] * candidates[i].need;
    a.targeted = std::find(targets.begin(), targets.end(), r.id) != targets.end();
    a.recruit_index = i;
    return a;
  }
  return std::nullopt;
}

void sort_auto_candidates(std::vector<AutoCandidate>& list, const std::vector<std::uint64_t>& tie_ranks) {
  std::stable_sort(list.begin(), list.end(), [&](const AutoCandidate& a, const AutoCandidate& b) {
    if (a.targeted != b.targeted) return a.targeted;
    // strong_order ranks every double, NaN and signed zeros included. A plain comparison would not
    // give the consistent ordering that stable_sort requires if a NaN turned up.
    if (const auto o = std::strong_order(a.value, b.value); o != 0) return o > 0;
    // Tie ranks are indexed by the recruit's place in the class, not by his place in this list, so
    // the table must cover the whole class.
    return tie_ranks[a.recruit_index] < tie_ranks[b.recruit_index];
  });
}

// A jittered key is interest x 1000 plus a draw below 1000, so only programs of equal
// interest need their draw to be compared; the others are ordered by interest alone.
std::uint64_t interest_place(const RecruitingBoard& board, std::size_t r, std::size_t c) {
  const std::vector<std::int32_t>& row = board.interest[r];
  const std::int32_t mine = row[c];
  // This program's own key is worked out at the first tie and reused; a row without ties never
  // needs it.
  std::optional<std::int64_t> k;
  std::uint64_t ahead = 0;
  for (std::size_t j = 0; j < row.size(); ++j) {
    // With interests 500, 700, 500 and 300 and c at the first, 700 counts as ahead, 300 is passed
    // over and the other 500 is settled by its key, giving place 2 or 3.
    if (j == c || row[j] < mine) continue;
    if (row[j] > mine) {
      ++ahead;
      continue;
    }
    if (!k) k = jittered_interest(board, r, c);
    if (jittered_interest(board, r, j) > *k) ++ahead;
  }
  return ahead + 1;
}

// The result follows class order, not the set's order, and ids outside the class drop out.
std::vector<std::int64_t> collect_board_ids_in_set(const std::vector<BoardRecruit>& recruits,
                                                   const std::set<std::int64_t>& ids) {
  std::vector<std::int64_t> out;
  if (ids.empty()) return out;
  for (const BoardRecruit& r : recruits) {
    if (ids.contains(r.id)) out.push_back(r.id);
  }
  return out;
}

void retain_ids_not_in_set(std::vector<std::int64_t>& ids, const std::set<std::int64_t>& set) {
  std::erase_if(ids, [&](std::int64_t id) { return set.contains(id); });
}

// Leaves its input untouched, unlike retain_ids_not_in_set, which erases in place. Order and
// duplicates carry over.
std::vector<std::int64_t> collect_ids_not_in_set(const std::vector<std::int64_t>& ids, const std::set<std::int64_t>& set) {
  std::vector<std::int64_t> out;
  for (std::int64_t id : ids) {
    if (!set.contains(id)) out.push_back(id);
  }
  return out;
}

}  // namespace quill::app
