#include "app/season/first_season.hpp"

#include "app/season/preseason_rankings.hpp"
#include "app/season/schedule_service.hpp"

namespace quill::app {

Result<void, AppError> prepare_current_season(db::Connection& c) {
  // Each skips itself when the year already has its schedule or its poll.
  if (auto r = create_season_schedule(c); !r) return r;
  return create_preseason_rankings(c);
}

}  // namespace quill::app
