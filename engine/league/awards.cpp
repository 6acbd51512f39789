/*
 * Turns season lines into award finalists. League-wide rates come from every line, while only
 * lines with enough minutes become candidates; each candidate gets six metrics, which are
 * standardised across the candidates and weighted into three rankings. season_awards then walks
 * those rankings best first, once for the whole league and once for each conference. Rankings
 * store indexes into the caller's span, so every step must see the same lines in the same order.
 */
#include "engine/league/awards.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/float_order.hpp"

namespace quill {

namespace {

double minutes(const AwardLine& l) { return l.totals.sec / 60.0; }
bool eligible(const AwardLine& l) { return minutes(l) >= kAwardMinMinutes; }

struct LeagueRates {
  double r = 1.0;   // points per possession
  double d = 0.0;   // defensive rate per minute
  // Points per 12000 seconds on court, which is five players for 40 minutes.
  double p = 72.0;  // points per team game
  double a = 0.0;   // assisted share
};

// Sums every line, including those below the minutes limit, so the averages describe the whole
// league. Each rate keeps its default when its divisor is zero.
LeagueRates league_rates(std::span<const AwardLine> lines) {
  double pts = 0, orb = 0, fga = 0, fta = 0, tov = 0, dsaved = 0, stl = 0, blk = 0, drb = 0, pf = 0, sec = 0,
         ast = 0, fgm = 0;
  for (const AwardLine& l : lines) {
    const StatTotals& t = l.totals;
    pts += t.pts; orb += t.orb; fga += t.fga; fta += t.fta; tov += t.tov; dsaved += t.dsaved; stl += t.stl;
    blk += t.blk; drb += t.drb; pf += t.pf; sec += t.sec; ast += t.ast; fgm += t.fgm;
  }
  LeagueRates rates;
  const double poss = fga + 0.44 * fta + tov;
  if (poss > 0) rates.r = (pts + 0.5 * orb) / poss;
  if (sec > 0) rates.d = (dsaved + stl + 0.4 * blk + 0.25 * drb - 0.2 * pf) / (sec / 60.0);
  // A league without a point would make the value metric divide by zero: keep the default.
  if (sec > 0 && pts > 0) rates.p = pts / (sec / 12000.0);
  if (fgm > 0) rates.a = ast / fgm;
  return rates;
}

std::vector<double> metrics_of(const AwardLine& l, const LeagueRates& lr) {
  const StatTotals& t = l.totals;
  const double g = t.g;
  const double mins = minutes(l);
  // The weights must stay equal to those of rates.d: subtracting the league rate for the minutes
  // played then makes this figure sum to about zero over the league.
  const double defense = t.dsaved + t.stl + 0.4 * t.blk + 0.25 * t.drb - 0.2 * t.pf - mins * lr.d;
  // Possessions used are charged at the league's points per possession, and made shots at its
  // assisted share. With the default 72 points the divisor is about 25.04.
  const double value = (t.pts + 0.6 * t.ast + 0.5 * t.orb - 0.6 * lr.a * t.fgm - (t.fga + 0.44 * t.fta + t.tov) * lr.r +
                        defense + mins * 2.5 / 40.0) /
                       (lr.p * 4.0 / 11.5);
  const double scoring = t.g > 0 ? t.pts / g : 0.0;
  const double playmaking = t.g > 0 ? (static_cast<double>(t.ast) + t.orb + t.drb) / g : 0.0;
  const double stocks = t.g > 0 ? (static_cast<double>(t.stl) + t.blk) / g : 0.0;
  // This order is the column order of z and of the weight arrays; change all of them together.
  return {value, scoring, playmaking, l.team_win_pct, defense, stocks};
}

}  // namespace

AwardRanking rank_award_candidates(std::span<const AwardLine> lines, std::span<const std::size_t> candidates,
                                   const std::vector<std::vector<double>>& z, const double (&weights)[6]) {
  AwardRanking out;
  out.reserve(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    double score = 0.0;
    for (std::size_t m = 0; m < 6; ++m) score += weights[m] * z[m][i];
    // Stores the line's index in the input, not the candidate position i that z uses.
    out.push_back(RankedLine{candidates[i], score});
  }
  std::stable_sort(out.begin(), out.end(), [&](const RankedLine& a, const RankedLine& b) {
    if (const int c = total_cmp(a.score, b.score); c != 0) return c > 0;
    return lines[a.line].player_id < lines[b.line].player_id;
  });
  return out;
}

AwardRankings award_candidate_metrics(std::span<const AwardLine> lines) {
  const LeagueRates lr = league_rates(lines);
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (eligible(lines[i])) candidates.push_back(i);
  const std::size_t k = candidates.size();
  std::vector<std::vector<double>> z(6, std::vector<double>(k, 0.0));
  for (std::size_t i = 0; i < k; ++i) {
    const auto m = metrics_of(lines[candidates[i]], lr);
    for (std::size_t j = 0; j < 6; ++j) z[j][i] = m[j];
  }
  for (auto& column : z) {
    // Without candidates the mean would be 0 / 0; the empty columns then yield empty rankings.
    if (k == 0) break;
    double sum = 0.0;
    for (double x : column) sum += x;
    const double mean = sum / static_cast<double>(k);
    double sq = 0.0;
    for (double x : column) sq += (x - mean) * (x - mean);
    // Population deviation, dividing by k: 10, 20, 30 give a mean of 20, a deviation of about 8.16
    // and scores of about -1.22, 0 and 1.22.
    const double sd = std::sqrt(sq / static_cast<double>(k));
    // A column without spread, as with a single candidate, counts as 0 for everyone instead of
    // dividing by almost zero.
    for (double& x : column) x = sd > 1e-9 ? (x - mean) / sd : 0.0;
  }
  // Each set of weights sums to 1. Standard scores of 1 in value and 2 in scoring, 0 elsewhere,
  // give 0.4 + 0.7 = 1.1 here and 1.4 with kSixth.
  static constexpr double kPlayer[6] = {0.4, 0.35, 0.1, 0.15, 0, 0};
  static constexpr double kSixth[6] = {0.4, 0.5, 0, 0.1, 0, 0};
  static constexpr double kDefense[6] = {0, 0, 0, 0, 0.5, 0.5};
  return AwardRankings{rank_award_candidates(lines, candidates, z, kPlayer),
                       rank_award_candidates(lines, candidates, z, kSixth),
                       rank_award_candidates(lines, candidates, z, kDefense)};
}

std::vector<std::int64_t> award_conferences(std::span<const AwardLine> lines) {
  std::vector<std::int64_t> out;
  for (const AwardLine& l : lines)
    if (eligible(l)) out.push_back(l.conference_id);
  std::sort(out.begin(), out.end());
  // unique drops only adjacent duplicates, hence the sort first: 7, 3, 7 becomes 3, 7.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<Finalist> season_awards(std::span<const AwardLine> lines) {
  const AwardRankings rk = award_candidate_metrics(lines);
  const std::vector<std::int64_t> conferences = award_conferences(lines);
  std::vector<Finalist> out;

  struct Award {
    AwardKind kind;
    const AwardRanking* ranking;
    bool (*filter)(const AwardLine&);
  };
  // Table order is output order within a scope. The sixth man must start fewer than half his
  // games: 9 of 20 passes, 10 of 20 does not.
  const Award awards[] = {
      {AwardKind::PlayerOfYear, &rk.player, [](const AwardLine&) { return true; }},
      {AwardKind::DefensivePlayerOfYear, &rk.defensive, [](const AwardLine&) { return true; }},
      {AwardKind::FreshmanOfYear, &rk.player, [](const AwardLine& l) { return l.freshman; }},
      {AwardKind::SixthMan, &rk.sixth_man,
       [](const AwardLine& l) { return l.totals.g > 0 && 2 * std::uint64_t{l.totals.gs} < l.totals.g; }},
  };
  auto scope = [&](std::optional<std::int64_t> conference, std::size_t count) {
    for (const Award& a : awards) {
      // Ranks restart for each award and count only lines that pass both filters, so they run 1,
      // 2, 3 without gaps and stop early when candidates run out.
      std::uint8_t rank = 0;
      for (const RankedLine& r : *a.ranking) {
        if (rank >= count) break;
        const AwardLine& l = lines[r.line];
        if (conference && l.conference_id != *conference) continue;
        if (!a.filter(l)) continue;
        ++rank;
        out.push_back(Finalist{conference, l.player_id, l.program_id, a.kind, rank});
      }
    }
  };
  scope(std::nullopt, 5);
  for (std::int64_t c : conferences) scope(c, 3);
  return out;
}

}  // namespace quill
