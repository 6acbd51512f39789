/*
 * Checks the arithmetic that turns a player's ratings, listed position and height into one overall
 * number, along with the parsing of position and grade names and the rating of a staff. Integer
 * ratings go through `overall_rating`, which rounds, while `overall_at_position` works in doubles
 * and takes off penalties for distance and height. Because each row of weights sums to 100, a
 * player with equal ratings scores exactly that rating, and the tests build their expected numbers
 * on this.
 */
#include "engine/ratings.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "common/panic.hpp"
#include "engine/records/side.hpp"

namespace quill {
namespace {

std::vector<std::int32_t> all(std::int32_t v) { return std::vector<std::int32_t>(kRatingCount, v); }

// With every rating at 50 the weighted part is 50.0 at any position, so whatever is missing from a
// result is penalty.
Player player_at(Position listed, std::int32_t height, double rating = 50.0) {
  Player p;
  p.listed = listed;
  p.height = height;
  p.ratings.fill(rating);
  return p;
}

TEST(Ratings, WeightRowsSumToOneHundred) {
  for (const auto& row : kPositionWeights) EXPECT_EQ(std::accumulate(row.begin(), row.end(), 0), 100);
}

TEST(Ratings, ParseNamesExactly) {
  for (std::size_t i = 0; i < kPositionCount; ++i) {
    auto p = parse_position(EnumNames<Position>::names[i]);
    ASSERT_TRUE(p);
    EXPECT_EQ(position_index(*p), i);
    EXPECT_EQ(position_name(*p), EnumNames<Position>::names[i]);
  }
  for (std::size_t i = 0; i < kGradeCount; ++i) {
    auto g = parse_grade(EnumNames<Grade>::names[i]);
    ASSERT_TRUE(g);
    EXPECT_EQ(grade_index(*g), i);
  }
  const struct {
    const char* text;
    bool position;
    const char* error;
  } refused[] = {
      {"G", true, "unknown position: G"},     {"pg", true, "unknown position: pg"}, {" PG", true, "unknown position:  PG"},
      {"", true, "unknown position: "},       {"E", false, "unknown grade: E"},     {"a+", false, "unknown grade: a+"},
      {"A+ ", false, "unknown grade: A+ "},
  };
  // The error repeats the input unchanged, so " PG" leaves two spaces after the colon. Case and
  // surrounding spaces count.
  for (const auto& c : refused) {
    if (c.position) EXPECT_EQ(parse_position(c.text).error(), c.error);
    else EXPECT_EQ(parse_grade(c.text).error(), c.error);
  }
}

TEST(Ratings, OverallRating) {
  for (Position p : kPositions) {
    EXPECT_EQ(overall_rating(p, all(500)), 500);
    EXPECT_EQ(overall_rating(p, all(200)), 200);
    EXPECT_EQ(overall_rating(p, all(800)), 800);
  }
  // A point guard's weighted sum of 50049 rounds down, 50050 up: raise `three` (weight 15)
  // and `post` (weight 2) from an all-500 base of 50000.
  auto r = all(500);
  r[rating::three] = 503;  // +45
  r[rating::post] = 502;   // +4   -> 50049
  EXPECT_EQ(overall_rating(Position::PG, r), 500);
  r[rating::post] = 500;
  r[rating::free_throw] = 501;  // +5 -> 50050
  r[rating::three] = 503;
  EXPECT_EQ(overall_rating(Position::PG, r), 501);
}

TEST(Ratings, OverallRatingWantsFourteen) {
  for (std::size_t n : {std::size_t{0}, std::size_t{13}, std::size_t{15}}) {
    const std::vector<std::int32_t> ratings(n, 500);
    try {
      (void)overall_rating(Position::SF, ratings);
      // Reached only if no panic was thrown. One too few and one too many are both tried, so a
      // check for a minimum alone would not pass.
      ADD_FAILURE() << n;
    } catch (const Panic& p) {
      EXPECT_STREQ(p.what(), "wrong rating count for SF");
    }
  }
}

TEST(Ratings, OverallAtPosition) {
  const struct {
    Position listed;
    std::int32_t height;
    Position at;
    double want;
  } cases[] = {
      {Position::PG, 75, Position::PG, 50.0},         // inside the 72-77 band
      {Position::PG, 75, Position::C, 50.0 - 9.0 - 7.5},  // distance 4; h = 67
      {Position::C, 86, Position::C, 50.0 - 0.75},    // h = 78
      {Position::SG, 74, Position::SG, 50.0},         // band edge
      {Position::SG, 73, Position::SF, 50.0 - 1.0 - 4.5},  // distance 1; h = 69
      {Position::PF, 90, Position::SG, 50.0 - 3.0 - 8.25},  // distance 2; h = 88
      {Position::C, 80, Position::PG, 50.0 - 9.0 - 2.25},   // distance 4; h = 80
      {Position::SF, 80, Position::C, 50.0 - 3.0},          // distance 2; h = 72
      {Position::PG, 60, Position::PF, 50.0 - 6.0 - 27.0},  // below 20 is not clamped
  };
  // The height is first lowered by 2 inches for each position after PG, giving h, then compared
  // with the 72-77 band: 1.5 per inch below, 0.75 per inch above. A PG of 75 at C has h = 67, five
  // short, so 7.5 comes off. Distances of 1, 2, 3 and 4 positions cost 1, 3, 6 and 9.
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(overall_at_position(player_at(c.listed, c.height), c.at), c.want)
        << position_name(c.listed) << " " << c.height << " at " << position_name(c.at);
  }
  // The weights count: a pure shooter is worth more at SG than at C.
  Player shooter = player_at(Position::SG, 76, 40.0);
  shooter.ratings[rating::three] = 80.0;
  // Height 76 at SG gives h = 74, inside the band, so no penalty hides the effect of the weight:
  // 40 + 6 = 46.
  EXPECT_DOUBLE_EQ(overall_at_position(shooter, Position::SG), 40.0 + 15.0 * 40.0 / 100.0);
}

TEST(Ratings, HeightPenaltyByPosition) {
  // An 82-inch player and a 72-inch one at PG, SG, SF, PF and C.
  const double tall[] = {3.75, 2.25, 0.75, 0.0, 0.0};
  const double short_[] = {0.0, 3.0, 6.0, 9.0, 12.0};
  for (Position p : kPositions) {
    EXPECT_DOUBLE_EQ(height_penalty(p, 82), tall[position_index(p)]) << position_name(p);
    EXPECT_DOUBLE_EQ(height_penalty(p, 72), short_[position_index(p)]) << position_name(p);
  }
  EXPECT_DOUBLE_EQ(height_penalty(Position::C, 80), 0.0);  // both band edges are inside
  EXPECT_DOUBLE_EQ(height_penalty(Position::C, 85), 0.0);
  EXPECT_DOUBLE_EQ(grade_points(Grade::APlus), 6.0);
  EXPECT_DOUBLE_EQ(grade_points(Grade::C), 2.5);
  EXPECT_DOUBLE_EQ(grade_points(Grade::DMinus), 0.5);
}

// The results match the average of the four highest ratings, cut to a whole number and held
// between 20 and 80. For the first row (70 + 60 + 50 + 40) / 4 = 55, with the 30 ignored. An empty
// list gives the lower limit.
TEST(Ratings, StaffRating) {
  const struct {
    std::vector<std::int32_t> ratings;
    std::int32_t want;
  } cases[] = {
      {{70, 60, 50, 40, 30}, 55}, {{80}, 20}, {{}, 20}, {{80, 80, 80, 80, 80}, 80},
      {{30, 70, 40, 60, 50}, 55},  // order of the input does not matter
      {{79, 79, 79, 78}, 78},      // 78.75 is cut, not rounded
      {{100, 100, 100, 100}, 80}, {{-10, 5}, 20},
  };
  for (const auto& c : cases) EXPECT_EQ(staff_rating(c.ratings), c.want);
}

}  // namespace
}  // namespace quill
