#pragma once
// A season's finish as stored, and its JSON member (written by the shared entry writers).
#include <string_view>

#include "app/shared/json_entries.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

// A stored finish name; one that is none of the ten counts as none.
Finish finish_or_none(std::string_view stored);

}  // namespace quill::app
