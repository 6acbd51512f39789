#pragma once
// The column lists of the 21 stat columns of a player's line (engine/records/box_stats.hpp holds
// the table: each with its player_seasons column and the box_lines column a season is summed
// from), in the order read_stat_totals reads them. Every statement that reads or writes a run of
// them takes its column list from the table, built at compile time, so the lists cannot drift
// from each other or from the readers' order.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/records/box_stats.hpp"

namespace quill::app {

// A column list: the columns [first, last) by their player_seasons or box_lines names, each
// after `alias` and a dot when an alias is given, and each as its SUM when summed. g has no
// box_lines column: a box_lines list holds it only summed, as COUNT(*).
struct StatList {
  enum class Table : unsigned char { Seasons, BoxLines };
  Table table = Table::Seasons;
  char alias = '\0';
  bool summed = false;
  std::size_t first = 0;
  std::size_t last = kStatColumns.size();
};

namespace detail {

// Writes the list to `out` when given; the length either way.
constexpr std::size_t write_stat_list(const StatList& list, char* out) {
  std::size_t n = 0;
  const auto put = [&](std::string_view s) {
    for (const char ch : s) {
      if (out != nullptr) out[n] = ch;
      ++n;
    }
  };
  for (std::size_t i = list.first; i < list.last; ++i) {
    if (i > list.first) put(", ");
    const StatColumn& column = kStatColumns[i];
    const std::string_view name = list.table == StatList::Table::Seasons ? column.season : column.box;
    if (name.empty()) {
      put("COUNT(*)");
      continue;
    }
    if (list.summed) put("SUM(");
    if (list.alias != '\0') {
      const char prefix[] = {list.alias, '.'};
      put(std::string_view(prefix, 2));
    }
    put(name);
    if (list.summed) put(")");
  }
  return n;
}

template <StatList L>
constexpr auto stat_list_text() {
  std::array<char, write_stat_list(L, nullptr)> text{};
  write_stat_list(L, text.data());
  return text;
}

template <StatList L>
inline constexpr auto kStatListText = stat_list_text<L>();

}  // namespace detail

// The list as constant text, e.g. stat_list<{StatList::Table::Seasons, 's'}> is
// "s.g, s.gs, ... s.dsaved".
template <StatList L>
inline constexpr std::string_view stat_list{detail::kStatListText<L>.data(), detail::kStatListText<L>.size()};

// One player_seasons row, sums over player_seasons rows, sums over box_lines rows (games = the
// number of lines): the 21 columns in the order read_stat_totals reads them.
inline constexpr std::string_view kSeasonLineColumns = stat_list<StatList{StatList::Table::Seasons, 's'}>;
inline constexpr std::string_view kSeasonSumColumns = stat_list<StatList{StatList::Table::Seasons, 's', true}>;
inline constexpr std::string_view kBoxSumColumns = stat_list<StatList{StatList::Table::BoxLines, 'b', true}>;

// A statement with a column list in its middle.
inline std::string stat_query(std::string_view before, std::string_view columns, std::string_view after) {
  std::string sql(before);
  sql += columns;
  sql += after;
  return sql;
}

}  // namespace quill::app
