/*
 * Fixes the text forms of the season enums: which strings parse, what their names and labels are,
 * and which numbers the values have. Parsing is exact, so a change of case or an added space is
 * not recognised. Unknown text is answered in different ways: phases return an error message, most
 * other parsers return nothing, and personas fall back to a default. Round trips from value to
 * text and back keep the two directions in step.
 */
#include "engine/league/enums.hpp"

#include <gtest/gtest.h>

#include <string>

namespace quill {
namespace {

// The index in the list must equal the enum value, so inserting or moving a phase breaks this test
// even when its name still parses.
TEST(SeasonEnums, PhaseRoundTripsInOrder) {
  const char* names[] = {"preseason",          "regular_season",   "postseason",
                         "postseason_wrap",    "program_investment", "roster_attrition",
                         "recruiting",         "class_rankings",   "development"};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const auto p = parse_phase(names[i]);
    ASSERT_TRUE(p.has_value()) << names[i];
    EXPECT_EQ(static_cast<std::size_t>(*p), i);
    EXPECT_EQ(phase_name(*p), names[i]);
  }
}

TEST(SeasonEnums, UnknownPhaseKeepsTextUnchanged) {
  for (const std::string text : {"Preseason", "preseason ", "", " recruiting", "final"}) {
    const auto p = parse_phase(text);
    ASSERT_FALSE(p.has_value()) << text;
    // The message quotes the input as given, without trimming or changing case, so a stray space
    // stays visible between the quotes.
    EXPECT_EQ(p.error(), "unknown phase '" + text + "'");
  }
}

TEST(SeasonEnums, FinishOrderAndNames) {
  EXPECT_EQ(parse_finish("final_four"), Finish::FinalFour);
  EXPECT_EQ(parse_finish("finals"), Finish::Finals);
  EXPECT_EQ(static_cast<int>(Finish::FinalFour), 7);
  EXPECT_EQ(static_cast<int>(Finish::Finals), 8);
  // "final" lies close to both "final_four" and "finals", and must match neither by prefix.
  EXPECT_EQ(parse_finish("final"), std::nullopt);
  EXPECT_EQ(parse_finish("Champion"), std::nullopt);
  // Runs over enum_count, so a newly added finish is checked here without touching the test.
  for (std::size_t i = 0; i < enum_count<Finish>(); ++i) {
    const auto f = static_cast<Finish>(i);
    EXPECT_EQ(parse_finish(finish_name(f)), f);
  }
  // Finishes are compared by order, so the enum must keep None below Champion.
  EXPECT_LT(Finish::None, Finish::Champion);
}

TEST(SeasonEnums, AwardKinds) {
  EXPECT_EQ(parse_award_kind("player_of_year"), AwardKind::PlayerOfYear);
  EXPECT_EQ(parse_award_kind("position_award"), AwardKind::PositionAward);
  EXPECT_EQ(static_cast<int>(AwardKind::PositionAward), 7);
  EXPECT_EQ(parse_award_kind("coach_of_year"), std::nullopt);
}

// Name and label are separate texts and cannot be derived from each other: "practice" is shown as
// "Practice Facility".
TEST(SeasonEnums, FacilityKindsAndLabels) {
  struct Case {
    const char* text;
    FacilityKind kind;
    const char* label;
  } cases[] = {{"arena", FacilityKind::Arena, "Arena"},
               {"locker_room", FacilityKind::LockerRoom, "Locker Room"},
               {"practice", FacilityKind::Practice, "Practice Facility"},
               {"performance", FacilityKind::Performance, "Performance Center"},
               {"upgrades", FacilityKind::Upgrades, "Arena Upgrades"}};
  for (const auto& c : cases) {
    EXPECT_EQ(parse_facility_kind(c.text), c.kind);
    EXPECT_EQ(facility_kind_name(c.kind), c.text);
    EXPECT_EQ(facility_kind_label(c.kind), c.label);
  }
  EXPECT_EQ(parse_facility_kind("gym"), std::nullopt);
}

// A wish is either a bare word or a prefix with an argument. The argument of "wins:" must be
// digits to the end, with at most one leading plus, and fit in 32 unsigned bits: 4294967296 is
// refused, not wrapped to 0. Twenty nines do not fit in 64 bits either and are refused too. A bare
// word takes no argument, so "conference_title:1" fails, as does "wins" without one.
TEST(SeasonEnums, WishParsing) {
  struct Case {
    const char* text;
    std::optional<Wish> want;
  } cases[] = {
      {"wins:12", wish_wins(12)},
      {"wins:+12", wish_wins(12)},
      {"wins:0", wish_wins(0)},
      {"wins:4294967295", wish_wins(4294967295u)},
      {"wins:", std::nullopt},
      {"wins:+", std::nullopt},
      {"wins:-3", std::nullopt},
      {"wins:12a", std::nullopt},
      {"wins:++1", std::nullopt},
      {"wins:4294967296", std::nullopt},
      {"wins:99999999999999999999", std::nullopt},
      {"project:arena", wish_project(FacilityKind::Arena)},
      {"project:upgrades", wish_project(FacilityKind::Upgrades)},
      {"project:gym", std::nullopt},
      {"project:", std::nullopt},
      {"conference_title", wish_of(WishKind::ConferenceTitle)},
      {"postseason", wish_of(WishKind::Postseason)},
      {"final_four", wish_of(WishKind::FinalFour)},
      {"conference_title:1", std::nullopt},
      {"Postseason", std::nullopt},
      {"wins", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_wish(c.text), c.want) << c.text;
}

TEST(SeasonEnums, WishKeysAndLabels) {
  struct Case {
    Wish wish;
    const char* key;
    const char* label;
  } cases[] = {
      {wish_project(FacilityKind::Arena), "project:arena", "Build: Arena"},
      {wish_project(FacilityKind::Practice), "project:practice", "Build: Practice Facility"},
      {wish_of(WishKind::ConferenceTitle), "conference_title", "Win the conference"},
      {wish_of(WishKind::Postseason), "postseason", "Make the national tournament"},
      {wish_of(WishKind::FinalFour), "final_four", "Reach the national semifinals"},
      {wish_wins(12), "wins:12", "Win 12 games"},
      {wish_wins(4294967295u), "wins:4294967295", "Win 4294967295 games"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wish_key(c.wish), c.key);
    EXPECT_EQ(wish_label(c.wish), c.label);
    // The key is the canonical form: "wins:+12" parses to the same wish as "wins:12", but the key
    // is written without the plus.
    EXPECT_EQ(parse_wish(wish_key(c.wish)), c.wish) << c.key;
  }
}

// Parsing a persona cannot fail. A misspelt, empty or wrongly capitalised text gives Frugal, so
// callers cannot tell it from a real "frugal".
TEST(SeasonEnums, PersonaDefaultsToFrugal) {
  struct Case {
    const char* text;
    Persona want;
  } cases[] = {{"builder", Persona::Builder}, {"win_now", Persona::WinNow}, {"frugal", Persona::Frugal},
               {"", Persona::Frugal},         {"Frugal", Persona::Frugal},  {"Builder", Persona::Frugal},
               {"win_now ", Persona::Frugal}};
  for (const auto& c : cases) EXPECT_EQ(parse_persona(c.text), c.want) << c.text;
  EXPECT_EQ(persona_name(Persona::WinNow), "win_now");
}

// Round days are offsets from the stage's first day, one for each round. Region rounds come in
// pairs with a gap, 0 and 2, then 7 and 9, while the conference plays daily. The regular season
// has no rounds and gives an empty list, whatever count is passed.
TEST(SeasonEnums, StagesAndRoundDays) {
  for (std::size_t i = 0; i < enum_count<Stage>(); ++i) {
    const auto s = static_cast<Stage>(i);
    EXPECT_EQ(parse_stage(stage_name(s)), s);
  }
  EXPECT_EQ(parse_stage("regional"), std::nullopt);
  EXPECT_EQ(stage_round_days(Stage::Region, 4), (std::vector<std::int32_t>{0, 2, 7, 9}));
  EXPECT_EQ(stage_round_days(Stage::FinalFour, 2), (std::vector<std::int32_t>{0, 2}));
  EXPECT_EQ(stage_round_days(Stage::FirstFour, 1), (std::vector<std::int32_t>{0}));
  EXPECT_EQ(stage_round_days(Stage::Conference, 5), (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(stage_round_days(Stage::Regular, 3).empty());
}

}  // namespace
}  // namespace quill
