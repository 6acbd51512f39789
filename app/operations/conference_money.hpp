#pragma once
// What conferences are worth: each conference as it played the game year's season beside the
// same conference now (members, average prestige, payout, rank, bids, best finish), and one
// program's projected payout from its present conference against its last books.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/args.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"
#include "app/tables/conferences.hpp"
#include "app/universes/program_choice_commands.hpp"

namespace quill::app {

struct ConferenceTally {
  std::int64_t count = 0;
  std::int64_t sum = 0;
};
// Conference id -> 1-based rank of its average (sum / count) among the conferences with a
// count above 0: highest first, ties by abbrev and then name (a conference without a name
// first).
std::map<std::int64_t, std::int32_t> rank_conferences_by_average(const std::map<std::int64_t, ConferenceTally>& tallies,
                                                                 const std::map<std::int64_t, ConferenceName>& names);

Result<Json, AppError> conference_summary(SaveCall& call, const NoArgs& args);
Result<Json, AppError> conference_revenue_review(SaveCall& call, const ProgramIdArgs& args);

}  // namespace quill::app
