// The standings odds: invariants of the figures, fixed seasons, small leagues and draw counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <span>
#include <vector>

#include "common/panic.hpp"
#include "common/worker_pool.hpp"
#include "engine/league/bracket.hpp"
#include "engine/league/field.hpp"
#include "engine/lineup.hpp"
#include "engine/sim/odds.hpp"
#include "engine/sim/odds_field.hpp"

namespace quill {
namespace {

struct League {
  std::vector<OddsTeam> teams;
  std::vector<OddsGame> games;
};

// Conferences of the given sizes (ids 10, 20, ... in reverse list order, so that ids and list
// order differ), a double round robin in each, and `cross` games of each team against teams of
// other conferences. Ratings spread over 10 points.
League make_league(const std::vector<std::size_t>& sizes, std::size_t cross) {
  League l;
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  for (std::size_t c = 0; c < sizes.size(); ++c) {
    const std::size_t first = l.teams.size();
    for (std::size_t i = 0; i < sizes[c]; ++i) {
      const std::size_t t = l.teams.size();
      l.teams.push_back(OddsTeam{static_cast<std::int64_t>(1000 - t), static_cast<std::int64_t>(10 * (sizes.size() - c)),
                                 45.0 + static_cast<double>((t * 37) % 100) / 10.0});
    }
    ranges.emplace_back(first, l.teams.size());
  }
  for (const auto& [first, end] : ranges)
    for (std::size_t a = first; a < end; ++a)
      for (std::size_t b = first; b < end; ++b)
        if (a != b) l.games.push_back(OddsGame{a, b, kUnplayed, true, false});
  const std::size_t n = l.teams.size();
  for (std::size_t k = 1; k <= cross; ++k)
    for (std::size_t t = 0; t < n; ++t) {
      const std::size_t u = (t + 11 * k) % n;
      if (l.teams[t].conference != l.teams[u].conference)
        l.games.push_back(OddsGame{t, u, kUnplayed, false, k % 3 == 0});
    }
  return l;
}

// Plays every game with a fixed rule so that records are known: the better-rated side wins.
void play_all(League& l) {
  for (OddsGame& g : l.games) g.result = l.teams[g.home].rating > l.teams[g.away].rating ? kHomeWon : kAwayWon;
}

std::vector<std::uint32_t> games_of(const League& l) {
  std::vector<std::uint32_t> n(l.teams.size(), 0);
  for (const OddsGame& g : l.games) ++n[g.home], ++n[g.away];
  return n;
}

double total(const std::vector<TeamOdds>& odds, double TeamOdds::*field) {
  double s = 0.0;
  for (const TeamOdds& o : odds) s += o.*field;
  return s;
}

std::vector<TeamOdds> run(const League& l, const OddsRules& rules, std::uint64_t key = 1) {
  Rng rng = rng_from_seed(key);
  return standings_odds_sim(l.teams, l.games, rules, rng);
}

const std::vector<std::size_t> kSizes = {12, 10, 14, 8, 3, 9, 11, 10, 6, 4, 13};  // 100 teams

TEST(StandingsOdds, FiguresAddUp) {
  const OddsRules variants[] = {
      {68, ConferenceFormat::All, true},      {64, ConferenceFormat::TopEight, true},
      {32, ConferenceFormat::None, true},     {16, ConferenceFormat::All, false},
      {68, ConferenceFormat::None, false},
  };
  League l = make_league(kSizes, 4);
  l.games[5].result = kHomeWon;  // a few games already played
  l.games[40].result = kAwayWon;
  const auto played = games_of(l);
  const std::size_t most = *std::max_element(played.begin(), played.end());
  std::size_t conference_games = 0;
  for (const OddsGame& g : l.games) conference_games += g.conference;

  for (const OddsRules& rules : variants) {
    const auto odds = run(l, rules);
    ASSERT_EQ(odds.size(), l.teams.size());
    const double field = static_cast<double>(rules.field);
    EXPECT_NEAR(total(odds, &TeamOdds::field), field, 1e-9) << rules.field;
    EXPECT_NEAR(total(odds, &TeamOdds::final_four), 4.0, 1e-9);
    EXPECT_NEAR(total(odds, &TeamOdds::champion), 1.0, 1e-9);
    EXPECT_NEAR(total(odds, &TeamOdds::top_seed), 16.0, 1e-9);
    EXPECT_NEAR(total(odds, &TeamOdds::sweet_sixteen), 16.0, 1e-9);
    EXPECT_NEAR(total(odds, &TeamOdds::wins), static_cast<double>(l.games.size()), 1e-9);
    EXPECT_NEAR(total(odds, &TeamOdds::conf_wins), static_cast<double>(conference_games), 1e-9);
    EXPECT_NEAR(total(odds, &TeamOdds::conf_losses), static_cast<double>(conference_games), 1e-9);

    for (std::size_t t = 0; t < odds.size(); ++t) {
      const TeamOdds& o = odds[t];
      EXPECT_NEAR(o.wins + o.losses, played[t], 1e-9);
      ASSERT_EQ(o.win_counts.size(), most + 1);
      double chance = 0.0, expected = 0.0;
      for (std::size_t w = 0; w < o.win_counts.size(); ++w) {
        chance += o.win_counts[w];
        expected += static_cast<double>(w) * o.win_counts[w];
      }
      EXPECT_NEAR(chance, 1.0, 1e-9);
      EXPECT_NEAR(expected, o.wins, 1e-9);
      for (double p : {o.conf_title, o.conf_tournament, o.field, o.top_seed, o.sweet_sixteen, o.final_four,
                       o.champion}) {
        EXPECT_GE(p, 0.0);
        EXPECT_LE(p, 1.0);
      }
      // Deeper rounds are subsets of earlier ones.
      EXPECT_LE(o.champion, o.final_four);
      EXPECT_LE(o.final_four, o.sweet_sixteen + 1e-12);
      EXPECT_LE(o.sweet_sixteen, o.field + 1e-12);
      EXPECT_LE(o.top_seed, o.field + 1e-12);
    }

    // Per conference: places 1..n each run, at least one title, one tournament champion when held.
    std::map<std::int64_t, std::vector<std::size_t>> confs;
    for (std::size_t t = 0; t < l.teams.size(); ++t) confs[l.teams[t].conference].push_back(t);
    for (const auto& [id, members] : confs) {
      double places = 0.0, titles = 0.0, tournament = 0.0;
      for (std::size_t t : members) {
        places += odds[t].conf_place;
        titles += odds[t].conf_title;
        tournament += odds[t].conf_tournament;
        EXPECT_GE(odds[t].conf_place, 1.0);
        EXPECT_LE(odds[t].conf_place, static_cast<double>(members.size()));
      }
      const double k = static_cast<double>(members.size());
      EXPECT_NEAR(places, k * (k + 1) / 2, 1e-9) << id;
      EXPECT_GE(titles, 1.0 - 1e-9) << id;
      const bool held = members.size() >= 4 && rules.conference_tournaments != ConferenceFormat::None;
      EXPECT_NEAR(tournament, held ? 1.0 : 0.0, 1e-9) << id;
    }
  }
}

TEST(StandingsOdds, PlayedSeasonIsFixed) {
  League l = make_league(kSizes, 3);
  play_all(l);
  const auto played = games_of(l);
  std::vector<std::uint32_t> wins(l.teams.size(), 0);
  for (const OddsGame& g : l.games) ++wins[g.result == kHomeWon ? g.home : g.away];

  const auto odds = run(l, OddsRules{68, ConferenceFormat::All, true});
  for (std::size_t t = 0; t < odds.size(); ++t) {
    EXPECT_EQ(odds[t].wins, wins[t]);
    EXPECT_EQ(odds[t].losses, played[t] - wins[t]);
    for (std::size_t w = 0; w < odds[t].win_counts.size(); ++w)
      EXPECT_EQ(odds[t].win_counts[w], w == wins[t] ? 1.0 : 0.0) << t << " " << w;
    // Places and titles do not vary either.
    EXPECT_EQ(odds[t].conf_place, std::round(odds[t].conf_place));
    EXPECT_TRUE(odds[t].conf_title == 0.0 || odds[t].conf_title == 1.0);
  }
  // The postseason still varies: more than one champion over the runs.
  std::size_t champions = 0;
  for (const TeamOdds& o : odds) champions += o.champion > 0.0;
  EXPECT_GT(champions, 1u);
}

TEST(StandingsOdds, SharedFirstPlaceIsATitleForEach) {
  // Four teams, each conference game won by the home side: every team goes 3-3.
  League l;
  for (std::int64_t i = 0; i < 4; ++i) l.teams.push_back(OddsTeam{i + 1, 5, 50.0 + static_cast<double>(i)});
  for (std::size_t a = 0; a < 4; ++a)
    for (std::size_t b = 0; b < 4; ++b)
      if (a != b) l.games.push_back(OddsGame{a, b, kHomeWon, true, false});
  const auto odds = run(l, OddsRules{68, ConferenceFormat::All, true});
  for (const TeamOdds& o : odds) EXPECT_EQ(o.conf_title, 1.0);
  // Equal records: the résumé rating, then the rating, decides the places.
  EXPECT_EQ(odds[3].conf_place, 1.0);
  EXPECT_EQ(odds[0].conf_place, 4.0);
  EXPECT_NEAR(total(odds, &TeamOdds::conf_tournament), 1.0, 1e-9);
  EXPECT_EQ(total(odds, &TeamOdds::field), 0.0);  // four teams cannot fill a field of 68
}

TEST(StandingsOdds, SmallConferencesAndFormats) {
  League l = make_league(kSizes, 3);
  play_all(l);
  // The 3-team conference (list places 44-46): its regular-season leader takes the bid.
  const std::size_t first = 12 + 10 + 14 + 8;
  std::size_t leader = first;
  for (std::size_t t = first; t < first + 3; ++t)
    if (l.teams[t].rating > l.teams[leader].rating) leader = t;

  struct Case {
    OddsRules rules;
    bool tournaments;
  };
  const Case cases[] = {
      {{68, ConferenceFormat::All, true}, true},
      {{68, ConferenceFormat::TopEight, true}, true},
      {{68, ConferenceFormat::None, true}, false},
  };
  for (const Case& c : cases) {
    const auto odds = run(l, c.rules);
    for (std::size_t t = first; t < first + 3; ++t) EXPECT_EQ(odds[t].conf_tournament, 0.0);
    EXPECT_EQ(odds[leader].field, 1.0);
    if (!c.tournaments) {
      for (const TeamOdds& o : odds) EXPECT_EQ(o.conf_tournament, 0.0);
    }
  }
}

TEST(StandingsOdds, TopEightEntersOnlyTheFirstEight) {
  League l = make_league({12, 12, 12, 12, 12, 12}, 2);
  play_all(l);
  const auto odds = run(l, OddsRules{16, ConferenceFormat::TopEight, true});
  for (const TeamOdds& o : odds)
    if (o.conf_place > 8.0) {
      EXPECT_EQ(o.conf_tournament, 0.0);
    }
}

TEST(StandingsOdds, WithoutAutomaticBidsTheFieldIsTheBestResumes) {
  League l = make_league(kSizes, 3);
  play_all(l);
  const auto played = games_of(l);
  std::vector<std::uint32_t> wins(l.teams.size(), 0);
  for (const OddsGame& g : l.games) ++wins[g.result == kHomeWon ? g.home : g.away];
  std::vector<std::size_t> order(l.teams.size());
  std::iota(order.begin(), order.end(), 0);
  auto resume = [&](std::size_t t) {
    return l.teams[t].rating + 14.0 * (static_cast<double>(wins[t]) / played[t] - 0.5);
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return resume(a) > resume(b); });

  const auto odds = run(l, OddsRules{32, ConferenceFormat::All, false});
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(odds[order[i]].field, i < 32 ? 1.0 : 0.0) << i;
}

TEST(StandingsOdds, LeagueSmallerThanTheFieldHasNoPostseason) {
  const League l = make_league({6, 6, 6, 5}, 2);  // 23 teams
  for (std::uint64_t field : {32u, 64u, 68u}) {
    const auto odds = run(l, OddsRules{field, ConferenceFormat::All, true});
    for (const TeamOdds& o : odds) {
      EXPECT_EQ(o.field, 0.0);
      EXPECT_EQ(o.top_seed, 0.0);
      EXPECT_EQ(o.sweet_sixteen, 0.0);
      EXPECT_EQ(o.final_four, 0.0);
      EXPECT_EQ(o.champion, 0.0);
    }
    EXPECT_NEAR(total(odds, &TeamOdds::conf_tournament), 4.0, 1e-9);
  }
}

TEST(StandingsOdds, SixteenTeamFieldCountsEveryoneInTheSweetSixteen) {
  const League l = make_league(kSizes, 3);
  const auto odds = run(l, OddsRules{16, ConferenceFormat::All, true});
  for (const TeamOdds& o : odds) EXPECT_NEAR(o.sweet_sixteen, o.field, 1e-12);
}

// Stored rules are not checked against the sizes a new save allows: a field too small to give
// every region a bracket still plays (a lone team wins its region without a game).
TEST(StandingsOdds, OddFieldSizesStillPlay) {
  const League l = make_league(kSizes, 2);
  struct Case {
    std::uint64_t field;
    double final_four;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 4}, {7, 4}, {48, 4}, {65, 4}, {100, 4}};
  for (const Case& c : cases) {
    const auto odds = run(l, OddsRules{c.field, ConferenceFormat::All, true});
    EXPECT_NEAR(total(odds, &TeamOdds::field), static_cast<double>(c.field), 1e-9) << c.field;
    EXPECT_NEAR(total(odds, &TeamOdds::final_four), c.final_four, 1e-9) << c.field;
    EXPECT_NEAR(total(odds, &TeamOdds::champion), c.field == 0 ? 0.0 : 1.0, 1e-9) << c.field;
    EXPECT_NEAR(total(odds, &TeamOdds::top_seed), static_cast<double>(std::min<std::uint64_t>(c.field, 16)), 1e-9)
        << c.field;
  }
}

TEST(StandingsOdds, SameKeySameOdds) {
  const League l = make_league(kSizes, 3);
  const OddsRules rules{68, ConferenceFormat::All, true};
  Rng a = rng_from_seed(mix_key({5, 6}));
  Rng b = rng_from_seed(mix_key({5, 6}));
  EXPECT_EQ(standings_odds_sim(l.teams, l.games, rules, a), standings_odds_sim(l.teams, l.games, rules, b));
  EXPECT_EQ(a, b);
  EXPECT_NE(run(l, rules, 1), run(l, rules, 2));
}

// The runs played apart on eight threads (and on one) give the odds and leave the generator
// exactly as the runs in order: with and without conference tournaments, a full and a small
// field, a league too small for the national tournament, and a season half played.
TEST(StandingsOdds, SameOddsOnOneAndEightThreads) {
  WorkerPool one(1), eight(8);
  League half = make_league(kSizes, 3);
  for (std::size_t i = 0; i < half.games.size(); i += 2)
    half.games[i].result = half.teams[half.games[i].home].rating > 49.0 ? kHomeWon : kAwayWon;
  const struct {
    League league;
    OddsRules rules;
  } cases[] = {
      {make_league(kSizes, 3), {68, ConferenceFormat::All, true}},
      {make_league(kSizes, 3), {16, ConferenceFormat::TopEight, true}},
      {make_league(kSizes, 2), {68, ConferenceFormat::None, false}},
      {make_league({6, 5, 3}, 1), {68, ConferenceFormat::All, true}},
      {half, {68, ConferenceFormat::All, true}},
  };
  for (const auto& c : cases) {
    Rng alone = rng_from_seed(mix_key({5, 7}));
    const auto want = standings_odds_sim(c.league.teams, c.league.games, c.rules, alone);
    for (WorkerPool* pool : {&one, &eight}) {
      Rng rng = rng_from_seed(mix_key({5, 7}));
      EXPECT_EQ(standings_odds_sim(c.league.teams, c.league.games, c.rules, rng, pool->runner()), want);
      EXPECT_EQ(rng, alone);
    }
  }
}

Rng advanced(std::uint64_t key, std::size_t draws) {
  Rng r = rng_from_seed(key);
  for (std::size_t i = 0; i < draws; ++i) (void)r.next_u32();
  return r;
}

TEST(StandingsOdds, OneDrawPerSimulatedGame) {
  League small = make_league({6, 5, 3}, 1);  // 14 teams: no national tournament
  play_all(small);
  small.games[0].result = kUnplayed;
  small.games[7].result = kUnplayed;
  small.games[20].result = 7;  // not a result: counts as unplayed

  League big = make_league(kSizes, 3);
  play_all(big);
  std::size_t conference_games = 0;  // bracket games of the conference tournaments per run
  for (std::size_t s : kSizes)
    if (s >= 4) conference_games += s - 1;

  struct Case {
    const char* name;
    const League* league;
    OddsRules rules;
    std::size_t per_run;
  };
  const Case cases[] = {
      {"three unplayed games, no tournaments", &small, {68, ConferenceFormat::None, true}, 3},
      {"plus two conference tournaments", &small, {68, ConferenceFormat::All, true}, 3 + 5 + 4},
      {"68: four play-ins, 60 region games, three final games", &big, {68, ConferenceFormat::None, true}, 67},
      {"64 with conference tournaments", &big, {64, ConferenceFormat::All, true}, conference_games + 63},
      {"top eight, 16: regions of four", &big, {16, ConferenceFormat::TopEight, false}, 7 * 8 + 5 + 3 + 4 * 3 + 3},
  };
  for (const Case& c : cases) {
    Rng rng = rng_from_seed(3);
    (void)standings_odds_sim(c.league->teams, c.league->games, c.rules, rng);
    EXPECT_EQ(rng, advanced(3, 1000 * c.per_run)) << c.name;
  }
}

TEST(StandingsOdds, WinChanceOfOneGame) {
  // Two equal teams and one unplayed game: the home edge is logistic(0.42), none on a neutral floor.
  struct Case {
    bool neutral;
    double home_wins;
  };
  for (const Case& c : {Case{false, 1.0 / (1.0 + std::exp(-0.42))}, Case{true, 0.5}}) {
    League l;
    l.teams = {OddsTeam{1, 1, 50.0}, OddsTeam{2, 1, 50.0}};
    l.games = {OddsGame{0, 1, kUnplayed, true, c.neutral}};
    const auto odds = run(l, OddsRules{68, ConferenceFormat::None, true}, 11);
    EXPECT_NEAR(odds[0].wins, c.home_wins, 0.05) << c.neutral;
    EXPECT_EQ(odds[0].wins + odds[1].wins, 1.0);
    EXPECT_EQ(odds[0].conf_title + odds[1].conf_title, 1.0);
  }
  EXPECT_DOUBLE_EQ(win_chance(52.0, 50.0, false), 1.0 / (1.0 + std::exp(-0.514)));
  EXPECT_DOUBLE_EQ(win_chance(50.0, 50.0, true), 1.0 / (1.0 + std::exp(-0.42)));
}

TEST(StandingsOdds, GameOutsideTheTeamListIsACallerError) {
  League l = make_league({4}, 0);
  l.games.push_back(OddsGame{0, 4, kUnplayed, false, false});
  EXPECT_THROW((void)run(l, OddsRules{}), Panic);
}

TEST(StandingsOdds, EmptyLeague) {
  const auto odds = run(League{}, OddsRules{});
  EXPECT_TRUE(odds.empty());
}

// The cut-down résumé map must choose the same field as the whole league's map, ties included.
TEST(FieldCandidates, ChooseTheSameFieldAsTheWholeLeague) {
  Rng rng = rng_from_seed(mix_key({8, 8}));
  for (std::size_t n : {0u, 5u, 70u, 365u}) {
    for (std::size_t size : {0u, 1u, 16u, 64u, 68u, 400u}) {
      for (int trial = 0; trial < 5; ++trial) {
        std::vector<double> resume(n);
        std::map<std::int64_t, double> all;
        for (std::size_t t = 0; t < n; ++t) {
          resume[t] = 40.0 + static_cast<double>(rng.range(0, 12)) / 2.0;  // many equal ratings
          all.emplace(static_cast<std::int64_t>(t), resume[t]);
        }
        std::vector<std::int64_t> automatic;
        for (std::size_t t = 0; t < n; ++t)
          if (rng.range(0, 9) == 0) automatic.push_back(static_cast<std::int64_t>(t));
        std::map<std::int64_t, double> cut;
        field_candidates(resume, automatic, size, cut);
        EXPECT_LE(cut.size(), automatic.size() + size);
        EXPECT_EQ(choose_tournament_field(automatic, cut, size), choose_tournament_field(automatic, all, size))
            << n << " " << size << " " << trial;
      }
    }
  }
}

TEST(PlayBracket, GamesSlotsAndChampion) {
  // Ratings far apart: the better seed always wins.
  const std::vector<double> ratings = {900, 800, 700, 600, 500, 400, 300, 200};
  struct Case {
    std::vector<std::int64_t> entrants;
    std::vector<std::uint16_t> slots;
  };
  const Case cases[] = {
      {{0, 1}, {1}},
      {{0, 1, 2}, {2, 3}},  // seed 1 has a bye in slot 1
      {{0, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}},
      {{2, 5, 7, 0, 1}, {2, 6, 5, 7}},  // seeds follow the list, not the ratings; three byes
  };
  for (const Case& c : cases) {
    Rng rng = rng_from_seed(4);
    const BracketRun r = play_bracket(c.entrants, ratings, rng);
    std::vector<std::uint16_t> slots;
    for (const BracketGame& g : r.games) slots.push_back(g.slot);
    EXPECT_EQ(slots, c.slots);
    EXPECT_EQ(rng, advanced(4, c.slots.size()));
    const std::int64_t best = *std::min_element(c.entrants.begin(), c.entrants.end());
    EXPECT_EQ(r.champion, best);
    EXPECT_EQ(r.games.back().winner, best);
  }
  Rng rng = rng_from_seed(4);
  EXPECT_THROW((void)play_bracket(std::vector<std::int64_t>{0}, ratings, rng), Panic);
}

// The bracket played by the knockout rules themselves: built again after every pass of the
// games it gives, each drawn as it comes. Playing a bracket must give the same games, draws
// and champion for every field size, byes included.
BracketRun played_by_the_rules(std::span<const std::int64_t> entrants, std::span<const double> ratings, Rng& rng) {
  static constexpr std::int32_t kDays[] = {0, 1, 2, 3, 4, 5, 6, 7};
  BracketRun out;
  for (;;) {
    const BracketStep step = build_bracket(entrants, out.games, kDays);
    if (step.state == BracketState::Champion) {
      out.champion = step.champion;
      return out;
    }
    if (step.state != BracketState::NextGames) ADD_FAILURE() << "the rules left the bracket stuck";
    for (const NextGame& g : step.games) {
      const double u = rng.uniform();
      const bool high_wins = u < win_chance(ratings[static_cast<std::size_t>(g.high)],
                                                 ratings[static_cast<std::size_t>(g.low)], false);
      out.games.push_back(BracketGame{high_wins ? g.high : g.low, high_wins ? g.low : g.high, g.slot});
    }
  }
}

TEST(PlayBracket, PlaysAsTheBracketRulesForEveryFieldSize) {
  std::vector<double> ratings(300);
  for (std::size_t i = 0; i < ratings.size(); ++i) ratings[i] = 40.0 + static_cast<double>((i * 37) % 23);
  for (std::size_t n = 2; n <= 140; ++n) {
    for (std::uint64_t seed : {1u, 9u}) {
      std::vector<std::int64_t> entrants(n);
      for (std::size_t i = 0; i < n; ++i) entrants[i] = static_cast<std::int64_t>((i * 7 + seed) % ratings.size());
      std::sort(entrants.begin(), entrants.end());
      entrants.erase(std::unique(entrants.begin(), entrants.end()), entrants.end());
      if (entrants.size() < 2) continue;
      std::reverse(entrants.begin(), entrants.end());  // seeds not in the order of the keys
      Rng a = rng_from_seed(seed), b = rng_from_seed(seed);
      const BracketRun want = played_by_the_rules(entrants, ratings, a);
      const BracketRun got = play_bracket(entrants, ratings, b);
      EXPECT_EQ(got.champion, want.champion) << n;
      EXPECT_EQ(got.games, want.games) << n;
      EXPECT_EQ(b, a) << n;
    }
  }
}

}  // namespace
}  // namespace quill
