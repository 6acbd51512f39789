/*
 * Checks which teams are sure of a place, sure to miss one, or still open, given wins, losses and
 * games left. Each table row is a whole group with one expected status per record, in the same
 * order, because a team's status depends on the others' best and worst possible ends.
 */
#include "engine/league/clinch.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quill {
namespace {

using S = ClinchStatus;

// A tie blocks clinching but does not eliminate. With two places, an 8-2 team has two others at
// least as good, so it stays alive, while 5-5 has three strictly better and is out. With games
// left, the 6-0 team could end 6-4 behind 9-1 and 7-3, so it has not clinched.
TEST(Clinch, Cases) {
  struct Case {
    const char* what;
    std::vector<ClinchRecord> records;
    std::size_t places;
    std::vector<S> want;
  } cases[] = {
      {"all played: clinched when fewer than `places` others are at least as good",
       {{10, 0, 0}, {8, 2, 0}, {8, 2, 0}, {5, 5, 0}, {2, 8, 0}},
       2,
       {S::Clinched, S::Alive, S::Alive, S::Eliminated, S::Eliminated}},
      {"all played, three places",
       {{10, 0, 0}, {8, 2, 0}, {8, 2, 0}, {5, 5, 0}, {2, 8, 0}},
       3,
       {S::Clinched, S::Clinched, S::Clinched, S::Eliminated, S::Eliminated}},
      {"games left keep both ends open",
       {{6, 0, 4}, {5, 1, 4}, {3, 3, 4}, {0, 10, 0}},
       2,
       {S::Alive, S::Alive, S::Alive, S::Eliminated}},
      {"a team too far ahead to be caught",
       {{9, 0, 1}, {3, 6, 1}, {3, 6, 1}, {2, 7, 1}},
       1,
       {S::Clinched, S::Eliminated, S::Eliminated, S::Eliminated}},
      {"no games at all: clinched only with fewer than `places` others",
       {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
       3,
       {S::Clinched, S::Clinched, S::Clinched}},
      {"no games at all, fewer places than others",
       {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
       2,
       {S::Alive, S::Alive, S::Alive}},
  };
  for (const auto& c : cases) EXPECT_EQ(clinch_status(c.records, c.places), c.want) << c.what;
}

}  // namespace
}  // namespace quill
