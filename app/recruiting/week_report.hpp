#pragma once
// The pitching week just ended, seen from the user's program: its targets led before and
// after, the targets whose lines changed, the programs that worked its targets hardest and its
// own pitching. The state before the week is today's interest less that week's gains.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/args.hpp"
#include "app/recruiting/board.hpp"
#include "app/save_call.hpp"

namespace quill::app {

// The board positions, ascending, of every program other than column u whose key for recruit
// r on this interest row is strictly above u's.
std::vector<std::size_t> programs_ahead(const RecruitingBoard& board, std::size_t r, std::size_t u,
                                        const std::vector<std::int32_t>& interest_row);

Result<Json, AppError> recruiting_week_report(SaveCall& call, const NoArgs& args);

}  // namespace quill::app
