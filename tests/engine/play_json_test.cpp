/*
 * Checks that plays and box lines keep their values and their exact text when written to JSON and
 * read back. Play cases go through both the text reader and the parsed-value reader, using one
 * hand-made shot and a generated list of 400 plays. The float clock gets the closest look: its
 * shortest text, its extreme values, and its narrowing from numbers too large for 32 bits. The
 * last tests cover the whole numbers that a box line's `sec` and `dsaved` are turned into for
 * storage.
 */
#include "engine/records/play.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/records/game_result.hpp"
#include "tests/engine/record_forms.hpp"

namespace quill {
namespace {

using forms::from_text;
using forms::from_value;

Play made_three() {
  Play p;
  p.period = 2;
  // 754.3 has no exact binary form, nor have 3.1 and 22.7 below. The writer must give back these
  // short decimals, not the longer digits that appear when a float is widened to double.
  p.clock = 754.3f;
  p.team = 1;
  p.kind = PlayKind::Shot;
  p.player = 14;
  p.other = 12;
  p.made = true;
  p.zone = Zone::Three;
  p.set = PlaySet::KickOut;
  p.score = {51, 48};
  p.spot = std::array<float, 2>{3.1f, 22.7f};
  p.defender = 31;
  p.setup = 12;
  return p;
}

// A game's worth of plays with clocks that are not short decimals.
std::vector<Play> many_plays() {
  std::vector<Play> plays;
  float clock = 1200.0f;
  std::uint16_t away = 0, home = 0;
  for (int i = 0; i < 400; ++i) {
    Play p;
    p.period = static_cast<std::uint8_t>(i < 200 ? 1 : 2);
    // Each step takes off between 5.9 and 8.12, so 400 plays use up 1200 more than once and the
    // next line starts the clock again. That restart is not tied to the change of period at play
    // 200; the list only has to be varied, not a believable game.
    clock -= 5.9f + static_cast<float>(i % 7) * 0.37f;
    if (clock < 0.0f) clock = 1200.0f;
    p.clock = clock;
    p.team = static_cast<std::uint8_t>(i % 2);
    // The remainders 0 to 9 give as many values as there are kind names in the Refusals test. The
    // other remainders use different divisors so that null and filled members meet in many
    // combinations.
    p.kind = static_cast<PlayKind>(i % 10);
    if (i % 3 != 0) p.player = 100 + i % 13;
    if (i % 4 == 0) p.other = 200 + i % 11;
    p.made = i % 5 == 0;
    if (p.kind == PlayKind::Shot) {
      p.zone = static_cast<Zone>(i % 3);
      p.set = static_cast<PlaySet>(i % 8);
      p.spot = std::array<float, 2>{static_cast<float>(i % 50) / 3.0f, static_cast<float>(i % 47) / 7.0f};
      p.defender = 300 + i % 5;
    }
    if (p.kind == PlayKind::Foul) p.foul = static_cast<FoulKind>(i % 4);
    if (p.kind == PlayKind::Turnover) p.turnover = static_cast<TurnoverKind>(i % 6);
    p.offensive = i % 9 == 0;
    // Both branches name a variable of the same type, so the conditional can be assigned to. The
    // total is raised before it is stored, so a play carries the score with its own points in it.
    // The 80 made plays alternate between the teams and end at 80 to 80, far below the u16 limit.
    if (p.made) (p.team == 0 ? away : home) += 2;
    p.score = {away, home};
    plays.push_back(p);
  }
  return plays;
}

TEST(PlayJson, WrittenWithAllSixteenMembers) {
  // Only the period and clock are set, so the first expected object also fixes the defaults of the
  // other fourteen members, such as `jump` for the kind.
  Play jump;
  jump.period = 1;
  jump.clock = 1200.0f;
  EXPECT_EQ(write_play_list_json(std::vector<Play>{jump, made_three()}),
            R"([{"period":1,"clock":1200.0,"team":0,"kind":"jump","player":null,"other":null,"made":false,"zone":null,)"
            R"("set":null,"foul":null,"offensive":false,"score":[0,0],"spot":null,"defender":null,"setup":null,"turnover":null},)"
            R"({"period":2,"clock":754.3,"team":1,"kind":"shot","player":14,"other":12,"made":true,"zone":"three",)"
            R"("set":"kick_out","foul":null,"offensive":false,"score":[51,48],"spot":[3.1,22.7],"defender":31,"setup":12,)"
            R"("turnover":null}])");
}

// A nullable member may be missing or null with the same result, and the clock may be written as
// `600`, `600.0` or `6e2`. The array form may stop after the score, its twelfth value; the four
// members behind it are then unset, which is what `twelve` expects.
TEST(PlayJson, AcceptedForms) {
  Play bare;
  bare.period = 1;
  bare.clock = 600.0f;
  bare.kind = PlayKind::PeriodEnd;
  bare.score = {30, 28};
  Play sixteen = made_three();
  Play twelve = made_three();
  twelve.spot.reset();
  twelve.defender.reset();
  twelve.setup.reset();
  const struct {
    const char* text;
    Play want;
  } cases[] = {
      {R"({"period":1,"clock":600,"team":0,"kind":"period_end","made":false,"offensive":false,"score":[30,28]})", bare},
      {R"({"score":[30,28],"offensive":false,"made":false,"kind":"period_end","team":0,"clock":600.0,"period":1,"x":{"y":[]}})",
       bare},
      {R"({"period":1,"clock":6e2,"team":0,"kind":"period_end","player":null,"zone":null,"spot":null,"made":false,"offensive":false,"score":[30,28]})",
       bare},
      {R"([2,754.3,1,"shot",14,12,true,"three","kick_out",null,false,[51,48],[3.1,22.7],31,12,null])", sixteen},
      {R"([2,754.3,1,"shot",14,12,true,"three","kick_out",null,false,[51,48]])", twelve},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(from_text<Play>(c.text, read_play), c.want);
    EXPECT_EQ(from_value<Play>(c.text, read_play), c.want);
  }
}

// Integer limits are tried one past the end: 256 for a u8 and 65536 for a u16. A real is refused
// for an integer member even when it is whole, as `1.0` is for the team, although the clock does
// accept an integer.
TEST(PlayJson, Refusals) {
  forms::expect_refusals<Play>(
      {
          {R"({"period":1,"clock":6,"team":0,"kind":"jump","made":false,"offensive":false})", "missing field `score`"},
          {R"({"clock":6,"team":0,"kind":"jump","made":false,"offensive":false,"score":[0,0]})", "missing field `period`"},
          {R"({"period":1,"clock":6,"team":0,"kind":"jump","made":false,"score":[0,0]})", "missing field `offensive`"},
          {R"({"period":1,"clock":6,"team":0,"kind":"jump","made":false,"offensive":false,"score":[12]})",
           "invalid length 1, expected an array of length 2"},
          {R"({"period":1,"clock":6,"team":0,"kind":"jump","made":false,"offensive":false,"score":[1,2,3]})",
           "trailing characters", "invalid length 3, expected fewer elements in array"},
          {R"({"period":1,"clock":6,"team":0,"kind":"jump","made":false,"offensive":false,"score":[0,65536]})",
           "invalid value: integer `65536`, expected u16"},
          {R"({"period":1,"clock":6,"team":0,"kind":"shot","zone":"corner","made":false,"offensive":false,"score":[0,0]})",
           "unknown variant `corner`, expected one of `rim`, `mid`, `three`"},
          {R"({"period":1,"clock":6,"team":0,"kind":"dunk","made":false,"offensive":false,"score":[0,0]})",
           "unknown variant `dunk`, expected one of `jump`, `shot`, `free_throw`, `rebound`, `turnover`, `foul`, `sub`, "
           "`timeout`, `media_timeout`, `period_end`"},
          {R"({"period":1,"clock":null,"team":0,"kind":"jump","made":false,"offensive":false,"score":[0,0]})",
           "invalid type: null, expected f32"},
          {R"({"period":256,"clock":6,"team":0,"kind":"jump","made":false,"offensive":false,"score":[0,0]})",
           "invalid value: integer `256`, expected u8"},
          {R"({"period":1,"clock":6,"team":1.0,"kind":"jump","made":false,"offensive":false,"score":[0,0]})",
           "invalid type: floating point `1.0`, expected u8"},
          {R"({"period":1,"clock":6,"team":0,"kind":"jump","made":false,"offensive":false,"score":[0,0],"spot":[1]})",
           "invalid length 1, expected an array of length 2"},
          {R"({"period":1,"clock":6,"team":0,"kind":"jump","made":false,"offensive":false,"score":[0,0],"spot":{}})",
           "invalid type: map, expected an array of length 2"},
          {R"({"period":1,"clock":6,"team":0,"kind":"jump","made":false,"offensive":false,"score":[0,0],"made":true})",
           "duplicate field `made`", nullptr},
          {R"([2,754.3,1,"shot",14,12,true,"three","kick_out",null,false])",
           "invalid length 11, expected struct Play with 16 elements"},
          // Every value up to "score" is needed in the array form, the nullable ones too: the
          // count is the number of values found.
          {R"([])", "invalid length 0, expected struct Play with 16 elements"},
          {R"([2,754.3,1,"shot"])", "invalid length 4, expected struct Play with 16 elements"},
          {R"([2,754.3,1,"shot",14])", "invalid length 5, expected struct Play with 16 elements"},
          {R"([2,754.3,1,"shot",14,12,true,"three"])", "invalid length 8, expected struct Play with 16 elements"},
          {R"([2,754.3,1,"shot",14,12,true,"three","kick_out",null])",
           "invalid length 10, expected struct Play with 16 elements"},
          {R"([2,754.3,1,"shot",14,12,true,"three","kick_out",null,false,[51,48],null,null,null,null,1])",
           "trailing characters", "invalid length 17, expected fewer elements in array"},
          {"7", "invalid type: integer `7`, expected struct Play"},
      },
      read_play);
}

TEST(PlayJson, RoundTripKeepsThirtyTwoBitClocks) {
  std::vector<Play> plays = many_plays();
  plays[5].clock = std::numeric_limits<float>::denorm_min();
  // The nearest float below 600. If the writer gave too few digits, it would come back as 600
  // itself.
  plays[6].clock = std::nextafter(600.0f, 0.0f);
  plays[7].clock = std::numeric_limits<float>::max();
  const std::string text = write_play_list_json(plays);
  auto back = parse_play_json(text);
  ASSERT_TRUE(back) << back.error();
  // An ASSERT, because the loop indexes `back` by the size of `plays`.
  ASSERT_EQ(back->size(), plays.size());
  for (std::size_t i = 0; i < plays.size(); ++i) {
    ASSERT_EQ((*back)[i], plays[i]) << i;
    // Comparing with == would let 0.0 pass for -0.0, so the clock's bytes are compared as well.
    ASSERT_EQ(std::memcmp(&(*back)[i].clock, &plays[i].clock, sizeof(float)), 0) << i;
  }
  EXPECT_EQ(write_play_list_json(*back), text);
}

TEST(PlayJson, HugeClocksNarrowLikeIeeeRounding) {
  // Beyond the largest float the value rounds to it, or overflows to infinity, never undefined.
  auto near_max = parse_play_json(R"([[1,3.4028235e38,0,"jump",null,null,false,null,null,null,false,[0,0]]])");
  // 3.4028235e38 lies above the largest float by less than half a step, so it rounds down to it.
  // 1e300 is an ordinary double but far outside the float range, so it becomes infinity and is
  // still accepted.
  ASSERT_TRUE(near_max) << near_max.error();
  EXPECT_EQ((*near_max)[0].clock, std::numeric_limits<float>::max());
  auto huge = parse_play_json(R"([[1,1e300,0,"jump",null,null,false,null,null,null,false,[0,0]]])");
  ASSERT_TRUE(huge) << huge.error();
  EXPECT_TRUE(std::isinf((*huge)[0].clock));
  // Not finite is written as null, as every real is.
  EXPECT_NE(write_play_list_json(*huge).find(R"("clock":null)"), std::string::npos);
}

TEST(BoxLineJson, WrittenInItsOwnOrder) {
  BoxLine b;
  b.player_id = 8;
  // 1834.5 and the -1.25 below are exact in binary, so the expected text does not depend on
  // rounding.
  b.sec = 1834.5;
  b.dsaved = -1.25;
  b.fgm = 7;
  b.fga = 15;
  b.tpm = 2;
  b.tpa = 6;
  b.ftm = 3;
  b.fta = 4;
  b.orb = 1;
  b.drb = 5;
  b.ast = 4;
  b.stl = 2;
  b.blk = 1;
  b.tov = 3;
  b.pf = 2;
  b.pts = 19;
  b.pm = -6;
  b.dfga = 9;
  b.dfgm = 4;
  b.position = Position::SF;
  b.started = true;
  const std::string text = write_box_line_json(b);
  EXPECT_EQ(text,
            R"({"player_id":8,"position":"SF","started":true,"sec":1834.5,"fgm":7,"fga":15,"tpm":2,"tpa":6,"ftm":3,)"
            R"("fta":4,"orb":1,"drb":5,"ast":4,"stl":2,"blk":1,"tov":3,"pf":2,"pts":19,"pm":-6,"dfga":9,"dfgm":4,"dsaved":-1.25})");
  auto back = parse_box_line_json(text);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, b);
  EXPECT_EQ(write_box_line_json(*back), text);
  BoxLine bench;
  bench.player_id = 3;
  const std::string bench_text = write_box_line_json(bench);
  EXPECT_NE(bench_text.find(R"("position":null,"started":false)"), std::string::npos);
  EXPECT_EQ(parse_box_line_json(bench_text).value(), bench);
  // `sec` must be present, even though a default box line has a value for it.
  EXPECT_EQ(forms::text_error<BoxLine>(R"({"player_id":3,"started":false})", read_box_line), "missing field `sec`");
  // The unknown name is reported although `sec` and others are missing too: a bad value stops the
  // read before absent members are looked for.
  EXPECT_EQ(forms::value_error<BoxLine>(R"({"player_id":3,"position":"G"})", read_box_line),
            "unknown variant `G`, expected one of `PG`, `SG`, `SF`, `PF`, `C`");
}

// `sec` is rounded to a whole number and `dsaved` to thousandths: 1.2345 becomes 1234.5 and then
// 1235, and -0.0005 becomes -0.5 and then -1. The 12.5 row tells this apart from rounding halves
// to even, which would give 12.
TEST(BoxLineStoredForm, RoundsHalvesAwayFromZero) {
  const struct {
    double sec, dsaved;
    std::int64_t want_sec, want_dsaved;
  } cases[] = {
      {0.0, 0.0, 0, 0},
      {1834.5, 1.2345, 1835, 1235},
      {1834.49, -0.0005, 1834, -1},
      {2399.999, -2.5, 2400, -2500},
      {12.5, 0.0125, 13, 13},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stored_seconds(c.sec), c.want_sec) << c.sec;
    EXPECT_EQ(stored_dsaved(c.dsaved), c.want_dsaved) << c.dsaved;
  }
}

// Converting a NaN or an out-of-range double straight to an integer is undefined in C++. The
// stored form gives 0 for NaN and the nearest i64 limit for the rest, including 1e300, which is
// finite but far too large.
TEST(BoxLineStoredForm, ValuesWithoutAWholeNumberStayDefined) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(stored_seconds(nan), 0);
  EXPECT_EQ(stored_dsaved(nan), 0);
  EXPECT_EQ(stored_seconds(inf), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(stored_dsaved(-inf), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(stored_dsaved(1e300), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace quill
