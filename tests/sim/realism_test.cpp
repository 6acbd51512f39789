// Two sides of equal, average players must play something that looks like a college game.
// The ranges are those of a college game per team, not of this engine's own output.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/sim/game.hpp"
#include "tests/sim/fixtures.hpp"

namespace quill {
namespace {

// Sums over both teams of every game. The games field counts team-games, two for each game played,
// while overtimes and home_wins count once per game and are divided by the number of games
// instead.
struct Totals {
  double games = 0, pts = 0, poss = 0, fga = 0, fgm = 0, tpa = 0, tpm = 0, fta = 0, ftm = 0, tov = 0, pf = 0,
         orb = 0, drb = 0, ast = 0, stl = 0, blk = 0, rim_a = 0, rim_m = 0, mid_a = 0, mid_m = 0, overtimes = 0,
         home_wins = 0;
};

// The seeds depend only on the game number, so a home-floor run and a neutral run start their
// games from the same random states and differ only in the floor.
Totals play_many(int games, bool neutral = false) {
  const Side away = test::average_side(1);
  const Side home = test::average_side(101);
  Totals t;
  for (int g = 0; g < games; ++g) {
    Rng rng = test::game_rng(12345, static_cast<std::uint64_t>(g));
    const GameResult r = simulate_game(away, home, neutral, rng);
    t.games += 2;  // per team
    t.pts += r.away_pts + r.home_pts;
    t.poss += r.away_poss + r.home_poss;
    // Regulation is two periods, so a game with four recorded periods adds two overtimes.
    t.overtimes += static_cast<double>(r.away_periods.size() - 2);
    if (r.home_pts > r.away_pts) ++t.home_wins;
    for (const auto* lines : {&r.away_lines, &r.home_lines}) {
      for (const BoxLine& l : *lines) {
        t.fga += l.fga, t.fgm += l.fgm, t.tpa += l.tpa, t.tpm += l.tpm, t.fta += l.fta, t.ftm += l.ftm;
        t.tov += l.tov, t.pf += l.pf, t.orb += l.orb, t.drb += l.drb, t.ast += l.ast, t.stl += l.stl,
            t.blk += l.blk;
      }
    }
    // Rim and mid-range figures are taken from the plays; threes already have their own columns in
    // the box lines.
    for (const Play& p : r.plays) {
      if (p.kind != PlayKind::Shot) continue;
      if (p.zone == Zone::Rim) t.rim_a += 1, t.rim_m += p.made ? 1 : 0;
      if (p.zone == Zone::Mid) t.mid_a += 1, t.mid_m += p.made ? 1 : 0;
    }
  }
  return t;
}

TEST(Realism, AverageSidesPlayACollegeGame) {
  constexpr int kGames = 1000;
  const Totals t = play_many(kGames);
  const double n = t.games;
  struct Row {
    const char* what;
    double value, lo, hi;
  };
  // Percentages divide summed makes by summed attempts, so a game with many shots weighs more than
  // one with few. Counts are divided by n, the 2000 team-games.
  const Row rows[] = {
      {"points per team", t.pts / n, 62, 80},
      {"possessions per team", t.poss / n, 62, 76},
      {"field goal attempts", t.fga / n, 50, 64},
      {"field goal %", t.fgm / t.fga, 0.40, 0.48},
      {"three-point attempts", t.tpa / n, 16, 28},
      {"three-point %", t.tpm / t.tpa, 0.30, 0.38},
      {"rim %", t.rim_m / t.rim_a, 0.52, 0.66},
      {"mid-range %", t.mid_m / t.mid_a, 0.33, 0.44},
      {"free throw attempts", t.fta / n, 14, 26},
      {"free throw %", t.ftm / t.fta, 0.66, 0.76},
      {"turnovers", t.tov / n, 10, 16},
      {"personal fouls", t.pf / n, 14, 21},
      {"offensive rebound %", t.orb / (t.orb + t.drb), 0.22, 0.34},
      {"assists", t.ast / n, 10, 17},
      {"steals", t.stl / n, 4, 9},
      {"blocks", t.blk / n, 2, 6},
  };
  for (const Row& r : rows) {
    // Each figure is printed even when it passes, so a drift inside its range can be seen.
    std::printf("%-22s %8.3f  (college range %.2f-%.2f)\n", r.what, r.value, r.lo, r.hi);
    EXPECT_GE(r.value, r.lo) << r.what;
    EXPECT_LE(r.value, r.hi) << r.what;
  }
  std::printf("%-22s %8.3f\n%-22s %8.3f\n", "overtimes per game", t.overtimes / kGames, "home win share",
              t.home_wins / kGames);
  // A home edge, but no blowout of equal sides: home teams win 55-70% of college games.
  EXPECT_GE(t.home_wins / kGames, 0.52);
  // The band is wider than the quoted college share at its lower end, 0.52 against 55%.
  EXPECT_LE(t.home_wins / kGames, 0.70);
  // About one game in sixteen goes to overtime between equal sides.
  EXPECT_LE(t.overtimes / kGames, 0.15);
}

// The away side's numbers over many games of average sides, one of them changed.
struct Shape {
  // All fields describe the away side except opp_transition, the home side's transition shots per
  // game.
  double poss = 0, tpa_share = 0, orb_rate = 0, tov = 0, opp_transition = 0, fta = 0;
};

// The change is applied once, before the first game. Every shape replays the same seeds on a
// neutral floor, so two shapes differ by their settings and not by a home edge or a different set
// of seeds.
Shape shape_of(const std::function<void(Side&, Side&)>& change, int games = 300) {
  Side away = test::average_side(1);
  Side home = test::average_side(101);
  change(away, home);
  // The rebound rate needs the home side's defensive rebounds, since those are the away misses it
  // failed to recover: 10 offensive against 25 defensive gives 10 / 35, about 0.29.
  double poss = 0, fga = 0, tpa = 0, orb = 0, drb_opp = 0, tov = 0, trans = 0, fta = 0;
  for (int g = 0; g < games; ++g) {
    Rng rng = test::game_rng(777, static_cast<std::uint64_t>(g));
    const GameResult r = simulate_game(away, home, true, rng);
    poss += r.away_poss;
    for (const BoxLine& l : r.away_lines) fga += l.fga, tpa += l.tpa, orb += l.orb, tov += l.tov, fta += l.fta;
    for (const BoxLine& l : r.home_lines) drb_opp += l.drb;
    for (const Play& p : r.plays)
      if (p.kind == PlayKind::Shot && p.team == 1 && p.set == PlaySet::Transition) ++trans;
  }
  // The two shares are pooled over all games; the other four are averages per game.
  return Shape{poss / games, tpa / fga, orb / (orb + drb_opp), tov / games, trans / games, fta / games};
}

TEST(Realism, SettingsMoveTheGameTheirWay) {
  const Shape base = shape_of([](Side&, Side&) {});
  // Tempo is set on both sides, so the pace of the whole game moves and not just one side's half
  // of it.
  const Shape run = shape_of([](Side& a, Side& h) { a.strategy.tempo = h.strategy.tempo = Tempo::Run; });
  const Shape grind = shape_of([](Side& a, Side& h) { a.strategy.tempo = h.strategy.tempo = Tempo::Grind; });
  const Shape perimeter = shape_of([](Side& a, Side&) { a.strategy.focus = Focus::Perimeter; });
  const Shape crash = shape_of([](Side& a, Side&) { a.strategy.glass = Glass::Crash; });
  const Shape get_back = shape_of([](Side& a, Side&) { a.strategy.glass = Glass::GetBack; });
  // Press and contact are given to the home side because their effect is read from the away side's
  // turnovers and free throws.
  const Shape pressed = shape_of([](Side&, Side& h) { h.strategy.defense = Defense::Press; });
  const Shape physical = shape_of([](Side&, Side& h) { h.strategy.contact = Contact::Physical; });
  // Each comparison asks for a margin, here five possessions a game, so that a setting with no
  // more than a trace of effect fails.
  EXPECT_GT(run.poss, base.poss + 5);
  EXPECT_LT(grind.poss, base.poss - 5);
  EXPECT_GT(perimeter.tpa_share, base.tpa_share + 0.02);
  EXPECT_GT(crash.orb_rate, base.orb_rate + 0.01);
  EXPECT_GT(crash.opp_transition, base.opp_transition + 1.0) << "crashing gives up run-outs";
  EXPECT_LT(get_back.orb_rate, base.orb_rate - 0.01);
  EXPECT_GT(pressed.tov, base.tov + 0.5);
  EXPECT_GT(physical.fta, base.fta + 1.0);
}

TEST(Realism, NeutralFloorGivesNoHomeEdge) {
  constexpr int kGames = 1000;
  const Totals t = play_many(kGames, true);
  const double share = t.home_wins / kGames;
  std::printf("home win share, neutral floor %.3f\n", share);
  // For an even chance over 1000 games the standard error is about 0.016, so 0.05 either way
  // leaves roughly three of them.
  EXPECT_GE(share, 0.45);
  EXPECT_LE(share, 0.55);
}

}  // namespace
}  // namespace quill
