/*
 * Decides which programs change tier from the season's conference ranks and stores the moves,
 * leaving the conferences themselves to a later call. The engine works on positions in the tier
 * list, so this code translates conference ids to positions and back. The moves must be stored for
 * a year before they can be applied for it.
 */
#include "app/advance/promotions.hpp"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "app/rules.hpp"
#include "app/tables/conference_moves.hpp"
#include "app/tables/conferences.hpp"
#include "app/tables/season_close.hpp"
#include "engine/league/promotion.hpp"

namespace quill::app {

Result<void, AppError> run_promotions(db::Connection& c, std::int64_t year) {
  // 1. the limit and the tier conferences
  QUILL_TRY(const auto rules, load_league_rules(c));
  QUILL_TRY(const auto tiers, load_tiered_conferences(c));
  // With fewer than two tiers there is no boundary to cross.
  if (rules.promotion == 0 || tiers.size() < 2) return {};
  // 2. and 3. each tier's programs by conference rank, then id
  QUILL_TRY(const auto ranks, load_season_ranks(c, year));
  std::map<std::int64_t, std::vector<std::pair<std::int64_t, std::int64_t>>> by_conference;
  for (const SeasonRank& r : ranks) {
    if (r.conference_id) by_conference[*r.conference_id].emplace_back(r.conf_rank, r.program_id);
  }
  std::vector<std::vector<std::int64_t>> lists;
  for (const std::int64_t conference : tiers) {
    // A tier without ranked programs gets an empty list here rather than being skipped, which
    // keeps position i of the lists on position i of the tiers.
    auto& entries = by_conference[conference];
    std::sort(entries.begin(), entries.end());
    std::vector<std::int64_t> ids;
    for (const auto& [rank, program] : entries) ids.push_back(program);
    lists.push_back(std::move(ids));
  }
  // 4. and 5. the moves, boundary by boundary, relegations first
  std::vector<PromotionRow> rows;
  for (const PromotionMove& m : promotion_moves(lists, rules.promotion)) {
    // Both positions index the tiers just below, so a bad one fails before anything is written.
    if (m.from >= tiers.size() || m.to >= tiers.size())
      return unexpected(AppError::message("a promotion move left the tiers"));
    rows.push_back(PromotionRow{m.program, tiers[m.from], tiers[m.to]});
  }
  return insert_promotions(c, year, rows);
}

Result<void, AppError> apply_conference_moves(db::Connection& c, std::int64_t year) {
  return apply_promotions(c, year);
}

}  // namespace quill::app
