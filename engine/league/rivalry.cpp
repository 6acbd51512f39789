/*
 * Keeps a running weight per pair of programs and turns it into heat and a list of rivalries.
 * rivalry_weights adds a season to the tally, rivalry_heat_rows reads the tally for a given year,
 * and pick_rivalries filters those rows. The first two must be given the same base_year, because
 * one scales by the inverse of the other's factor.
 */
#include "engine/league/rivalry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>

#include "common/float_order.hpp"

namespace quill {

namespace {

ProgramPair pair_of(std::int64_t x, std::int64_t y) { return x < y ? ProgramPair{x, y} : ProgramPair{y, x}; }

}  // namespace

double rivalry_round_weight(std::uint8_t round) {
  // The table covers rounds 0 to 8; a higher number weighs 1 instead of reading past its end.
  static constexpr double kWeights[] = {1, 2, 3, 3, 3, 4, 4, 5, 6};
  return round < 9 ? kWeights[round] : 1.0;
}

std::vector<ProgramPair> rivalry_weights(Running& tally, std::int64_t base_year, std::int64_t year,
                                         std::vector<RivalryGame> games, std::vector<TitleRace> races) {
  // Later seasons are stored larger instead of shrinking old ones: 4 points earned two years after
  // base_year are stored as 4 / 0.81, about 4.94, and read back as 4 that year and 3.6 the next.
  const double scale = std::pow(0.9, static_cast<double>(base_year - year));
  // Floating-point sums depend on the order of addition, so games are added in a fixed order
  // rather than the caller's; only games equal in all these keys keep their given order.
  std::stable_sort(games.begin(), games.end(), [](const RivalryGame& a, const RivalryGame& b) {
    return std::make_tuple(pair_of(a.home, a.away), a.round, a.home, a.home_pts, a.away_pts, a.overtimes) <
           std::make_tuple(pair_of(b.home, b.away), b.round, b.home, b.home_pts, b.away_pts, b.overtimes);
  });
  std::set<ProgramPair> touched;
  for (const RivalryGame& g : games) {
    const double w = rivalry_round_weight(g.round);
    double e = w;
    const auto margin = std::abs(static_cast<std::int64_t>(g.home_pts) - static_cast<std::int64_t>(g.away_pts));
    if (margin < 4) e += 1.0;
    if (g.overtimes > 0) e += 0.5;
    // Elimination adds the round weight a second time: a round 8 elimination game won by 3 in
    // overtime gives 6 + 1 + 0.5 + 6 = 13.5.
    if (g.elimination) e += w;
    if (g.round <= 1 && g.both_in_tournament) e *= 1.5;
    const ProgramPair p = pair_of(g.home, g.away);
    RunningEntry& entry = tally[p];
    entry.weight += e * scale;
    entry.meetings += 1;
    const std::int64_t winner = g.home_pts > g.away_pts ? g.home : g.away;
    if (winner == p.first) entry.a_wins += 1;
    touched.insert(p);
  }
  std::stable_sort(races.begin(), races.end(), [](const TitleRace& a, const TitleRace& b) {
    return pair_of(a.first, a.second) < pair_of(b.first, b.second);
  });
  // Races come after the games so that a pair that first met this season counts. A pair that has
  // never met gets no entry, and a race adds weight but no meeting.
  for (const TitleRace& r : races) {
    const auto it = tally.find(pair_of(r.first, r.second));
    if (it == tally.end()) continue;
    it->second.weight += 3.0 * scale;
    touched.insert(it->first);
  }
  return {touched.begin(), touched.end()};
}

std::vector<HeatRow> rivalry_heat_rows(const Running& tally, std::int64_t base_year, std::int64_t year) {
  std::vector<HeatRow> rows;
  rows.reserve(tally.size());
  const double scale = std::pow(0.9, static_cast<double>(year - base_year));
  for (const auto& [p, e] : tally) {
    // A damaged tally with no meetings must not give NaN: it has no heat.
    double balance = 0.0;
    if (e.meetings > 0) {
      // Zero for an even series, one for a sweep: 7 wins in 10 meetings give |14 - 10| / 10 = 0.4
      // and a balance of 0.6, while 10 in 10 stops at the floor of 0.25.
      const double lopsided =
          std::abs(2.0 * static_cast<double>(e.a_wins) - static_cast<double>(e.meetings)) / static_cast<double>(e.meetings);
      balance = std::max(1.0 - lopsided, 0.25);
    }
    rows.push_back(HeatRow{p.first, p.second, e.weight * scale * balance, e.meetings, e.a_wins});
  }
  return rows;
}

std::vector<HeatRow> pick_rivalries(const std::vector<HeatRow>& rows) {
  std::vector<const HeatRow*> candidates;
  for (const HeatRow& r : rows) {
    if (r.heat >= 9.0 && r.meetings >= 6) candidates.push_back(&r);
  }
  std::map<std::int64_t, std::vector<const HeatRow*>> by_program;
  for (const HeatRow* r : candidates) {
    by_program[r->program_a].push_back(r);
    by_program[r->program_b].push_back(r);
  }
  // A pair needs to be in the top two of just one side, so a program can end up in more than two
  // rivalries. The set drops pairs chosen from both sides and keeps the output ascending.
  std::set<ProgramPair> chosen;
  std::map<ProgramPair, const HeatRow*> row_of;
  for (auto& [program, list] : by_program) {
    (void)program;
    std::stable_sort(list.begin(), list.end(), [](const HeatRow* a, const HeatRow* b) {
      if (const int c = total_cmp(a->heat, b->heat); c != 0) return c > 0;
      return std::make_pair(a->program_a, a->program_b) < std::make_pair(b->program_a, b->program_b);
    });
    for (std::size_t i = 0; i < list.size() && i < 2; ++i) {
      const ProgramPair p{list[i]->program_a, list[i]->program_b};
      chosen.insert(p);
      row_of[p] = list[i];
    }
  }
  std::vector<HeatRow> out;
  out.reserve(chosen.size());
  for (const ProgramPair& p : chosen) out.push_back(*row_of[p]);
  return out;
}

}  // namespace quill
