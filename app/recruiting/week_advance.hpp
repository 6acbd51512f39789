#pragma once
// The end of a pitching week: every program but the user's chooses its targets and spends its
// coaches' pitches, each stored with a drawn gain; the week moves on, and the end of the
// fourth week opens signing with the first waves.
#include <cstddef>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/recruiting/board.hpp"
#include "common/result.hpp"
#include "engine/recruiting/ai.hpp"
#include "engine/recruiting/ai_week.hpp"

namespace quill::app {

// One candidate per recruit of the class, in class order, as the program at column c sees him.
std::vector<TargetCandidate> ai_candidate_rows(const RecruitingBoard& board, std::size_t c,
                                               const std::vector<InterestLeaders>& leaders);

// The week in its own transaction; after the fourth, the signing waves in a second one (their
// error is this call's error, the week staying advanced).
Result<void, AppError> advance_recruiting_week(db::Connection& c);

}  // namespace quill::app
