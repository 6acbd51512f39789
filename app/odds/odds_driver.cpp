#include "app/odds/odds_driver.hpp"

#include <vector>

#include "app/batch_pool.hpp"
#include "app/rules.hpp"
#include "app/tables/standings_odds.hpp"

namespace quill::app {

Rng standings_odds_rng(std::int64_t seed, std::int64_t year) {
  // Each key is formed as the finaliser's input, "(K xor x) + G", and finished explicitly.
  const std::uint64_t a = finish_key((static_cast<std::uint64_t>(seed) ^ kGoldenGamma) + kGoldenGamma);
  const std::uint64_t b = finish_key((a ^ kStandingsOddsStream) + kGoldenGamma);
  const std::uint64_t c = finish_key((b ^ static_cast<std::uint64_t>(year)) + kGoldenGamma);
  return rng_from_seed(c);
}

namespace {

OddsRules odds_rules(const Rules& rules) {
  OddsRules out;
  out.field = rules.field;
  out.automatic_bids = rules.automatic_bids;
  switch (rules.conference_tournaments) {
    case ConferenceTournaments::All: out.conference_tournaments = ConferenceFormat::All; break;
    case ConferenceTournaments::TopEight: out.conference_tournaments = ConferenceFormat::TopEight; break;
    case ConferenceTournaments::None: out.conference_tournaments = ConferenceFormat::None; break;
  }
  return out;
}

std::uint8_t game_result(const OddsGameRow& g, bool opening) {
  if (opening || !g.home_pts || !g.away_pts) return kUnplayed;
  return *g.home_pts > *g.away_pts ? kHomeWon : kAwayWon;
}

}  // namespace

Result<std::map<std::int64_t, TeamOdds>, AppError> compute_standings_odds(db::Connection& c, const GameRow& game,
                                                                         const std::map<std::int64_t, UnitProfile>& units,
                                                                         bool opening) {
  // 1. every program's present conference
  QUILL_TRY(const auto conferences, load_program_conference_ids(c));
  // 4. the regular-season games, by day and then id
  QUILL_TRY(const auto rows, load_odds_game_rows(c, game.year));
  return standings_odds_of_games(game, units, conferences, rows, opening);
}

Result<std::map<std::int64_t, TeamOdds>, AppError> standings_odds_of_games(
    const GameRow& game, const std::map<std::int64_t, UnitProfile>& units,
    const std::map<std::int64_t, std::int64_t>& conferences, const std::vector<OddsGameRow>& rows, bool opening) {
  // 2. and 3. the teams in ascending program id (the map's order)
  std::vector<OddsTeam> teams;
  std::map<std::int64_t, std::size_t> index;
  teams.reserve(units.size());
  for (const auto& [program, u] : units) {
    const auto conf = conferences.find(program);
    index.emplace(program, teams.size());
    teams.push_back(OddsTeam{program, conf == conferences.end() ? 0 : conf->second, unit_power(u)});
  }
  // 4. the games as team indexes
  std::vector<OddsGame> games;
  games.reserve(rows.size());
  for (const OddsGameRow& g : rows) {
    const auto home = index.find(g.home_id);
    const auto away = index.find(g.away_id);
    if (home == index.end() || away == index.end()) continue;
    games.push_back(OddsGame{home->second, away->second, game_result(g, opening), g.conference, g.neutral});
  }
  // 5. the generator of the save's seed and the year
  Rng rng = standings_odds_rng(game.seed, game.year);
  // 6. the league rules
  QUILL_TRY(const Rules rules, rules_of(game.rules));
  // 7. and 8. the runs, the i-th outlook to the i-th program
  std::vector<TeamOdds> outlooks = standings_odds_sim(teams, games, odds_rules(rules), rng, batch_runner());
  std::map<std::int64_t, TeamOdds> out;
  for (std::size_t i = 0; i < teams.size(); ++i) out.emplace(teams[i].id, std::move(outlooks[i]));
  return out;
}

}  // namespace quill::app
