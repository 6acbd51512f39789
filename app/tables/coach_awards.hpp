#pragma once
// The coach_awards table: the season's coach-of-the-year finalists, national and per
// conference, rank 1 the winner.
#include <cstdint>
#include <optional>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

Result<void, AppError> delete_coach_awards(db::Connection& c, std::int64_t year);
// conference: none for the national award.
Result<void, AppError> insert_coach_award(db::Connection& c, std::int64_t year, std::optional<std::int64_t> conference,
                                          std::int64_t rank, std::int64_t coach_id, std::int64_t program_id);

}  // namespace quill::app
