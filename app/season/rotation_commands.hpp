#pragma once
// The rotation screen's commands: the user's program's rotation, saving and resetting it, and
// the units of a proposed card. Each but rotation_units answers the whole screen.
#include "app/args.hpp"
#include "app/save_call.hpp"
#include "engine/sim/rotation_check.hpp"

namespace quill::app {

struct CardArgs {
  StoredCard card;
  static ArgResult<CardArgs> read(const Args& a);
};

SaveBodyResult rotation(SaveCall& call, const NoArgs& args);
SaveBodyResult save_rotation(SaveCall& call, const CardArgs& args);
SaveBodyResult reset_rotation(SaveCall& call, const NoArgs& args);
SaveBodyResult rotation_units(SaveCall& call, const CardArgs& args);

}  // namespace quill::app
