#include "app/views/standings.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "app/db/kept_reads.hpp"
#include "app/rules.hpp"
#include "app/tables/conferences.hpp"
#include "app/tables/season_games.hpp"
#include "engine/league/power.hpp"
#include "engine/league/schedule.hpp"

namespace quill::app {

namespace {

template <class T>
std::optional<T> find_in(const std::map<std::int64_t, T>& m, std::int64_t id) {
  const auto it = m.find(id);
  if (it == m.end()) return std::nullopt;
  return it->second;
}

struct Totals {
  std::uint32_t points_for = 0;
  std::uint32_t points_against = 0;
  WinLoss quad1;
};

// The NET ranks as of the first day of the current week: only while regular-season games
// remain and once the latest played one is past the first week.
std::optional<RankMap> prior_net_ranks(const YearGames& year_games) {
  const std::vector<DatedTeamGame>& regular = year_games.regular;
  if (regular.empty()) return std::nullopt;
  const std::int64_t week_start = week_days(week_of_day(regular.back().day)).first;
  if (week_start <= 0 || !year_games.regular_open) return std::nullopt;
  std::vector<TeamGame> before;
  for (const DatedTeamGame& g : regular) {
    if (g.day < week_start) before.push_back(g.game);
  }
  return rank_by_net(before);
}

Result<std::vector<ConferenceStandings>, AppError> read_standings(db::Connection& c, std::int64_t year) {
  // 1. and 2. the year's games, read once, and the NET ranks over every played game
  QUILL_TRY(const YearGames year_games, load_year_games(c, year));
  const SeasonResults& results = year_games.results;
  const RankMap net_ranks = rank_by_net(results.games);
  // 3. points and quadrant-1 records
  std::map<std::int64_t, Totals> totals;
  for (const TeamGame& g : results.games) {
    Totals& t = totals[g.program];
    t.points_for += g.points_for;
    t.points_against += g.points_against;
    const auto opponent_rank = find_in(net_ranks, g.opponent);
    if (opponent_rank && *opponent_rank <= quad1_limit(g.venue)) (g.won ? t.quad1.first : t.quad1.second) += 1;
  }
  // 4. every program's results in the order played, and the scores for the power ratings
  const std::vector<GameScore>& scores = year_games.scores;
  std::map<std::int64_t, std::vector<bool>> played;
  for (const GameScore& g : scores) {
    const bool home_won = g.home_pts > g.away_pts;
    played[g.home_id].push_back(home_won);
    played[g.away_id].push_back(!home_won);
  }
  // 5. conference games left
  const std::map<std::int64_t, std::uint32_t>& left = year_games.conference_left;
  // 6. the NET ranks at the start of the week
  const std::optional<RankMap> prior = prior_net_ranks(year_games);
  // 7. NET figures and the ranks by their strength of schedule
  const std::map<std::int64_t, NetRating> net = compute_net(results.games);
  std::map<std::int64_t, double> net_sos;
  for (const auto& [id, r] : net) net_sos.emplace(id, r.sos);
  const RankMap net_sos_ranks = rank_figures(net_sos);
  // 8. power ratings with their two ranks
  const std::map<std::int64_t, PowerRating> power = power_rankings(scores);
  std::map<std::int64_t, double> power_figures, power_sos;
  for (const auto& [id, r] : power) {
    power_figures.emplace(id, r.power);
    power_sos.emplace(id, r.sos);
  }
  const RankMap power_ranks = rank_figures(power_figures);
  const RankMap power_sos_ranks = rank_figures(power_sos);
  // 9. one table per conference
  QUILL_TRY(std::vector<StandingsConference> conferences, load_standings_conferences(c));
  std::vector<ConferenceStandings> tables;
  std::map<std::int64_t, std::size_t> table_of;
  for (StandingsConference& k : conferences) {
    table_of.emplace(k.id, tables.size());
    tables.push_back(ConferenceStandings{k.id, std::move(k.name), std::move(k.abbrev), 0, k.tier, 0, 0, {}});
  }
  // 10. the members of the year, each row assembled from the maps
  QUILL_TRY(std::vector<YearMember> members, load_year_members(c, year));
  for (YearMember& m : members) {
    if (!m.conference_id) continue;
    const auto table = table_of.find(*m.conference_id);
    if (table == table_of.end()) continue;
    StandingsRow row;
    row.program_id = m.program_id;
    row.school = std::move(m.school);
    const TeamRecord record = find_in(results.records, m.program_id).value_or(TeamRecord{});
    row.w = record.w;
    row.l = record.l;
    row.conf_w = record.conf_w;
    row.conf_l = record.conf_l;
    const Totals t = find_in(totals, m.program_id).value_or(Totals{});
    row.points_for = t.points_for;
    row.points_against = t.points_against;
    row.quad1 = t.quad1;
    if (const auto it = played.find(m.program_id); it != played.end()) {
      row.last10 = last_ten(it->second);
      row.streak = streak_of(it->second);
    }
    row.conf_rem = find_in(left, m.program_id).value_or(0);
    if (const auto r = find_in(net, m.program_id)) row.net = r->net;
    row.sos_rank = find_in(net_sos_ranks, m.program_id);
    row.net_rank = find_in(net_ranks, m.program_id);
    if (prior) row.net_prior = find_in(*prior, m.program_id);
    if (const auto p = find_in(power, m.program_id)) {
      row.power = PowerView{power_ranks.at(m.program_id), p->power, p->offense, p->defense, p->sos,
                            power_sos_ranks.at(m.program_id), static_cast<double>(row.w) - p->expected_wins};
    }
    tables[table->second].rows.push_back(std::move(row));
  }
  // 11. the rules and the tier order
  QUILL_TRY(const Rules rules, load_league_rules(c));
  QUILL_TRY(const auto tier_order, conference_tier_order(c));
  // 12. order, promotion places, tournament places and their status
  for (ConferenceStandings& k : tables) {
    std::sort(k.rows.begin(), k.rows.end(), [&](const StandingsRow& a, const StandingsRow& b) {
      return standings_order(a, b, rules.promotion);
    });
    const std::size_t n = k.rows.size();
    const auto position = tier_order.find(k.conference_id);
    const auto [up, down] =
        tier_places(position == tier_order.end() ? std::nullopt : std::optional<std::size_t>(position->second),
                    tier_order.size(), n, rules.promotion);
    k.up = up;
    k.down = down;
    std::size_t berths = 0;
    if (rules.conference_tournaments != ConferenceTournaments::None && n >= 4) {
      berths = rules.conference_tournaments == ConferenceTournaments::All ? n : std::min<std::size_t>(n, 8);
    }
    k.berths = static_cast<std::uint32_t>(berths);
    if (berths > 0 && berths < n) {  // only a top-eight field leaves members out
      std::vector<ClinchRecord> records;
      records.reserve(n);
      for (const StandingsRow& r : k.rows) records.push_back({r.conf_w, r.conf_l, r.conf_rem});
      const std::vector<ClinchStatus> status = clinch_status(records, berths);
      for (std::size_t i = 0; i < n; ++i) k.rows[i].berth = status[i];
    }
  }
  // 13. conferences without members drop out
  std::erase_if(tables, [](const ConferenceStandings& k) { return k.rows.empty(); });
  return tables;
}

}  // namespace

// The standings and the game preview both take the whole league's tables: kept by year while
// the file stands as it was read.
Result<std::vector<ConferenceStandings>, AppError> compute_standings(db::Connection& c, std::int64_t year) {
  static db::KeptReads<std::int64_t, std::vector<ConferenceStandings>> kept;
  return kept.get(c, year, [&] { return read_standings(c, year); });
}

const StandingsRow* find_standings_row(const std::vector<ConferenceStandings>& tables, std::int64_t program_id) {
  for (const ConferenceStandings& k : tables) {
    for (const StandingsRow& r : k.rows) {
      if (r.program_id == program_id) return &r;
    }
  }
  return nullptr;
}

}  // namespace quill::app
