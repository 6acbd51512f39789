/*
 * Checks reading a universe from JSON, the exact fault texts, and writing it back. json::parse
 * turns text into a value and universe_from_value turns that into a universe, from objects with
 * named members or arrays in a fixed order. parse_naming_text takes the text itself, so its faults
 * can give a line and column. Reading covers shape and type only: an empty conference list or a
 * prestige of 255 gets through here.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/universe/universe_json.hpp"

namespace quill {
namespace {

// The prefix keeps a syntax fault in a test document from passing for a fault of the reader.
std::string read_fault(std::string_view text) {
  auto v = json::parse(text);
  if (!v) return "parse: " + v.error();
  auto u = universe_from_value(*v);
  return u ? std::string() : u.error();
}

const char* kProgram =
    R"({"conference":"GLL","school":"A","nickname":"B","city":"C","state":"D","lat":42,"lon":-87.63,"prestige":50,"primary":"#112233","secondary":"#AABBCC"})";

TEST(UniverseJson, ReadsObjectAndArrayForms) {
  // The unknown member "extra" is skipped at this level, while an unknown member inside naming is
  // a fault. The conference uses the array form and the program the object form.
  const std::string doc = std::string(R"({"extra":{"x":[1]},"name":"U","conferences":[["GLL","Great"]],"programs":[)") +
                          kProgram + "]}";
  auto v = json::parse(doc);
  ASSERT_TRUE(v);
  auto u = universe_from_value(*v);
  ASSERT_TRUE(u) << u.error();
  EXPECT_EQ(u->naming, default_naming());
  EXPECT_EQ(u->conferences[0], (Conference{"GLL", "Great"}));
  EXPECT_DOUBLE_EQ(u->programs[0].lat, 42.0);
  // Written back: lat 42 becomes 42.0, naming first member written whole.
  const std::string out = universe_json(*u);
  EXPECT_NE(out.find("\"lat\":42.0,\"lon\":-87.63"), std::string::npos);
  auto again = universe_from_value(*json::parse(out));
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *u);
  EXPECT_EQ(universe_json(*again), out);
}

TEST(UniverseJson, ReaderFaults) {
  // For a short array the number is the index of the first required element that is missing: ["U"]
  // gives 2 because naming, at index 1, has a default. For a long array it is the actual length.
  struct Case { std::string doc, want; } cases[] = {
      {R"({"name":"U","naming":null,"conferences":[],"programs":[]})", "invalid type: null, expected struct Naming"},
      {R"({"name":"U","conferences":[]})", "missing field `programs`"},
      {R"({"conferences":[],"programs":[]})", "missing field `name`"},
      {R"(["U"])", "invalid length 2, expected struct Universe with 4 elements"},
      {R"(["U",{},[],[],5])", "invalid length 5, expected fewer elements in array"},
      {R"("U")", "invalid type: string \"U\", expected struct Universe"},
      {R"({"name":"U","conferences":{},"programs":[]})", "invalid type: map, expected a sequence"},
      {R"({"name":"U","conferences":[["A","B","C"]],"programs":[]})", "invalid length 3, expected fewer elements in array"},
      {R"({"name":"U","conferences":[["A"]],"programs":[]})", "invalid length 1, expected struct Conference with 2 elements"},
      {R"({"name":"U","naming":{"Playoff":"x"},"conferences":[],"programs":[]})",
       "unknown field `Playoff`, expected one of `playoff`, `first_four`, `sweet_sixteen`, `elite_eight`, `final_four`, "
       "`finals`, `player_of_year`, `defensive_player_of_year`, `freshman_of_year`, `sixth_man`, `coach_of_year`, "
       "`all_american`, `all_conference`, `all_defense`, `position_award`"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_fault(c.doc), c.want) << c.doc;
  auto prestige = [](std::string p) {
    std::string prog = kProgram;
    // The first "50" in kProgram is the prestige value, so only that number is replaced.
    prog.replace(prog.find("50"), 2, p);
    return read_fault(std::string(R"({"name":"U","conferences":[],"programs":[)") + prog + "]}");
  };
  EXPECT_EQ(prestige("255"), "");
  EXPECT_EQ(prestige("256"), "invalid value: integer `256`, expected u8");
  EXPECT_EQ(prestige("-1"), "invalid value: integer `-1`, expected u8");
  // A decimal point alone makes the number a float, and it is refused even though its value is
  // whole.
  EXPECT_EQ(prestige("50.0"), "invalid type: floating point `50.0`, expected u8");
}

TEST(UniverseJson, Naming) {
  auto n = parse_naming_text(R"({"final_four":"Semis"})");
  ASSERT_TRUE(n);
  Naming want = default_naming();
  want.final_four = "Semis";
  EXPECT_EQ(*n, want);
  // Elements fill the fields in declaration order, and those past the end of a short array keep
  // their defaults.
  auto arr = parse_naming_text(R"(["a","b","c"])");
  ASSERT_TRUE(arr);
  EXPECT_EQ(arr->sweet_sixteen, "c");
  EXPECT_EQ(arr->elite_eight, default_naming().elite_eight);
  EXPECT_EQ(*parse_naming_text("[]"), default_naming());
  // Counted from 1, column 26 is the opening quote of the second value, just past the repeated key
  // and its colon.
  EXPECT_EQ(parse_naming_text(R"({"playoff":"a","playoff":"b"})").error(), "duplicate field `playoff` at line 1 column 26");
  // Naming has 15 fields, so a sixteenth element is one too many.
  std::string sixteen = "[";
  for (int i = 0; i < 16; ++i) sixteen += std::string(i ? "," : "") + "\"x\"";
  sixteen += "]";
  EXPECT_FALSE(parse_naming_text(sixteen));
  EXPECT_FALSE(parse_naming_text(R"({"playoff":"a"} x)"));
  EXPECT_EQ(naming_json(default_naming()).substr(0, 42), R"({"playoff":"National Tournament","first_fo)");
}

}  // namespace
}  // namespace quill
