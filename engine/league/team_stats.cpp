/*
 * Builds season totals for each program from the two sides of its games, and defines the
 * categories computed from them. team_totals_of pairs the sides by game and adds each side's sums
 * to its own program and to the opponent half of the other. The functions in the category table
 * then read one TeamTotals each and return a figure. competition_rank places such a figure among
 * others, given the category's flag for whether lower is better.
 */
#include "engine/league/team_stats.hpp"

#include "common/float_order.hpp"
#include "engine/records/box_stats.hpp"

namespace quill {

namespace {

// Walks the shared stat table, so a column takes part once it points at a TeamSums member; columns
// with a null pointer have no team sum and are passed over.
void add(TeamSums& to, const TeamSums& s) {
  for (const StatColumn& c : kStatColumns) {
    if (c.team != nullptr) to.*c.team += s.*c.team;
  }
}

// Every value is 0 when its denominator is not above 0.
double ratio(double num, double den) { return den > 0 ? num / den : 0.0; }

}  // namespace

std::map<std::int64_t, TeamTotals> team_totals_of(std::span<const GameSideSums> sides) {
  // Holds pointers into `sides`, which stay valid because the span's data is not touched during
  // the call.
  std::map<std::int64_t, std::vector<const GameSideSums*>> by_game;
  for (const GameSideSums& s : sides) by_game[s.game_id].push_back(&s);
  std::map<std::int64_t, TeamTotals> out;
  for (const auto& [game, rows] : by_game) {
    // Without exactly two sides there is no opponent to pair, so the game adds nothing, not even
    // to the games count.
    if (rows.size() != 2) continue;
    for (int i = 0; i < 2; ++i) {
      const GameSideSums& me = *rows[i];
      const GameSideSums& them = *rows[1 - i];
      // Creates a zeroed entry on first use. It is reached only for a counted game, so the games
      // count of an entry is at least 1.
      TeamTotals& t = out[me.program_id];
      t.games += 1;
      t.possessions += me.possessions;
      add(t.own, me.sums);
      add(t.opp, them.sums);
    }
  }
  return out;
}

std::string_view stat_format_text(StatFormat f) {
  switch (f) {
    case StatFormat::Per: return "per";
    case StatFormat::Pct: return "pct";
    case StatFormat::Share: return "share";
  }
  // Reached only by a value outside the enumerators; it reads as "per".
  return "per";
}

std::vector<StatCategory> stat_categories() {
  using F = StatFormat;
  using T = const TeamTotals&;
  // Each row gives key, label, description, group, format, lower-is-better and the function. The
  // format goes with the scale: Pct values are plain fractions, while Share values are already
  // multiplied by 100. So 30 baskets, 10 of them threes, on 60 attempts give an eFG of 35 / 60 =
  // 0.583, but 10 offensive rebounds against 30 opposing defensive ones give 25. The block rate
  // divides by the opponent's attempts less his threes, which leaves the twos. The lambdas capture
  // nothing, as conversion to a plain function pointer requires.
  return {
      {"ppg", "PPG", "Points per game", "season", F::Per, false, [](T t) { return ratio(t.own.pts, t.games); }},
      {"oppg", "Opp PPG", "Points allowed per game", "season", F::Per, true,
       [](T t) { return ratio(t.opp.pts, t.games); }},
      {"rpg", "RPG", "Rebounds per game", "season", F::Per, false,
       [](T t) { return ratio(t.own.orb + t.own.drb, t.games); }},
      {"net", "NetRtg", "Point margin per 100 possessions", "season", F::Per, false,
       [](T t) { return ratio((t.own.pts - t.opp.pts) * 100, t.possessions); }},
      {"pace", "Pace", "Possessions per game", "season", F::Per, false,
       [](T t) { return ratio(t.possessions, t.games); }},
      {"ortg", "ORtg", "Points per 100 possessions", "offense", F::Per, false,
       [](T t) { return ratio(t.own.pts * 100, t.possessions); }},
      {"efg", "eFG%", "Effective field goal pct", "offense", F::Pct, false,
       [](T t) { return ratio(t.own.fgm + 0.5 * t.own.tpm, t.own.fga); }},
      {"tov", "TOV%", "Turnovers per 100 possessions", "offense", F::Share, true,
       [](T t) { return ratio(t.own.tov * 100, t.possessions); }},
      {"orb", "ORB%", "Offensive rebound pct", "offense", F::Share, false,
       [](T t) { return ratio(t.own.orb * 100, t.own.orb + t.opp.drb); }},
      {"ftr", "FTr", "Free throws attempted per field goal attempt", "offense", F::Pct, false,
       [](T t) { return ratio(t.own.fta, t.own.fga); }},
      {"three", "3P%", "Three-point pct", "offense", F::Pct, false, [](T t) { return ratio(t.own.tpm, t.own.tpa); }},
      {"three_rate", "3PAr", "Threes per field goal attempt", "offense", F::Pct, false,
       [](T t) { return ratio(t.own.tpa, t.own.fga); }},
      {"ft", "FT%", "Free throw pct", "offense", F::Pct, false, [](T t) { return ratio(t.own.ftm, t.own.fta); }},
      {"ast_rate", "AST%", "Share of made baskets assisted", "offense", F::Share, false,
       [](T t) { return ratio(t.own.ast * 100, t.own.fgm); }},
      {"drtg", "DRtg", "Points allowed per 100 possessions", "defense", F::Per, true,
       [](T t) { return ratio(t.opp.pts * 100, t.possessions); }},
      {"opp_efg", "Opp eFG%", "Opponent effective field goal pct", "defense", F::Pct, true,
       [](T t) { return ratio(t.opp.fgm + 0.5 * t.opp.tpm, t.opp.fga); }},
      {"opp_tov", "Opp TOV%", "Opponent turnovers per 100 possessions", "defense", F::Share, false,
       [](T t) { return ratio(t.opp.tov * 100, t.possessions); }},
      {"drb", "DRB%", "Defensive rebound pct", "defense", F::Share, false,
       [](T t) { return ratio(t.own.drb * 100, t.own.drb + t.opp.orb); }},
      {"opp_ftr", "Opp FTr", "Opponent free throws per field goal attempt", "defense", F::Pct, true,
       [](T t) { return ratio(t.opp.fta, t.opp.fga); }},
      {"blk_rate", "BLK%", "Opponent twos blocked", "defense", F::Share, false,
       [](T t) { return ratio(t.own.blk * 100, t.opp.fga - t.opp.tpa); }},
      {"stl_rate", "STL%", "Steals per 100 opponent possessions", "defense", F::Share, false,
       [](T t) { return ratio(t.own.stl * 100, t.possessions); }},
  };
}

std::uint32_t competition_rank(std::span<const double> field, double value, bool lower) {
  std::uint32_t better = 0;
  for (double v : field) {
    const int c = total_cmp(v, value);
    // Strict comparison lets `value` itself be in the field without counting against it. With
    // `lower`, 65 in 60, 65, 65, 70 has one better and ranks 2, and 70 ranks 4. An empty field
    // gives 1.
    if (lower ? c < 0 : c > 0) ++better;
  }
  return better + 1;
}

}  // namespace quill
