#pragma once
// Carving: a mountain brought up to date with its legacy ranking. The faces a coach picked
// stay; the other places go to the best eligible candidates; every face that goes up is logged
// with the face it replaced.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "app/tables/rushmore.hpp"
#include "app/tables/stat_lines.hpp"
#include "common/result.hpp"
#include "engine/league/legacy.hpp"

namespace quill::app {

using LegacyRankings = std::map<MountainKey, std::vector<LegacyCandidate>>;

// The most faces a mountain holds, and what a carved legend needs on that mountain.
inline constexpr std::size_t kMountainFaces = 4;
inline constexpr std::uint32_t kCarveMinSeasons = 2;
inline constexpr double kCarveMinWinShares = 3.0;

// The player's legacy score in the ranked list, 0 without an entry.
double legacy_score_of(std::span<const LegacyCandidate> ranked, std::int64_t player_id);

// Re-carves one mountain in the caller's transaction; writes nothing when its faces stay.
Result<void, AppError> edit_rushmore_face(db::Connection& c, std::int64_t year, const MountainKey& mountain,
                                          std::span<const LegacyCandidate> ranked,
                                          std::span<const RushmoreFace> faces);

// The season close's carving: every mountain with a ranking or faces, national first, then
// conferences and programs by id, ranked as of the closing year (the game row's, which the
// close has not moved on yet). Gives the rankings.
Result<LegacyRankings, AppError> carve_every_mountain(db::Connection& c, const GameRow& game);
// The same with the years before the closing one from the read begun for them as the close
// began (LinesBeforeClose), taken here.
Result<LegacyRankings, AppError> carve_every_mountain(db::Connection& c, const GameRow& game,
                                                      LinesBeforeClose& before);

}  // namespace quill::app
