// The pro draft (entering roster attrition) and the departures it leads to (entering
// recruiting): the board of the year's candidates, up to 60 picks and the early entrants nobody
// took; then the seniors and the early entrants leave their rosters.
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "app/advance/steps.hpp"
#include "app/rules.hpp"
#include "app/tables/draft.hpp"
#include "app/tables/stat_lines.hpp"
#include "engine/draft.hpp"
#include "engine/league/win_shares.hpp"
#include "engine/ratings.hpp"

namespace quill::app::steps {

namespace {

// Player id -> the summed production of his lines of the year (one a program). Every line is of
// the year, so only the year's baseline is asked for: the read of the year alone carries it, the
// same sums as the read of every season would give it, without reading the seasons before.
Result<std::map<std::int64_t, double>, AppError> load_production(db::Connection& c, std::int64_t year) {
  QUILL_TRY(const auto read, load_season_lines_read(c, year, year));
  QUILL_TRY(const auto lines, load_player_season_lines(c, year, year));
  const auto b = read->baselines.find(year);
  std::map<std::int64_t, double> out;
  for (const PlayerSeasonLine& l : lines) {
    out[l.player_id] += b == read->baselines.end() ? 0.0 : draft_production(b->second, l.totals);
  }
  return out;
}

}  // namespace

StepResult run_pro_draft(AdvanceRun& run) {
  db::Connection& c = run.db();
  const std::int64_t year = run.game().year;

  // 1. the rule
  QUILL_TRY(const auto rules, load_league_rules(c));
  // 2. to 4. production of the year's lines
  QUILL_TRY(const auto production, load_production(c, year));

  // 5. the candidates
  QUILL_TRY(const auto rows, load_draft_candidate_rows(c, year));
  struct Entry {
    std::int64_t program_id;
    std::int64_t seasons;
  };
  std::map<std::int64_t, Entry> entries;
  std::vector<DraftCandidate> candidates;
  for (const DraftCandidateRow& r : rows) {
    if (auto p = parse_position(r.position); !p) return unexpected(AppError::damaged(p.error()));
    std::int64_t seasons = year - r.hs_class;
    if (seasons <= 3 && !rules.early_entry) continue;
    seasons = std::clamp<std::int64_t>(seasons, 1, 4);
    DraftCandidate d;
    d.player_id = r.id;
    d.talent = best_adjusted_overall(r.points, r.height);
    d.seasons = static_cast<std::uint8_t>(seasons);
    const auto grade = parse_grade(r.potential);
    d.potential = grade ? *grade : Grade::C;
    const auto it = production.find(r.id);
    d.bonus = it == production.end() ? 0.0 : it->second;
    entries[r.id] = Entry{r.program_id, seasons};
    candidates.push_back(d);
  }

  // 6. the board
  const DraftClass board = order_draft_class(candidates);
  const std::set<std::int64_t> early(board.early.begin(), board.early.end());

  // 7. the picks, then 8. the early entrants nobody took
  std::vector<DraftPickRow> picks;
  std::set<std::int64_t> taken;
  for (std::size_t k = 0; k < board.picks; ++k) {
    const std::int64_t id = board.pool[k];
    const Entry& e = entries.at(id);
    picks.push_back(DraftPickRow{id, e.program_id, static_cast<std::int64_t>(k + 1), e.seasons, early.contains(id)});
    taken.insert(id);
  }
  for (std::int64_t id : board.early) {
    if (taken.contains(id)) continue;
    const Entry& e = entries.at(id);
    picks.push_back(DraftPickRow{id, e.program_id, std::nullopt, e.seasons, true});
  }
  return store_draft_picks(c, year, picks);
}

StepResult graduate_seniors(AdvanceRun& run) { return depart_graduates(run.db(), run.game().year); }

StepResult depart_early_entries(AdvanceRun& run) { return depart_early_entrants(run.db(), run.game().year); }

}  // namespace quill::app::steps
