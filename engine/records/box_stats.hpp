#pragma once
// The box score's counting statistics, listed once: their name (the JSON key), the column
// that stores them (box_lines and the season tables), and the members that hold them in a
// game's box line and in summed totals. The box line's JSON form, the box_lines rows, team
// statistics and the record book all walk this table.
//
// The three statistics that are not plain counts have forms of their own and are not listed:
// sec and dsaved are reals stored rounded (stored_seconds, stored_dsaved), and pm is signed.
// In the written order pm stands after the first kCountsBeforePlusMinus counts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/records/game_result.hpp"
#include "engine/stat_totals.hpp"

namespace quill {

struct BoxStatColumn {
  std::string_view name;
  std::string_view sql_column;
  std::uint32_t BoxLine::*line;
  std::uint32_t StatTotals::*totals;
};

inline constexpr BoxStatColumn kBoxCountColumns[] = {
    {"fgm", "fgm", &BoxLine::fgm, &StatTotals::fgm},    {"fga", "fga", &BoxLine::fga, &StatTotals::fga},
    {"tpm", "tpm", &BoxLine::tpm, &StatTotals::tpm},    {"tpa", "tpa", &BoxLine::tpa, &StatTotals::tpa},
    {"ftm", "ftm", &BoxLine::ftm, &StatTotals::ftm},    {"fta", "fta", &BoxLine::fta, &StatTotals::fta},
    {"orb", "orb", &BoxLine::orb, &StatTotals::orb},    {"drb", "drb", &BoxLine::drb, &StatTotals::drb},
    {"ast", "ast", &BoxLine::ast, &StatTotals::ast},    {"stl", "stl", &BoxLine::stl, &StatTotals::stl},
    {"blk", "blk", &BoxLine::blk, &StatTotals::blk},    {"tov", "tov", &BoxLine::tov, &StatTotals::tov},
    {"pf", "pf", &BoxLine::pf, &StatTotals::pf},        {"pts", "pts", &BoxLine::pts, &StatTotals::pts},
    {"dfga", "dfga", &BoxLine::dfga, &StatTotals::dfga}, {"dfgm", "dfgm", &BoxLine::dfgm, &StatTotals::dfgm},
};
inline constexpr std::size_t kBoxCountColumnCount = sizeof(kBoxCountColumns) / sizeof(kBoxCountColumns[0]);
inline constexpr std::size_t kCountsBeforePlusMinus = 14;  // fgm .. pts, then pm, then dfga, dfgm

}  // namespace quill
