/*
 * Checks how a Strategy is written to JSON, which shortened or reordered forms are read back, and
 * which inputs are refused and with what message. Members left out keep their defaults, so the
 * tests compare against a fresh Strategy with a few fields changed. Reading is tried both from
 * text and from a parsed JSON value, and a strategy with no field at its default goes through the
 * full round trip.
 */
#include "engine/records/strategy.hpp"

#include <gtest/gtest.h>

#include "tests/engine/record_forms.hpp"

namespace quill {
namespace {

using forms::from_text;
using forms::from_value;

// The nested groups are written out in full even when nothing in them was changed. The defaults
// not called normal are balanced for focus and diet, man for defense and hedge for coverage.
constexpr const char* kDefaultStrategyJson =
    R"({"tempo":"normal","focus":"balanced","defense":"man","diet":"balanced","movement":"normal","glass":"normal",)"
    R"("sets":{"pick_and_roll":"normal","post_up":"normal","isolation":"normal","spot_up":"normal"},)"
    R"("coverage":"hedge","help":"normal","closeouts":"normal","hands":"normal","contact":"normal",)"
    R"("rules":{"protect":"normal","chase":"normal","fouls":"normal","rest":"normal","garbage":"normal"}})";

std::string strategy_text(const Strategy& s) {
  json::Writer w;
  write_strategy_value(w, s);
  return w.take();
}

// Moves every field off its default. A reader or writer that skipped one would leave the default
// in its place, and the round trip would then fail. A field added to Strategy needs a value here
// to get the same protection.
Strategy busy_strategy() {
  Strategy s;
  s.tempo = Tempo::Run;
  s.focus = Focus::Perimeter;
  s.defense = Defense::Trap;
  s.diet = Diet::RimAndThree;
  s.movement = Movement::Quick;
  s.glass = Glass::GetBack;
  // More and Less alternate so that swapping two neighbouring sets changes the result.
  s.sets = {SetWeight::More, SetWeight::Less, SetWeight::More, SetWeight::Less};
  s.coverage = Coverage::Switch;
  s.help = Help::StayHome;
  s.closeouts = Closeouts::Hard;
  s.hands = Hands::Gamble;
  s.contact = Contact::Clean;
  s.rules = {Protect::Attack, Chase::Late, FoulTrouble::Ride, Rest::Fresh, Garbage::Never};
  return s;
}

TEST(StrategyJson, DefaultIsWrittenWhole) {
  EXPECT_EQ(strategy_text(Strategy{}), kDefaultStrategyJson);
  json::Writer w;
  w.begin_object();
  w.member("a", 1);
  // This writer adds a member named strategy to an object that is already open, including the
  // comma after "a":1, so it has to be called between begin_object and end_object.
  // write_strategy_value writes the bare object instead.
  write_strategy_json(w, Strategy{});
  w.end_object();
  EXPECT_EQ(w.str(), std::string(R"({"a":1,"strategy":)") + kDefaultStrategyJson + "}");
}

TEST(StrategyJson, AcceptedForms) {
  Strategy migrated;
  migrated.tempo = Tempo::Fast;
  migrated.focus = Focus::Inside;
  migrated.defense = Defense::Zone;
  Strategy post_more;
  post_more.sets.post_up = SetWeight::More;
  Strategy fast;
  fast.tempo = Tempo::Fast;
  // Arrays fill the fields in written order and may stop early: in ["normal","more"] the second
  // entry is post_up. Member names are case-sensitive, so "Tempo" counts as an unknown member and
  // is skipped, leaving the default. An enum may also be an object with its name as the single key
  // and null as the value.
  const struct {
    const char* text;
    Strategy want;
  } cases[] = {
      {"{}", Strategy{}},
      {"[]", Strategy{}},
      {R"({"tempo":"fast","focus":"inside","defense":"zone"})", migrated},
      {R"(["fast","inside","zone"])", migrated},
      {R"({"defense":"zone","focus":"inside","tempo":"fast"})", migrated},
      {R"({"sets":{"post_up":"more"}})", post_more},
      {R"({"sets":["normal","more"]})", post_more},
      {R"({"Tempo":"fast"})", Strategy{}},
      {R"({"extra":{"deep":[1,{"x":null}]},"more":[[]],"tempo":"fast"})", fast},
      {R"({"tempo":{"fast":null}})", fast},
      {R"({"sets":{},"rules":{}})", Strategy{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(from_text<Strategy>(c.text, read_strategy), c.want);
    EXPECT_EQ(from_value<Strategy>(c.text, read_strategy), c.want);
  }
}

TEST(StrategyJson, DefenseIndexesFollowTheStoredOrder) {
  // Ties the names to their numbers, so zone must be 1 and trap 3. Reordering the enumerators
  // would leave the JSON names working but fail here.
  const char* names[] = {"man", "zone", "press", "trap"};
  for (int i = 0; i < 4; ++i) {
    auto s = parse_strategy_json(std::string(R"({"defense":")") + names[i] + "\"}");
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(static_cast<int>(s->defense), i);
  }
}

TEST(StrategyJson, Refusals) {
  // Leaving a member out gives its default, but null does not. An unknown member name is skipped,
  // while an unknown value such as "Fast" is refused. The long array holds valid entries for all
  // 13 fields and is refused only for the fourteenth, "x".
  forms::expect_refusals<Strategy>(
      {
          {R"({"tempo":"Fast"})", "unknown variant `Fast`, expected one of `grind`, `slow`, `normal`, `fast`, `run`"},
          {R"({"tempo":null})", "expected value", "invalid type: null, expected string or map"},
          {R"({"tempo":2})", "expected value", "invalid type: integer `2`, expected string or map"},
          {R"({"tempo":{"fast":1}})", "invalid type: integer `1`, expected unit"},
          {R"({"tempo":{"fast":null,"slow":null}})", "invalid value: map, expected map with a single key"},
          {R"({"tempo":{}})", "invalid value: map, expected map with a single key"},
          {R"({"tempo":"fast","tempo":"slow"})", "duplicate field `tempo`", nullptr},
          {R"("fast")", R"(invalid type: string "fast", expected struct Strategy)"},
          {"5", "invalid type: integer `5`, expected struct Strategy"},
          {R"({"sets":"more"})", R"(invalid type: string "more", expected struct SetMix)"},
          {R"({"rules":true})", "invalid type: boolean `true`, expected struct Rules"},
          {R"({"rules":{"fouls":"early"}})", "unknown variant `early`, expected one of `sit`, `normal`, `ride`"},
          {R"(["normal","balanced","man","balanced","normal","normal",{},"hedge","normal","normal","normal","normal",{},"x"])",
           "trailing characters", "invalid length 14, expected fewer elements in array"},
          {R"({"tempo":"fast"} x)", "trailing characters", nullptr},
      },
      read_strategy);
}

TEST(StrategyJson, RoundTrip) {
  for (const Strategy& s : {Strategy{}, busy_strategy()}) {
    const std::string text = strategy_text(s);
    auto back = parse_strategy_json(text);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, s);
    EXPECT_EQ(strategy_text(*back), text);
    auto value = json::parse(text);
    ASSERT_TRUE(value);
    // The same text takes the second route, parsed into a JSON value first, and must give an equal
    // strategy.
    EXPECT_EQ(strategy_from_value(*value).value(), s);
  }
}

TEST(StrategyJson, NamesConvertBothWays) {
  EXPECT_EQ(enum_name(Coverage::Switch), "switch");
  EXPECT_EQ(enum_from_name<Diet>("pull_up"), Diet::PullUp);
  // Lookup is case-sensitive, and an unknown name gives an empty optional, not a default.
  EXPECT_EQ(enum_from_name<Diet>("Pull_up"), std::nullopt);
  EXPECT_EQ(enum_count<Tempo>(), 5u);
}

}  // namespace
}  // namespace quill
