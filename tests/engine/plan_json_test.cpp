/*
 * Pins down the JSON form of a Plan: the exact text of the default, the looser forms a reader
 * accepts, the messages for what it refuses, and the way back to an equal plan. The form tables
 * run one `read_plan` twice, over raw text and over an already parsed value, because the two
 * routes must agree on results but may word errors differently. Text errors also end in a line and
 * column, which value errors lack.
 */
#include "engine/records/plan.hpp"

#include <gtest/gtest.h>

#include "tests/engine/record_forms.hpp"

namespace quill {
namespace {

using forms::from_text;
using forms::from_value;

// Member order, spelling and the absence of spaces are all compared, so each is part of the
// format. Defaults are written out in full, and an empty role list is still written as `[]`.
TEST(PlanJson, DefaultPlanIsWrittenByteForByte) {
  EXPECT_EQ(write_plan_json(Plan{}),
            R"({"strategy":{"tempo":"normal","focus":"balanced","defense":"man","diet":"balanced","movement":"normal",)"
            R"("glass":"normal","sets":{"pick_and_roll":"normal","post_up":"normal","isolation":"normal","spot_up":"normal"},)"
            R"("coverage":"hedge","help":"normal","closeouts":"normal","hands":"normal","contact":"normal",)"
            R"("rules":{"protect":"normal","chase":"normal","fouls":"normal","rest":"normal","garbage":"normal"}},"roles":[]})");
}

// Absent members keep their defaults, and unknown ones such as `junk` are skipped with whatever is
// nested in them. A struct may also be an array of its values in order: `[7,"post"]` is player 7
// as Post with Normal freedom.
TEST(PlanJson, AcceptedForms) {
  Plan migrated;
  migrated.strategy.tempo = Tempo::Fast;
  migrated.strategy.focus = Focus::Inside;
  migrated.strategy.defense = Defense::Zone;
  Plan twelve;
  twelve.roles = {{12, Role::Auto, Freedom::Normal}};
  Plan mixed;
  mixed.roles = {{-5, Role::Shooter, Freedom::Green}, {7, Role::Post, Freedom::Normal}, {7, Role::Creator, Freedom::Limited}};
  const struct {
    const char* text;
    Plan want;
  } cases[] = {
      {"{}", Plan{}},
      {"[]", Plan{}},
      {" \n{ } \r\n\t", Plan{}},
      {R"({"strategy":{"tempo":"fast","focus":"inside","defense":"zone"},"roles":[]})", migrated},
      {R"({"roles":[{"player_id":12}]})", twelve},
      {R"({"roles":[[12]]})", twelve},
      {R"([{},[{"freedom":"normal","player_id":12,"junk":{"a":[1]}}]])", twelve},
      // Several entries for one player are all kept, in order; negative ids are read.
      {R"({"roles":[{"player_id":-5,"role":"shooter","freedom":"green"},[7,"post"],{"player_id":7,"role":"creator","freedom":"limited"}]})",
       mixed},
      {R"({"roles":[{"player_id":12,"role":{"auto":null}}]})", twelve},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(from_text<Plan>(c.text, read_plan), c.want);
    EXPECT_EQ(from_value<Plan>(c.text, read_plan), c.want);
  }
}

// Two messages in a row mean that the routes differ: for `[1,"auto","normal",4]` the text reader
// stops at the surplus value, while the value reader can count all 4. An exponent makes a number
// real even when it is whole, so `1e2` is refused as `100.0`.
TEST(PlanJson, Refusals) {
  forms::expect_refusals<Plan>(
      {
          {R"({"roles":[{"role":"post"}]})", "missing field `player_id`"},
          {R"({"roles":[{"player_id":12.0}]})", "invalid type: floating point `12.0`, expected i64"},
          {R"({"roles":[{"player_id":"12"}]})", R"(invalid type: string "12", expected i64)"},
          {R"({"roles":[{"player_id":9223372036854775808}]})",
           "invalid value: integer `9223372036854775808`, expected i64"},
          {R"({"roles":[{"player_id":1e2}]})", "invalid type: floating point `100.0`, expected i64"},
          {R"({"roles":[[]]})", "invalid length 0, expected struct PlayerRole with 3 elements"},
          {R"({"roles":[[1,"auto","normal",4]]})", "trailing characters",
           "invalid length 4, expected fewer elements in array"},
          {R"({"roles":[5]})", "invalid type: integer `5`, expected struct PlayerRole"},
          {R"({"roles":[{"player_id":1,"role":"Creator"}]})",
           "unknown variant `Creator`, expected one of `auto`, `creator`, `secondary`, `screener`, `post`, `shooter`"},
          {R"({"roles":[{"player_id":1,"freedom":"free"}]})",
           "unknown variant `free`, expected one of `green`, `normal`, `limited`"},
          {R"({"roles":null})", "invalid type: null, expected a sequence"},
          {R"({"roles":{}})", "invalid type: map, expected a sequence"},
          {R"({"strategy":null})", "invalid type: null, expected struct Strategy"},
          {R"("plan")", R"(invalid type: string "plan", expected struct Plan)"},
          {R"([{},[],{}])", "trailing characters", "invalid length 3, expected fewer elements in array"},
          {R"({"roles":[],"roles":[]})", "duplicate field `roles`", nullptr},
          {R"({"roles":[{"player_id":1,"player_id":2}]})", "duplicate field `player_id`", nullptr},
          {R"({} {})", "trailing characters", nullptr},
          {R"({"roles":[)", "EOF while parsing a list", nullptr},
      },
      read_plan);
}

TEST(PlanJson, ErrorsFromTextCarryTheirPosition) {
  auto r = parse_plan_json("{\"roles\":[\n{\"role\":\"post\"}]}");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().rfind("missing field `player_id` at line 2 column ", 0), 0u) << r.error();
  auto v = plan_from_value(json::parse(R"({"roles":[{"role":"post"}]})").value());
  ASSERT_FALSE(v);
  EXPECT_EQ(v.error(), "missing field `player_id`");
}

TEST(PlanJson, RoundTrip) {
  Plan p;
  p.strategy.tempo = Tempo::Grind;
  p.strategy.rules.chase = Chase::Early;
  // The smallest i64 is built by subtraction because 9223372036854775808, taken without its sign,
  // does not fit a signed 64-bit literal.
  p.roles = {{3, Role::Screener, Freedom::Limited}, {-9223372036854775807 - 1, Role::Auto, Freedom::Green}};
  const std::string text = write_plan_json(p);
  auto back = parse_plan_json(text);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, p);
  EXPECT_EQ(write_plan_json(*back), text);
  EXPECT_EQ(plan_from_value(json::parse(text).value()).value(), p);
}

TEST(PlanJson, RolesListAlone) {
  auto text = parse_player_roles_json(R"([{"player_id":4,"role":"post"}])");
  ASSERT_TRUE(text) << text.error();
  EXPECT_EQ(*text, (std::vector<PlayerRole>{{4, Role::Post, Freedom::Normal}}));
  // A single entry is not taken as a list of one.
  auto value = player_roles_from_value(json::parse(R"({"player_id":4})").value());
  ASSERT_FALSE(value);
  EXPECT_EQ(value.error(), "invalid type: map, expected a sequence");
}

}  // namespace
}  // namespace quill
