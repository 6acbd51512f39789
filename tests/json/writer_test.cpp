/*
 * Pins the exact text of the JSON writer, from single numbers and strings up to nested containers
 * and whole Value trees. Table tests compare each case with its expected text, while the
 * round-trip test reads random numbers back, doubles through parse and floats through
 * std::from_chars. Writer is driven call by call; to_string takes a finished Value.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "common/json/json.hpp"

namespace quill::json {
namespace {

struct RealCase {
  double v;
  const char* text;
};

TEST(Writer, RealsInShortestLayout) {
  const double inf = std::numeric_limits<double>::infinity();
  // Plain digits still hold at 1e15 and give way to an exponent at 1e16; at the small end 0.00001
  // stays plain while 0.000001 becomes 1e-6. The double nearest 1234567890123456.7 is
  // 1234567890123456.75, hence the final 8. JSON has no NaN or infinity, so these become null.
  const RealCase cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {0.1, "0.1"},
      {40.0, "40.0"},
      {-7.0, "-7.0"},
      {1048576.0, "1048576.0"},
      {999999999999999.0, "999999999999999.0"},
      {-999999999999999.0, "-999999999999999.0"},
      {9007199254740992.0, "9007199254740992.0"},
      {-2.5, "-2.5"},
      {123.456, "123.456"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e16"},
      {1.5e16, "1.5e16"},
      {1234567890123456.7, "1234567890123456.8"},
      {12345678901234567.0, "1.2345678901234568e16"},
      {1e20, "1e20"},
      {0.00001, "0.00001"},
      {0.000012, "0.000012"},
      {0.000001, "1e-6"},
      {1.5e-7, "1.5e-7"},
      {1.7976931348623157e308, "1.7976931348623157e308"},
      {5e-324, "5e-324"},
      {std::nan(""), "null"},
      {inf, "null"},
      {-inf, "null"},
  };
  for (const auto& c : cases) {
    std::string out;
    append_real(out, c.v);
    EXPECT_EQ(out, c.text) << c.text;
  }
}

struct Real32Case {
  float v;
  const char* text;
};

TEST(Writer, Real32UsesTheFloatsOwnDigits) {
  // Widened to double, 19.9f would print as 19.899999618530273, so the digits must come from the
  // float itself. The exponent also starts earlier than for doubles: 1e12f is plain, 1e13f is not.
  const Real32Case cases[] = {
      {19.9f, "19.9"},
      {1200.5f, "1200.5"},
      {0.1f, "0.1"},
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {1e12f, "1000000000000.0"},
      {1e13f, "1e13"},
      {1e-7f, "1e-7"},
      {3.4028235e38f, "3.4028235e38"},
      {std::numeric_limits<float>::quiet_NaN(), "null"},
      {std::numeric_limits<float>::infinity(), "null"},
  };
  for (const auto& c : cases) {
    std::string out;
    append_real32(out, c.v);
    EXPECT_EQ(out, c.text) << c.text;
  }
}

// Every finite double and float written reads back to the same bits, and reads as a real.
TEST(Writer, RealsRoundTripBitForBit) {
  std::mt19937_64 gen(20240611);
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = gen();
    const double d = std::bit_cast<double>(bits);
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    if (std::isfinite(d)) {
      std::string text;
      append_real(text, d);
      auto v = parse(text);
      ASSERT_TRUE(v) << text;
      ASSERT_EQ(v->kind(), Kind::Real) << text;
      // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
      ASSERT_EQ(std::bit_cast<std::uint64_t>(std::get<double>(v->v)), bits) << text;
    }
    if (std::isfinite(f)) {
      std::string text;
      append_real32(text, f);
      float back = 0;
      const auto r = std::from_chars(text.data(), text.data() + text.size(), back);
      // from_chars stops at the first character it cannot use, so the end pointer shows that the
      // whole text was one number.
      ASSERT_EQ(r.ptr, text.data() + text.size()) << text;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f)) << text;
    }
  }
}

TEST(Writer, DisplayRealHasNoExponent) {
  // Zeros fill the places beyond the shortest digits: 2^64 is 18446744073709551616 but shows as
  // 18446744073709552000.0.
  const RealCase cases[] = {
      {40.0, "40.0"},
      {-7.0, "-7.0"},
      {1048576.0, "1048576.0"},
      {999999999999999.0, "999999999999999.0"},
      {-999999999999999.0, "-999999999999999.0"},
      {9007199254740992.0, "9007199254740992.0"},
      {2.5, "2.5"},
      {-0.0, "-0.0"},
      {0.1, "0.1"},
      {1e20, "100000000000000000000.0"},
      {1.5e-7, "0.00000015"},
      {-1234.5, "-1234.5"},
      {1.8446744073709552e19, "18446744073709552000.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(display_real(c.v), c.text);
}

TEST(Writer, StringsEscapeOnlyWhatJsonRequires) {
  // The explicit length 3 keeps the leading zero byte, which would otherwise end the string at
  // once. DEL, the slash and UTF-8 bytes pass through unescaped.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"plain", R"("plain")"},
      {"", R"("")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string_view("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"\x7f/", "\"\x7f/\""},
      {"Jos\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8f\x80", "\"Jos\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8f\x80\""},
  };
  for (const auto& [in, want] : cases) {
    std::string out;
    append_quoted(out, in);
    EXPECT_EQ(out, want);
  }
}

TEST(Writer, CommasBetweenMembersAndElements) {
  Writer w;
  w.begin_object();
  w.member("a", 1);
  w.key("b");
  w.begin_array();
  w.integer(-1);
  w.uinteger(18446744073709551615ull);
  w.begin_object();
  w.end_object();
  w.begin_array();
  w.end_array();
  w.null();
  w.end_array();
  w.key("c");
  w.begin_object();
  w.member("x", true);
  w.member_null("y");
  w.member("z", "s");
  w.end_object();
  w.key("d");
  // Raw text goes in unquoted but still counts as the member's value, so a comma follows before e.
  w.raw(R"([1,2])");
  w.member("e", 1.0f);
  w.end_object();
  EXPECT_EQ(w.str(), R"({"a":1,"b":[-1,18446744073709551615,{},[],null],"c":{"x":true,"y":null,"z":"s"},"d":[1,2],"e":1.0})");

  // After clear the same Writer starts afresh, with no comma before the new array.
  w.clear();
  w.begin_array();
  for (int i = 0; i < 3; ++i) {
    w.begin_object();
    w.member("i", i);
    w.end_object();
  }
  w.end_array();
  EXPECT_EQ(w.take(), R"([{"i":0},{"i":1},{"i":2}])");
}

TEST(Writer, ValuesWriteCompactInTheirOrder) {
  Value v{Object{}};
  v.set("z", 1);
  // 2^63 is one more than the largest signed 64-bit integer, so it must stay unsigned to print
  // correctly.
  v.set("a", Array{Value{}, Value{true}, Value{2.5}, Value{"t\n"}, Value{std::uint64_t{1} << 63}});
  v.set("z", -3);  // replaced where it stands
  EXPECT_EQ(to_string(v), R"({"z":-3,"a":[null,true,2.5,"t\n",9223372036854775808]})");
  EXPECT_EQ(Value{std::uint64_t{7}}, Value{7});  // one kind for numbers that fit i64
}

}  // namespace
}  // namespace quill::json
