/*
 * Checks which conferences invite a program, whom each would give up in exchange, and what
 * distance does to the choice and to travel costs. A conference is first judged by its average
 * prestige, then by geography with its swapped member taken out, and the invitations come back
 * strongest first. The helpers place small conferences around one fixed program, so each test can
 * fail one condition while the others hold.
 */
#include "engine/league/invites.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/geo.hpp"

namespace quill {
namespace {

using P = InviteProgram;

// The inviting program 1 (prestige 70) sits at (40, -90) in conference 100, whose average
// prestige is 50.
std::vector<P> home_conference() { return {{1, 100, 70, 40, -90}, {2, 100, 40, 40, -90.5}, {3, 100, 40, 40.5, -90}}; }

// Three members around the inviting program, so that it passes the geographic test; of equal
// prestige the second is nearest to conference 100 and is the one swapped.
std::vector<P> around(std::int64_t first_id, std::int64_t conference, std::int64_t a, std::int64_t b, std::int64_t c) {
  // The second member lies at -91, on the side where conference 100 has a member at -90.5, which
  // makes it nearer than the one at -89.
  return {{first_id, conference, a, 40, -89}, {first_id + 1, conference, b, 40, -91}, {first_id + 2, conference, c, 41, -90}};
}

// Joins the conferences in the order given, so a test can also vary where the inviting program
// stands in the list.
std::vector<P> league(std::initializer_list<std::vector<P>> parts) {
  std::vector<P> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(Invites, PrestigeThresholds) {
  struct Case {
    const char* what;
    std::int64_t a, b, c;
    bool invited;
  } cases[] = {
      {"average equal to own conference", 50, 50, 50, false},
      {"average equal to the program's prestige", 70, 70, 70, true},
      {"average above the program's prestige", 71, 71, 71, false},
      {"average between", 60, 65, 55, true},
  };
  // The average must be above the 50 of the program's own conference and may equal, but not
  // exceed, the program's prestige of 70. The last row averages (60 + 65 + 55) / 3 = 60 and
  // passes.
  for (const auto& c : cases) {
    const auto programs = league({home_conference(), around(10, 200, c.a, c.b, c.c)});
    const auto got = choose_conference_invites(programs, 1);
    EXPECT_EQ(got.size(), c.invited ? 1u : 0u) << c.what;
    for (const auto& g : got) EXPECT_EQ(g.conference, 200) << c.what;
  }
}

TEST(Invites, UnknownProgramGetsNothing) {
  const auto programs = league({home_conference(), around(10, 200, 60, 60, 60)});
  EXPECT_TRUE(choose_conference_invites(programs, 99).empty());
  // The same league does invite program 1, so the empty answer above comes from the unknown id
  // alone.
  EXPECT_EQ(choose_conference_invites(programs, 1).size(), 1u);
}

TEST(Invites, SwapIsLowestPrestigeThenNearestThenLowestId) {
  // Two members share the lowest prestige: 33 is nearer to conference 100 than 32.
  const std::vector<P> nearer{{31, 300, 80, 40, -89}, {32, 300, 60, 40, -80}, {33, 300, 60, 40, -88}, {34, 300, 80, 40, -91}};
  EXPECT_EQ(choose_conference_invites(league({home_conference(), nearer}), 1), (std::vector<InviteChoice>{{300, 33}}));

  // Mirror places around the home conference's members: equal distances, the lower id goes.
  const std::vector<P> home_at_one_place{{1, 100, 70, 40, -90}, {2, 100, 40, 40, -90}, {3, 100, 40, 40, -90}};
  const std::vector<P> mirror{{36, 300, 60, 40, -88}, {31, 300, 80, 40.5, -90}, {35, 300, 60, 40, -92}, {34, 300, 80, 39.5, -90}};
  // The tie must be exact to the last bit, or distance would settle the swap and the id rule would
  // go untested. Program 36 is listed before 35, so list order cannot give the right answer by
  // chance.
  EXPECT_EQ(mean_distance(mirror[0], home_at_one_place), mean_distance(mirror[2], home_at_one_place));
  EXPECT_EQ(choose_conference_invites(league({home_at_one_place, mirror}), 1), (std::vector<InviteChoice>{{300, 35}}));
}

TEST(Invites, OneMemberConferenceNeedsNoGeography) {
  // The only member is the one swapped out, which leaves nobody to measure the distance to.
  const std::vector<P> far{{50, 500, 70, 20, -150}};
  EXPECT_EQ(choose_conference_invites(league({home_conference(), far}), 1), (std::vector<InviteChoice>{{500, 50}}));
}

TEST(Invites, TwoMemberConferenceOnlyAtTheRemainingMembersPlace) {
  struct Case {
    double lat, lon;
    bool invited;
  } cases[] = {{40, -90, true}, {40, -89.9, false}};
  for (const auto& c : cases) {
    // Program 60 has the lower prestige and is swapped, so 61 alone remains. A tenth of a degree
    // of longitude, about five miles here, is already too far.
    const std::vector<P> pair{{60, 600, 60, 35, -100}, {61, 600, 80, c.lat, c.lon}};
    const auto got = choose_conference_invites(league({home_conference(), pair}), 1);
    const std::vector<InviteChoice> want = c.invited ? std::vector<InviteChoice>{{600, 60}} : std::vector<InviteChoice>{};
    EXPECT_EQ(got, want) << c.lon;
  }
}

TEST(Invites, FarConferenceFailsGeography) {
  // An average of 70 passes the prestige test, so only the distance can turn this conference down.
  const std::vector<P> west{{70, 700, 70, 30, -120}, {71, 700, 70, 30, -121}, {72, 700, 70, 31, -120}};
  EXPECT_TRUE(choose_conference_invites(league({home_conference(), west}), 1).empty());
}

TEST(Invites, StrongestFirstThenConferenceId) {
  // The averages are 65, 68, 68 and 66. Conferences 600 and 650 tie and go by id, and neither the
  // input order nor the low id of conference 50 moves anything ahead of a stronger one.
  const auto programs = league({around(40, 900, 65, 65, 65), home_conference(), around(20, 650, 68, 68, 68),
                                around(30, 600, 68, 68, 68), around(50, 50, 66, 66, 66)});
  EXPECT_EQ(choose_conference_invites(programs, 1),
            (std::vector<InviteChoice>{{600, 31}, {650, 21}, {50, 51}, {900, 41}}));
}

TEST(Invites, MeanDistanceSkipsTheProgramItself) {
  const P self{1, 1, 0, 40, -90};
  const std::vector<P> none{};
  const std::vector<P> only_self{self};
  const std::vector<P> two{self, {2, 1, 0, 40, -89}, {3, 1, 0, 40, -91}};
  // With no other member the mean is 0 and nothing is divided by zero.
  EXPECT_EQ(mean_distance(self, none), 0.0);
  EXPECT_EQ(mean_distance(self, only_self), 0.0);
  // The sum is divided by 2, not 3: the program itself is left out of the count as well as the
  // sum.
  EXPECT_DOUBLE_EQ(mean_distance(self, two),
                   (distance_miles(40, -90, 40, -89) + distance_miles(40, -90, 40, -91)) / 2);
}

// 60,000 plus 250 a mile of the mean distance to the other members, to the nearest whole.
TEST(Invites, TravelCostOfAConference) {
  const P self{1, 1, 0, 40, -90};
  // Along a meridian this many degrees of latitude come to 100 miles, so the cost is 60,000 + 250
  // x 100 = 85,000.
  const P hundred_miles_north{2, 1, 0, 40 + 1.4473016952885298, -90};
  const std::vector<P> alone{self};
  const std::vector<P> pair{self, hundred_miles_north};
  EXPECT_EQ(mean_travel_cost(self, alone), 60000);
  EXPECT_EQ(mean_travel_cost(self, std::vector<P>{}), 60000);
  EXPECT_EQ(mean_travel_cost(self, pair), 85000);
}

}  // namespace
}  // namespace quill
