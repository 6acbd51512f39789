#pragma once
// Member writers shared by the season views.
#include <optional>
#include <string_view>

#include "common/json/json.hpp"
#include "common/json/out.hpp"
#include "engine/league/standings.hpp"
#include "engine/league/team_stats.hpp"

namespace quill::app {

// The member's value, or null when there is none.
template <class T>
void write_optional_member(json::Writer& w, std::string_view key, const std::optional<T>& value) {
  if (value) w.member(key, *value);
  else w.member_null(key);
}

// A stat category as the listings head it.
inline constexpr json::Outs kStatCategoryOut{
    json::out("key", &StatCategory::key),
    json::out("label", &StatCategory::label),
    json::out("title", &StatCategory::description),
    json::out("group", &StatCategory::group),
    json::out("kind", [](const StatCategory& cat) { return stat_format_text(cat.format); })};

// A stat category's members key, label, title, group and kind.
inline void write_category_members(json::Writer& w, const StatCategory& cat) { kStatCategoryOut.write_members(w, cat); }

// A won-lost pair as a member of a record's form: the array [won, lost].
struct WinLossOut {
  const WinLoss& record;
};
inline void write_json(json::Writer& w, const WinLossOut& p) {
  w.begin_array();
  w.uinteger(p.record.first);
  w.uinteger(p.record.second);
  w.end_array();
}

}  // namespace quill::app
