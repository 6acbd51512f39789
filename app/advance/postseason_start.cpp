#include "app/advance/postseason_start.hpp"

#include <algorithm>
#include <vector>

#include "app/rules.hpp"
#include "app/season/brackets.hpp"
#include "app/tables/schedule.hpp"
#include "app/tables/season_results.hpp"
#include "engine/league/net.hpp"

namespace quill::app {

Result<void, AppError> start_postseason(db::Connection& c, const GameRow& game) {
  const std::int64_t year = game.year;
  // 1. to 4. the rules and every conference in standings order
  QUILL_TRY(const Rules rules, rules_of(game.rules));
  QUILL_TRY(const SeasonResults results, load_season_results(c, year));
  QUILL_TRY(const std::vector<ConferenceMembers> ranking,
            rank_conference_members(c, results.records, net_by_program(results.games)));
  // 5. the conference tournaments
  if (rules.conference_tournaments != ConferenceTournaments::None) {
    for (const ConferenceMembers& m : ranking) {
      if (m.programs.size() < kConferenceTournamentMin) continue;
      const std::size_t size =
          rules.conference_tournaments == ConferenceTournaments::TopEight ? std::min<std::size_t>(m.programs.size(), 8)
                                                                          : m.programs.size();
      const std::vector<std::int64_t> field(m.programs.begin(), m.programs.begin() + static_cast<std::ptrdiff_t>(size));
      if (auto r = insert_bracket(c, year, Stage::Conference, m.conference_id, kConferenceTournamentDay, field); !r)
        return r;
    }
  }
  // 6. the first games, from the game row as it now stands: read again, since only the row
  // written by the phase change carries the postseason that lets the brackets move
  QUILL_TRY(const GameRow now, load_game_row(c));
  return advance_brackets(c, now);
}

}  // namespace quill::app
