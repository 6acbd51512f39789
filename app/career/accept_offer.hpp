#pragma once
// Taking one of the head-coach jobs offered at the season's review.
#include <cstdint>

#include "app/args.hpp"
#include "app/save_call.hpp"

namespace quill::app {

struct AcceptOfferArgs {
  std::int64_t program_id = 0;
  static ArgResult<AcceptOfferArgs> read(const Args& a);
};

// The coach and the save move to the offering program in one transaction: both programs lose
// their saved rotations and plans, the favourites go, the other offers and every open invite
// of the year are declined. Then the achievements are checked; the adapter answers the state
// (a failure there fails the answer, the move stays).
Result<Json, AppError> accept_offer(SaveCall& call, const AcceptOfferArgs& args);

}  // namespace quill::app
