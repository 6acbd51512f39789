/*
 * Checks the text helpers with fixed pairs of input and expected output: slugs, white space, case
 * mapping, UTF-8 and plain decimal numbers.
 */
#include "engine/text.hpp"

#include <gtest/gtest.h>

namespace quill {
namespace {

// A run of characters other than ASCII letters and digits becomes one hyphen, with none at either
// end. A name that leaves nothing gives nullopt, not an empty slug.
TEST(Text, SlugFromName) {
  struct Case { std::string name; std::optional<std::string> slug; } cases[] = {
      {"Sample League", "sample-league"},
      {"  My League!! 2027,  with   ", "my-league-2027-with"},
      {"\u00c9lan", "lan"},
      {"A_B", "a-b"},
      {"", std::nullopt},
      {"---", std::nullopt},
      {"\u0391\u03b8\u03ae\u03bd\u03b1", std::nullopt},
      {"sample-league", "sample-league"},
  };
  for (const auto& c : cases) EXPECT_EQ(slug_from_name(c.name), c.slug) << c.name;
}

TEST(Text, WhiteSpaceAndCase) {
  EXPECT_EQ(trim_white_space("\u00a0\u2003 x y\t\u3000"), "x y");
  EXPECT_TRUE(is_blank("\u2028 \u0085"));
  EXPECT_FALSE(is_blank("\u200b"));  // zero-width space is not White_Space
  EXPECT_EQ(unicode_lower("LAKESHORE \u00c9TAT"), "lakeshore \u00e9tat");
  EXPECT_EQ(unicode_lower("\u0130"), "i\u0307");  // the special case: full mapping
  EXPECT_EQ(ascii_lower("GLL \u00c9"), "gll \u00c9");
  EXPECT_EQ(code_point_count("\u00e9t\u00e9"), 3u);
  EXPECT_FALSE(valid_utf8("\xff"));
  EXPECT_EQ(plain_number(90.5), "90.5");
  EXPECT_EQ(plain_number(-180.0), "-180");
  // Large and small magnitudes alike must come out as plain digits, without an exponent.
  EXPECT_EQ(plain_number(1e21), "1000000000000000000000");
  EXPECT_EQ(plain_number(0.000125), "0.000125");
}

}  // namespace
}  // namespace quill
