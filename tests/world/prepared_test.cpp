// The prepared-roster table: its format checks, and the properties of the shipped table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/data/world_texts.hpp"
#include "engine/world/draws.hpp"
#include "engine/world/prepared.hpp"
#include "tests/world/panic_text.hpp"

namespace quill {
namespace {

using test::panic_text;

// Builds small tables in memory, writes them out and parses them back, then damages single bytes
// to see which check answers. The shipped table is tested separately for its size, order and
// overall spread, and initial_roster is replayed draw by draw to separate what it copies from what
// it draws. The player made here is valid in every field, so a fault case fails only for the byte
// it changes.
PreparedPlayer player(std::uint32_t years, Position position) {
  PreparedPlayer p;
  p.years = years;
  p.position = position;
  p.potential = Grade::B;
  p.height = 77;
  p.ratings.fill(500);
  return p;
}

// A full-count table of empty rosters, except the few given at the front.
std::string table_with(std::vector<PreparedRoster> front) {
  // The parser expects the full number of rosters, so a shorter list would fail as truncated
  // before reaching the check under test.
  front.resize(kPreparedRosterCount);
  return write_prepared_rosters(front);
}

// Two rosters share key 20 and two share key 50, each pair with different contents, so a sort that
// swapped equal keys would be noticed.
TEST(PreparedTable, RoundTripsAndSortsStably) {
  std::vector<PreparedRoster> rosters(4);
  rosters[0] = {50, {player(3, Position::C)}};
  rosters[1] = {20, {player(2, Position::PG)}};
  rosters[2] = {50, {player(1, Position::SF), player(0, Position::SG)}};
  rosters[3] = {20, {}};
  const auto read = parse_prepared_rosters(table_with(rosters));
  ASSERT_EQ(read.size(), kPreparedRosterCount);
  // 2,186 empty rosters of key 0 first, then the keys 20, 20, 50, 50 in table order.
  const std::size_t z = kPreparedRosterCount - 4;
  EXPECT_EQ(read[z].key, 20);
  EXPECT_EQ(read[z].players.size(), 1u);
  EXPECT_EQ(read[z].players[0].position, Position::PG);
  EXPECT_EQ(read[z + 1].key, 20);
  EXPECT_TRUE(read[z + 1].players.empty());
  // The roster with the C was written before the other one of key 50 and must still come first.
  EXPECT_EQ(read[z + 2].players[0].position, Position::C);
  EXPECT_EQ(read[z + 3].players.size(), 2u);
  EXPECT_EQ(read[z + 3].players[1].years, 0u);
  EXPECT_EQ(read[z + 3].players[1].ratings, player(0, Position::SG).ratings);
}

// A rating is two bytes, low byte first: 0x21 and 3 make 33 + 768 = 801, one above the limit, and
// 199 is one below the lower limit. The last case breaks years and position together to fix which
// is reported first.
TEST(PreparedTable, Faults) {
  // The single player sits in the first roster, which puts its record at a known offset.
  const std::string good = table_with({{40, {player(1, Position::PF)}}});
  // Offsets into the first player record: years 10, position 11, grade 12, ratings from 14.
  struct Case {
    const char* label;
    std::string bytes;
    std::string panic;
  };
  // Changes a copy, so each case starts again from the valid bytes.
  auto patched = [&](std::size_t at, char value) {
    std::string b = good;
    b[at] = value;
    return b;
  };
  const Case cases[] = {
      {"one byte too many", good + '\0', "initial roster length"},
      {"cut short", good.substr(0, good.size() - 1), "prepared roster table truncated"},
      {"cut inside a player", good.substr(0, 20), "prepared roster table truncated"},
      {"position 5", patched(11, 5), "prepared player position out of range"},
      {"grade 12", patched(12, 12), "prepared player grade out of range"},
      {"rating 199", [&] { std::string b = patched(14, static_cast<char>(199)); b[15] = 0; return b; }(),
       "initial rating bounds"},
      {"rating 801", [&] { std::string b = patched(14, static_cast<char>(0x21)); b[15] = 3; return b; }(),
       "initial rating bounds"},
      {"years 4", patched(10, 4), "assertion failed: years < 4"},
      {"position checked before years", [&] { std::string b = patched(10, 4); b[11] = 9; return b; }(),
       "prepared player position out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(panic_text([&] { (void)parse_prepared_rosters(c.bytes); }), c.panic);
  }
  // Shows that the undamaged table passes, so the panics above come from the damage.
  EXPECT_EQ(panic_text([&] { (void)parse_prepared_rosters(good); }), "no panic");
  // The header's magic and count are not checked.
  std::string other = good;
  // The length 8 is needed because the literal holds zero bytes. Without it the text would end
  // after the first five, and everything behind the header would move.
  other.replace(0, 8, "XXXX\1\0\0\0", 8);
  EXPECT_EQ(panic_text([&] { (void)parse_prepared_rosters(other); }), "no panic");
}

TEST(ShippedRosters, StatedProperties) {
  // An 8-byte header, then for each roster 2 bytes and 15 players of 32 bytes: 8 + 2190 * 482 =
  // 1,055,588.
  EXPECT_EQ(data::prepared_rosters_table.size(), 1055588u);
  EXPECT_EQ(data::prepared_rosters_table.substr(0, 4), "PRT1");
  const auto& rosters = load_prepared_rosters();
  ASSERT_EQ(rosters.size(), 2190u);
  // Repeated calls return the same table, not a fresh parse in a new object.
  EXPECT_EQ(&rosters, &load_prepared_rosters());

  std::vector<int> keys;
  int standard_classes = 0, even_positions = 0, high = 0;
  double height_sum[kPositionCount] = {}, height_n[kPositionCount] = {};
  for (const PreparedRoster& r : rosters) {
    ASSERT_EQ(r.players.size(), 15u);
    keys.push_back(r.key);
    high += r.key >= 70 ? 1 : 0;
    int classes[4] = {}, positions[kPositionCount] = {};
    for (std::size_t i = 0; i < r.players.size(); ++i) {
      const PreparedPlayer& p = r.players[i];
      if (i > 0) {
        ASSERT_LE(p.years, r.players[i - 1].years) << "seniors first";
      }
      // Years can index the four classes because the parser refuses 4 and above.
      ++classes[p.years];
      ++positions[position_index(p.position)];
      ASSERT_GE(p.height, 68);
      ASSERT_LE(p.height, 88);
      height_sum[position_index(p.position)] += p.height;
      height_n[position_index(p.position)] += 1;
      for (std::int32_t v : p.ratings) {
        ASSERT_GE(v, 200);
        ASSERT_LE(v, 800);
      }
    }
    // Index 0 is the freshmen, so the short class of three is the seniors.
    if (classes[0] == 4 && classes[1] == 4 && classes[2] == 4 && classes[3] == 3) ++standard_classes;
    bool all_three = true;
    for (int n : positions) {
      ASSERT_GE(n, 2);
      ASSERT_LE(n, 4);
      all_three = all_three && n == 3;
    }
    even_positions += all_three ? 1 : 0;
  }
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(keys.front(), 13);
  EXPECT_EQ(keys.back(), 96);
  // The table is sorted by key, so the middle entry is the median.
  EXPECT_EQ(keys[keys.size() / 2], 39);
  // 219 is a tenth of 2,190, and the 1,460 below is two thirds of it.
  EXPECT_NEAR(high, 219, 30);
  EXPECT_NEAR(standard_classes, 1460, 10);
  // Integer division makes this 547, and the tolerance covers the rounding.
  EXPECT_NEAR(even_positions, 2190 / 4, 10);
  const double means[] = {74, 76, 78, 80, 82};
  for (std::size_t p = 0; p < kPositionCount; ++p) EXPECT_NEAR(height_sum[p] / height_n[p], means[p], 0.3);
}

TEST(ShippedRosters, StrongerKeysHoldStrongerPlayers) {
  const auto& rosters = load_prepared_rosters();
  auto mean_overall = [](const PreparedRoster& r) {
    double sum = 0;
    for (const PreparedPlayer& p : r.players) sum += overall_rating(p.position, p.ratings);
    return sum / static_cast<double>(r.players.size());
  };
  // The first roster has the lowest key and the last the highest. With the generator's base of 30
  // + 0.4 * key, keys 13 and 96 lie 33.2 levels apart, about 332 in ratings, so a margin of 100
  // leaves room for chance.
  EXPECT_LT(mean_overall(rosters.front()) + 100, mean_overall(rosters.back()));
}

// Only names, hand and hometown are drawn, in that order. Ratings, position, potential and height
// come from the table and cost no draws.
TEST(InitialRoster, CopiesThePreparedPlayersInOrder) {
  const WorldTables t = load_name_tables();
  // The index counts rosters in sorted order, as load_prepared_rosters returns them.
  const std::size_t index = 1234;
  const auto& prepared = load_prepared_rosters()[index].players;
  Rng a = rng_from_seed(3), b = a;
  const auto players = initial_roster(t, index, 40.0, -105.27, 2027, a);
  // Stops here on a mismatch, since the loop reads both lists by the same index.
  ASSERT_EQ(players.size(), prepared.size());
  const HometownPool pool = local_hometown_pool(t.cities, 40.0, -105.27);
  for (std::size_t i = 0; i < players.size(); ++i) {
    const GeneratedPlayer& p = players[i];
    EXPECT_EQ(p.first_name, pick_name(t.player_first_names, b));
    EXPECT_EQ(p.last_name, pick_name(t.surnames, b));
    EXPECT_EQ(p.hand, b.uniform() < 0.11 ? "L" : "R");
    const City& home = pick_hometown(t, pool, b);
    EXPECT_EQ(p.hometown, home.city);
    EXPECT_EQ(p.home_state, home.state);
    EXPECT_EQ(p.home_lat, home.lat);
    EXPECT_EQ(p.home_lon, home.lon);
    EXPECT_EQ(p.ratings, prepared[i].ratings);
    EXPECT_EQ(p.position, prepared[i].position);
    EXPECT_EQ(p.potential, prepared[i].potential);
    EXPECT_EQ(p.height, prepared[i].height);
    // Seniors (3 seasons played) of 2027 are the class of 2023, freshmen of 2026.
    EXPECT_EQ(p.hs_class, 2027 - static_cast<std::int32_t>(prepared[i].years) - 1);
  }
  // These two checks rely on the seniors-first order and on this roster having both a senior and a
  // freshman.
  EXPECT_EQ(players.front().hs_class, 2023);
  EXPECT_EQ(players.back().hs_class, 2026);
  // A draw spent on a copied field would leave the two generators apart.
  EXPECT_EQ(a, b);
}

TEST(InitialRoster, IndexPastTheEndPanics) {
  const WorldTables t = load_name_tables();
  Rng rng = rng_from_seed(1);
  // Valid indexes run from 0 to 2189, so this is the first one past the end.
  EXPECT_EQ(panic_text([&] { (void)initial_roster(t, 2190, 0, 0, 2027, rng); }), "prepared roster index out of range");
}

}  // namespace
}  // namespace quill
