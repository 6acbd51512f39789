#pragma once
// The JSON member of a season's finish.
#include <string_view>

#include "common/json/json.hpp"
#include "engine/league/enums.hpp"

namespace quill::app {

// `key`: "none", "conference", ... "champion".
void json_finish_entry(json::Writer& w, std::string_view key, Finish finish);
// A stored finish name; one that is none of the ten counts as none.
Finish finish_or_none(std::string_view stored);

}  // namespace quill::app
