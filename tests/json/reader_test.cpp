/*
 * Puts the same requests to TextReader, which reads raw text, and ValueReader, which reads a
 * parsed Value, and checks that their results match. Where both fail alike, the text reader's
 * message is the value reader's with a line and column added, so the tests append the position to
 * a shared message. Arrays are pulled in a fixed order: begin_array, then next_element before an
 * element is read or skipped, until more comes back false. Two helpers build and read nested
 * arrays to reach the limit of 128 levels.
 */
#include <gtest/gtest.h>

#include <array>

#include "common/json/json.hpp"

namespace quill::json {
namespace {

TEST(Describe, NamesWhatWasFound) {
  // The long string is given with its length of 12, because the zero byte inside it would
  // otherwise end it early. U+0085 is escaped like the other control characters, while the
  // printable character after it keeps its UTF-8 bytes. Whole reals keep a trailing .0, which
  // tells 40.0 from the integer 40.
  const std::pair<Value, std::string_view> cases[] = {
      {Value{}, "null"},
      {Value{true}, "boolean `true`"},
      {Value{false}, "boolean `false`"},
      {Value{5}, "integer `5`"},
      {Value{-5}, "integer `-5`"},
      {Value{std::uint64_t{18446744073709551615ull}}, "integer `18446744073709551615`"},
      {Value{40.0}, "floating point `40.0`"},
      {Value{1e20}, "floating point `100000000000000000000.0`"},
      {Value{-0.5}, "floating point `-0.5`"},
      {Value{"abc"}, R"(string "abc")"},
      {Value{std::string("q\"b\\s\n\r\t\x1b\x7f\0z", 12)}, R"(string "q\"b\\s\n\r\t\u{1b}\u{7f}\0z")"},
      {Value{"\xc2\x85\xc3\xa9"}, R"(string "\u{85})" "\xc3\xa9\""},
      {Value{Array{}}, "sequence"},
      {Value{Object{}}, "map"},
  };
  for (const auto& [v, want] : cases) EXPECT_EQ(describe(v), want);
}

struct EnumCase {
  std::vector<std::string_view> names;
  std::string_view message;
};

TEST(Enums, UnknownNameListsTheAllowedOnes) {
  const EnumCase cases[] = {
      {{}, "unknown variant `x`, there are no variants"},
      {{"a"}, "unknown variant `x`, expected `a`"},
      {{"a", "b"}, "unknown variant `x`, expected `a` or `b`"},
      {{"a", "b", "c"}, "unknown variant `x`, expected one of `a`, `b`, `c`"},
  };
  for (const auto& c : cases) {
    std::size_t index = 99;
    TextReader t(R"("x")");
    EXPECT_FALSE(t.read_enum(c.names, index));
    EXPECT_EQ(t.error(), std::string(c.message) + " at line 1 column 4");
    const Value v{"x"};
    ValueReader r(v);
    EXPECT_FALSE(r.read_enum(c.names, index));
    EXPECT_EQ(r.error(), c.message);
  }
}

TEST(Enums, NamesCompareExactlyInBothForms) {
  constexpr std::array<std::string_view, 3> names = {"man", "zone", "press"};
  // A name may stand as a plain string or as the single key of an object whose value is null;
  // white space inside that object makes no difference.
  const std::pair<std::string_view, std::size_t> cases[] = {
      {R"("man")", 0}, {R"("press")", 2}, {R"({"zone":null})", 1}, {R"( { "press" : null } )", 2},
  };
  for (const auto& [text, want] : cases) {
    std::size_t index = 99;
    TextReader t(text);
    EXPECT_TRUE(t.read_enum(names, index) && t.finish()) << text << ": " << t.error();
    EXPECT_EQ(index, want);
    auto v = parse(text);
    ASSERT_TRUE(v);
    ValueReader r(*v);
    index = 99;
    EXPECT_TRUE(r.read_enum(names, index)) << text << ": " << r.error();
    EXPECT_EQ(index, want);
  }
  std::size_t index = 0;
  TextReader upper(R"("Man")");
  EXPECT_FALSE(upper.read_enum(names, index));
  EXPECT_EQ(upper.error(), "unknown variant `Man`, expected one of `man`, `zone`, `press` at line 1 column 6");
}

// A record that reads itself from a captured copy reports through the text reader, which adds
// where it stands; the copy refuses repeated names at any depth.
TEST(Capture, CopiesTheSubtreeAndReportsThroughTheTextReader) {
  const std::string text = "[{\"b\":[1,{\"c\":2}],\n\"kind\":\"bad\"}]";
  TextReader r(text);
  bool more = false;
  ASSERT_TRUE(r.begin_array("a sequence"));
  ASSERT_TRUE(r.next_element(more));
  Value copy;
  ASSERT_TRUE(r.capture(copy));
  EXPECT_EQ(to_string(copy), R"({"b":[1,{"c":2}],"kind":"bad"})");
  ValueReader inner(*copy.find("kind"));
  std::size_t index = 0;
  constexpr std::array<std::string_view, 2> kinds = {"sub", "timeout"};
  ASSERT_FALSE(inner.read_enum(kinds, index));
  EXPECT_FALSE(r.fail(inner.error()));
  EXPECT_EQ(r.error(), "unknown variant `bad`, expected `sub` or `timeout` at line 2 column 14");

  // The column is the one after the colon of the repeated name: in the first text the second "a"
  // takes columns 8 to 10 and its colon 11, which gives 12. The third text also shows that sibling
  // objects may share a name; its fault is the repeat within one object.
  const std::pair<std::string_view, std::string_view> dups[] = {
      {R"({"a":1,"a":2})", "duplicate field `a` at line 1 column 12"},
      {R"({"x":{"a":1,"a":2}})", "duplicate field `a` at line 1 column 17"},
      {R"([{"a":1},{"a":1,"b":1,"a":2}])", "duplicate field `a` at line 1 column 27"},
  };
  for (const auto& [dup, message] : dups) {
    TextReader d(dup);
    Value v;
    EXPECT_FALSE(d.capture(v));
    EXPECT_EQ(d.error(), message);
    EXPECT_TRUE(parse(dup)) << "a parsed value merges them instead";
  }
}

// The empty innermost array counts as the first level, so it is wrapped levels - 1 times.
Value nested_arrays(int levels) {
  Value v = Array{};
  for (int i = 1; i < levels; ++i) v = Value{Array{std::move(v)}};
  return v;
}

// Recurses once per element, so it goes as deep as the value does. The empty innermost array ends
// it; the depth limit comes from the reader.
bool read_nested(Reader& r) {
  return read_sequence(r, [&] { return read_nested(r); });
}

TEST(ValueReader, NestingStopsPast128Levels) {
  const Value ok = nested_arrays(128);
  ValueReader a(ok);
  EXPECT_TRUE(read_nested(a)) << a.error();

  const Value deep = nested_arrays(129);
  ValueReader b(deep);
  EXPECT_FALSE(read_nested(b));
  EXPECT_EQ(b.error(), "recursion limit exceeded");

  // A capture may not hand on more levels than are left.
  const Value wrapped = Value{Array{nested_arrays(128)}};
  // begin_array uses up one level, so the 128 levels inside would make 129, although the same
  // depth is accepted when it starts at the root.
  ValueReader c(wrapped);
  bool more = false;
  ASSERT_TRUE(c.begin_array("a sequence"));
  ASSERT_TRUE(c.next_element(more));
  Value copy;
  EXPECT_FALSE(c.capture(copy));
  EXPECT_EQ(c.error(), "recursion limit exceeded");
}

TEST(Readers, NullsAndKinds) {
  const std::string_view text = R"([null,true,-1,"s",[],{},1.5])";
  auto parsed = parse(text);
  ASSERT_TRUE(parsed);
  TextReader t(text);
  ValueReader v(*parsed);
  for (Reader* r : {static_cast<Reader*>(&t), static_cast<Reader*>(&v)}) {
    bool more = false;
    ASSERT_TRUE(r->begin_array("a sequence"));
    const Next want[] = {Next::Null, Next::Bool, Next::Number, Next::String, Next::Array, Next::Object, Next::Number};
    for (Next k : want) {
      ASSERT_TRUE(r->next_element(more) && more);
      Next got{};
      ASSERT_TRUE(r->peek(got));
      EXPECT_EQ(got, k);
      bool was_null = false;
      // take_null consumes the element when it is null and leaves it in place otherwise. The other
      // kinds therefore still need skip_value, while a second skip after a null would lose the
      // next element.
      ASSERT_TRUE(r->take_null(was_null));
      EXPECT_EQ(was_null, k == Next::Null);
      if (!was_null) {
        ASSERT_TRUE(r->skip_value());
      }
    }
    ASSERT_TRUE(r->next_element(more));
    EXPECT_FALSE(more);
  }
  EXPECT_TRUE(t.finish());

  TextReader eof("[1,");
  bool more = false;
  bool was_null = false;
  ASSERT_TRUE(eof.begin_array("a sequence") && eof.next_element(more) && eof.skip_value());
  EXPECT_FALSE(eof.next_element(more));
  EXPECT_EQ(eof.error(), "EOF while parsing a value at line 1 column 4");
  TextReader empty("");
  EXPECT_FALSE(empty.take_null(was_null));
  EXPECT_EQ(empty.error(), "EOF while parsing a value at line 1 column 1");

  const Value n{};
  ValueReader nv(n);
  EXPECT_TRUE(nv.read_null("x"));
  const Value s{"x"};
  ValueReader sv(s);
  EXPECT_FALSE(sv.read_null("unit"));
  EXPECT_EQ(sv.error(), R"(invalid type: string "x", expected unit)");
}

TEST(Readers, IntegerRangesAtTheirEdges) {
  struct Case {
    std::string_view text;
    std::int64_t lo, hi;
    std::string_view error;  // empty: accepted
  };
  // The spelling settles the kind before the range is checked: 1e0 is a floating point and so a
  // wrong type, though its value would fit. The last number is too large for 64 bits and becomes a
  // floating point as well, while 18446744073709551615 is still an integer and fails as a wrong
  // value.
  const Case cases[] = {
      {"-128", -128, 127, ""},
      {"127", -128, 127, ""},
      {"-129", -128, 127, "invalid value: integer `-129`, expected i8"},
      {"128", -128, 127, "invalid value: integer `128`, expected i8"},
      {"18446744073709551615", -128, 127, "invalid value: integer `18446744073709551615`, expected i8"},
      {"1e0", -128, 127, "invalid type: floating point `1.0`, expected i8"},
      {"-0.0", -128, 127, "invalid type: floating point `-0.0`, expected i8"},
      {"99999999999999999999", -128, 127, "invalid type: floating point `100000000000000000000.0`, expected i8"},
  };
  for (const auto& c : cases) {
    std::int64_t out = 0;
    TextReader t(c.text);
    auto parsed = parse(c.text);
    ASSERT_TRUE(parsed);
    ValueReader v(*parsed);
    const bool t_ok = t.read_int(out, c.lo, c.hi, "i8");
    const bool v_ok = v.read_int(out, c.lo, c.hi, "i8");
    EXPECT_EQ(t_ok, c.error.empty()) << c.text;
    EXPECT_EQ(v_ok, c.error.empty()) << c.text;
    if (!c.error.empty()) {
      EXPECT_EQ(v.error(), c.error);
      // The number has been read to its end when it is refused, so -129 with its 4 characters is
      // reported at column 5.
      EXPECT_EQ(t.error(), std::string(c.error) + " at line 1 column " + std::to_string(c.text.size() + 1));
    }
  }
  std::uint64_t u = 0;
  TextReader top("18446744073709551615");
  EXPECT_TRUE(top.read_uint(u, 18446744073709551615ull, "u64"));
  EXPECT_EQ(u, 18446744073709551615ull);
  double d = 0;
  TextReader big("18446744073709551615");
  EXPECT_TRUE(big.read_real(d, "f64"));
  EXPECT_EQ(d, 18446744073709551615.0);
}

TEST(Readers, FailInvalidTypeNamesTheValueFound) {
  // A scalar is reported just past its end, a sequence or map at its opening bracket: -7 fills
  // columns 1 and 2 and gives 3, and the map gives 3 because two blanks precede its brace.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"("a\u0000")", R"(invalid type: string "a\0", expected struct X at line 1 column 10)"},
      {"[1,2]", "invalid type: sequence, expected struct X at line 1 column 1"},
      {"  {}", "invalid type: map, expected struct X at line 1 column 3"},
      {"-7", "invalid type: integer `-7`, expected struct X at line 1 column 3"},
  };
  for (const auto& [text, want] : cases) {
    TextReader r(text);
    EXPECT_FALSE(r.fail_invalid_type("struct X"));
    EXPECT_EQ(r.error(), want);
  }
}

}  // namespace
}  // namespace quill::json
