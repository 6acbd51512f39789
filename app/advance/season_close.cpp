/*
 * Freezes a finished season into one row per program. Played games give NET values, those give
 * both the national rank and the order within conferences, and the brackets give each program's
 * furthest finish. Rank and finish together form a score that pulls prestige towards it, and all
 * rows are written in one call at the end. The remaining functions store player sums, find the
 * program the user was judged at and delete old box lines.
 */
#include "app/advance/season_close.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "app/season/brackets.hpp"
#include "app/tables/coaches.hpp"
#include "app/tables/evaluations.hpp"
#include "app/tables/season_close.hpp"
#include "app/tables/season_results.hpp"
#include "common/float_order.hpp"
#include "engine/league/evaluation.hpp"
#include "engine/league/net.hpp"

namespace quill::app {

Finish bracket_finish(std::string_view stage, bool champion, std::int64_t teams, std::int64_t wins) {
  if (stage == "conference") return Finish::Conference;
  // Winning here only earns a place in the first round, so that is the finish even for the
  // bracket's winner.
  if (stage == "first_four") return champion ? Finish::FirstRound : Finish::FirstFour;
  // One win without the title means the final was lost; no win means the semifinal was.
  if (stage == "final_four") return champion ? Finish::Champion : wins >= 1 ? Finish::Finals : Finish::FinalFour;
  if (stage != "region") return Finish::None;
  // The bracket's rounds: the bits of (teams - 1), so a 16-team region has four.
  const auto rounds = static_cast<std::int64_t>(std::bit_width(static_cast<std::uint64_t>(std::max<std::int64_t>(teams, 2) - 1)));
  // Counted back from the region's last round: with 16 teams, 4 wins reach the Final Four, 3 the
  // Elite Eight, 2 the Sweet Sixteen, 1 the second round and 0 the first. A smaller region starts
  // further along: with 8 teams, no win already gives the second round.
  if (wins >= rounds) return Finish::FinalFour;
  if (wins == rounds - 1) return Finish::EliteEight;
  if (wins == rounds - 2) return Finish::SweetSixteen;
  if (wins == rounds - 3) return Finish::SecondRound;
  return Finish::FirstRound;
}

std::int64_t moved_prestige(std::int64_t prestige, double score) {
  // Prestige 60 with a score of 80 moves by 3 to 63. Small gaps round away: a score of 63 would
  // add 0.45, so 60 stays 60.
  const double moved = std::round(static_cast<double>(prestige) + 0.15 * (score - static_cast<double>(prestige)));
  return std::clamp<std::int64_t>(static_cast<std::int64_t>(moved), 0, 99);
}

Result<void, AppError> close_season(db::Connection& c, std::int64_t year) {
  // 1. the year's played games
  QUILL_TRY(const auto results, load_season_results(c, year));
  // 2. NET ranks: higher NET first, equal values by lower id
  const std::map<std::int64_t, double> net = net_by_program(results.games);
  std::vector<std::pair<std::int64_t, double>> order(net.begin(), net.end());
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    // A total order over doubles keeps the comparison consistent for the sort whatever the values
    // are.
    if (const int cmp = total_cmp(a.second, b.second); cmp != 0) return cmp > 0;
    return a.first < b.first;
  });
  std::unordered_map<std::int64_t, std::int64_t> net_rank;
  for (std::size_t i = 0; i < order.size(); ++i) net_rank[order[i].first] = static_cast<std::int64_t>(i + 1);
  // 3. conference ranks in standings order
  QUILL_TRY(const auto ranking, rank_conference_members(c, results.records, net));
  std::unordered_map<std::int64_t, std::int64_t> conf_rank;
  for (const ConferenceMembers& m : ranking) {
    for (std::size_t i = 0; i < m.programs.size(); ++i) conf_rank[m.programs[i]] = static_cast<std::int64_t>(i + 1);
  }
  // 4. each program's best finish over its brackets
  QUILL_TRY(const auto places, load_bracket_places(c, year));
  std::unordered_map<std::int64_t, Finish> best;
  for (const BracketPlace& p : places) {
    Finish& f = best[p.program_id];
    // A program can appear in several brackets, and the maximum keeps its furthest. This relies on
    // the finishes being declared from least to greatest.
    f = std::max(f, bracket_finish(p.stage, p.champion, p.teams, p.wins));
  }
  // 5. to 7. a row per program, its prestige moved
  QUILL_TRY(const auto programs, load_program_standings(c));
  const std::size_t n = programs.size();
  std::vector<SeasonRow> rows;
  rows.reserve(n);
  for (const ProgramStanding& p : programs) {
    SeasonRow row;
    row.program_id = p.id;
    row.year = year;
    if (const auto it = results.records.find(p.id); it != results.records.end()) {
      row.w = it->second.w;
      row.l = it->second.l;
      row.conf_w = it->second.conf_w;
      row.conf_l = it->second.conf_l;
    }
    if (const auto it = conf_rank.find(p.id); it != conf_rank.end()) row.conf_rank = it->second;
    double percentile = 0.0;
    if (const auto it = net_rank.find(p.id); it != net_rank.end()) {
      row.net_rank = it->second;
      // Rank 1 gives 1.0 and the last of n gives 0: among 101 programs, rank 26 gives 0.75. A lone
      // program gets 1.0 instead of a division by zero, and one without a NET rank keeps 0.
      percentile = n > 1 ? 1.0 - static_cast<double>(it->second - 1) / static_cast<double>(n - 1) : 1.0;
    }
    if (const auto it = best.find(p.id); it != best.end()) row.finish = it->second;
    row.prestige_before = p.prestige;
    // Uses the finish and percentile set above, so it must follow both lookups.
    row.prestige_after = moved_prestige(p.prestige, season_score(percentile, row.finish));
    row.conference_id = p.conference_id;
    rows.push_back(row);
  }
  return write_season_rows(c, rows);
}

Result<void, AppError> aggregate_player_seasons(db::Connection& c, std::int64_t year) {
  // The bests are stored only once the season sums are in.
  if (auto r = insert_player_seasons(c, year); !r) return r;
  return store_season_bests(c, year);
}

Result<std::optional<std::int64_t>, AppError> user_evaluation_program(db::Connection& c,
                                                                      std::optional<std::int64_t> user_program,
                                                                      std::int64_t year) {
  if (!user_program) return std::optional<std::int64_t>{};
  QUILL_TRY(const auto coach, find_head_coach(c, *user_program));
  if (!coach) return user_program;
  QUILL_TRY(const auto evaluation, find_evaluation(c, *coach, year));
  if (!evaluation) return user_program;
  // The evaluation is found by coach and year, so its program can differ from the user's present
  // one.
  return std::optional<std::int64_t>(evaluation->program_id);
}

Result<void, AppError> prune_box_lines(db::Connection& c, std::int64_t year, std::optional<std::int64_t> keep) {
  return delete_box_lines(c, year, keep);
}

}  // namespace quill::app
