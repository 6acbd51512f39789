/*
 * Picks the season lines a scope covers, turns each into a record line with its win shares, and
 * adds lines together for career sums. The rest finds the names for a board's rows: expect may
 * load the whole players table up front, and find then answers by binary search, or else by single
 * lookups whose results are remembered.
 */
#include "app/records/leader_lines.hpp"

#include <algorithm>
#include <optional>

#include "app/records/leader_boards.hpp"
#include "engine/ratings.hpp"
#include "engine/records/box_stats.hpp"

namespace quill::app {
namespace leader_parts {

bool in_scope(const PlayerSeasonLine& line, const Scope& scope, const std::map<std::int64_t, std::int64_t>& conference_of) {
  switch (scope.kind) {
    case MountainKind::National: return true;
    case MountainKind::Program: return line.program_id == scope.id;
    case MountainKind::Conference: {
      const auto it = conference_of.find(line.program_id);
      // A program absent from the map belongs to no conference, so its lines drop out here.
      return it != conference_of.end() && it->second == scope.id;
    }
  }
  return false;
}

// The box counts are added through the column table's member pointers; the fields outside that
// table are listed by hand, and one left out would keep the first season's figure in a career.
void add_totals(StatTotals& sum, const StatTotals& t) {
  for (const StatColumn& c : kBoxCountColumns) sum.*c.count += t.*c.count;
  sum.g += t.g;
  sum.gs += t.gs;
  sum.sec += t.sec;
  sum.pm += t.pm;
  sum.dsaved += t.dsaved;
}

void add_shares(WinShares& sum, const WinShares& w) {
  sum.offense += w.offense;
  sum.defense += w.defense;
  sum.replacement += w.replacement;
  sum.win_shares += w.win_shares;
  sum.possessions += w.possessions;
}

RecordLine record_of(const PlayerSeasonLine& l, const std::map<std::int64_t, LeagueBaseline>& baselines) {
  std::optional<LeagueBaseline> baseline;
  // A year without a baseline passes an empty one on to player_win_shares rather than failing.
  if (const auto it = baselines.find(l.year); it != baselines.end()) baseline = it->second;
  return RecordLine{std::nullopt, l.player_id, l.program_id, l.year, l.year, l.totals, player_win_shares(baseline, l.totals)};
}

}  // namespace leader_parts

Result<void, AppError> LeaderNames::expect(std::size_t rows) {
  // one pass of the players table costs about as much as this many lookups by id
  static constexpr std::size_t kRowsToReadEveryPlayer = 2000;
  // Each call is judged on its own count: 1999 rows keep the single lookups, 2000 load the table.
  if (players_read_ || rows < kRowsToReadEveryPlayer) return {};
  QUILL_TRY(players_, load_leader_players(*c_));
  players_read_ = true;
  looked_up_.clear();
  return read_schools();
}

Result<void, AppError> LeaderNames::read_schools() {
  if (schools_read_) return {};
  QUILL_TRY(schools_, load_schools(*c_));
  // The binary search in find needs the schools in ascending id.
  std::sort(schools_.begin(), schools_.end(), [](const SchoolEntry& a, const SchoolEntry& b) { return a.id < b.id; });
  schools_read_ = true;
  return {};
}

Result<const LeaderPlayer*, AppError> LeaderNames::player(std::int64_t id) {
  if (players_read_) {
    // Relies on load_leader_players giving the players in ascending id, as nothing sorts them
    // here.
    const auto it = std::lower_bound(players_.begin(), players_.end(), id,
                                     [](const LeaderPlayer& p, std::int64_t k) { return p.id < k; });
    return it != players_.end() && it->id == id ? &*it : nullptr;
  }
  if (const auto it = looked_up_.find(id); it != looked_up_.end()) return it->second ? &*it->second : nullptr;
  if (!lookup_) {
    QUILL_TRY(lookup_, LeaderPlayerLookup::prepare(*c_));
  }
  QUILL_TRY(auto found, lookup_->find(id));
  // A missing player is remembered too, as an empty entry, so his id is not queried again. Map
  // entries stay in place as others are added, which keeps the returned pointers good.
  const auto& kept = looked_up_.emplace(id, std::move(found)).first->second;
  return kept ? &*kept : nullptr;
}

Result<std::optional<LeaderNames::Names>, AppError> LeaderNames::find(std::int64_t player_id,
                                                                      std::int64_t program_id) {
  QUILL_TRY(read_schools());
  QUILL_TRY(const LeaderPlayer* const p, player(player_id));
  const auto school = std::lower_bound(schools_.begin(), schools_.end(), program_id,
                                       [](const SchoolEntry& s, std::int64_t k) { return s.id < k; });
  if (p == nullptr || school == schools_.end() || school->id != program_id) return std::optional<Names>{};
  auto position = parse_position(p->position);
  if (!position) return unexpected(AppError::damaged(position.error()));
  return std::optional<Names>(Names{p->name, position_name(*position), school->school});
}

}  // namespace quill::app
