/*
 * Checks the Z85 encoder and the invoke key made in its alphabet. Encoding is compared with fixed
 * vectors and must refuse input that is not whole groups of four bytes. Generated keys are checked
 * for length, alphabet and repeats, and key_matches is then tried with near misses of a fixed key.
 */
#include "shell/invoke_key.hpp"
#include "shell/z85.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace quill::shell {
namespace {

struct Z85Case {
  std::vector<std::uint8_t> bytes;
  const char* text;
};

TEST(Z85, EncodesKnownVectors) {
  // Four bytes, read as one big-endian number, become five base-85 digits: 0xFFFFFFFF gives 82,
  // 23, 54, 12 and 0, written "%nSc0".
  const Z85Case cases[] = {
      {{0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B}, "HelloWorld"},  // the standard's vector
      {{}, ""},
      {{0, 0, 0, 0}, "00000"},
      {{0xFF, 0xFF, 0xFF, 0xFF}, "%nSc0"},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, "009c61o!#m2NH?C3>iWS"},
  };
  for (const auto& c : cases) {
    auto text = z85_encode(c.bytes);
    ASSERT_TRUE(text) << c.text;
    EXPECT_EQ(*text, c.text);
  }
}

TEST(Z85, RefusesLengthsThatAreNotWholeGroups) {
  // 15 and 17 lie on either side of 16, the length that gives 20 characters.
  for (std::size_t n : {1u, 2u, 3u, 5u, 15u, 17u}) {
    std::vector<std::uint8_t> bytes(n, 7);
    EXPECT_FALSE(z85_encode(bytes).has_value()) << n;
  }
}

TEST(InvokeKey, IsTwentyZ85CharactersAndFreshEachTime) {
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    auto key = make_invoke_key();
    ASSERT_TRUE(key) << key.error();
    ASSERT_EQ(key->size(), invoke_key_length);
    for (char c : *key) EXPECT_NE(z85_alphabet.find(c), std::string_view::npos) << c;
    seen.insert(*key);
  }
  // A set drops duplicates, so one repeated key would leave fewer than 64.
  EXPECT_EQ(seen.size(), 64u);
}

TEST(InvokeKey, MatchesOnlyTheWholeKey) {
  const std::string key = "HelloWorld0123456789";
  struct Case {
    std::string given;
    bool match;
  };
  const Case cases[] = {
      {key, true},
      {"HelloWorld012345678", false},    // a prefix
      {key + "0", false},                // longer
      {"HelloWorld0123456780", false},   // last character differs
      {"xelloWorld0123456789", false},   // first character differs
      {"", false},
      {std::string(20, '\0'), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(key_matches(key, c.given), c.match) << c.given;
  }
  // With no key at all, nothing matches, not even nothing.
  EXPECT_FALSE(key_matches("", ""));
}

}  // namespace
}  // namespace quill::shell
