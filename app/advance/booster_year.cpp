// Entering the wrap-up of the season: every program with a season record judges it through
// its boosters' eyes. Enthusiasm moves with the winning share, the postseason and the wish;
// an unhappy booster may leave; a wish come true is kept and replaced; and up to two new
// boosters may join, a made-up donor or a former star of the school.
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/advance/steps.hpp"
#include "app/season/boosters.hpp"
#include "app/tables/boosters.hpp"
#include "app/tables/facilities.hpp"
#include "app/tables/seasons.hpp"
#include "engine/league/booster_year.hpp"
#include "engine/league/finance.hpp"
#include "engine/rng.hpp"
#include "engine/world/tables.hpp"

namespace quill::app::steps {

namespace {

constexpr std::uint64_t kBoosterYearSalt = 0xb0057e00;

struct JoinCandidate {
  std::int64_t player_id = 0;
  double legacy = 0.0;
};

// The school's former players who may join, in the order of its mountain's ranking.
std::vector<JoinCandidate> join_candidates(const LegacyRankings& rankings, std::int64_t program_id, std::int64_t year,
                                           const std::set<std::int64_t>& boosters) {
  std::vector<JoinCandidate> out;
  const auto it = rankings.find(MountainKey{MountainKind::Program, program_id});
  if (it == rankings.end()) return out;
  for (const LegacyCandidate& c : it->second) {
    if (former_player_may_join(c, year) && !boosters.contains(c.player)) out.push_back({c.player, c.legacy});
  }
  return out;
}

}  // namespace

StepResult run_booster_year(AdvanceRun& run) {
  db::Connection& c = run.db();
  const std::int64_t year = run.game().year;

  // the inputs read once: who already boosts, the year's programs, every facility
  QUILL_TRY(const auto player_ids, load_booster_player_ids(c));
  std::set<std::int64_t> boosting(player_ids.begin(), player_ids.end());
  QUILL_TRY(const auto seasons, load_booster_seasons(c, year));
  QUILL_TRY(const auto facility_levels, load_facility_levels(c, year));
  std::optional<WorldTables> tables;  // the name tables, once a made-up booster joins

  const std::uint64_t base =
      mix_key({static_cast<std::uint64_t>(run.game().seed), kBoosterYearSalt, static_cast<std::uint64_t>(year)});
  for (const BoosterSeason& s : seasons) {
    const std::int64_t program = s.record.program_id;
    Rng rng = rng_from_seed(splitmix_step(base ^ static_cast<std::uint64_t>(program)));
    std::vector<std::pair<FacilityKind, std::int64_t>> facilities;
    if (const auto it = facility_levels.find(program); it != facility_levels.end()) {
      for (const FacilityEntry& f : it->second) facilities.emplace_back(f.kind, f.level);
    }

    // 1. the season as the boosters see it
    const std::int64_t swing = season_swing(s.record.wins, s.record.losses);
    const Finish finish = parse_finish(s.record.finish).value_or(Finish::None);
    const SeasonOutcome outcome{s.record.wins, s.record.conf_rank == 1, finish};

    // 2. each booster, in id order
    QUILL_TRY(const auto moods, load_booster_moods(c, program));
    std::int64_t staying = 0;
    for (const BoosterMoodRow& b : moods) {
      // an unreadable wish is judged, and kept, as the postseason wish
      const Wish wish = parse_wish(b.wish).value_or(wish_of(WishKind::Postseason));
      const bool met = wish_met(wish, outcome);
      const BoosterMood mood = judge_booster(b.enthusiasm, swing, met, finish);
      if (rng.uniform() < mood.leave_chance) {
        if (auto r = store_booster_departure(c, b.id, program, year, b.enthusiasm, mood.enthusiasm); !r) return r;
        continue;
      }
      ++staying;
      Wish next = wish;
      if (met) {
        if (auto r = store_met_wish(c, b.id, wish_key(wish), year); !r) return r;
        next = draw_booster_wish(s.prestige, facilities, rng);
      }
      if (auto r = store_booster_mood(c, b.id, mood.enthusiasm, wish_key(next)); !r) return r;
    }

    // 3. and 4. two chances of a new booster while there is room
    std::vector<JoinCandidate> candidates = join_candidates(run.legacy_rankings, program, year, boosting);
    const std::int64_t ceiling = booster_ceiling(s.prestige);
    for (int attempt = 0; attempt < kBoosterJoinAttempts; ++attempt) {
      if (staying >= ceiling) break;
      if (!(rng.uniform() < join_chance(finish))) continue;
      ++staying;
      if (!candidates.empty() && rng.uniform() < kFormerPlayerShare) {
        std::vector<double> weights;
        weights.reserve(candidates.size());
        for (const JoinCandidate& j : candidates) weights.push_back(j.legacy * j.legacy);
        const std::size_t k = rng.pick_weighted(weights);
        const JoinCandidate chosen = candidates[k];
        candidates[k] = candidates.back();
        candidates.pop_back();
        if (auto r = add_former_player_booster(c, program, s.prestige, facilities, year + 1, chosen.player_id,
                                               chosen.legacy, rng);
            !r) {
          return r;
        }
        boosting.insert(chosen.player_id);
        continue;
      }
      if (!tables) tables = load_name_tables();
      if (auto r = generate_boosters(c, *tables, program, s.prestige, s.state, facilities, year + 1, rng); !r) return r;
    }
  }
  return {};
}

}  // namespace quill::app::steps
