// Properties of the shipped name and place texts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/data/world_texts.hpp"
#include "engine/world/tables.hpp"

namespace quill {
namespace {

// Every line, the last included, ends with CR LF, and no line holds another CR.
void expect_crlf_lines(std::string_view text) {
  // On a shorter text size() - 2 would wrap around and substr would throw. A failing ASSERT leaves
  // only this helper, and the calling test goes on.
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  std::size_t lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++lines;
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "line " << lines;
    } else if (text[i] == '\r') {
      // lines goes up at each LF, so a stray CR belongs to the line after those counted.
      ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "line " << lines + 1;
    }
  }
}

// Plain range comparisons keep the result independent of the locale. Empty text counts as a
// failure.
bool ascii_letters(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

// One name list with its source text and expected figures. The tables are built inside the test,
// so list is a function that picks the list out of them; it returns a reference, and the tables
// must outlive its use. first and last are the counts of the first and last rows, not running
// sums.
struct ListCase {
  const char* label;
  std::string_view text;
  const WeightedNames& (*list)(const WorldTables&);
  std::size_t rows;
  double first;
  double last;
};

TEST(EmbeddedNames, CountsOrderAndForm) {
  const WorldTables t = load_name_tables();
  const ListCase cases[] = {
      {"surnames", data::surnames_text, [](const WorldTables& w) -> const WeightedNames& { return w.surnames; }, 6000,
       2376206, 5731},
      {"player first names", data::player_first_names_text,
       [](const WorldTables& w) -> const WeightedNames& { return w.player_first_names; }, 2011, 146756, 400},
      {"coach first names", data::coach_first_names_text,
       [](const WorldTables& w) -> const WeightedNames& { return w.coach_first_names; }, 1173, 1847041, 1501},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    expect_crlf_lines(c.text);
    const WeightedNames& list = c.list(t);
    // These sizes are asserted because the code below indexes up to rows - 1 in both vectors.
    ASSERT_EQ(list.names.size(), c.rows);
    ASSERT_EQ(list.cumulative.size(), c.rows);
    // Together with the descending order checked below, a positive last row means that no name has
    // a zero count.
    EXPECT_EQ(list.last_positive, c.rows - 1);
    EXPECT_EQ(list.cumulative.front(), c.first);
    // cumulative holds running sums, so a row's own count is the difference from the row before.
    // Exact comparison works because whole numbers of this size add and subtract without rounding
    // in a double.
    EXPECT_EQ(list.cumulative[c.rows - 1] - list.cumulative[c.rows - 2], c.last);
    std::set<std::string, std::less<>> seen;
    // Starting from the first count lets row 0 pass the order check against itself.
    double previous = list.cumulative.front();
    for (std::size_t i = 0; i < c.rows; ++i) {
      ASSERT_TRUE(ascii_letters(list.names[i])) << list.names[i];
      ASSERT_TRUE(seen.insert(std::string(list.names[i])).second) << "repeated " << list.names[i];
      const double count = i == 0 ? list.cumulative[0] : list.cumulative[i] - list.cumulative[i - 1];
      ASSERT_EQ(count, std::floor(count)) << list.names[i];
      ASSERT_LE(count, previous) << "not sorted at " << list.names[i];
      previous = count;
    }
  }
}

TEST(EmbeddedPlaces, FormAndOrder) {
  std::string_view text = data::places_text;
  expect_crlf_lines(text);
  EXPECT_EQ(text.substr(0, text.find('\r')), "city,state,lat,lon,weight,geoid,population");
  const WorldTables t = load_name_tables();
  ASSERT_EQ(t.cities.size(), 16240u);
  ASSERT_EQ(t.national.cumulative.size(), t.cities.size());
  std::string_view previous;
  for (const City& c : t.cities) {
    ASSERT_EQ(c.geoid.size(), 7u) << c.city;
    for (char d : c.geoid) ASSERT_TRUE(d >= '0' && d <= '9') << c.geoid;
    // The empty start value sorts before any geoid. Strictly rising order rules out repeats as
    // well, and with seven digits each, text order equals numeric order.
    ASSERT_LT(previous, c.geoid) << "geoids out of order or repeated at " << c.geoid;
    previous = c.geoid;
    ASSERT_GT(c.weight, 0.0) << c.city;
    ASSERT_GT(c.population, 0u) << c.city;
    ASSERT_FALSE(c.city.empty());
    ASSERT_GE(c.lat, 18.0) << c.city;  // Hawaii is the southernmost
    ASSERT_LE(c.lat, 72.0) << c.city;
    ASSERT_LT(c.lon, -66.0) << c.city;  // the whole country lies west of Greenwich
  }
}

TEST(EmbeddedPlaces, StateSharesAddUpTo869) {
  const WorldTables t = load_name_tables();
  std::map<std::string, double, std::less<>> share;
  std::map<std::string, std::string, std::less<>> state_code;
  for (const City& c : t.cities) {
    share[std::string(c.state)] += c.weight;
    // The geoid's state code is the same for every place of a state, and no two states share one.
    auto [it, fresh] = state_code.emplace(std::string(c.state), std::string(c.geoid.substr(0, 2)));
    // emplace leaves an existing entry alone, so it->second is the code of the state's first
    // place, and a later place with another code fails here.
    ASSERT_EQ(it->second, c.geoid.substr(0, 2)) << c.state;
  }
  EXPECT_EQ(share.size(), 51u);  // the 50 states and DC
  std::set<std::string> codes;
  for (const auto& [state, code] : state_code) codes.insert(code);
  // 51 states with 51 distinct codes means that no code is shared.
  EXPECT_EQ(codes.size(), 51u);

  double total = 0;
  for (const auto& [state, s] : share) {
    // Adding many fractional weights leaves small rounding errors, hence the tolerance. The
    // rounded shares are whole, so their total can be compared exactly.
    EXPECT_NEAR(s, std::round(s), 1e-6) << state << " has no whole share";
    total += std::round(s);
  }
  EXPECT_EQ(total, 869.0);
  EXPECT_NEAR(t.national.cumulative.back(), 869.0, 1e-6);
  // These 17 shares add up to 570, which leaves 299 of the 869 for the other 34, each between 2
  // and 19.
  const std::map<std::string, double> named = {{"CA", 151}, {"TX", 131}, {"FL", 93}, {"GA", 37}, {"NC", 34},
                                               {"TN", 27},  {"NY", 25},  {"OH", 23}, {"AZ", 22}, {"IL", 20},
                                               {"VT", 1},   {"WY", 1},   {"DE", 1},  {"SD", 1},  {"ND", 1},
                                               {"MT", 1},   {"AK", 1}};
  // operator[] would give 0 for an absent state, and that fails because the named shares are at
  // least 1.
  for (const auto& [state, s] : named) EXPECT_NEAR(share[state], s, 1e-6) << state;
  for (const auto& [state, s] : share)
    if (!named.count(state)) {
      EXPECT_GE(std::round(s), 2.0) << state;
      EXPECT_LE(std::round(s), 19.0) << state;
    }
}

TEST(EmbeddedPlaces, WeightsFollowPopulationWithinAState) {
  const WorldTables t = load_name_tables();
  // Weight per inhabitant, taken from each state's largest place (the least rounded ratio).
  std::map<std::string, const City*, std::less<>> largest;
  for (const City& c : t.cities) {
    // l refers to the map's own pointer, null when the state is new, so assigning to it updates
    // the map. The pointers stay valid because t.cities doesn't change, and on equal populations
    // the earlier place stays.
    const City*& l = largest[std::string(c.state)];
    if (l == nullptr || c.population > l->population) l = &c;
  }
  for (const City& c : t.cities) {
    const City& l = *largest.find(c.state)->second;
    // If the largest place has weight 3 and 900 people, one with 300 people should weigh 3 / 900 *
    // 300 = 1. The largest place itself gives back its own weight.
    const double expected = l.weight / l.population * c.population;
    // The fixed part of the tolerance outweighs the relative part for weights below 0.006, where
    // rounding of the stored digits matters most.
    ASSERT_NEAR(c.weight, expected, 6e-13 + 1e-10 * c.weight) << c.city << ", " << c.state;
  }
}

}  // namespace
}  // namespace quill
