#pragma once
// The 21 statistics of a player's line, listed once: each with its player_seasons column (also
// its name), the box_lines column a season is summed from (also the box line's JSON key), and
// the members that hold it where it is a plain count. The box line's JSON form, the box_lines
// rows, the season tables' column lists (app/tables/stat_columns.hpp), team statistics and the
// record book all walk this table.
//
// The statistics that are not plain counts are read and written by their own forms: g (a game
// being a line), gs (stored from `started`), sec and dsaved (reals stored rounded:
// stored_seconds, stored_dsaved) and pm (signed).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/league/team_stats.hpp"
#include "engine/records/box_counts.hpp"

namespace quill {

struct StatColumn {
  std::string_view season;                    // the player_seasons column
  std::string_view box;                       // the box_lines column; none for g
  std::uint32_t BoxCounts::*count = nullptr;  // a plain count: its member in a line and in totals
  double TeamSums::*team = nullptr;           // a count a side's team sums hold
};

inline constexpr std::array<StatColumn, 21> kStatColumns{{
    {"g", ""},
    {"gs", "started"},
    {"sec", "sec"},
    {"fgm", "fgm", &BoxCounts::fgm, &TeamSums::fgm},
    {"fga", "fga", &BoxCounts::fga, &TeamSums::fga},
    {"tpm", "tpm", &BoxCounts::tpm, &TeamSums::tpm},
    {"tpa", "tpa", &BoxCounts::tpa, &TeamSums::tpa},
    {"ftm", "ftm", &BoxCounts::ftm, &TeamSums::ftm},
    {"fta", "fta", &BoxCounts::fta, &TeamSums::fta},
    {"orb", "orb", &BoxCounts::orb, &TeamSums::orb},
    {"drb", "drb", &BoxCounts::drb, &TeamSums::drb},
    {"ast", "ast", &BoxCounts::ast, &TeamSums::ast},
    {"stl", "stl", &BoxCounts::stl, &TeamSums::stl},
    {"blk", "blk", &BoxCounts::blk, &TeamSums::blk},
    {"tov", "tov", &BoxCounts::tov, &TeamSums::tov},
    {"pf", "pf", &BoxCounts::pf},
    {"pts", "pts", &BoxCounts::pts, &TeamSums::pts},
    {"pm", "pm"},
    {"dfga", "dfga", &BoxCounts::dfga},
    {"dfgm", "dfgm", &BoxCounts::dfgm},
    {"dsaved", "dsaved"},
}};

// Positions in the table of the statistics with forms of their own and of the runs read together.
inline constexpr std::size_t kStatG = 0;
inline constexpr std::size_t kStatGs = 1;   // the first column a box line stores
inline constexpr std::size_t kStatSec = 2;
inline constexpr std::size_t kStatFgm = 3;  // the counts fgm .. pts
inline constexpr std::size_t kStatPts = 16;
inline constexpr std::size_t kStatPm = 17;
inline constexpr std::size_t kStatDfga = 18;  // the counts dfga, dfgm
inline constexpr std::size_t kStatDsaved = 20;

static_assert(kStatColumns[kStatG].season == "g" && kStatColumns[kStatGs].season == "gs" &&
              kStatColumns[kStatSec].season == "sec" && kStatColumns[kStatFgm].season == "fgm" &&
              kStatColumns[kStatPts].season == "pts" && kStatColumns[kStatPm].season == "pm" &&
              kStatColumns[kStatDfga].season == "dfga" && kStatColumns[kStatDsaved].season == "dsaved");

namespace detail {

constexpr std::size_t count_columns() {
  std::size_t n = 0;
  for (const StatColumn& c : kStatColumns) n += c.count != nullptr ? 1 : 0;
  return n;
}

// The counts are fgm .. pts and dfga, dfgm: pm alone stands among them.
constexpr bool counts_are_two_runs() {
  for (std::size_t i = 0; i < kStatColumns.size(); ++i) {
    const bool in_runs = (i >= kStatFgm && i <= kStatPts) || (i >= kStatDfga && i < kStatDsaved);
    if ((kStatColumns[i].count != nullptr) != in_runs) return false;
  }
  return true;
}
static_assert(counts_are_two_runs(), "the plain counts are fgm .. pts and dfga, dfgm");

template <std::size_t N>
constexpr std::array<StatColumn, N> count_list() {
  std::array<StatColumn, N> out{};
  std::size_t n = 0;
  for (const StatColumn& c : kStatColumns) {
    if (c.count != nullptr) out[n++] = c;
  }
  return out;
}

}  // namespace detail

// The plain counts in the table's order: fgm .. pts, then (after pm) dfga and dfgm.
inline constexpr auto kBoxCountColumns = detail::count_list<detail::count_columns()>();
inline constexpr std::size_t kBoxCountColumnCount = kBoxCountColumns.size();
inline constexpr std::size_t kCountsBeforePlusMinus = kStatPm - kStatFgm;

}  // namespace quill
