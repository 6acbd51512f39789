#include "app/legends/pick_commands.hpp"

#include <algorithm>
#include <vector>

#include "app/legends/carving.hpp"
#include "app/legends/legacy_inputs.hpp"
#include "app/shared/id_args.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/rushmore.hpp"

namespace quill::app {
namespace {

// The picking coach: the head coach of the user's school; without one nobody may edit it.
Result<std::int64_t, AppError> picking_coach(SaveCall& call) {
  QUILL_TRY(const auto coach, find_head_coach(call.db, call.program_id()));
  if (!coach) return unexpected(AppError::refusal(kNotYourMountain));
  return *coach;
}

}  // namespace

ArgResult<RushmorePickArgs> RushmorePickArgs::read(const Args& a) {
  return read_args<RushmorePickArgs>(a, arg("playerId", &RushmorePickArgs::player_id),
                                     arg("replaceId", &RushmorePickArgs::replace_id));
}

Result<void, AppError> rushmore_pick(SaveCall& call, const RushmorePickArgs& args) {
  const MountainKey mountain{MountainKind::Program, call.program_id()};
  // 3. the picking coach
  QUILL_TRY(const std::int64_t coach, picking_coach(call));
  // 4. a finished career at the school, however short
  QUILL_TRY(const auto ranking, rank_mountain_now(call.db, call.game, mountain));
  if (std::none_of(ranking.ranked.begin(), ranking.ranked.end(),
                   [&](const LegacyCandidate& c) { return c.player == args.player_id; }))
    return unexpected(AppError::refusal("he didn't finish a career here"));
  // 5. to 7. the faces as they stand
  QUILL_TRY(const auto faces, load_mountain_faces(call.db, mountain));
  const auto is_face = [&](std::int64_t id) {
    return std::any_of(faces.begin(), faces.end(), [&](const MountainFaceRow& f) { return f.player_id == id; });
  };
  if (is_face(args.player_id)) return unexpected(AppError::refusal("he's already on the mountain"));
  if (args.replace_id && !is_face(*args.replace_id))
    return unexpected(AppError::refusal("that player isn't on the mountain"));
  if (!args.replace_id && faces.size() >= kMountainFaces)
    return unexpected(AppError::refusal("choose a face to replace"));
  // 8. to 12. the face and its event, in the command's transaction
  return pick_rushmore_face(call.db, call.game.year, mountain, args.player_id, args.replace_id, coach);
}

Result<void, AppError> rushmore_unpick(SaveCall& call, const PlayerIdArgs& args) {
  const MountainKey mountain{MountainKind::Program, call.program_id()};
  // 3. the school must have a head coach
  QUILL_TRY(picking_coach(call));
  // 4. and 5. the pick goes; a failure from here rolls the command's transaction back
  QUILL_TRY(const bool cleared, clear_rushmore_pick(call.db, mountain, args.player_id));
  if (!cleared) return unexpected(AppError::refusal("that face wasn't picked"));
  // 6. and 7. the mountain carved again as the save stands now
  QUILL_TRY(const auto ranking, rank_mountain_now(call.db, call.game, mountain));
  QUILL_TRY(const auto all, load_rushmore_faces(call.db));
  const auto it = all.find(mountain);
  const std::span<const RushmoreFace> faces =
      it == all.end() ? std::span<const RushmoreFace>{} : std::span<const RushmoreFace>(it->second);
  return edit_rushmore_face(call.db, call.game.year, mountain, ranking.ranked, faces);
}

}  // namespace quill::app
