// The text formats of the name and place lists, and the checks on their weights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world/draws.hpp"
#include "engine/world/tables.hpp"
#include "tests/world/panic_text.hpp"

namespace quill {
namespace {

using test::panic_text;

// Feeds short texts to the list parsers and expects either the rows read or the exact panic
// message. A good list ends up as running totals of its weights, which index_at later searches
// with a drawn number, so the tests also cover weights that are zero, negative, infinite or too
// small to hold. The name and place cases are tables walked by one loop each, where a non-empty
// panic text marks a case that must fail.
struct NameCase {
  const char* label;
  std::string text;
  std::vector<std::string> names;  // empty: expect the panic below
  std::vector<double> cumulative;
  std::string panic;
};

// A row splits at its first comma, so in "Ann,3,4" the count is "3,4" and is refused. Blanks after
// the count are dropped, wide ones included, but a blank before it is an error and blanks in the
// name are kept.
TEST(NameList, RowsAndFaults) {
  // The cumulative column holds running totals: counts 3 and 2 give 3 and 5. Some literals are
  // split after \xA0 because a following "A" or "3" would be read as part of the hex escape.
  const std::vector<NameCase> cases = {
      {"crlf after the last row", "Ann,3\r\nBo,2\r\n", {"Ann", "Bo"}, {3, 5}, ""},
      {"no line end at all", "Ann,3", {"Ann"}, {3}, ""},
      {"blank line in the middle", "Ann,3\r\n\r\n   \r\nBo,2\r\n", {"Ann", "Bo"}, {3, 5}, ""},
      {"blank after the count", "Ann,3 \r\nBo,2\t\r\n", {"Ann", "Bo"}, {3, 5}, ""},
      {"two words kept whole", "Mary Ann,4\r\n", {"Mary Ann"}, {4}, ""},
      {"name kept untrimmed", " Ann,4\r\n", {" Ann"}, {4}, ""},
      {"zero count kept", "Ann,0\r\nBo,2\r\n", {"Ann", "Bo"}, {0, 2}, ""},
      {"decimal count", "Ann,2.5\r\n", {"Ann"}, {2.5}, ""},
      // A count below the smallest double is a number all the same: it rounds to zero.
      {"count too small for a double", "Ann,1e-400\r\nBo,2\r\n", {"Ann", "Bo"}, {0, 2}, ""},
      {"wide blank after the count", "Ann,3\xE3\x80\x80\r\nBo,2\xC2\xA0\r\n", {"Ann", "Bo"}, {3, 5}, ""},
      {"line of no-break spaces", "Ann,3\r\n\xC2\xA0\xC2\xA0\r\nBo,2\r\n", {"Ann", "Bo"}, {3, 5}, ""},
      {"wide blank kept inside the name", "Mary\xC2\xA0" "Ann,4\r\n", {"Mary\xC2\xA0" "Ann"}, {4}, ""},
      {"no comma", "Ann 3\r\n", {}, {}, "bad name row"},
      {"blank between comma and count", "Ann, 3\r\n", {}, {}, "bad name count"},
      {"two commas", "Ann,3,4\r\n", {}, {}, "bad name count"},
      {"empty count", "Ann,\r\n", {}, {}, "bad name count"},
      {"count not a number", "Ann,three\r\n", {}, {}, "bad name count"},
      {"negative count", "Ann,-1\r\nBo,2\r\n", {}, {}, "invalid hometown weight"},
      {"infinite count", "Ann,inf\r\n", {}, {}, "invalid hometown weight"},
      // Too large for a double: the count reads as infinite, and the weight check refuses it.
      {"count too large for a double", "Ann,1e400\r\n", {}, {}, "invalid hometown weight"},
      {"count too large, written out", "Ann," + std::string(400, '9') + "\r\n", {}, {}, "invalid hometown weight"},
      {"negative count too large", "Ann,-1e400\r\n", {}, {}, "invalid hometown weight"},
      {"blank before the count is no wide blank", "Ann,\xC2\xA0" "3\r\n", {}, {}, "bad name count"},
      {"every count zero", "Ann,0\r\nBo,0\r\n", {}, {}, "no hometown weight to draw from"},
      {"empty list", "\r\n\r\n", {}, {}, "no hometown weight to draw from"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (!c.panic.empty()) {
      EXPECT_EQ(panic_text([&] { (void)parse_name_list(c.text); }), c.panic);
      // The remaining checks need a parsed list, which a failing case does not have.
      continue;
    }
    const WeightedNames list = parse_name_list(c.text);
    // Stops on a wrong count before the loop indexes both lists.
    ASSERT_EQ(list.names.size(), c.names.size());
    for (std::size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(list.names[i], c.names[i]);
    // Exact comparison works because these small sums have no rounding in a double.
    EXPECT_EQ(list.cumulative, c.cumulative);
  }
}

// The names are not copied, so the text must outlive the list. "Ann,3\r\n" takes 7 bytes, which
// puts "Bo" at offset 7.
TEST(NameList, NamesAreViewsIntoTheText) {
  const std::string text = "Ann,3\r\nBo,2\r\n";
  const WeightedNames list = parse_name_list(text);
  EXPECT_EQ(list.names[1].data(), text.data() + 7);
}

// Gives the order of the seven fields in a row. The parser skips this line without checking it.
constexpr const char* kHeader = "city,state,lat,lon,weight,geoid,population\r\n";

struct PlaceCase {
  const char* label;
  std::string rows;  // after the header
  std::size_t count; // rows read when no panic is expected
  std::string panic;
};

// A row needs exactly seven fields, and a comma inside a city name makes eight. Numbers are
// checked from left to right, so a bad latitude is reported ahead of a bad weight. The population
// must be a whole number that fits 32 bits: 4294967295 passes and 4294967296 does not.
TEST(PlaceList, RowsAndFaults) {
  // A bad number is quoted in the panic just as it stands, so " -97" appears there with its
  // leading blank.
  const std::vector<PlaceCase> cases = {
      {"two rows", "A,TX,30.5,-97.25,1.5,4800001,100\r\nB,TX,31,-98,0.5,4800002,200\r\n", 2, ""},
      {"blank lines skipped", "\r\nA,TX,30.5,-97.25,1.5,4800001,100\r\n  \r\n", 1, ""},
      {"blank at the row end", "A,TX,30.5,-97.25,1.5,4800001,100 \r\n", 1, ""},
      {"largest population", "A,TX,30,-97,1,4800001,4294967295\r\n", 1, ""},
      {"no-break space at the row end", "A,TX,30,-97,1,4800001,5\xC2\xA0\r\n", 1, ""},
      {"line of wide blanks skipped", "\xE2\x80\x83\xE3\x80\x80\r\nA,TX,30,-97,1,4800001,5\r\n", 1, ""},
      {"latitude too small for a double", "A,TX,1e-999,-97,1,4800001,5\r\n", 1, ""},
      {"zero weight allowed", "A,TX,30,-97,0,4800001,10\r\nB,TX,30,-97,1,4800002,10\r\n", 2, ""},
      {"six fields", "A,TX,30,-97,1,4800001\r\n", 0, "bad data row: A,TX,30,-97,1,4800001"},
      {"eight fields", "A,B,TX,30,-97,1,4800001,5\r\n", 0, "bad data row: A,B,TX,30,-97,1,4800001,5"},
      {"bad latitude", "A,TX,north,-97,1,4800001,5\r\n", 0, "bad number in data: north"},
      {"latitude checked before weight", "A,TX,x,-97,y,4800001,5\r\n", 0, "bad number in data: x"},
      {"bad longitude", "A,TX,30, -97,1,4800001,5\r\n", 0, "bad number in data:  -97"},
      {"bad weight", "A,TX,30,-97,1e,4800001,5\r\n", 0, "bad number in data: 1e"},
      {"population past 32 bits", "A,TX,30,-97,1,4800001,4294967296\r\n", 0, "bad city population"},
      {"negative population", "A,TX,30,-97,1,4800001,-5\r\n", 0, "bad city population"},
      {"population with a fraction", "A,TX,30,-97,1,4800001,5.0\r\n", 0, "bad city population"},
      {"negative weight", "A,TX,30,-97,-1,4800001,5\r\n", 0, "invalid hometown weight"},
      {"weight too large for a double", "A,TX,30,-97,2e308,4800001,5\r\n", 0, "invalid hometown weight"},
      {"weight not finite", "A,TX,30,-97,nan,4800001,5\r\n", 0, "invalid hometown weight"},
      {"every weight zero", "A,TX,30,-97,0,4800001,5\r\nB,TX,30,-97,0,4800002,5\r\n", 0,
       "no hometown weight to draw from"},
      {"no rows", "", 0, "no hometown weight to draw from"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string text = kHeader + c.rows;
    // Parses and builds the pool in one go, because a case may fail in either step. The size
    // counts rows of zero weight too, which is why that case expects 2.
    const auto read = [&] { return national_pool(parse_places(text)).cumulative.size(); };
    if (!c.panic.empty()) {
      // panic_text ignores the returned size, so the same lambda serves both kinds of case.
      EXPECT_EQ(panic_text(read), c.panic);
      continue;
    }
    EXPECT_EQ(read(), c.count);
  }
}

TEST(PlaceList, FieldsAsTheyStand) {
  // The header ends in a bare line feed and the row in a carriage return and line feed, so both
  // endings are covered. The explicit std::string is needed because two literals cannot be added.
  const std::string text = std::string("anything at all\n") + " Coeur d'Alene (N.),ID ,47.6777,-116.78,0.25,1600123,51000\r\n";
  const std::vector<City> cities = parse_places(text);
  ASSERT_EQ(cities.size(), 1u);
  const City& c = cities[0];
  // City and state keep their outer blanks, unlike the blanks at the end of a row.
  EXPECT_EQ(c.city, " Coeur d'Alene (N.)");
  EXPECT_EQ(c.state, "ID ");
  EXPECT_EQ(c.lat, 47.6777);
  EXPECT_EQ(c.lon, -116.78);
  EXPECT_EQ(c.weight, 0.25);
  // Compared as text, while the population after it is a number.
  EXPECT_EQ(c.geoid, "1600123");
  EXPECT_EQ(c.population, 51000u);
}

TEST(PlaceList, HeaderOnlyIsSkippedWhateverItSays) {
  // Were the header read as a row it would be a bad data row.
  EXPECT_EQ(parse_places("not,the,header\r\nA,TX,30,-97,1,4800001,5\r\n").size(), 1u);
}

// The row taken is the first whose running total is above x. At x = 2.0 rows 0 and 1 both stand at
// 2, which is not above, so row 2 is taken and the zero-weight row is passed over.
TEST(WeightedDraw, ZeroWeightRowIsNeverTaken) {
  // Weights 2, 0, 3.
  const std::vector<double> cumulative = {2, 2, 5};
  struct Case {
    double x;
    std::size_t row;
  };
  // The second argument is the last row that has weight: row 2 here, and row 1 in the check below,
  // where the totals are 1, 3, 3. There x = 3.0 is above or equal to every total, so the result
  // falls back to that row.
  for (const Case c : {Case{0.0, 0}, Case{1.999, 0}, Case{2.0, 2}, Case{3.5, 2}, Case{4.999, 2}})
    EXPECT_EQ(index_at(cumulative, 2, c.x), c.row) << c.x;
  // Rounding past the total never lands beyond the last row with weight.
  EXPECT_EQ(index_at(std::vector<double>{1, 3, 3}, 1, 3.0), 1u);
}

}  // namespace
}  // namespace quill
