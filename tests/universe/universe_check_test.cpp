/*
 * Checks the universe rules by starting from a valid universe and breaking one thing at a time.
 * valid() builds the base value, a test changes its own copy, and fault() runs the validation and
 * turns the result into text. Comparing that text pins the rule, its wording and, where several
 * rules are broken at once, which of them is checked first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/universe/universe.hpp"

namespace quill {
namespace {

Program program(std::string conf, std::string school) {
  return Program{std::move(conf), std::move(school), "Owls", "Springfield", "IL", 40.0, -89.0, 50, "#112233", "#AABBCC"};
}

// Two conferences of four programs each: the smallest valid universe.
Universe valid() {
  Universe u;
  u.name = "Test League";
  u.naming = default_naming();
  u.conferences = {{"GLL", "Great Lakes League"}, {"SUN", "Sun Conference"}};
  // Programs 0 to 3 land in GLL and 4 to 7 in SUN. Tests below change programs by index and count
  // on this split.
  for (int i = 0; i < 8; ++i) u.programs.push_back(program(i < 4 ? "GLL" : "SUN", "School " + std::to_string(i)));
  return u;
}

// Success gives empty text, so one string comparison covers both outcomes.
std::string fault(const Universe& u) {
  auto r = validate_universe(u);
  return r ? std::string() : format_problem(r.error());
}

TEST(UniverseCheck, ValidAndProgramCounts) {
  EXPECT_EQ(fault(valid()), "");
  Universe u = valid();
  u.programs.pop_back();
  EXPECT_EQ(fault(u), "7 programs; a universe needs 8 to 512");
  u = valid();
  // Eight programs exist already, so indexes 8 to 511 bring the total to exactly 512, the upper
  // limit. Distinct names keep the duplicate check from firing.
  for (int i = 8; i < 512; ++i) u.programs.push_back(program("SUN", "Extra " + std::to_string(i)));
  EXPECT_EQ(fault(u), "");
  u.programs.push_back(program("SUN", "One Too Many"));
  EXPECT_EQ(fault(u), "513 programs; a universe needs 8 to 512");
}

TEST(UniverseCheck, NamingTexts) {
  // The limit counts code points, not bytes: the last case swaps one x for a two-byte letter, so
  // it holds 101 bytes but 100 characters and passes. U+0085 shows that control characters outside
  // ASCII are refused too.
  struct Case { std::string text; bool ok; } cases[] = {
      {std::string(100, 'x'), true},  {std::string(101, 'x'), false}, {"   ", false},
      {"a\tb", false},                {"a\nb", false},                {"a\u0085b", false},
      {"a\x7f" "b", false},           {std::string(100, 'x').replace(0, 1, "\u00e9"), true},
  };
  for (const auto& c : cases) {
    Universe u = valid();
    u.naming.final_four = c.text;
    EXPECT_EQ(fault(u).empty(), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(fault(u), "naming.final_four needs 1\u2013100 characters without control characters");
    }
  }
}

// Three faults are set together and then mended one by one, which shows the order of the steps:
// naming, then the name, then the program count.
TEST(UniverseCheck, OrderOfFaults) {
  Universe u = valid();
  u.naming.playoff = "";
  u.name = "";
  u.programs.clear();
  EXPECT_EQ(fault(u), "naming.playoff needs 1\u2013100 characters without control characters");
  u.naming = default_naming();
  EXPECT_EQ(fault(u), "the universe needs a name");
  u.name = " ";  // white space passes the name step
  EXPECT_EQ(fault(u), "0 programs; a universe needs 8 to 512");
}

TEST(UniverseCheck, Conferences) {
  Universe u = valid();
  u.conferences.push_back({"gll", "Other"});
  EXPECT_EQ(fault(u), "two conferences use gll");
  u = valid();
  u.conferences.push_back({"\u00c9CO", "One"});
  u.conferences.push_back({"\u00e9CO", "Two"});  // non-ASCII case differences are distinct
  // Getting as far as the member count proves that the two abbreviations passed the duplicate
  // check.
  EXPECT_EQ(fault(u), "\u00c9CO has 0 programs; conferences need at least 4");
  u = valid();
  u.conferences[0].abbrev = "ABCDEFGHIJK";
  EXPECT_EQ(fault(u), "ABCDEFGHIJK: abbreviations are 10 characters at most");
  u.conferences[0].abbrev = "ABCDEFGHIJ";
  // The members must follow the renamed conference, or the membership check would fail and hide
  // the result for ten characters.
  for (int i = 0; i < 4; ++i) u.programs[static_cast<std::size_t>(i)].conference = "ABCDEFGHIJ";
  EXPECT_EQ(fault(u), "");
  u.conferences[0].name = " ";
  EXPECT_EQ(fault(u), "every conference needs an abbreviation and a name");
}

TEST(UniverseCheck, ProgramsAndMembership) {
  Universe u = valid();
  u.programs[1].school = "SCHOOL 0";
  EXPECT_EQ(fault(u), "SCHOOL 0 is listed twice");
  u = valid();
  // Membership needs an exact match, unlike the duplicate check, which ignores ASCII case. A
  // trailing space is enough to miss.
  u.programs[2].conference = "gll";
  EXPECT_EQ(fault(u), "School 2 is in gll, which isn't a conference");
  u.programs[2].conference = "GLL ";
  EXPECT_EQ(fault(u), "School 2 is in GLL , which isn't a conference");
  u = valid();
  u.programs[7].conference = "GLL";
  EXPECT_EQ(fault(u), "SUN has 3 programs; conferences need at least 4");
  u.conferences.push_back({"ONE", "One"});
  u.programs[0].conference = "ONE";
  u.programs[7].conference = "SUN";
  // GLL has 3 programs and ONE has 1. Both are too small, and the one earlier in the conference
  // list is reported.
  EXPECT_EQ(fault(u), "GLL has 3 programs; conferences need at least 4");
}

TEST(UniverseCheck, ProgramFields) {
  struct Case {
    void (*change)(Program&);
    std::string want;
  } cases[] = {
      {[](Program& p) { p.school = ""; }, "a program: missing school"},
      {[](Program& p) { p.city = "  "; }, "X: missing city"},
      {[](Program& p) { p.lat = 90.5; }, "X: location 90.5, -89 is off the map"},
      {[](Program& p) { p.lat = std::nan(""); }, "X: location NaN, -89 is off the map"},
      {[](Program& p) { p.prestige = 100; }, "X: prestige runs 0\u201399"},
      {[](Program& p) { p.primary = "#ABCDEG"; }, "X: #ABCDEG isn't a #rrggbb color"},
      {[](Program& p) { p.secondary = "abcdef"; }, "X: abcdef isn't a #rrggbb color"},
      {[](Program& p) { p.primary = "#abcdef1"; }, "X: #abcdef1 isn't a #rrggbb color"},
      {[](Program& p) { p.lat = 90; p.lon = -180; p.prestige = 99; p.primary = "#abcdef"; }, ""},
  };
  // NaN compares false with both bounds, so a check that only asked whether a value lies outside
  // them would let it through. The last case sits on the limits (90, -180 and 99), which are
  // allowed.
  for (const auto& c : cases) {
    Program p = program("GLL", "X");
    c.change(p);
    auto r = check_program(p);
    EXPECT_EQ(r ? std::string() : r.error().message, c.want);
  }
}

TEST(UniverseCheck, FormatProblem) {
  EXPECT_EQ(format_problem(Problem{std::nullopt, 3, "m"}), "m");
  EXPECT_EQ(format_problem(Problem{"programs.csv", 7, "m"}), "programs.csv, line 7: m");
  EXPECT_EQ(format_problem(Problem{"programs.csv", std::nullopt, "m"}), "programs.csv: m");
}

}  // namespace
}  // namespace quill
