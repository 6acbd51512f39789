#pragma once
// The season preview's answer as JSON: one object, its members in a fixed order, each nested
// record in one list of members.
#include "app/odds/season_preview.hpp"
#include "common/json/json.hpp"

namespace quill::app {

void write_season_preview(json::Writer& w, const SeasonPreviewAnswer& a);

}  // namespace quill::app
