// The four shipped universes: their sizes and conferences, the exact form of their texts,
// lossless round trips through both written forms, and the fatal texts of a broken entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/panic.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_csv.hpp"
#include "engine/universe/universe_json.hpp"

namespace quill {
namespace {

// Compares each shipped universe with a table of expected facts, then checks its raw texts, its
// written forms and the way loading fails. An entry holds an id and three texts (programs,
// conferences and metadata), which load_universe turns into a Universe. The table stands in the
// same order as shipped_universes(), and the tests rely on this when they match by index or take
// entry 0 or 2. The helpers split the CR LF texts into lines, or drop the CR where they are
// compared with the writers' output.
struct Expected {
  std::string_view id;
  std::string_view name;
  std::vector<std::pair<std::string, std::size_t>> conferences;  // abbrev, programs
  unsigned min_prestige, max_prestige;
  std::string_view final_four, all_american;
};

// Gives every listed conference the same number of programs: 25 abbreviations at 12 make the 300
// of "300 Cities", and 10 at 10 make the hundred.
std::vector<std::pair<std::string, std::size_t>> each(std::initializer_list<const char*> abbrevs, std::size_t n) {
  std::vector<std::pair<std::string, std::size_t>> out;
  for (const char* a : abbrevs) out.emplace_back(a, n);
  return out;
}

// The table is built on the first call and shared by later ones. The order of entries and of the
// conferences within them is part of what is checked, so a new conference must go in at its
// shipped place.
const std::vector<Expected>& expected() {
  static const std::vector<Expected> kExpected = {
      {"builtin", "Fictional D1",
       {{"ESC", 18}, {"DSC", 16}, {"CONT", 16}, {"MID", 18}, {"KEY", 11}, {"WPC", 9}, {"HDC", 10}, {"MSN", 10},
        {"ACEN", 14}, {"GMC", 13}, {"PVC", 11}, {"XRD", 10}, {"MAG", 14}, {"MLC", 12}, {"TAA", 13}, {"LSL", 12},
        {"GCC", 12}, {"BRC", 11}, {"OCL", 8}, {"NPL", 8}, {"LLANO", 9}, {"SPC", 8}, {"TIMB", 11}, {"HVC", 13},
        {"RVC", 9}, {"BAYOU", 12}, {"PIED", 9}, {"GRAN", 9}, {"FED", 10}, {"HARB", 9}, {"CHES", 8}, {"DELTA", 12}},
       10, 97, "National Semifinals", "All-National"},
      {"builtin-cities", "300 Cities",
       each({"EMPIRE", "SUNSET", "LAKES", "GULF", "DESERT", "HILL", "MOJAVE", "TRINITY", "SUN", "VALLEY", "PIEDMONT",
             "ERIE", "GATE", "CASCADE", "RANGE", "PLAINS", "CUMBERLND", "TIDE", "YANKEE", "DELTA", "NSTAR", "CORAL",
             "HARBOR", "INLAND", "BASIN"},
            12),
       8, 92, "National Semifinals", "All-Metro"},
      {"builtin-fifty", "The Fifty", {{"LIB", 9}, {"HEART", 12}, {"MAG", 16}, {"FRONT", 13}}, 8, 92,
       "Fifty Final Four", "All-Fifty"},
      {"builtin-hundred", "The Hundred",
       each({"SUN", "RED", "GULF", "EMPIRE", "LAKES", "TIDE", "PACRIM", "YANKEE", "NSTAR", "PLAINS"}, 10), 6, 92,
       "Hundred Final Four", "All-Century"},
  };
  return kExpected;
}

// The fifty states alone. DC is left out, so a test that meets a program there has to allow for it
// separately.
const std::set<std::string> kStates = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY",
    "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND",
    "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};

// Splits only at CR LF, so a lone LF stays inside its line. For "a\r\nb\r\n" start moves 0, 3, 6
// and ends at the size, 6. Text after the last CR LF is not returned, but it leaves start short of
// the size and fails the expectation.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t nl; (nl = text.find("\r\n", start)) != std::string_view::npos; start = nl + 2)
    out.emplace_back(text.substr(start, nl - start));
  EXPECT_EQ(start, text.size()) << "the text ends with CR LF";
  return out;
}

std::string without_cr(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

TEST(ShippedUniverses, TableOrderAndLookupByExactId) {
  const auto table = shipped_universes();
  ASSERT_EQ(table.size(), expected().size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].id, expected()[i].id);
    // Compares addresses, not contents: the lookup must hand back the table's own entry rather
    // than a copy.
    EXPECT_EQ(find_shipped_universe(expected()[i].id), &table[i]);
  }
  // Near misses in case, spaces and length, with the empty id among them, must all find nothing.
  // This rules out folding, trimming and matching by prefix.
  for (const char* id : {"Builtin", "BUILTIN", "builtin ", " builtin", "builtin-Fifty", "", "builtin-"})
    EXPECT_EQ(find_shipped_universe(id), nullptr) << id;
  EXPECT_EQ(load_universe(table[0]).name, "Fictional D1");
}

TEST(ShippedUniverses, EachLoadsWithItsConferencesCountsAndNaming) {
  for (const Expected& want : expected()) {
    SCOPED_TRACE(std::string(want.id));
    const Universe u = load_universe(*find_shipped_universe(want.id));
    EXPECT_EQ(u.name, want.name);
    EXPECT_TRUE(validate_universe(u));

    ASSERT_EQ(u.conferences.size(), want.conferences.size());
    std::size_t total = 0;
    // Conferences are matched by position and programs by abbreviation. Because the total must
    // also equal the number of programs, a program naming a conference outside the list would show
    // up as a difference, even though no single count would include it.
    for (std::size_t i = 0; i < want.conferences.size(); ++i) {
      EXPECT_EQ(u.conferences[i].abbrev, want.conferences[i].first);
      const auto n = static_cast<std::size_t>(std::count_if(u.programs.begin(), u.programs.end(), [&](const Program& p) {
        return p.conference == want.conferences[i].first;
      }));
      EXPECT_EQ(n, want.conferences[i].second) << want.conferences[i].first;
      total += want.conferences[i].second;
    }
    EXPECT_EQ(u.programs.size(), total);

    // The lowest and highest prestige must be met exactly, so this fails when the extremes move
    // inward as well as when they move outward.
    const auto [lo, hi] = std::minmax_element(u.programs.begin(), u.programs.end(),
                                              [](const Program& a, const Program& b) { return a.prestige < b.prestige; });
    EXPECT_EQ(lo->prestige, want.min_prestige);
    EXPECT_EQ(hi->prestige, want.max_prestige);

    // Starting from the defaults and replacing two labels makes the comparison cover the whole
    // naming: a shipped universe that changes some third label fails here.
    Naming naming = default_naming();
    naming.final_four = want.final_four;
    naming.all_american = want.all_american;
    EXPECT_EQ(u.naming, naming);

    for (const Program& p : u.programs) EXPECT_TRUE(kStates.count(p.state) || p.state == "DC") << p.school;
    EXPECT_EQ(load_universe(*find_shipped_universe(want.id)), u) << "loading again gives the same universe";
  }
}

TEST(ShippedUniverses, ConferenceNamesOfTheDefaultLeague) {
  const Universe u = load_universe(shipped_universes()[0]);
  const std::vector<std::string> names = {
      "Eastern Seaboard Conference", "Deep South Conference", "Continental Conference", "Midlands Conference",
      "Keystone Conference", "Western Pacific Conference", "High Desert Conference", "Mission Conference",
      "Atlantic Central Conference", "Gulf Metro Conference", "Prairie Valley Conference", "Crossroads Conference",
      "Magnolia Conference", "Mid-Lakes Conference", "Tidewater Athletic Association", "Lakeshore League",
      "Golden Coast Conference", "Blue Ridge Conference", "Old Colony League", "Northern Plains League",
      "Llano Conference", "Southern Pines Conference", "Timberline Conference", "Hudson Valley Conference",
      "River Valley Conference", "Bayou Conference", "Piedmont Conference", "Granite Conference", "Federal League",
      "Harbor Conference", "Chesapeake Conference", "Delta Conference"};
  // The sizes are asserted first because the loop indexes both lists by the same i.
  ASSERT_EQ(u.conferences.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(u.conferences[i].name, names[i]);
}

TEST(ShippedUniverses, ThemesOfTheStateLeagues) {
  const Universe fictional = load_universe(shipped_universes()[0]);
  std::set<std::string> states;
  for (const Program& p : fictional.programs) states.insert(p.state);
  // DC is not in kStates, so it is taken out before the sets are compared. Erasing it does nothing
  // if no program is there.
  states.erase("DC");
  EXPECT_EQ(states, kStates) << "invented schools stand in all 50 states";

  const Universe fifty = load_universe(*find_shipped_universe("builtin-fifty"));
  std::set<std::string> fifty_states;
  for (const Program& p : fifty.programs) fifty_states.insert(p.state);
  // A set hides repeats, but this universe's conferences hold 9 + 12 + 16 + 13 = 50 programs, so
  // covering all fifty states leaves room for just one in each.
  EXPECT_EQ(fifty_states, kStates) << "one program per state";

  // The Hundred: per state, the state's own name and the same with " State".
  const Universe hundred = load_universe(*find_shipped_universe("builtin-hundred"));
  // Schools are gathered in the order of the programs, so for each state the plain name has to
  // come before the one ending in " State"; the checks below take them as first and second.
  std::map<std::string, std::vector<std::string>> by_state;
  for (const Program& p : hundred.programs) by_state[p.state].push_back(p.school);
  ASSERT_EQ(by_state.size(), 50u);
  for (const auto& [state, schools] : by_state) {
    ASSERT_EQ(schools.size(), 2u) << state;
    EXPECT_EQ(schools[1], schools[0] + " State") << state;
  }
  for (const Program& p : fifty.programs) EXPECT_EQ(by_state[p.state][0], p.school) << "same state names";
}

TEST(ShippedUniverses, TextsHaveTheFixedForm) {
  for (const ShippedUniverse& entry : shipped_universes()) {
    SCOPED_TRACE(std::string(entry.id));
    const auto programs = lines_of(entry.programs_csv);
    ASSERT_FALSE(programs.empty());
    EXPECT_EQ(programs[0], "conference,school,nickname,city,state,lat,lon,prestige,primary,secondary");
    for (std::size_t i = 1; i < programs.size(); ++i) {
      const std::string& line = programs[i];
      // With no quotes in the text, no field can hold a comma or a line break, which is what lets
      // each line be parsed alone as a complete row.
      EXPECT_EQ(line.find('"'), std::string::npos) << line;
      const auto cells = parse_csv(line)[0].fields;
      ASSERT_EQ(cells.size(), 10u) << line;
      // Empty cells are refused here because the digit search on prestige further down would find
      // nothing wrong with an empty string.
      for (const auto& cell : cells) EXPECT_FALSE(cell.empty()) << line;
      for (int c : {5, 6}) {
        const auto dot = cells[c].find('.');
        // The distance from the dot to the end counts the dot itself: "42.335" has size 6 and its
        // dot at 2, giving 4, which means three decimals. A minus sign moves both numbers and
        // changes nothing.
        EXPECT_TRUE(dot != std::string::npos && cells[c].size() - dot == 4) << "three decimals: " << line;
      }
      EXPECT_EQ(cells[7].find_first_not_of("0123456789"), std::string::npos) << line;
      for (int c : {8, 9}) {
        EXPECT_TRUE(is_hex_color(cells[c])) << line;
        // Capitals are checked apart from the colour's validity, because the round trip compares
        // texts character by character and a change of case would break it.
        EXPECT_EQ(cells[c].find_first_of("abcdef"), std::string::npos) << "capital hex: " << line;
      }
    }
    const auto conferences = lines_of(entry.conferences_csv);
    ASSERT_FALSE(conferences.empty());
    EXPECT_EQ(conferences[0], "abbrev,name");
    EXPECT_EQ(entry.conferences_csv.find('"'), std::string_view::npos);

    // Only name and naming, with all fifteen keys.
    auto meta = json::parse(entry.universe_json);
    ASSERT_TRUE(meta);
    ASSERT_TRUE(meta->is_object());
    // Exactly two members, in this order. The size is asserted first so that reading members 0 and
    // 1 stays within the object.
    ASSERT_EQ(meta->object()->size(), 2u);
    EXPECT_EQ((*meta->object())[0].first, "name");
    EXPECT_EQ((*meta->object())[1].first, "naming");
    EXPECT_EQ((*meta->object())[1].second.object()->size(), kNamingCount);
    // Called only for the expectation inside it, that the text ends with CR LF; the lines are not
    // used.
    lines_of(entry.universe_json);
  }
  // One whole row is pinned as text, so a change to its spelling, number format or column order
  // shows up even if every row still has a valid form.
  EXPECT_EQ(lines_of(shipped_universes()[0].programs_csv)[1],
            "ESC,Bay Colony College,Mariners,Chestnut Hill,MA,42.335,-71.168,50,#E04E39,#FFFFFF");
}

TEST(ShippedUniverses, RoundTripsThroughCsvAndJsonAreLossless) {
  for (const ShippedUniverse& entry : shipped_universes()) {
    SCOPED_TRACE(std::string(entry.id));
    const Universe u = load_universe(entry);

    // The shipped texts are exactly what the writers produce, apart from the line ends.
    const std::string programs = programs_csv(u.programs);
    const std::string conferences = conferences_csv(u.conferences);
    // The writers end lines with LF alone, so the CRs are dropped from the shipped text before an
    // exact comparison. Field order, decimals and row order must all agree.
    EXPECT_EQ(programs, without_cr(entry.programs_csv));
    EXPECT_EQ(conferences, without_cr(entry.conferences_csv));
    auto back = import_universe_csv(u.name, programs, conferences);
    ASSERT_TRUE(back) << format_problem(back.error());
    // The two CSV tables carry no naming, so it is copied over before the universes are compared.
    // The JSON form below includes it and must match without such help.
    back->naming = u.naming;
    EXPECT_EQ(*back, u);

    auto value = json::parse(universe_json(u));
    ASSERT_TRUE(value);
    auto from_json = universe_from_value(*value);
    ASSERT_TRUE(from_json) << from_json.error();
    EXPECT_EQ(*from_json, u);
  }
}

// Turns the outcome of a load into text, so broken and good entries can be compared in the same
// way. Only a Panic is caught; another kind of exception would escape and fail the test.
std::string panic_of(const ShippedUniverse& entry) {
  try {
    (void)load_universe(entry);
  } catch (const Panic& p) {
    return p.what();
  }
  return "no panic";
}

TEST(ShippedUniverses, BrokenEntriesStopWithTheirFixedTexts) {
  // The third entry, "builtin-fifty", is the base. Each case swaps out one of its texts, so the
  // panic can be traced to that text.
  const ShippedUniverse good = shipped_universes()[2];
  // The header stops at lon and lacks the prestige and colour columns, so the programs table is
  // refused although the metadata is in order.
  const std::string short_programs = "conference,school,nickname,city,state,lat,lon\r\nA,B,C,D,E,1,2\r\n";
  const std::string naming_null = R"({"name":"X","naming":null})";
  const std::string bad_name = R"({"name":"The Fifty","naming":{"playoff":""}})";
  struct Case {
    ShippedUniverse entry;
    std::string_view want;
  } cases[] = {
      {{good.id, good.programs_csv, good.conferences_csv, "{\"name\":"}, "shipped metadata is valid"},
      {{good.id, good.programs_csv, good.conferences_csv, "{} x"}, "shipped metadata is valid"},
      {{good.id, good.programs_csv, good.conferences_csv, "[\"The Fifty\"]"}, "shipped universes are named"},
      {{good.id, good.programs_csv, good.conferences_csv, R"({"name":5})"}, "shipped universes are named"},
      {{good.id, short_programs, good.conferences_csv, good.universe_json}, "shipped universe is valid"},
      {{good.id, good.programs_csv, good.conferences_csv, R"({"name":"The Fifty"})"}, "shipped naming is valid"},
      {{good.id, good.programs_csv, good.conferences_csv, naming_null}, "shipped naming is valid"},
      {{good.id, good.programs_csv, good.conferences_csv, bad_name}, "shipped names are valid"},
  };
  for (const Case& c : cases) {
    const std::string text = panic_of(c.entry);
    // Only the start of the panic is compared, so details may follow the fixed words. A text
    // shorter than the expected one still fails, since substr then returns less than is wanted.
    EXPECT_EQ(text.substr(0, c.want.size()), c.want) << c.entry.universe_json << " gave " << text;
  }
  // The unchanged entry must load, which shows that the panics above come from the swapped texts
  // and not from the base.
  EXPECT_EQ(panic_of(good), "no panic");
}

}  // namespace
}  // namespace quill
