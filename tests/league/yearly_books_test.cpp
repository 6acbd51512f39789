#include "engine/league/yearly_books.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/league/finance.hpp"

namespace quill {
namespace {

TEST(YearlyBooks, GrantBailOutAndNextGrant) {
  struct Case {
    const char* what;
    std::int64_t net, upkeep;
    std::optional<std::int64_t> grant;
    std::int64_t reserves;
    GrantOutcome want;
  } cases[] = {
      // first books: 150,000 plus the shortfall before upkeep
      {"first books", -200'000, 50'000, std::nullopt, 1'000'000, {300'000, 0, 100'000, 300'000}},
      {"first books in the black", 400'000, 50'000, std::nullopt, 0, {150'000, 0, 550'000, 113'000}},
      // the bail-out brings the reserves to 0 and the next grant starts afresh
      {"bail-out", -600'000, 80'000, 300'000, 100'000, {300'000, 200'000, -100'000, 670'000}},
      // a quarter of the net above 250,000 comes off the grant, never below 0
      {"shrinks", 1'250'000, 0, 300'000, 0, {300'000, 0, 1'550'000, 50'000}},
      {"shrinks to nothing", 1'250'000, 0, 200'000, 0, {200'000, 0, 1'450'000, 0}},
      {"rounded to thousands", 252'000, 0, 101'000, 0, {101'000, 0, 353'000, 101'000}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(settle_grant(c.net, c.upkeep, c.grant, c.reserves), c.want) << c.what;
  }
  EXPECT_EQ(round_to_thousand(1'500), 2'000);
  EXPECT_EQ(round_to_thousand(1'499), 1'000);
  EXPECT_EQ(round_to_thousand(-1'500), -1'000);
}

TEST(YearlyBooks, SmallLines) {
  // enthusiasm counts within 0..100: 150 gives the whole capacity, -20 a fifth
  EXPECT_EQ(booster_gift(100'000, 150), 100'000);
  EXPECT_EQ(booster_gift(100'000, -20), 20'000);
  EXPECT_EQ(booster_gift(100'000, 50), 60'000);
  EXPECT_EQ(booster_gift(12'345, 33), 5'728);  // 12,345 x 0.464 = 5,728.08
  // a fee of 1,000,003 is 200,000 in each of its first five books and never again
  for (std::int64_t y = 2030; y <= 2034; ++y) EXPECT_EQ(exit_fee_installment(1'000'003, 2030, y), 200'000) << y;
  EXPECT_EQ(exit_fee_installment(1'000'003, 2030, 2035), 0);
  EXPECT_EQ(exit_fee_installment(1'000'003, 2030, 2029), 0);
  // alone in a conference: 60,000; the ladder: 175,000 whatever the distance
  EXPECT_EQ(travel_cost(false, 0.0), 60'000);
  EXPECT_EQ(travel_cost(false, 401.3), 160'325);
  EXPECT_EQ(travel_cost(true, 401.3), 175'000);
  const std::int64_t money[] = {0, 0, 60'000, 120'000, 220'000, 360'000, 520'000, 700'000, 850'000, 1'050'000};
  for (int f = 0; f < 10; ++f) EXPECT_EQ(postseason_money(static_cast<Finish>(f)), money[f]) << f;
}

TEST(YearlyBooks, EveryLineOfOneProgram) {
  // prestige 50, 20-10, an arena at level 3 aged 10 (good), upgrades 2 aged 20 (one level lost),
  // practice 1 aged 30 (two lost, none left), 15 home games, a first-round exit
  const std::vector<FacilityLevel> facilities = {{10, 3, FacilityKind::Arena},
                                                 {30, 1, FacilityKind::Practice},
                                                 {20, 2, FacilityKind::Upgrades}};
  BookInputs in;
  in.prestige = 50;
  in.wins = 20;
  in.losses = 10;
  in.finish = Finish::FirstRound;
  in.home_games = 15;
  in.facilities = facilities;
  in.conference_prestige = 40.0;
  in.travel = 90'000;
  in.boosters = 250'000;
  in.salaries = 700'000;
  in.scholarship_players = 10;
  in.exit_fee = 5'000;
  in.grant = 120'000;
  in.reserves = 2'000'000;
  const ClosedBooks books = close_books(2031, in);
  const Budget& b = books.books;
  const double demand = ticket_demand(50, 2.0 / 3.0, FacilityCondition::Good);
  const double fans = std::min(demand, 9'600.0);
  const double price = 50 * 0.1 + 9.5 + 2.0 * 1;
  EXPECT_EQ(b.year, 2031);
  EXPECT_EQ(b.conference, base_budget(40.0));
  EXPECT_EQ(b.tickets, static_cast<std::int64_t>(std::round(fans * 15 * price)));
  EXPECT_EQ(b.operations, static_cast<std::int64_t>(std::round(fans * 15 * 3.0)));
  EXPECT_EQ(b.postseason, 120'000);
  EXPECT_EQ(b.donors, static_cast<std::int64_t>(std::round(220'000.0 * (2.0 / 3.0 + 0.5))));
  EXPECT_EQ(b.camps, 25'000 + 2'500 * 50 + 15'000 * (3 + 0 + 1));
  EXPECT_EQ(b.upkeep, facility_upkeep(FacilityKind::Arena, 3) + facility_upkeep(FacilityKind::Practice, 1) +
                          facility_upkeep(FacilityKind::Upgrades, 2));
  EXPECT_EQ(b.scholarships, 450'000);
  EXPECT_EQ(b.demand, static_cast<std::int64_t>(std::round(demand)));
  EXPECT_EQ(b.fans, static_cast<std::int64_t>(std::round(fans)));
  EXPECT_EQ(b.ticket_price, 1'650);
  EXPECT_EQ(b.development + b.recruiting + b.projects, 0);
  const std::int64_t net = b.tickets + b.conference + b.postseason + b.boosters + b.donors + b.camps - b.salaries -
                           b.scholarships - b.operations - b.upkeep - b.travel - b.exit_fee;
  EXPECT_EQ(books.net, net);
  EXPECT_EQ(b.university, 120'000);
  EXPECT_EQ(books.grant.reserves_change, net + 120'000);

  // no home games: no gate money, but the per-game figures stay
  in.home_games = 0;
  const ClosedBooks away = close_books(2031, in);
  EXPECT_EQ(away.books.tickets, 0);
  EXPECT_EQ(away.books.operations, 0);
  EXPECT_EQ(away.books.home_games, 0);
  EXPECT_EQ(away.books.demand, b.demand);
  EXPECT_EQ(away.books.fans, b.fans);
}

}  // namespace
}  // namespace quill
