#pragma once
// Reading for the leader boards: the season lines inside a scope with their value figures, the
// careers summed from them, each season's team games, and the names a board's rows show.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "app/error.hpp"
#include "app/records/record_stats.hpp"
#include "app/shared/scope_arg.hpp"
#include "app/tables/record_book.hpp"
#include "app/tables/stat_lines.hpp"
#include "common/result.hpp"

namespace quill::app::leader_parts {

// 4. the lines inside the scope; a conference is the one the line's program belongs to now
bool in_scope(const PlayerSeasonLine& line, const Scope& scope, const std::map<std::int64_t, std::int64_t>& conference_of);

void add_totals(StatTotals& sum, const StatTotals& t);
void add_shares(WinShares& sum, const WinShares& w);

// A season line with its value figures against its year's baseline.
RecordLine record_of(const PlayerSeasonLine& l, const std::map<std::int64_t, LeagueBaseline>& baselines);

// 5. one line per player, in ascending id, summed over his seasons inside the scope; his
// program is the one of his latest season (of two in one year, the later line read). The
// closed seasons come in player, year, program order and the open year's after them in player
// order, so one merge of the two visits each player's seasons in that order. Here of one run of
// closed lines and the open lines of the same players.
template <class InScope>
std::vector<RecordLine> career_lines(std::span<const PlayerSeasonLine> closed, std::span<const PlayerSeasonLine> open,
                                     const InScope& in_scope,
                                     const std::map<std::int64_t, LeagueBaseline>& baselines) {
  std::vector<RecordLine> out;
  out.reserve(closed.size() + open.size());  // at most one a line; the pages untouched cost nothing
  const auto add = [&](const PlayerSeasonLine& season) {
    if (!in_scope(season)) return;
    const RecordLine l = record_of(season, baselines);
    if (out.empty() || out.back().player_id != l.player_id) {
      out.push_back(l);
      return;
    }
    RecordLine& career = out.back();
    add_totals(career.totals, l.totals);
    add_shares(career.shares, l.shares);
    career.first_year = std::min(career.first_year, l.first_year);
    if (l.last_year >= career.last_year) {
      career.last_year = l.last_year;
      career.program_id = l.program_id;
    }
  };
  // of a closed and an open line of one player, the closed first
  std::size_t j = 0;
  for (const PlayerSeasonLine& l : closed) {
    for (; j < open.size() && open[j].player_id < l.player_id; ++j) add(open[j]);
    add(l);
  }
  for (; j < open.size(); ++j) add(open[j]);
  return out;
}

// The games each (program, year) of a season line has played, read once a board holds a
// season line to a per-game minimum.
class TeamGamesOf {
 public:
  TeamGamesOf(db::Connection& c, std::optional<std::int64_t> year) : c_(c), year_(year) {}

  // Reads the games, once: set may then be called from several threads at once.
  Result<void, AppError> load() {
    if (!read_) {
      QUILL_TRY(all_, load_team_games(c_, year_));
      read_ = true;
    }
    return {};
  }

  // The line's games of its program that year, at least 1; set once.
  Result<void, AppError> set(RecordLine& line) {
    if (line.team_games) return {};
    if (auto r = load(); !r) return r;
    const auto key = std::make_pair(line.program_id, line.first_year);
    const auto it = std::lower_bound(all_.begin(), all_.end(), key, [](const TeamGames& t, const auto& k) {
      return std::make_pair(t.program_id, t.year) < k;
    });
    const std::uint32_t n = it != all_.end() && it->program_id == key.first && it->year == key.second ? it->games : 0;
    line.team_games = static_cast<double>(std::max<std::uint32_t>(n, 1));
    return {};
  }

 private:
  db::Connection& c_;
  std::optional<std::int64_t> year_;
  bool read_ = false;
  std::vector<TeamGames> all_;
};

}  // namespace quill::app::leader_parts
