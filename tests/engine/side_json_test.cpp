/*
 * Checks that players, sides and pairs of sides keep their values on the way into JSON and back,
 * and that malformed input is refused with an exact message. Sample records derived from ids go
 * through write_side_pair_json, and the resulting text is either read back and compared or cut up
 * into broken inputs. Accepted player forms are read both straight from text and through a parsed
 * JSON value, so the two routes have to agree. The tests share helper functions but no state, so
 * they can run in any order.
 */
#include "engine/records/side.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/record_forms.hpp"

namespace quill {
namespace {

using forms::from_text;
using forms::from_value;

// Holds exactly the fourteen numbers the reader insists on. Whole numbers stand beside 55.5, so a
// test using this text also shows that 60 is accepted where a double is wanted.
constexpr const char* kRatings14 = "[60,55.5,40,70,65,50,45,62,33,38,51,49,58,72]";

// Takes the varied fields from remainders of the id, so neighbouring players differ and a failure
// repeats with the same values. Id 100 gives height 74, condition 96, role 4 and freedom 1. The id
// must not be negative, because % keeps the sign and the casts to Role and Freedom would then
// start from a number below zero.
Player sample_player(std::int64_t id, Position listed) {
  Player p;
  p.id = id;
  p.listed = listed;
  p.height = 70 + static_cast<int>(id % 12);
  // The remainder runs from 0 to 600, which puts a rating between 20.0 and 80.0 in steps of a
  // tenth. For id 100 and i = 2 it is 726 % 601 = 125, so the rating is 32.5.
  for (std::size_t i = 0; i < kRatingCount; ++i) p.ratings[i] = 20.0 + static_cast<double>((id * 7 + static_cast<std::int64_t>(i) * 13) % 601) / 10.0;
  p.condition = static_cast<std::uint8_t>(80 + id % 21);
  p.role = static_cast<Role>(id % 6);
  p.freedom = static_cast<Freedom>(id % 3);
  return p;
}

Side sample_side(std::int64_t first_id, std::size_t count) {
  Side s;
  for (std::size_t i = 0; i < count; ++i) {
    s.players.push_back(sample_player(first_id + static_cast<std::int64_t>(i), kPositions[i % 5]));
    // The first five get 32, 31, 30, 29 and 28 minutes and the rest 12, so a change in the order
    // of the first five shows up in a comparison.
    s.minutes.push_back(static_cast<std::uint8_t>(i < 5 ? 32 - i : 12));
  }
  // Both values differ from the defaults, so a reader that dropped the strategy would fail the
  // comparison.
  s.strategy.tempo = Tempo::Fast;
  s.strategy.coverage = Coverage::Blitz;
  return s;
}

std::string player_json(const std::string& members) { return "{" + members + "}"; }

TEST(SideJson, PlayerIsWrittenCompactInOrder) {
  Player p;
  p.id = 42;
  p.listed = Position::SF;
  p.height = 79;
  p.ratings = {60, 55.5, 40, 70, 65, 50, 45, 62, 33, 38, 51, 49, 58, 72};
  p.condition = 94;
  p.role = Role::Shooter;
  p.freedom = Freedom::Green;
  json::Writer w;
  write_player(w, p);
  // The whole text is compared, which fixes the member order, the lack of spaces and the fraction
  // on whole ratings: 60 goes in and 60.0 comes out, while height and condition stay plain
  // integers.
  EXPECT_EQ(w.str(),
            R"({"id":42,"listed":"SF","height":79,"ratings":[60.0,55.5,40.0,70.0,65.0,50.0,45.0,62.0,33.0,38.0,51.0,49.0,58.0,72.0],)"
            R"("condition":94,"role":"shooter","freedom":"green"})");
}

TEST(SideJson, AcceptedPlayerForms) {
  // Role and freedom are left untouched here, so the cases that omit them and the case that spells
  // out auto and normal can only match if a new Player starts with those two values.
  Player want;
  want.id = 7;
  want.listed = Position::C;
  want.height = 84;
  want.ratings = {60, 55.5, 40, 70, 65, 50, 45, 62, 33, 38, 51, 49, 58, 72};
  want.condition = 100;
  const std::string r = kRatings14;
  const std::string cases[] = {
      // No role or freedom: auto and normal.
      R"({"id":7,"listed":"C","height":84,"ratings":)" + r + R"(,"condition":100})",
      // Reverse order, with the defaults written out.
      R"({"freedom":"normal","role":"auto","condition":100,"ratings":)" + r + R"(,"height":84,"listed":"C","id":7})",
      // Extra members holding nested values.
      R"({"x":{"a":[1,{"b":null}]},"id":7,"listed":"C","height":84,"y":[[],{}],"ratings":)" + r + R"(,"condition":100})",
      // Positional, trailing role and freedom left off.
      R"([7,"C",84,)" + r + R"(,100])",
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c);
    EXPECT_EQ(from_text<Player>(c, read_player), want);
    EXPECT_EQ(from_value<Player>(c, read_player), want);
  }
}

TEST(SideJson, PlayerRefusals) {
  const std::string r = kRatings14;
  // Valid as far as it goes but lacking condition, which makes t1 the missing field case. Other
  // texts append a condition to it, and either that condition or one further member is what gets
  // refused.
  const std::string base = R"("id":7,"listed":"C","height":84,"ratings":)" + r;
  const std::string t1 = player_json(base);
  const std::string t2 = player_json(R"("id":7,"listed":"C","height":84,"ratings":[60,55,40,70,65,50,45,62,33,38,51,49,58],"condition":1)");
  const std::string t3 = player_json(R"("id":7,"listed":"C","height":84,"ratings":[60,55,40,70,65,50,45,62,33,38,51,49,58,72,1],"condition":1)");
  const std::string t4 = player_json(R"("id":7,"listed":"C","height":84,"ratings":[60,55,40,70,65,50,45,62,33,null,51,49,58,72],"condition":1)");
  const std::string t5 = player_json(base + R"(,"condition":256)");
  const std::string t6 = player_json(base + R"(,"condition":90.0)");
  const std::string t7 = player_json(R"("id":7,"listed":"G","height":84,"ratings":)" + r + R"(,"condition":1)");
  const std::string t8 = player_json(R"("id":7,"listed":"pg","height":84,"ratings":)" + r + R"(,"condition":1)");
  // One past the largest signed 32-bit value, 2147483647. The 256 in t5 and the -1 in t14 test the
  // two ends of an unsigned byte in the same way.
  const std::string t9 = player_json(R"("id":7,"listed":"C","height":2147483648,"ratings":)" + r + R"(,"condition":1)");
  const std::string t10 = player_json(base + R"(,"condition":1,"role":"star")");
  const std::string t11 = player_json(base + R"(,"condition":1,"id":8)");
  // Four positional elements stop just short of condition, which has no default. Five are enough,
  // as the accepted forms show, although the message speaks of all 7.
  const std::string t12 = R"([7,"C",84,)" + r + "]";
  const std::string t13 = player_json(R"("id":7,"listed":"C","height":84,"ratings":{},"condition":1)");
  const std::string t14 = player_json(base + R"(,"condition":-1)");
  forms::expect_refusals<Player>(
      {
          {t1.c_str(), "missing field `condition`"},
          {t2.c_str(), "invalid length 13, expected an array of length 14"},
          {t3.c_str(), "trailing characters", "invalid length 15, expected fewer elements in array"},
          {t4.c_str(), "invalid type: null, expected f64"},
          {t5.c_str(), "invalid value: integer `256`, expected u8"},
          {t6.c_str(), "invalid type: floating point `90.0`, expected u8"},
          {t7.c_str(), "unknown variant `G`, expected one of `PG`, `SG`, `SF`, `PF`, `C`"},
          {t8.c_str(), "unknown variant `pg`, expected one of `PG`, `SG`, `SF`, `PF`, `C`"},
          {t9.c_str(), "invalid value: integer `2147483648`, expected i32"},
          {t10.c_str(), "unknown variant `star`, expected one of `auto`, `creator`, `secondary`, `screener`, `post`, `shooter`"},
          {t11.c_str(), "duplicate field `id`", nullptr},
          {t12.c_str(), "invalid length 4, expected struct Player with 7 elements"},
          {t13.c_str(), "invalid type: map, expected an array of length 14"},
          {t14.c_str(), "invalid value: integer `-1`, expected u8"},
          {"[]", "invalid length 0, expected struct Player with 7 elements"},
          {"true", "invalid type: boolean `true`, expected struct Player"},
      },
      read_player);
}

TEST(SideJson, SideAndPairRefusals) {
  const std::string side = write_side_pair_json(sample_side(1, 5), sample_side(10, 5));
  // Cuts the first side out of the pair. The outer bracket is at index 0, so with the comma before
  // the second side at index k, the first side is the k - 1 characters from index 1. The search
  // relies on a side being written with its players first.
  const std::string one_side = side.substr(1, side.find(R"(,{"players")") - 1);
  const std::string pair1 = "[" + one_side + "]";
  const std::string pair3 = side.substr(0, side.size() - 1) + "," + one_side + "]";
  const std::string big_minute = R"([{"players":[],"minutes":[40,256],"strategy":{}},)" + one_side + "]";
  const std::string float_minute = R"([{"players":[],"minutes":[40.0],"strategy":{}},)" + one_side + "]";
  const std::string no_strategy = R"([{"players":[],"minutes":[]},)" + one_side + "]";
  // Players and minutes by position, without a strategy. A strategy may be an empty object, but it
  // cannot be left out, whether the side is an array or an object.
  const std::string short_side = R"([[[],[]],)" + one_side + "]";
  const std::string players_map = R"([{"players":{},"minutes":[],"strategy":{}},)" + one_side + "]";
  const std::string side_string = R"(["side",)" + one_side + "]";
  // The rows take c_str() pointers, so the strings behind them must last through the call. The
  // named ones do, and the temporary side + "," lives until the end of the whole call expression.
  forms::expect_refusals<SidePair>(
      {
          {"[]", "invalid length 0, expected an array of length 2"},
          {pair1.c_str(), "invalid length 1, expected an array of length 2"},
          {pair3.c_str(), "trailing characters", "invalid length 3, expected fewer elements in array"},
          {"{}", "invalid type: map, expected an array of length 2"},
          {big_minute.c_str(), "invalid value: integer `256`, expected u8"},
          {float_minute.c_str(), "invalid type: floating point `40.0`, expected u8"},
          {no_strategy.c_str(), "missing field `strategy`"},
          {short_side.c_str(), "invalid length 2, expected struct Side with 3 elements"},
          {players_map.c_str(), "invalid type: map, expected a sequence"},
          {side_string.c_str(), R"(invalid type: string "side", expected struct Side)"},
          {"[{\"players\":[", "EOF while parsing a list", nullptr},
          {(side + ",").c_str(), "trailing characters", nullptr},
      },
      read_side_pair);
}

TEST(SideJson, UnplayableSidesStillRead) {
  // Four players, or five with four minutes: the game setup refuses them, not the reader.
  Side four = sample_side(1, 4);
  Side short_minutes = sample_side(20, 5);
  short_minutes.minutes.pop_back();
  auto back = parse_side_pair_json(write_side_pair_json(four, short_minutes));
  // Ends the test on a failed read, because the lines below look into a result that holds a value
  // only on success.
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->first, four);
  EXPECT_EQ(back->second, short_minutes);
}

TEST(SideJson, ReverseOrderSideReadsTheSame) {
  const std::string r = kRatings14;
  // A positional player sits inside a side with named members, so this also shows that the two
  // forms can be mixed in one text.
  const std::string forward = R"([{"players":[[7,"C",84,)" + r + R"(,100]],"minutes":[30],"strategy":{"tempo":"slow"}},)" +
                              R"({"players":[],"minutes":[],"strategy":{}}])";
  const std::string reverse = R"([{"strategy":{"tempo":"slow"},"minutes":[30],"players":[[7,"C",84,)" + r + R"(,100]]},)" +
                              R"({"strategy":{},"minutes":[],"players":[]}])";
  EXPECT_EQ(from_text<SidePair>(forward, read_side_pair), from_text<SidePair>(reverse, read_side_pair));
  // Crosses both differences at once: reversed members read through a parsed value against forward
  // members read from text.
  EXPECT_EQ(from_value<SidePair>(reverse, read_side_pair), from_text<SidePair>(forward, read_side_pair));
}

TEST(SideJson, PairRoundTripKeepsEveryRating) {
  Side away = sample_side(100, 12);
  Side home = sample_side(200, 9);
  away.players[3].ratings[2] = 0.1 + 0.2;  // not a tenth: still read back exactly
  home.players[0].ratings[13] = 79.9;
  // The smallest signed 64-bit value, written as a subtraction because 9223372036854775808 does
  // not fit the signed type. It is set after sample_player has run, since that needs an id that is
  // not negative.
  home.players[1].id = -9223372036854775807 - 1;
  const std::string text = write_side_pair_json(away, home);
  auto back = parse_side_pair_json(text);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back->first, away);
  EXPECT_EQ(back->second, home);
  // Writing what was read must reproduce the text exactly, so repeated round trips cannot drift.
  EXPECT_EQ(write_side_pair_json(back->first, back->second), text);
  auto value = json::read_value<SidePair>(json::parse(text).value(), read_side_pair);
  ASSERT_TRUE(value) << value.error();
  EXPECT_EQ(value->first, away);
}

}  // namespace
}  // namespace quill
