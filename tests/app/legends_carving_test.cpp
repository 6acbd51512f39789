// Carving one mountain: picked faces stay, the best eligible candidates fill the other
// places, the best newcomer is logged as replacing the weakest face that went down, a player a
// pick pushed off his program's mountain is not carved back, and an unchanged mountain writes
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/legends/carving.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;

LegacyCandidate candidate(std::int64_t player, double legacy, std::uint32_t seasons = 3, double win_shares = 5.0) {
  LegacyCandidate c;
  c.player = player;
  c.legacy = legacy;
  c.seasons = seasons;
  c.production = win_shares;
  return c;
}

struct Mountain : ::testing::Test {
  db::Connection c = testing_db::memory_save(std::string(testing_db::kGameRow) + testing::conference_sql(1) +
                                             testing::program_sql(1, 1, 50) + testing::players_sql(1, 1, 9, 500) +
                                             "INSERT INTO coaches (id, program_id, first_name, last_name, role, "
                                             "recruiting) VALUES (1, 1, 'A', 'C', 'head', 50);");
  const MountainKey program{MountainKind::Program, 1};

  std::string faces() { return rows_text(c, "SELECT player_id, year, picked_by FROM rushmore_faces ORDER BY player_id"); }
  std::string events() {
    return rows_text(c, "SELECT year, scope, scope_id, player_id, replaced_id FROM rushmore_events ORDER BY rowid");
  }
  void carve(std::int64_t year, const std::vector<LegacyCandidate>& ranked) {
    auto current = load_rushmore_faces(c);
    ASSERT_TRUE(current);
    const auto it = current->find(program);
    const std::vector<RushmoreFace> now = it == current->end() ? std::vector<RushmoreFace>{} : it->second;
    ASSERT_TRUE(edit_rushmore_face(c, year, program, ranked, now));
  }
};

TEST_F(Mountain, TheBestEligibleFillFourPlacesAndNewcomersReplaceTheWeakest) {
  // One season, or under 3 win shares: never carved, however high the score.
  carve(2027, {candidate(1, 0.99, 1), candidate(2, 0.98, 3, 2.9), candidate(3, 0.9), candidate(4, 0.8),
               candidate(5, 0.7), candidate(6, 0.6), candidate(7, 0.5)});
  EXPECT_EQ(faces(), "3|2027|NULL\n4|2027|NULL\n5|2027|NULL\n6|2027|NULL");
  EXPECT_EQ(events(),
            "2027|program|1|3|NULL\n2027|program|1|4|NULL\n2027|program|1|5|NULL\n2027|program|1|6|NULL");
  // The same ranking again writes nothing.
  const std::string first_faces = faces(), first_events = events();
  carve(2028, {candidate(3, 0.9), candidate(4, 0.8), candidate(5, 0.7), candidate(6, 0.6), candidate(7, 0.5)});
  EXPECT_EQ(faces(), first_faces);
  EXPECT_EQ(events(), first_events);
  // Two newcomers: the better one is logged against the weaker face that went down.
  carve(2029, {candidate(8, 0.95), candidate(9, 0.92), candidate(3, 0.9), candidate(4, 0.8), candidate(5, 0.4),
               candidate(6, 0.3)});
  EXPECT_EQ(faces(), "3|2027|NULL\n4|2027|NULL\n8|2029|NULL\n9|2029|NULL");
  EXPECT_EQ(rows_text(c, "SELECT player_id, replaced_id FROM rushmore_events WHERE year = 2029 ORDER BY rowid"),
            "8|6\n9|5");
  // A mountain without candidates loses its carved faces, with no event.
  carve(2030, {});
  EXPECT_EQ(faces(), "");
  EXPECT_EQ(rows_text(c, "SELECT COUNT(*) FROM rushmore_events WHERE year = 2030"), "0");
}

TEST_F(Mountain, PickedFacesStayAndWhomAPickReplacedIsNotCarvedBack) {
  exec_ok(c, "INSERT INTO rushmore_faces (scope, scope_id, player_id, year, picked_by) VALUES ('program', 1, 9, 2026, "
             "1); INSERT INTO rushmore_events (year, scope, scope_id, player_id, replaced_id, picked_by) VALUES "
             "(2026, 'program', 1, 9, 1, 1)");
  // Player 9 is not eligible for carving, but his pick stays; player 1 was pushed off by it.
  carve(2027, {candidate(1, 0.99), candidate(2, 0.9), candidate(3, 0.8), candidate(4, 0.7), candidate(5, 0.6)});
  EXPECT_EQ(faces(), "2|2027|NULL\n3|2027|NULL\n4|2027|NULL\n9|2026|1");
  // On a conference's mountain he may come back.
  const MountainKey conference{MountainKind::Conference, 1};
  ASSERT_TRUE(edit_rushmore_face(c, 2027, conference, std::vector<LegacyCandidate>{candidate(1, 0.99)}, {}));
  EXPECT_EQ(rows_text(c, "SELECT player_id FROM rushmore_faces WHERE scope = 'conference'"), "1");
}

}  // namespace
}  // namespace quill::app
