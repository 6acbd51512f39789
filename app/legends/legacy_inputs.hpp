#pragma once
// Who may stand on which mountain and how strong his legacy is: every counted season of every
// rostered or departed player gathered once from the save, then ranked per mountain.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/tables/game.hpp"
#include "app/tables/stat_lines.hpp"
#include "common/result.hpp"
#include "engine/league/legacy.hpp"

namespace quill::app {

struct LegacyInputs {
  // in the order the season lines were read: the closed years' by player, year and program,
  // then the open year's by player and program
  std::vector<LegacySeason> seasons;
  std::map<std::int64_t, Career> careers;  // every rostered and departed player
};

// A season counts when its program has a seasons row that year and its player is known; the
// game row's year bounds the season lines and the baselines.
Result<LegacyInputs, AppError> rushmore_candidate_scores(db::Connection& c, const GameRow& game);

// The same seasons for the season close, inside its transaction once the closing year's player
// seasons are written: the years before it read at once from the last commit (load_lines_at_close),
// so the seasons come in another order (the earlier years', then the closing year's), which
// legacy_scores, putting them in season order itself, does not see.
Result<LegacyInputs, AppError> rushmore_candidate_scores_at_close(db::Connection& c, const GameRow& game);
// The same with the years before the closing one from the read begun for them as the close
// began (their win shares too), when it is for the game row's year; a failure of that read is
// the error given.
Result<LegacyInputs, AppError> rushmore_candidate_scores_at_close(db::Connection& c, const GameRow& game,
                                                                  LinesBeforeClose& before);

// The same inputs kept between reads, shared as one value holds every season: for the views,
// which read them again and again while nothing is written.
Result<std::shared_ptr<const LegacyInputs>, AppError> load_legacy_inputs(db::Connection& c, const GameRow& game);

// One mountain's candidates as of season `year`, best first; empty without a year.
std::vector<LegacyCandidate> legacy_ranking(const LegacyInputs& inputs, std::optional<std::int64_t> year,
                                            const MountainKey& mountain);
// The same of the kept inputs (load_legacy_inputs of the game row), kept between reads while
// the inputs stand.
Result<std::vector<LegacyCandidate>, AppError> kept_legacy_ranking(db::Connection& c, const GameRow& game,
                                                                   std::optional<std::int64_t> year,
                                                                   const MountainKey& mountain);

// One mountain's candidates as the save stands: ranked as of the newest closed season, with
// the inputs they were ranked from (their seasons make the legends' cards).
struct MountainRanking {
  std::shared_ptr<const LegacyInputs> inputs;
  std::vector<LegacyCandidate> ranked;  // best first
};
Result<MountainRanking, AppError> rank_mountain_now(db::Connection& c, const GameRow& game,
                                                   const MountainKey& mountain);

}  // namespace quill::app
