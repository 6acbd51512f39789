#pragma once
// What the signing screens report: the commitments of the latest waves, a program's national
// class rank and points as of a wave, and where a program stands on one recruit's line. Reads
// only, inside whatever transaction the caller holds.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/shared/json_forms.hpp"
#include "app/tables/signing.hpp"
#include "app/unlocks/national_class_ranks.hpp"
#include "common/result.hpp"
#include "engine/ratings.hpp"
#include "engine/recruiting/board.hpp"
#include "engine/recruiting/commitment.hpp"

namespace quill::app {

// The program's class counting the commitments of waves 1..wave: rank among every program
// (points descending, then school by bytes) and its points rounded; no program gives 0 and 0.
Result<ClassStanding, AppError> class_rank_after_wave(db::Connection& c, std::int64_t year,
                                                      std::optional<std::int64_t> program, std::int64_t wave);

// A program's place on one recruit's line with up to three rivals ahead and the next behind.
LineStanding recruit_rival_programs(const std::vector<BoardProgram>& programs,
                                    const std::map<std::int64_t, std::uint32_t>& open_slots,
                                    const RecruitStanding& standing);

}  // namespace quill::app
