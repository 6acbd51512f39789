#pragma once
// The pieces the user's staff builds target suggestions and the automatic recruiting week
// from: the user's candidates, the automatic week's valuation and order, a program's place on
// a recruit's list, the staff reader and id-set filters. They write nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/recruiting/board.hpp"
#include "app/tables/signing.hpp"  // load_staff_recruiters
#include "common/result.hpp"
#include "engine/recruiting/ai.hpp"

namespace quill::app {

// The program's position_need at each position PG..C (no extra signings), worked out once for
// a whole class's rows.
std::array<double, kPositionCount> position_needs(const BoardProgram& program);
// Recruit r as the program at column c with those needs sees him, against the given rival
// interest.
TargetCandidate candidate_row(const RecruitingBoard& board, std::size_t c, std::size_t r, std::int32_t rival_interest,
                              double pitch_weight, const std::array<double, kPositionCount>& needs);

// One candidate per recruit of the class for the program at column c; with_quality weighs
// pitches by the program's reach on his stars.
std::vector<TargetCandidate> score_target_candidates(const RecruitingBoard& board, std::size_t c, bool with_quality);

struct AutoCandidate {
  double value = 0.0;
  bool targeted = false;
  std::size_t recruit_index = 0;
};
// Walks the class from `position`, skipping the recruits in `leave_out`: win chance x star
// weight x need. None at the end.
std::optional<AutoCandidate> next_auto_candidate(const RecruitingBoard& board,
                                                 const std::vector<TargetCandidate>& candidates,
                                                 const std::set<std::int64_t>& leave_out,
                                                 const std::vector<std::int64_t>& targets,
                                                 const std::array<double, 5>& star_weights, std::uint32_t weeks_left,
                                                 double v, std::size_t& position);
// Targeted first, then value descending, then the tie-break rank ascending (stable).
void sort_auto_candidates(std::vector<AutoCandidate>& list, const std::vector<std::uint64_t>& tie_ranks);

// 1 + the other programs whose jittered interest in recruit r is strictly above column c's.
std::uint64_t interest_place(const RecruitingBoard& board, std::size_t r, std::size_t c);

std::vector<std::int64_t> collect_board_ids_in_set(const std::vector<BoardRecruit>& recruits,
                                                   const std::set<std::int64_t>& ids);
void retain_ids_not_in_set(std::vector<std::int64_t>& ids, const std::set<std::int64_t>& set);
std::vector<std::int64_t> collect_ids_not_in_set(const std::vector<std::int64_t>& ids, const std::set<std::int64_t>& set);

}  // namespace quill::app
