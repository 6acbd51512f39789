#pragma once
// The user's hand on his own school's mountain: a pick puts a former player of the school on
// it (in place of a named face when asked), an unpick hands a picked face back to the carving,
// which runs again at once.
#include <cstdint>
#include <optional>

#include "app/args.hpp"
#include "app/operations/roster_moves.hpp"
#include "app/save_call.hpp"
#include "app/shared/id_args.hpp"

namespace quill::app {

inline constexpr std::string_view kNotYourMountain = "only your current school's mountain can be edited";

struct RushmorePickArgs {
  std::int64_t player_id = 0;
  std::optional<std::int64_t> replace_id;  // the face to take down
  static ArgResult<RushmorePickArgs> read(const Args& a);
};

// Refusals, in this order: no head coach, a player who did not finish a career at the school,
// one already on the mountain, a replaced face that is not there, a full mountain without a
// face to replace. The other faces are not touched.
Result<void, AppError> rushmore_pick(SaveCall& call, const RushmorePickArgs& args);
// Refused without a head coach, and for a face nobody picked (or no face at all).
Result<void, AppError> rushmore_unpick(SaveCall& call, const PlayerIdArgs& args);

}  // namespace quill::app
