#pragma once
// Member writers shared by the season views.
#include <optional>
#include <string_view>

#include "common/json/json.hpp"
#include "engine/league/team_stats.hpp"

namespace quill::app {

// The member's value, or null when there is none.
template <class T>
void write_optional_member(json::Writer& w, std::string_view key, const std::optional<T>& value) {
  if (value) w.member(key, *value);
  else w.member_null(key);
}

// A stat category's members key, label, title, group and kind.
inline void write_category_members(json::Writer& w, const StatCategory& cat) {
  w.member("key", cat.key);
  w.member("label", cat.label);
  w.member("title", cat.description);
  w.member("group", cat.group);
  w.member("kind", stat_format_text(cat.format));
}

}  // namespace quill::app
