#pragma once
// The stored part of a box score line, read alike by the box score and by a player's game log:
// the spot, then started .. pm of the stat table (whole seconds, the counts fgm .. pts, pm).
#include <array>
#include <cstddef>
#include <string_view>

#include "app/db/row.hpp"
#include "app/tables/box_scores.hpp"
#include "app/tables/stat_columns.hpp"

namespace quill::app {

namespace detail {

template <char Alias>
constexpr auto box_score_line_text() {
  constexpr std::string_view spot = "position, ";
  constexpr std::string_view stats =
      stat_list<StatList{.table = StatList::Table::BoxLines, .alias = Alias, .first = kStatGs, .last = kStatDfga}>;
  std::array<char, 2 + spot.size() + stats.size()> text{};
  std::size_t n = 0;
  text[n++] = Alias;
  text[n++] = '.';
  for (const char ch : spot) text[n++] = ch;
  for (const char ch : stats) text[n++] = ch;
  return text;
}

template <char Alias>
inline constexpr auto kBoxScoreLineText = box_score_line_text<Alias>();

}  // namespace detail

// The columns read_box_score_line reads, each after `Alias` and a dot: "b.position, b.started, ... b.pm".
template <char Alias>
inline constexpr std::string_view box_score_line_columns{detail::kBoxScoreLineText<Alias>.data(),
                                                         detail::kBoxScoreLineText<Alias>.size()};

// The line from those columns; its name and player id are left empty.
BoxScoreLine read_box_score_line(db::Row& row);

}  // namespace quill::app
