/*
 * Checks the way from CSV text to a universe and back. parse_csv splits text into records that
 * carry their line numbers; import_universe_csv finds the columns, reads the numbers, fills in
 * defaults and validates the result; programs_csv and conferences_csv write text that must import
 * again. import_fault() gives a failed import as its message, so the tests also pin which file and
 * line are blamed. One test switches the numeric locale of the whole process while it runs.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "engine/universe/universe_csv.hpp"

namespace quill {
namespace {

const char* kHeader = "conference,school,nickname,city,state,lat,lon,prestige,primary,secondary\n";

std::string eight_programs() {
  std::string s = kHeader;
  for (int i = 0; i < 8; ++i)
    s += std::string(i < 4 ? "GLL" : "SUN") + ",School " + std::to_string(i) + ",Owls,Town,IL,40.5,-89.25,50,#112233,#aabbcc\n";
  return s;
}

// nullopt means that there is no conferences file, and the conferences then come from the
// programs. Empty text is a file without content, which is a fault.
std::string import_fault(std::string_view programs, std::optional<std::string_view> conferences = std::nullopt) {
  auto r = import_universe_csv("Test", programs, conferences);
  return r ? std::string() : format_problem(r.error());
}

TEST(Csv, ReaderDialect) {
  struct Case {
    std::string text;
    std::vector<CsvRecord> want;
  } cases[] = {
      {"a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
      {"\xEF\xBB\xBF" "a\n\n  \n\"\"\nb", {{1, {"a"}}, {5, {"b"}}}},
      {"\"x,y\",\"say \"\"hi\"\"\"\n", {{1, {"x,y", "say \"hi\""}}}},
      {"a \"b\" c,d\n", {{1, {"a \"b\" c", "d"}}}},
      {"  \"q\"rest,z\n", {{1, {"qrest", "z"}}}},
      {"\"two\nlines\",x\nnext\n", {{1, {"two\nlines", "x"}}, {3, {"next"}}}},
      {"\"cr\rkept\"\n", {{1, {"cr\rkept"}}}},
      {",,\n", {{1, {"", "", ""}}}},
      {"\"open to the end", {{1, {"open to the end"}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_csv(c.text), c.want) << c.text;
}

TEST(Csv, Columns) {
  // Only case is ignored: the header " lon" keeps its space and is not found, "Latitude" does not
  // stand in for lat, and the first of two equal headers wins.
  std::vector<std::string> h = {"School", "LAT", " lon", "Latitude", "school"};
  EXPECT_EQ(find_column(h, "school"), 0u);
  EXPECT_EQ(find_column(h, "lat"), 1u);
  EXPECT_FALSE(find_column(h, "lon"));
}

TEST(Csv, ImportFaults) {
  struct Case {
    std::string programs;
    std::string want;
  } cases[] = {
      {"", "programs.csv: the file is empty"},
      {"\n \n", "programs.csv: the file is empty"},
      {kHeader, "0 programs; a universe needs 8 to 512"},
      {"conference,school,nickname,city,state,Latitude,lon\n", "programs.csv, line 1: no \"lat\" column"},
      {"\n\nconference,school,nickname,city,state,lon\n", "programs.csv, line 1: no \"lat\" column"},
      {std::string(kHeader) + ",,,,,,,,,\n", "programs.csv, line 2: latitude \"\" isn't a number"},
      {std::string(kHeader) + "GLL,A,B,C,D,1,2,99.4\n", "programs.csv, line 2: prestige runs 0\u201399"},
      {std::string(kHeader) + "GLL,A,B,C,D,1,2,-0.4\n", "programs.csv, line 2: prestige runs 0\u201399"},
      {std::string(kHeader) + "GLL,A,B,C,D,1,2,lots\n", "programs.csv, line 2: prestige \"lots\" isn't a number"},
      {std::string(kHeader) + "GLL,A,B,C,D,1,2,50,#f00\n", "programs.csv, line 2: #f00 isn't a #rrggbb color"},
      {std::string(kHeader) + " ,A,B,C,D,1,2\n", "programs.csv, line 2: missing conference"},
      {std::string(kHeader) + "GLL,A,B,,D,1,2\n", "programs.csv, line 2: A: missing city"},
      {std::string(kHeader) + "GLL,A,B,C,D,1,1 000\n", "programs.csv, line 2: longitude \"1 000\" isn't a number"},
      {std::string(kHeader) + "GLL,A,B,C,D,nan,2\n", "programs.csv, line 2: A: location NaN, 2 is off the map"},
      {std::string(kHeader) + "\"GLL\nX\",A,B,C,D,1,2\nGLL,B,B,C,D,x,2\n", "programs.csv, line 4: latitude \"x\" isn't a number"},
  };
  for (const auto& c : cases) EXPECT_EQ(import_fault(c.programs), c.want) << c.programs;
}

TEST(Csv, ImportValuesAndDefaults) {
  std::string text = "School,Conference,Nickname,City,State,Lat,Lon,Prestige,Primary\n";
  for (int i = 0; i < 8; ++i) {
    text += " School " + std::to_string(i) + " ," + (i < 4 ? "GLL" : "gll") + ",Owls,Town,IL,4e1,-89.,";
    // Row 0 has a half prestige and a color without its #, row 1 leaves both fields empty, and the
    // other rows end before the color column.
    text += i == 0 ? "98.5,ff0000\n" : (i == 1 ? ",\n" : "7\n");
  }
  // gll and GLL become two conferences without conferences.csv.
  EXPECT_EQ(import_fault(text), "two conferences use gll");
  // The loop ends because the replacement no longer contains the text searched for.
  for (std::size_t pos = text.find(",gll,"); pos != std::string::npos; pos = text.find(",gll,")) text.replace(pos, 5, ",SUN,");
  auto u = import_universe_csv("  Mine ", text, std::nullopt);
  ASSERT_TRUE(u) << format_problem(u.error());
  EXPECT_EQ(u->name, "Mine");
  EXPECT_EQ(u->programs[0].school, "School 0");
  // 98.5 rounds up to 99; rounding halves to even would give 98.
  EXPECT_EQ(u->programs[0].prestige, 99);
  EXPECT_EQ(u->programs[0].primary, "#FF0000");
  EXPECT_EQ(u->programs[0].secondary, "#F2EFE6");  // no secondary column
  EXPECT_EQ(u->programs[1].prestige, 40);
  EXPECT_EQ(u->programs[1].primary, "#3A3F44");
  EXPECT_DOUBLE_EQ(u->programs[2].lat, 40.0);
  EXPECT_EQ(u->conferences, (std::vector<Conference>{{"GLL", "GLL"}, {"SUN", "SUN"}}));
  EXPECT_EQ(u->naming, default_naming());
}

TEST(Csv, ConferencesFile) {
  const std::string p = eight_programs();
  EXPECT_EQ(import_fault(p, ""), "conferences.csv: the file is empty");
  EXPECT_EQ(import_fault(p, "abbrev\nGLL\n"), "conferences.csv, line 1: no \"name\" column");
  EXPECT_EQ(import_fault(p, "abbrev,name\nGLL,\n"), "conferences.csv, line 2: every conference needs an abbreviation and a name");
  EXPECT_EQ(import_fault(p, "abbrev,name\nGLL,Great Lakes\n"), "School 4 is in SUN, which isn't a conference");
  // Columns are found by name, so their order is free. XYZ has no programs and is left out, where
  // keeping it would break the minimum of four.
  auto u = import_universe_csv("T", p, "name,abbrev\nGreat Lakes,GLL\nUnused,XYZ\nSun,SUN\n");
  ASSERT_TRUE(u);
  EXPECT_EQ(u->conferences, (std::vector<Conference>{{"GLL", "Great Lakes"}, {"SUN", "Sun"}}));
}

TEST(Csv, NumbersReadTheSameUnderAnyProcessLocale) {
  // The window toolkit sets the process locale from the user's environment; in a locale with
  // a decimal comma, a locale-following reader would read 41.878 as 41.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  const char* comma_locale = nullptr;
  // Locale names differ between systems, so several are tried, and the decimal point is checked
  // because a name alone doesn't prove a comma.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
      comma_locale = name;
      break;
    }
  }
  if (comma_locale == nullptr) {
    // A candidate without a comma may have been set by the loop, so the old locale is put back
    // before skipping.
    std::setlocale(LC_NUMERIC, before.c_str());
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  struct Case {
    std::string text;
    double want;
  } cases[] = {{"41.878", 41.878}, {"-87.63", -87.63}, {".5", 0.5}, {"1.5e1", 15.0}, {"98.5", 98.5}};
  for (const auto& c : cases) {
    const auto v = parse_csv_number(c.text);
    ASSERT_TRUE(v.has_value()) << c.text;
    EXPECT_EQ(*v, c.want) << c.text << " in " << comma_locale;
  }
  auto u = import_universe_csv("T", eight_programs(), std::nullopt);
  // before is a string copy because later setlocale calls may overwrite the text returned by the
  // first. The locale goes back ahead of ASSERT_TRUE, which leaves the test on failure.
  std::setlocale(LC_NUMERIC, before.c_str());
  ASSERT_TRUE(u);
  EXPECT_EQ(u->programs[0].lat, 40.5);
  EXPECT_EQ(u->programs[0].lon, -89.25);
}

TEST(Csv, WriteAndReadBack) {
  auto u = import_universe_csv("T", eight_programs(), "abbrev,name\nGLL,\"Great, Lakes\"\nSUN,\"The \"\"Sun\"\"\"\n");
  ASSERT_TRUE(u);
  u->programs[0].nickname = "Line\rBreak";
  u->programs[1].lat = 41.8785;
  const std::string ptext = programs_csv(u->programs);
  const std::string ctext = conferences_csv(u->conferences);
  EXPECT_EQ(ctext, "abbrev,name\nGLL,\"Great, Lakes\"\nSUN,\"The \"\"Sun\"\"\"\n");
  EXPECT_NE(ptext.find("\"Line\rBreak\""), std::string::npos);
  EXPECT_NE(ptext.find(",41.879,-89.250,"), std::string::npos);
  auto back = import_universe_csv("T", ptext, ctext);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->conferences, u->conferences);
  EXPECT_EQ(back->programs[0].nickname, "Line\rBreak");
  // The texts are compared, not the programs: 41.8785 was written with three decimals as 41.879,
  // so the latitude read back differs, but writing it again gives the same text.
  EXPECT_EQ(programs_csv(back->programs), ptext);
  EXPECT_EQ(csv_line({}), "\n");
  EXPECT_EQ(programs_csv({}), kHeader);
}

}  // namespace
}  // namespace quill
