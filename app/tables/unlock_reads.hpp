#pragma once
// The reads of the achievement check, each over the seasons the user's head coach answers
// for: the tests of the achievements that one query decides, his evaluated seasons, his
// titles and his recruiting classes.
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/signing.hpp"
#include "common/result.hpp"

namespace quill::app {

// The keys of the tests the save passes, in the order they run: every test runs on every
// check, whether or not its achievement is unlocked already.
Result<std::vector<std::string_view>, AppError> load_passed_unlock_tests(db::Connection& c);
// His evaluated seasons, wherever he coached them.
Result<std::int64_t, AppError> count_seasons_coached(db::Connection& c);
// The national titles of the seasons he answers for.
Result<std::int64_t, AppError> count_titles_coached(db::Connection& c);
// Year -> the (program, national rank) of each of its commitments of a ranked recruit, in the
// order of the recruits' ids; a year without one has no entry.
Result<std::map<std::int64_t, std::vector<RankedSignee>>, AppError> load_ranked_commitments_by_year(db::Connection& c);
// One year's entry of that map (empty for a year without one).
Result<std::vector<RankedSignee>, AppError> load_ranked_commitments_of_year(db::Connection& c, std::int64_t year);
// The (program, year) of every class he signed, once each.
Result<std::vector<std::pair<std::int64_t, std::int64_t>>, AppError> load_coached_classes(db::Connection& c);

}  // namespace quill::app
