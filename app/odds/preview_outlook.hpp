#pragma once
// The few sentences that sum the season preview up: the poll and the conference's pick, the
// best and the worst unit, the win shares that return, the offseason's biggest riser and the
// ranked opponents.
#include <string>
#include <vector>

#include "app/odds/preview_model.hpp"

namespace quill::app {

// The outlook sentences of a built preview (every other member filled).
std::vector<std::string> outlook_sentences(const SeasonPreview& p);

}  // namespace quill::app
