/*
 * Reads the sample record from text and from a parsed value and compares both results with tables
 * of expected messages or records. Faulty documents check the exact wording, accepted ones the
 * resulting fields. Other tests write records and read them back, require the text to end after
 * the record, and start from a record that is already filled in. The text path reports positions
 * and repeated names; the value path can do neither, as it sees the document after parsing.
 */
#include <gtest/gtest.h>

#include "tests/json/rec.hpp"

namespace quill::json::test {
namespace {

struct FaultCase {
  std::string_view text;
  std::string_view from_text;   // the message read from text, with its position
  // Empty in the rows with a repeated name: parsing keeps the later value, so the reader of the
  // value finds a single member and has nothing to refuse.
  std::string_view from_value;  // the message read from the parsed value; empty: reads fine
};

// The same documents read both ways; the messages differ only where the two sources differ.
const FaultCase kFaults[] = {
    {R"({"rating":2.5})", "missing field `id` at line 1 column 15", "missing field `id`"},
    {R"({"id":1})", "missing field `rating` at line 1 column 9", "missing field `rating`"},
    {R"({"id":1,"id":2,"rating":1})", "duplicate field `id` at line 1 column 14", ""},
    {R"({"id":1,"rating":1,"x":1,"x":[2]})", "duplicate field `x` at line 1 column 30", ""},
    {R"({"id":1,"\u0069d":2,"rating":1})", "duplicate field `id` at line 1 column 19", ""},
    {R"({"id":1,"rating":1,"\u00e9":1,"\u00E9":2})", "duplicate field `\xc3\xa9` at line 1 column 40", ""},
    {R"({"id":null,"rating":1})", "invalid type: null, expected i64 at line 1 column 11",
     "invalid type: null, expected i64"},
    {R"({"id":40.0,"rating":1})", "invalid type: floating point `40.0`, expected i64 at line 1 column 11",
     "invalid type: floating point `40.0`, expected i64"},
    {R"({"id":1e2,"rating":1})", "invalid type: floating point `100.0`, expected i64 at line 1 column 10",
     "invalid type: floating point `100.0`, expected i64"},
    {R"({"id":9223372036854775808,"rating":1})",
     "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 26",
     "invalid value: integer `9223372036854775808`, expected i64"},
    {R"({"id":"a\"b\n\u0001"})", R"(invalid type: string "a\"b\n\u{1}", expected i64 at line 1 column 21)",
     R"(invalid type: string "a\"b\n\u{1}", expected i64)"},
    {R"({"id":1,"rating":1,"minutes":256})", "invalid value: integer `256`, expected u8 at line 1 column 33",
     "invalid value: integer `256`, expected u8"},
    {R"({"id":1,"rating":1,"minutes":-1})", "invalid value: integer `-1`, expected u8 at line 1 column 32",
     "invalid value: integer `-1`, expected u8"},
    {R"({"id":1,"rating":1,"minutes":2.5})", "invalid type: floating point `2.5`, expected u8 at line 1 column 33",
     "invalid type: floating point `2.5`, expected u8"},
    {R"({"id":1,"rating":"x"})", R"(invalid type: string "x", expected f64 at line 1 column 21)",
     R"(invalid type: string "x", expected f64)"},
    {R"({"id":1,"rating":true})", "invalid type: boolean `true`, expected f64 at line 1 column 22",
     "invalid type: boolean `true`, expected f64"},
    {R"({"id":1,"rating":[1]})", "invalid type: sequence, expected f64 at line 1 column 18",
     "invalid type: sequence, expected f64"},
    {R"({"id":1,"rating":{}})", "invalid type: map, expected f64 at line 1 column 18",
     "invalid type: map, expected f64"},
    {R"({"id":1,"rating":null})", "invalid type: null, expected f64 at line 1 column 22",
     "invalid type: null, expected f64"},
    {R"({"id":1,"rating":1,"pace":"Fast"})",
     "unknown variant `Fast`, expected one of `slow`, `normal`, `fast` at line 1 column 33",
     "unknown variant `Fast`, expected one of `slow`, `normal`, `fast`"},
    {R"({"id":1,"rating":1,"pace":{"quick":null}})",
     "unknown variant `quick`, expected one of `slow`, `normal`, `fast` at line 1 column 35",
     "unknown variant `quick`, expected one of `slow`, `normal`, `fast`"},
    {R"({"id":1,"rating":1,"pace":{"fast":1}})", "invalid type: integer `1`, expected unit at line 1 column 36",
     "invalid type: integer `1`, expected unit"},
    {R"({"id":1,"rating":1,"pace":{}})", "invalid value: map, expected map with a single key at line 1 column 29",
     "invalid value: map, expected map with a single key"},
    {R"({"id":1,"rating":1,"pace":{"fast":null,"slow":null}})",
     "invalid value: map, expected map with a single key at line 1 column 39",
     "invalid value: map, expected map with a single key"},
    {R"({"id":1,"rating":1,"pace":3})", "expected value at line 1 column 27",
     "invalid type: integer `3`, expected string or map"},
    {R"({"id":1,"rating":1,"pace":null})", "expected value at line 1 column 27",
     "invalid type: null, expected string or map"},
    {R"({"id":1,"rating":1,"pace":["fast"]})", "expected value at line 1 column 27",
     "invalid type: sequence, expected string or map"},
    {R"({"id":1,"rating":1,"other":"7"})", R"(invalid type: string "7", expected i64 at line 1 column 31)",
     R"(invalid type: string "7", expected i64)"},
    {R"({"id":1,"rating":1,"score":[12]})", "invalid length 1, expected an array of length 2 at line 1 column 32",
     "invalid length 1, expected an array of length 2"},
    {R"({"id":1,"rating":1,"score":[1,2,3]})", "trailing characters at line 1 column 33",
     "invalid length 3, expected fewer elements in array"},
    {R"({"id":1,"rating":1,"score":{}})", "invalid type: map, expected an array of length 2 at line 1 column 28",
     "invalid type: map, expected an array of length 2"},
    {R"({"id":1,"rating":1,"score":[1,70000]})", "invalid value: integer `70000`, expected u16 at line 1 column 36",
     "invalid value: integer `70000`, expected u16"},
    {R"({"id":1,"rating":1,"clocks":{}})", "invalid type: map, expected a sequence at line 1 column 29",
     "invalid type: map, expected a sequence"},
    {R"({"id":1,"rating":1,"clocks":[1,"a"]})", R"(invalid type: string "a", expected f32 at line 1 column 35)",
     R"(invalid type: string "a", expected f32)"},
    {R"({"id":1,"rating":1,"name":5})", "invalid type: integer `5`, expected a string at line 1 column 28",
     "invalid type: integer `5`, expected a string"},
    {"[1]", "invalid length 1, expected struct Rec with 8 elements at line 1 column 4",
     "invalid length 1, expected struct Rec with 8 elements"},
    {"[]", "invalid length 0, expected struct Rec with 8 elements at line 1 column 3",
     "invalid length 0, expected struct Rec with 8 elements"},
    {"[1,null]", "invalid type: null, expected f64 at line 1 column 8", "invalid type: null, expected f64"},
    {R"([1,2,0,"slow",null,[0,0],[],"n",9])", "trailing characters at line 1 column 33",
     "invalid length 9, expected fewer elements in array"},
    {"5", "invalid type: integer `5`, expected struct Rec at line 1 column 2",
     "invalid type: integer `5`, expected struct Rec"},
    {R"("x")", R"(invalid type: string "x", expected struct Rec at line 1 column 4)",
     R"(invalid type: string "x", expected struct Rec)"},
    {"null", "invalid type: null, expected struct Rec at line 1 column 5",
     "invalid type: null, expected struct Rec"},
    {"false", "invalid type: boolean `false`, expected struct Rec at line 1 column 6",
     "invalid type: boolean `false`, expected struct Rec"},
};

// Some faults differ in more than the position. For a pace of 3 the text reader says "expected
// value", while the value reader names the integer it found. With three scores the text reader
// stops at the third element, column 33, but the value reader knows the whole length and reports
// 3.
TEST(Records, FaultsReadFromTextAndFromValue) {
  for (const auto& c : kFaults) {
    auto t = rec_from_text(c.text);
    ASSERT_FALSE(t) << c.text;
    EXPECT_EQ(t.error(), c.from_text) << c.text;
    auto v = rec_from_value(c.text);
    if (c.from_value.empty()) {
      EXPECT_TRUE(v) << c.text << ": " << v.error();
    } else {
      // A document that did not parse would give a message starting with "parse: ", which no row
      // expects, so the texts in the table must be well-formed JSON.
      ASSERT_FALSE(v) << c.text;
      EXPECT_EQ(v.error(), c.from_value) << c.text;
    }
  }
}

// Sets the two required fields and leaves the rest at their defaults, which is what a text with
// just those two yields.
Rec rec(std::int64_t id, double rating) {
  Rec r;
  r.id = id;
  r.rating = rating;
  return r;
}

struct GoodCase {
  std::string_view text;
  Rec want;
};

TEST(Records, AcceptedFormsReadTheSameBothWays) {
  Rec full = rec(1, 2.5);
  full.minutes = 3;
  full.pace = Pace::Fast;
  full.other = 7;
  full.score = {1, 2};
  // The reader takes a double and narrows it to float, so the expected values are float literals;
  // 19.9 as a double would not compare equal.
  full.clocks = {19.9f, 1200.5f};
  full.name = "x";
  Rec fast = rec(1, 1);
  fast.pace = Pace::Fast;
  fast.other = 7;
  // Holds the largest minutes and score values that pass their range checks, 255 and 65535, and
  // the pace with index 0.
  Rec top = rec(1, 1);
  top.minutes = 255;
  top.pace = Pace::Slow;
  top.score = {65535, 0};
  top.name = "A \"q\"";
  const GoodCase cases[] = {
      {R"({"id":1,"rating":2.5})", rec(1, 2.5)},
      {R"({"rating":2.5,"id":1})", rec(1, 2.5)},
      {R"({"id":1,"rating":2,"extra":{"a":[1,{"b":null}],"c":"\u00e9"},"more":[[],{}]})", rec(1, 2)},
      {R"({"Id":3,"id":1,"rating":1})", rec(1, 1)},
      {R"({"\u0069d":1,"r\u0061ting":1})", rec(1, 1)},
      {R"({"id":-5,"rating":1,"other":null})", rec(-5, 1)},
      {R"({"id":1,"rating":1,"other":7,"pace":{"fast":null}})", fast},
      {R"({"id":1,"rating":1,"pace":"slow","minutes":255,"score":[65535,0],"clocks":[],"name":"A \"q\""})", top},
      {"[1,2.5]", rec(1, 2.5)},
      {R"([1,2.5,3,"fast",7,[1,2],[19.9,1200.5],"x"])", full},
      {" \n{ \"id\" : 1 , \"rating\" : 2.5 } \r\n", rec(1, 2.5)},
  };
  for (const auto& c : cases) {
    auto t = rec_from_text(c.text);
    ASSERT_TRUE(t) << c.text << ": " << t.error();
    EXPECT_EQ(*t, c.want) << c.text;
    auto v = rec_from_value(c.text);
    ASSERT_TRUE(v) << c.text << ": " << v.error();
    EXPECT_EQ(*v, c.want) << c.text;
  }
}

TEST(Records, DocumentMustEndAfterTheRecord) {
  // The record takes 19 characters, so an x right after it stands at column 20, and a second
  // object after one blank at column 21. White space after the record is accepted.
  EXPECT_EQ(rec_from_text(R"({"id":1,"rating":1} {})").error(), "trailing characters at line 1 column 21");
  EXPECT_EQ(rec_from_text(R"({"id":1,"rating":1}x)").error(), "trailing characters at line 1 column 20");
  EXPECT_TRUE(rec_from_text("{\"id\":1,\"rating\":1}\t\r\n "));
}

TEST(Records, WrittenRecordsReadBackEqual) {
  // The smallest 64-bit integer is written as a subtraction because 9223372036854775808 does not
  // fit the signed type before the minus is applied.
  Rec a = rec(-9223372036854775807 - 1, 0.1);
  a.minutes = 40;
  a.pace = Pace::Slow;
  a.other = 9223372036854775807;
  a.score = {65535, 12};
  // The last two values exercise the ends of the scale: a small number and the largest finite
  // float.
  a.clocks = {19.9f, 1200.5f, 0.0f, 1e-7f, 3.4028235e38f};
  // Mixes a two-byte character with a quote, a backslash and two control characters; the last four
  // kinds cannot stand raw in a JSON string and have to be escaped on writing.
  a.name = "Jos\xc3\xa9 \"J\" \\ \n\x01";
  Rec b = rec(0, -0.0);
  // Far outside the range of float, so the rating survives only if it stays a double all the way.
  b.rating = 1e300;
  // The default record covers the empty forms: null for other, an empty list of clocks and an
  // empty name.
  for (const Rec& r : {a, b, Rec{}}) {
    Writer w;
    write_rec(w, r);
    auto t = rec_from_text(w.str());
    ASSERT_TRUE(t) << w.str() << ": " << t.error();
    EXPECT_EQ(*t, r) << w.str();
    auto v = rec_from_value(w.str());
    ASSERT_TRUE(v) << w.str() << ": " << v.error();
    EXPECT_EQ(*v, r) << w.str();
    // And the parsed value writes the same text again.
    EXPECT_EQ(to_string(*parse(w.str())), w.str());
  }
}

TEST(Records, FieldsAbsentKeepTheInitialValue) {
  Rec start = rec(0, 0);
  start.minutes = 9;
  start.name = "kept";
  // The last argument is the record that reading starts from. The text names id and rating, so id
  // changes from 0 to 2, while minutes and name keep 9 and "kept" where a fresh record would give
  // 0 and an empty name.
  auto r = read_text<Rec>(R"({"id":2,"rating":1})", [](Reader& rd, Rec& out) { return read_rec(rd, out); }, start);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->minutes, 9);
  EXPECT_EQ(r->name, "kept");
  EXPECT_EQ(r->id, 2);
}

}  // namespace
}  // namespace quill::json::test
