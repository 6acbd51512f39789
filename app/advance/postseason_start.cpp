#include "app/advance/postseason_start.hpp"

#include <algorithm>
#include <vector>

#include "app/save/rules.hpp"
#include "app/season/brackets.hpp"
#include "app/tables/schedule.hpp"
#include "app/tables/season_results.hpp"
#include "engine/league/net.hpp"

namespace quill::app {

Result<void, AppError> start_postseason(db::Connection& c, std::int64_t year) {
  // 1. to 4. the rules and every conference in standings order
  auto rules = load_league_rules(c);
  if (!rules) return unexpected(std::move(rules).error());
  auto results = load_season_results(c, year);
  if (!results) return unexpected(std::move(results).error());
  auto ranking = rank_conference_members(c, results->records, net_by_program(results->games));
  if (!ranking) return unexpected(std::move(ranking).error());
  // 5. the conference tournaments
  if (rules->conference_tournaments != ConferenceTournaments::None) {
    for (const ConferenceMembers& m : *ranking) {
      if (m.programs.size() < kConferenceTournamentMin) continue;
      const std::size_t size =
          rules->conference_tournaments == ConferenceTournaments::TopEight ? std::min<std::size_t>(m.programs.size(), 8)
                                                                           : m.programs.size();
      const std::vector<std::int64_t> field(m.programs.begin(), m.programs.begin() + static_cast<std::ptrdiff_t>(size));
      if (auto r = insert_bracket(c, year, Stage::Conference, m.conference_id, kConferenceTournamentDay, field); !r)
        return r;
    }
  }
  // 6. the first games, from the game row as it now stands
  auto game = load_game_row(c);
  if (!game) return unexpected(std::move(game).error());
  return advance_brackets(c, *game);
}

}  // namespace quill::app
