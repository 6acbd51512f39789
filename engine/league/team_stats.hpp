#pragma once
// Team statistics of a season: each program's summed box figures over the games in which both
// sides kept box lines, with the opponents' figures paired in, and the fixed table of the 21
// team stat categories that the team screens rank and list.
#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <vector>

namespace quill {

// The 13 counts summed for a side (the stat table, engine/records/box_stats.hpp, names the
// column each is summed from).
struct TeamSums {
  double fgm = 0, fga = 0, tpm = 0, tpa = 0, ftm = 0, fta = 0;
  double orb = 0, drb = 0, ast = 0, stl = 0, blk = 0, tov = 0, pts = 0;
};

struct TeamTotals {
  double games = 0;
  double possessions = 0;  // the program's own; every per-possession figure divides by these
  TeamSums own;
  TeamSums opp;
};

// One side of one game: the program's sums over its box lines and its possessions.
struct GameSideSums {
  std::int64_t game_id = 0;
  std::int64_t program_id = 0;
  TeamSums sums;
  double possessions = 0;
};

// Program id -> totals over the games with exactly two sides; a game with one side counts for
// nobody, and a program without a counted game has no entry.
std::map<std::int64_t, TeamTotals> team_totals_of(std::span<const GameSideSums> sides);

enum class StatFormat { Per, Pct, Share };
std::string_view stat_format_text(StatFormat f);

struct StatCategory {
  std::string_view key;
  std::string_view label;
  std::string_view description;
  std::string_view group;  // "season", "offense" or "defense"
  StatFormat format = StatFormat::Per;
  bool lower = false;  // a lower value is better
  double (*value)(const TeamTotals&) = nullptr;
};

// The 21 categories in the order every listing shows them.
std::vector<StatCategory> stat_categories();

// 1 plus the number of figures of the field strictly better than `value` in the total order
// (smaller when `lower`), so equal figures share a rank and the next is skipped: 1, 2, 2, 4.
std::uint32_t competition_rank(std::span<const double> field, double value, bool lower);

}  // namespace quill
