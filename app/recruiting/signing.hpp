#pragma once
// Signing waves against the save: the commitment state is never stored, so every call and
// every reader rebuilds it by replaying the stored waves against a freshly loaded board.
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "app/db/sqlite.hpp"
#include "app/error.hpp"
#include "app/recruiting/board.hpp"
#include "common/result.hpp"
#include "engine/recruiting/commitment.hpp"
#include "engine/recruiting/signing.hpp"

namespace quill::app {

// Every board program's id for the recruit at index r, best first.
std::vector<std::int64_t> rank_programs_for_recruit(const RecruitingBoard& board, std::size_t r);
// interest[r][c] x 1000 + the seeded jitter: the one order of programs on a recruit's list.
std::int64_t jittered_interest(const RecruitingBoard& board, std::size_t r, std::size_t c);
RecruitIndex index_recruits_by_id(const std::vector<BoardRecruit>& recruits);

struct SigningReplay {
  CommitmentState state;
  std::set<std::int64_t> passed;  // recruits collect_for led in a replayed wave and did not sign
};
// The state the stored waves 1..last_wave (default: the board's signing_wave) left. A stored
// commitment that no longer fits the board (a roster changed since) is taken as a fact: the
// recruit leaves the race as signed, one slot is used and the log says so.
Result<SigningReplay, AppError> replay_signing_waves(db::Connection& c, const RecruitingBoard& board,
                                                     std::optional<std::int64_t> collect_for = std::nullopt,
                                                     std::optional<std::uint32_t> last_wave = std::nullopt);

// Decides waves in one transaction of its own until the user must choose or the class is
// decided, which it then ends. picks: the user's signings for the first wave he leads. `game`
// is the row as it stands when the call begins.
Result<void, AppError> commit_signing_wave(db::Connection& c, const GameRow& game,
                                           std::optional<std::vector<std::int64_t>> picks, bool run_all);

}  // namespace quill::app
