#pragma once
// A year's class of high-school recruits, sized on the roster places really open, drawn from
// one seeded stream, starred by score and ranked; recruiting week 1 begins.
#include <cstdint>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "common/result.hpp"

namespace quill::app {

// The stars by place in the score order (place 0 the best) for a class of n.
std::vector<std::uint8_t> class_stars(std::size_t n);

// Runs inside the caller's transaction.
Result<void, AppError> generate_recruit_class(db::Connection& c, std::uint64_t seed, std::int64_t year);

}  // namespace quill::app
