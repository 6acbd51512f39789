/*
 * Checks the JSON form of the actions in both directions: the exact text written, the looser forms
 * accepted, the wording of refusals, and lists that survive a round trip. Reading is tried along
 * two routes, straight from text and from an already parsed value, and both must give the same
 * action. They differ in their errors, since only text has a line and column to report. The tables
 * pair an input with its expected result, so a new kind of action needs a row in the tables and an
 * entry in one_of_each.
 */
#include "engine/records/action.hpp"

#include <gtest/gtest.h>

#include "tests/engine/record_forms.hpp"

namespace quill {
namespace {

using forms::from_text;
using forms::from_value;

// Covers the ten kinds, with an empty and a filled form where a kind has both, so that the round
// trip also tests null players and a matchup list without pairs.
std::vector<Action> one_of_each() {
  // Two members are set by hand, one of them inside the nested rules, so that a strategy read back
  // as plain defaults doesn't pass.
  Strategy s;
  s.defense = Defense::Press;
  s.rules.garbage = Garbage::Early;
  return {
      action::Sub{11, 4},
      action::Switch{2, 3},
      action::Timeout{},
      action::Strategy{s},
      action::AutoSubs{true},
      action::Feature{std::nullopt},
      action::Feature{9},
      action::Matchups{{{1, 21}, {2, 25}}},
      action::Matchups{},
      action::Double{22},
      action::Double{std::nullopt},
      action::Call{PlayCall::PickAndRoll},
      action::Staff{},
  };
}

// The text is compared whole, so the order of members is part of the format: the kind comes first,
// and an absent player is written as null rather than left out.
TEST(ActionJson, WrittenKindFirstThenMembers) {
  const struct {
    Action action;
    const char* text;
  } cases[] = {
      {action::Sub{11, 4}, R"({"kind":"sub","on":11,"off":4})"},
      {action::Switch{2, 3}, R"({"kind":"switch","a":2,"b":3})"},
      {action::Timeout{}, R"({"kind":"timeout"})"},
      {action::AutoSubs{false}, R"({"kind":"auto_subs","on":false})"},
      {action::Feature{}, R"({"kind":"feature","player":null})"},
      {action::Matchups{{{1, 21}}}, R"({"kind":"matchups","pairs":[{"defender":1,"man":21}]})"},
      {action::Double{-3}, R"({"kind":"double","player":-3})"},
      {action::Call{PlayCall::PostUp}, R"({"kind":"call","call":"post_up"})"},
      {action::Staff{}, R"({"kind":"staff"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(write_action_json(c.action), c.text);
  // rfind with position 0 can match only at the start, which makes this a prefix test. It fixes
  // the kind and the first strategy member without spelling out the rest.
  EXPECT_EQ(write_action_json(action::Strategy{}).rfind(R"({"kind":"strategy","strategy":{"tempo":"normal",)", 0), 0u);
  EXPECT_EQ(write_action_list_json({}), "[]");
}

// Reading is looser than writing. The kind may come last, so members are gathered before it is
// known what they mean; unknown members are skipped, a missing player equals null, and an array
// gives the kind followed by its values in order.
TEST(ActionJson, AcceptedForms) {
  const struct {
    const char* text;
    Action want;
  } cases[] = {
      {R"({"on":11,"off":4,"kind":"sub"})", action::Sub{11, 4}},
      {R"({"kind":"sub","extra":{"x":[1]},"off":4,"on":11})", action::Sub{11, 4}},
      {R"({"kind":"timeout","on":1,"whatever":{"a":null}})", action::Timeout{}},
      {R"({"kind":"staff","call":"hold"})", action::Staff{}},
      {R"({"kind":"feature"})", action::Feature{}},
      {R"({"kind":"feature","player":null})", action::Feature{}},
      {R"({"kind":"double","player":9223372036854775807})", action::Double{9223372036854775807}},
      {R"({"kind":"strategy","strategy":{}})", action::Strategy{}},
      {R"({"kind":"matchups","pairs":[]})", action::Matchups{}},
      {R"({"kind":"matchups","pairs":[[1,2],{"man":4,"defender":3}]})", action::Matchups{{{1, 2}, {3, 4}}}},
      {R"({"kind":"call","call":{"foul":null}})", action::Call{PlayCall::Foul}},
      {R"(["sub",11,4])", action::Sub{11, 4}},
      {R"(["timeout"])", action::Timeout{}},
      {R"(["auto_subs",true])", action::AutoSubs{true}},
  };
  // Both routes are held to the same answer, and the trace names the input when one of them fails.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(from_text<Action>(c.text, read_action), c.want);
    EXPECT_EQ(from_value<Action>(c.text, read_action), c.want);
  }
}

TEST(ActionJson, Refusals) {
  // The rows that end in nullptr are the ones where a key is given twice. Among the others,
  // 9223372036854775808 is one more than an i64 can hold, while AcceptedForms takes the number
  // just below it. Kinds are matched by exact case, so "Sub" is unknown. The array forms have a
  // fixed length: two for a matchup pair, four for the sets and thirteen for a strategy.
  forms::expect_refusals<Action>(
      {
          {R"({"on":1,"off":2})", "missing field `kind`"},
          {R"({"kind":"sub","on":1})", "missing field `off`"},
          {R"({"kind":"switch","b":1})", "missing field `a`"},
          {R"({"kind":"auto_subs"})", "missing field `on`"},
          {R"({"kind":"matchups"})", "missing field `pairs`"},
          {R"({"kind":"matchups","pairs":[{"defender":1}]})", "missing field `man`"},
          {R"({"kind":"call"})", "missing field `call`"},
          {R"({"kind":"strategy"})", "missing field `strategy`"},
          {R"({"kind":"sub","kind":"sub","on":1,"off":2})", "duplicate field `kind`", nullptr},
          {R"({"kind":"sub","on":1,"on":3,"off":2})", "duplicate field `on`", nullptr},
          {R"({"kind":5})", "invalid type: integer `5`, expected variant identifier"},
          {R"({"kind":{"sub":null},"on":1,"off":2})", "invalid type: map, expected variant identifier"},
          {R"({"kind":"Sub"})",
           "unknown variant `Sub`, expected one of `sub`, `switch`, `timeout`, `strategy`, `auto_subs`, `feature`, "
           "`matchups`, `double`, `call`, `staff`"},
          {R"({"kind":"call","call":"press"})",
           "unknown variant `press`, expected one of `normal`, `hold`, `three`, `pick_and_roll`, `post_up`, "
           "`isolation`, `foul`"},
          {R"({"kind":"sub","on":2.5,"off":1})", "invalid type: floating point `2.5`, expected i64"},
          {R"({"kind":"sub","on":"2","off":1})", R"(invalid type: string "2", expected i64)"},
          {R"({"kind":"feature","player":9223372036854775808})",
           "invalid value: integer `9223372036854775808`, expected i64"},
          {R"({"kind":"auto_subs","on":1})", "invalid type: integer `1`, expected a boolean"},
          {R"({"kind":"matchups","pairs":{}})", "invalid type: map, expected a sequence"},
          {R"({"kind":"matchups","pairs":[[1,2,3]]})", "invalid length 3, expected 2 elements in sequence"},
          {"5", "invalid type: integer `5`, expected internally tagged enum Action"},
          {R"("sub")", R"(invalid type: string "sub", expected internally tagged enum Action)"},
          {"[]", "invalid length 0, expected internally tagged enum Action"},
          // The strategy inside is read from the gathered members, worded as for a parsed value.
          {R"({"kind":"strategy","strategy":{"tempo":3}})", "invalid type: integer `3`, expected string or map"},
          {R"({"kind":"strategy","strategy":{"tempo":null}})", "invalid type: null, expected string or map"},
          {R"({"kind":"strategy","strategy":{"tempo":{"fast":null,"run":null}}})",
           "invalid value: map, expected map with a single key"},
          {R"({"kind":"strategy","strategy":{"tempo":"fast","tempo":"slow"}})", "duplicate field `tempo`", nullptr},
          {R"({"kind":"strategy","strategy":["normal","balanced","man","balanced","normal","normal",{},"hedge","normal","normal","normal","normal",{},"x","y"]})",
           "invalid length 15, expected 13 elements in sequence"},
          {R"({"kind":"strategy","strategy":{"sets":["less","less","less","less","less"]}})",
           "invalid length 5, expected 4 elements in sequence"},
          {R"({"kind":"strategy","strategy":"fast"})", R"(invalid type: string "fast", expected struct Strategy)"},
      },
      read_action);
}

TEST(ActionJson, ListForms) {
  // Spaces around and inside the brackets are allowed, and an empty list is a valid result rather
  // than an error.
  auto empty = parse_action_list_json(" [ ] ");
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_TRUE(empty->empty());
  // One bad element refuses the whole list; the good action before it is not returned. Here the
  // nullptr rows are faults of the text itself, text after the list and a comma with nothing
  // behind it.
  forms::expect_refusals<std::vector<Action>>(
      {
          {R"({"kind":"staff"})", "invalid type: map, expected a sequence"},
          {R"([{"kind":"staff"},3])", "invalid type: integer `3`, expected internally tagged enum Action"},
          {R"([{"kind":"staff"}] [])", "trailing characters", nullptr},
          {R"([{"kind":"staff"},])", "trailing comma", nullptr},
      },
      read_action_list);
}

TEST(ActionJson, ErrorsInsideAnActionCarryAPositionFromText) {
  auto r = parse_action_list_json("[{\"kind\":\"staff\"},\n {\"kind\":\"sub\",\"on\":1}]");
  ASSERT_FALSE(r);
  EXPECT_EQ(forms::without_position(r.error()), "missing field `off`");
  // Only the line is fixed; the column may change with the point where the reader notices the
  // missing member.
  EXPECT_NE(r.error().find(" at line 2 column "), std::string::npos) << r.error();
  // A parsed value keeps no place in the text, so the message is compared whole, with nothing
  // after it.
  auto v = action_from_value(json::parse(R"({"kind":"sub","on":1})").value());
  ASSERT_FALSE(v);
  EXPECT_EQ(v.error(), "missing field `off`");
}

TEST(ActionJson, ListRoundTrip) {
  const std::vector<Action> actions = one_of_each();
  const std::string text = write_action_list_json(actions);
  auto back = parse_action_list_json(text);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, actions);
  // Writing the result again must give the same text. This catches a member that is read to an
  // equal action but written in another way.
  EXPECT_EQ(write_action_list_json(*back), text);
  auto value = json::read_value<std::vector<Action>>(json::parse(text).value(), read_action_list);
  ASSERT_TRUE(value) << value.error();
  EXPECT_EQ(*value, actions);
  // The single-action functions are tested apart from the list ones, so a fault in a kind shows up
  // here without the list around it.
  for (const Action& a : actions) EXPECT_EQ(action_from_value(json::parse(write_action_json(a)).value()).value(), a);
}

}  // namespace
}  // namespace quill
