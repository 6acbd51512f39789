/*
 * Checks the JSON grammar through parse and through TextReader: which texts are refused and with
 * what message, how deep nesting may go, and what numbers, strings and repeated names turn into.
 * One table of faulty texts feeds both parse and the pull reader, so a change in wording or
 * position has to be made for both. The nesting tests build their texts with two helpers, one for
 * brackets and one for objects.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "common/json/json.hpp"

namespace quill::json {
namespace {

struct SyntaxCase {
  std::string_view text;
  std::string_view error;
};

// One case per message, on the smallest text that shows it; the position is where the reader
// stood: at the offending character, or just past the end of the text.
const SyntaxCase kSyntax[] = {
    {"", "EOF while parsing a value at line 1 column 1"},
    {"  \n ", "EOF while parsing a value at line 2 column 2"},
    {"[", "EOF while parsing a list at line 1 column 2"},
    {"[1", "EOF while parsing a list at line 1 column 3"},
    {"[1,", "EOF while parsing a value at line 1 column 4"},
    {"[1 2]", "expected `,` or `]` at line 1 column 4"},
    {"[1,]", "trailing comma at line 1 column 4"},
    {"[1, ]", "trailing comma at line 1 column 5"},
    {"[,1]", "expected value at line 1 column 2"},
    {"{", "EOF while parsing an object at line 1 column 2"},
    {R"({"a")", "EOF while parsing an object at line 1 column 5"},
    {R"({"a" 1})", "expected `:` at line 1 column 6"},
    {R"({"a":)", "EOF while parsing a value at line 1 column 6"},
    {R"({"a":1)", "EOF while parsing an object at line 1 column 7"},
    {R"({"a":1,)", "EOF while parsing an object at line 1 column 8"},
    {R"({"a":1 "b":2})", "expected `,` or `}` at line 1 column 8"},
    {R"({"a":1,})", "trailing comma at line 1 column 8"},
    {R"({1:2})", "key must be a string at line 1 column 2"},
    {R"({"a":1,2:3})", "key must be a string at line 1 column 8"},
    {R"("abc)", "EOF while parsing a string at line 1 column 5"},
    {R"("a\)", "EOF while parsing a string at line 1 column 4"},
    {R"("a\x")", "invalid escape at line 1 column 4"},
    {R"("\u12")", "invalid escape at line 1 column 6"},
    {R"("\u12)", "EOF while parsing a string at line 1 column 6"},
    {R"("\ud800")", "lone leading surrogate in hex escape at line 1 column 8"},
    {R"("\ud800\n")", "unexpected end of hex escape at line 1 column 9"},
    {R"("\ud800\u0041")", "lone leading surrogate in hex escape at line 1 column 14"},
    {R"("\udc00")", "invalid unicode code point at line 1 column 8"},
    {"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
    {"\"a\nb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
    {"\"\xff\"", "invalid unicode code point at line 1 column 2"},
    {"\"\xc3\"", "invalid unicode code point at line 1 column 2"},
    {"\"\xed\xa0\x80\"", "invalid unicode code point at line 1 column 2"},  // an encoded surrogate
    {"nul", "EOF while parsing a value at line 1 column 4"},
    {"nulx", "expected ident at line 1 column 4"},
    {"[tru]", "expected ident at line 1 column 5"},
    {"fals", "EOF while parsing a value at line 1 column 5"},
    {"x", "expected value at line 1 column 1"},
    {"[1,x]", "expected value at line 1 column 4"},
    {"-", "invalid number at line 1 column 2"},
    {"-a", "invalid number at line 1 column 2"},
    {"+1", "expected value at line 1 column 1"},
    {"01", "invalid number at line 1 column 2"},
    {"1.", "invalid number at line 1 column 3"},
    {"1.e5", "invalid number at line 1 column 3"},
    {".5", "expected value at line 1 column 1"},
    {"1e", "invalid number at line 1 column 3"},
    {"1e+", "invalid number at line 1 column 4"},
    {"1e400", "number out of range at line 1 column 6"},
    {"[-1.5e309]", "number out of range at line 1 column 10"},
    {"1 2", "trailing characters at line 1 column 3"},
    {"[1]x", "trailing characters at line 1 column 4"},
    {"{} {}", "trailing characters at line 1 column 4"},
    {"1\f", "trailing characters at line 1 column 2"},
    {"\n\n  x", "expected value at line 3 column 3"},
    {"[1,\r\n2 3]", "expected `,` or `]` at line 2 column 3"},
    {"[\"\xc3\xa9\" x]", "expected `,` or `]` at line 1 column 6"},  // columns count characters
};

TEST(Syntax, ParseGivesTheMessageWithItsPosition) {
  for (const auto& c : kSyntax) {
    auto v = parse(c.text);
    ASSERT_FALSE(v) << c.text;
    EXPECT_EQ(v.error(), c.error) << c.text;
  }
}

// The pull reader stops at the same place with the same words, whether it skips the value,
// captures it or is asked for a record.
TEST(Syntax, TextReaderAgreesWithParse) {
  for (const auto& c : kSyntax) {
    TextReader skip(c.text);
    // finish is needed for texts such as "1 2", where the first value is good and the fault lies
    // in what follows it. When skip_value fails, finish is not called, and the error is the one
    // from the value.
    const bool ok = skip.skip_value() && skip.finish();
    ASSERT_FALSE(ok) << c.text;
    EXPECT_EQ(skip.error(), c.error) << "skip " << c.text;

    TextReader cap(c.text);
    Value v;
    ASSERT_FALSE(cap.capture(v) && cap.finish()) << c.text;
    EXPECT_EQ(cap.error(), c.error) << "capture " << c.text;
  }
}

TEST(Syntax, SecondFaultKeepsTheFirstMessage) {
  // next_element meets the 2 where a comma or bracket should be and sets the message. The later
  // calls to fail and finish still return false but must not replace it.
  TextReader r("[1 2]");
  bool more = false;
  ASSERT_TRUE(r.begin_array("a sequence"));
  ASSERT_TRUE(r.next_element(more));
  ASSERT_TRUE(r.skip_value());
  EXPECT_FALSE(r.next_element(more));
  EXPECT_FALSE(r.fail("something else"));
  EXPECT_FALSE(r.finish());
  EXPECT_EQ(r.error(), "expected `,` or `]` at line 1 column 4");
}

std::string nested(int levels, char open, char close) {
  return std::string(static_cast<std::size_t>(levels), open) + std::string(static_cast<std::size_t>(levels), close);
}

// A level adds the five characters {"a": and the innermost value is 1. With 129 levels, 640
// characters precede the last opening brace, so the limit is reported at column 641; with plain
// brackets the 129th is at column 129.
std::string nested_objects(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += R"({"a":)";
  s += "1";
  s += std::string(static_cast<std::size_t>(levels), '}');
  return s;
}

TEST(Syntax, NestingStopsPast128Levels) {
  EXPECT_TRUE(parse(nested(128, '[', ']')));
  EXPECT_TRUE(parse(nested_objects(128)));
  EXPECT_EQ(parse(nested(129, '[', ']')).error(), "recursion limit exceeded at line 1 column 129");
  EXPECT_EQ(parse(nested_objects(129)).error(), "recursion limit exceeded at line 1 column 641");

  // Both calls give balanced texts that differ by one level, the last accepted depth and the first
  // refused one.
  const std::string deepest = nested(128, '[', ']');
  const std::string too_deep = nested(129, '[', ']');
  TextReader ok(deepest);
  EXPECT_TRUE(ok.skip_value() && ok.finish()) << ok.error();
  TextReader deep(too_deep);
  EXPECT_FALSE(deep.skip_value());
  EXPECT_EQ(deep.error(), "recursion limit exceeded at line 1 column 129");

  // Levels opened by the reader itself count with those of a skipped or captured value.
  for (bool capture : {false, true}) {
    // The inner text is accepted on its own above. Here begin_array has already used one level, so
    // its 128th bracket is the 129th level and stands at column 129.
    const std::string text = "[" + deepest + "]";
    TextReader r(text);
    bool more = false;
    ASSERT_TRUE(r.begin_array("a sequence"));
    ASSERT_TRUE(r.next_element(more));
    Value v;
    EXPECT_FALSE(capture ? r.capture(v) : r.skip_value());
    EXPECT_EQ(r.error(), "recursion limit exceeded at line 1 column 129");
  }
}

struct NumberCase {
  std::string_view text;
  Value want;
};

TEST(Numbers, IntegersThatFitAreIntegersAndTheRestReals) {
  // A number without point or exponent is an integer if it fits 64 bits, signed or, for larger
  // positive ones, unsigned; beyond that it becomes a double. The value 9007199254740993 lies
  // halfway between two doubles and goes to the even one, 9007199254740992. Too small a number
  // gives zero, whereas too large a one, such as 1e400 in the table above, is an error.
  const NumberCase cases[] = {
      {"0", Value{0}},
      {"-0", Value{0}},
      {"42", Value{42}},
      {"9223372036854775807", Value{std::int64_t{9223372036854775807}}},
      {"-9223372036854775808", Value{std::numeric_limits<std::int64_t>::min()}},
      {"9223372036854775808", Value{std::uint64_t{9223372036854775808ull}}},
      {"18446744073709551615", Value{std::uint64_t{18446744073709551615ull}}},
      {"18446744073709551616", Value{18446744073709551616.0}},
      {"-9223372036854775809", Value{-9223372036854775809.0}},
      {"40.0", Value{40.0}},
      {"1e2", Value{100.0}},
      {"1E+2", Value{100.0}},
      {"0.1", Value{0.1}},
      {"9007199254740993.0", Value{9007199254740992.0}},    // ties to even
      {"2.2250738585072011e-308", Value{2.2250738585072011e-308}},
      {"1.7976931348623157e308", Value{1.7976931348623157e308}},
      {"1e-400", Value{0.0}},
  };
  for (const auto& c : cases) {
    auto v = parse(c.text);
    ASSERT_TRUE(v) << c.text << ": " << v.error();
    EXPECT_EQ(*v, c.want) << c.text;
  }
  auto neg_tiny = parse("-1e-400");
  ASSERT_TRUE(neg_tiny);
  // Negative zero compares equal to zero, so the sign has to be checked by itself.
  EXPECT_TRUE(std::signbit(std::get<double>(neg_tiny->v)));
}

TEST(Strings, EscapesDecodeToUtf8) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"("a\"b\\c\/d")", "a\"b\\c/d"},
      {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
      {R"("\u0041\u00e9\u20AC")", "A\xc3\xa9\xe2\x82\xac"},
      {R"("\ud83c\udfc0")", "\xf0\x9f\x8f\x80"},
      {R"("\u0000")", std::string_view("\0", 1)},
      {"\"Jos\xc3\xa9 \xf0\x9f\x8f\x80\"", "Jos\xc3\xa9 \xf0\x9f\x8f\x80"},
      {"\"tab\tin\"", "tab\tin"},  // a raw tab is a control character
  };
  for (const auto& [text, want] : cases) {
    auto v = parse(text);
    // This row is picked out by its text because it must be refused; its second column is not
    // compared.
    if (text == "\"tab\tin\"") {
      EXPECT_FALSE(v);
      continue;
    }
    ASSERT_TRUE(v) << text << ": " << v.error();
    ASSERT_TRUE(v->is_string());
    EXPECT_EQ(*v->string(), want) << text;
  }
}

TEST(Parse, DuplicateNamesKeepTheLaterValueInTheFirstPlace) {
  auto v = parse(R"({"a":1,"b":2,"a":{"x":3}})");
  ASSERT_TRUE(v);
  EXPECT_EQ(to_string(*v), R"({"a":{"x":3},"b":2})");

  // Large objects go through an index: the same rule must hold there.
  std::string text = "{";
  // Adds k0 to k39, each followed by a comma, so that the two repeated names can be appended as
  // the last members.
  for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += R"("k7":"late","k39":null})";
  auto big = parse(text);
  ASSERT_TRUE(big);
  const Object& members = std::get<Object>(big->v);
  ASSERT_EQ(members.size(), 40u);
  EXPECT_EQ(*big->find("k7"), Value{"late"});
  // The later value has replaced the earlier one, but the member still stands where k7 first
  // appeared. The size of 40 above shows that neither repeat added a member.
  EXPECT_EQ(members[7].first, "k7");
  EXPECT_TRUE(big->find("k39")->is_null());
  EXPECT_EQ(*big->find("k38"), Value{38});
}

TEST(Parse, WhiteSpaceAroundTokens) {
  // Blank, tab, carriage return and line feed are accepted here before, between and after the
  // tokens, and to_string writes none of them back.
  auto v = parse(" \t\r\n{ \"a\" : [ 1 , true ] , \"b\" : null }\r\n ");
  ASSERT_TRUE(v) << v.error();
  EXPECT_EQ(to_string(*v), R"({"a":[1,true],"b":null})");
}

}  // namespace
}  // namespace quill::json
