#include "app/recruiting/target_commands.hpp"

#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/scouting.hpp"
#include "app/recruiting/staff_targets.hpp"
#include "app/recruiting/suggestions.hpp"
#include "app/recruiting/weeks.hpp"
#include "app/tables/recruit_views.hpp"
#include "app/tables/recruiting.hpp"

namespace quill::app {

Result<void, AppError> scout(SaveCall& call, const RecruitIdArgs& args) {
  // A report on someone outside the class would spend a scout's week on nothing, so the id is
  // checked before the allowance is touched.
  if (auto open = check_pitching_week(call.game); !open) return open;
  QUILL_TRY(const auto stars, load_recruit_stars(call.db, args.recruit_id, call.game.year));
  if (!stars) return unexpected(AppError::refusal("not a recruit in this class"));
  return scout_recruit(call.db, call.game, args.recruit_id);
}

Result<void, AppError> target_recruit(SaveCall& call, const TargetRecruitArgs& args) {
  if (args.on) return favorite_recruit(call.db, args.recruit_id);
  return unfavorite_recruit(call.db, args.recruit_id);
}

Result<Json, AppError> suggest_targets(SaveCall& call, const NoArgs&) {
  // 2. a pitching week and a program
  QUILL_TRY(check_pitching_week(call.game));
  // 3. the board with the user's program on it
  QUILL_TRY(const RecruitingBoard board, load_recruiting_board(call.db, call.game));
  const auto u = user_column(board);
  if (!u) return unexpected(AppError::refusal(kChooseProgramFirst));
  // 4. the stars already set
  QUILL_TRY(const auto favorites, load_favorite_ids(call.db));
  const std::vector<std::int64_t> current = collect_board_ids_in_set(board.recruits, favorites);
  // 5-9. the staff's targeting, its pitches weighed by their reach on each recruit
  const std::vector<TargetCandidate> candidates = score_target_candidates(board, *u, true);
  const std::vector<std::int64_t> targets = staff_targets(board, *u, current, candidates, call.game.recruiting_week);
  // 10-11. the new ones starred one by one
  const std::vector<std::int64_t> added = collect_ids_not_in_set(targets, favorites);
  for (const std::int64_t id : added) {
    QUILL_TRY(favorite_recruit(call.db, id));
  }
  // 12. the answer
  json::Writer w;
  w.begin_array();
  for (const std::int64_t id : added) w.integer(id);
  w.end_array();
  return json_from(w);
}

}  // namespace quill::app
