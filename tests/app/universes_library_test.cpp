// The universe library folder: ids, universe.json headers, reading and listing folders, and
// that nothing in it is ever reached through a symbolic link.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/library_paths.hpp"
#include "app/universes/entry.hpp"
#include "app/universes/folder_read.hpp"
#include "app/universes/import_files.hpp"
#include "app/universes/library_list.hpp"
#include "app/universes/meta.hpp"
#include "app/universes/sample_league.hpp"
#include "engine/universe/universe_csv.hpp"
#include "tests/app/universes_fixture.hpp"

namespace quill::app {
namespace {
using namespace testing;

class Library : public ::testing::Test {
 protected:
  TempDataHome home;
  // Only the path is set here. The folder comes into being when a test writes into it, which lets
  // tests cover a missing library.
  fs::path library = home.data() / "universes";

  std::vector<UniverseEntry> listed() {
    // A failed listing is reported with its error and then treated as empty, so callers can work
    // with a plain vector.
    auto r = list_library(library);
    EXPECT_TRUE(r) << (r ? "" : format_app_error(r.error()));
    return r ? *r : std::vector<UniverseEntry>{};
  }
  // The user entries of the listing (after the four built-ins).
  std::vector<UniverseEntry> user_entries() {
    auto all = listed();
    EXPECT_GE(all.size(), 4u);
    return std::vector<UniverseEntry>(all.begin() + 4, all.end());
  }
};

TEST(LibraryPaths, OnlyIdsThatAreTheirOwnSlugNameAFolder) {
  const fs::path lib = "/data/universes";
  // The folder name is the id itself, so an id must equal its own slug: capitals, blanks, slashes,
  // dots, accents, and hyphens at an end or doubled all rule it out. That also keeps a path from
  // leaving the library. The four built-in ids are slugs but are reserved.
  for (const char* bad : {"Sample-League", "sample league", "..", ".", "", "a/b", "../x", "/etc", "builtin",
                          "builtin-cities", "builtin-fifty", "builtin-hundred", "-x", "a--b", "x-", "Élan"}) {
    auto r = universe_folder(lib, bad);
    ASSERT_FALSE(r) << bad;
    EXPECT_EQ(format_app_error(r.error()), "that universe isn't in the library") << bad;
  }
  EXPECT_EQ(*universe_folder(lib, "sample-league"), lib / "sample-league");
  // Only the four exact ids are reserved, not everything that starts with builtin.
  EXPECT_EQ(*universe_folder(lib, "builtin-2"), lib / "builtin-2");
  EXPECT_TRUE(is_builtin_id("builtin-hundred"));
  EXPECT_FALSE(is_builtin_id("Builtin"));
}

TEST(LibraryPaths, TheLibraryLiesInTheDataFolder) {
  TempDataHome home;
  EXPECT_EQ(*universes_dir(), home.data() / "universes");
  // Working out the path must have no side effect, so that merely asking for it leaves the user's
  // disk alone.
  EXPECT_FALSE(fs::exists(home.data())) << "resolving creates nothing";
}

TEST(Meta, ReadsTheHeaderForms) {
  Naming final_four = default_naming();
  final_four.final_four = "Last Four";
  // Unknown keys are skipped whatever their value, and blanks around the header don't matter. The
  // array forms give fields by position: final_four is the fifth naming entry, so the last case
  // spells out the four defaults before it and leaves the rest to default.
  struct Case {
    const char* text;
    const char* name;
    Naming naming;
  } cases[] = {
      {R"({"name":"A"})", "A", default_naming()},
      {" \r\n\t{\"name\":\"A\"}\r\n ", "A", default_naming()},
      {R"({"conferences":[1,2],"name":"A","programs":{"x":null},"naming":{"final_four":"Last Four"}})", "A", final_four},
      {R"(["A"])", "A", default_naming()},
      {R"(["A",{"final_four":"Last Four"}])", "A", final_four},
      {R"(["A",["National Tournament","Opening Round","Regional Semifinals","Regional Finals","Last Four"]])", "A",
       final_four},
  };
  for (const auto& c : cases) {
    auto m = parse_meta(c.text);
    ASSERT_TRUE(m) << c.text << ": " << m.error();
    EXPECT_EQ(m->name, c.name) << c.text;
    EXPECT_EQ(m->naming, c.naming) << c.text;
  }
}

TEST(Meta, RefusesBrokenHeaders) {
  // Unlike unknown keys, a known key given twice is refused, as are text after the object, a null
  // naming, a name that isn't a string and an array with a third element. Naming keys are strict
  // about case, so Playoff is not accepted.
  for (const char* text : {R"({})", R"({"name":"A","name":"B"})", R"({"name":"A","naming":{},"naming":{}})",
                           R"({"name":"A"} x)", R"({"name":"A","naming":{"Playoff":"x"}})", R"({"name":"A","naming":null})",
                           R"({"name":7})", R"([])", R"(["A",{},3])", "", "\"A\""}) {
    EXPECT_FALSE(parse_meta(text)) << text;
  }
}

TEST(Meta, WrittenHeaderIsTwentyIndentedLinesAndReadsBack) {
  Naming n = default_naming();
  // A quote and a backslash both need escaping, so this value shows that the written text is valid
  // JSON and reads back unchanged.
  n.playoff = "The \"Big\" Dance\\";
  const std::string text = meta_json("Mañana League", n);
  const auto lines = lines_of(text);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(lines[0], "{");
  EXPECT_EQ(lines[1], "  \"name\": \"Mañana League\",");
  EXPECT_EQ(lines[2], "  \"naming\": {");
  EXPECT_EQ(lines[3], R"(    "playoff": "The \"Big\" Dance\\",)");
  // The last naming entry has no comma after it.
  EXPECT_EQ(lines[17], "    \"position_award\": \"Position Award\"");
  EXPECT_EQ(lines[18], "  }");
  EXPECT_EQ(lines[19], "}");
  auto back = parse_meta(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "Mañana League");
  EXPECT_EQ(back->naming, n);
}

TEST(Entry, JsonHasItsKeysInOrder) {
  // The struct's fields stand in another order than the JSON keys: error comes third and builtin
  // last in the initializer, while the JSON has builtin third and error last.
  EXPECT_EQ(universe_entry_json({"x", "X \"1\"", std::nullopt, 8, 2, false}),
            R"({"id":"x","name":"X \"1\"","builtin":false,"programs":8,"conferences":2,"error":null})");
  EXPECT_EQ(universe_entry_json({"builtin", "Fictional D1", "no programs.csv", 0, 0, true}),
            R"({"id":"builtin","name":"Fictional D1","builtin":true,"programs":0,"conferences":0,"error":"no programs.csv"})");
}

TEST(SampleLeague, TextsAreByteExact) {
  const std::string meta = sample_universe_json(), conferences = sample_conferences_csv(),
                    programs = sample_programs_csv();
  // The sizes pin the texts down to the byte, so an edit or a changed line end has to be made here
  // as well.
  EXPECT_EQ(meta.size(), 696u);
  EXPECT_EQ(conferences.size(), 86u);
  EXPECT_EQ(programs.size(), 2026u);
  for (const std::string* text : {&meta, &conferences, &programs}) {
    EXPECT_TRUE(text->ends_with("\r\n"));
    for (std::size_t i = 0; i < text->size(); ++i) {
      // Each LF must follow a CR, so a line end that lost its CR is found and its position
      // reported.
      if ((*text)[i] == '\n') {
        EXPECT_EQ((*text)[i - 1], '\r') << "only CR LF line ends, at byte " << i;
      }
    }
  }
  EXPECT_TRUE(conferences.starts_with("abbrev,name\r\nGLL,Great Lakes League\r\nHPL,High Plains League\r\n"));
  EXPECT_TRUE(programs.ends_with("GDL,Sabine University,Gushers,Beaumont,TX,30.080,-94.127,10,#1B1B1E,#F77F00\r\n"));

  // The sample must also pass the same readers as a user's files, not just match in size.
  auto m = parse_meta(meta);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->name, "Sample League");
  EXPECT_EQ(m->naming.playoff, "Sample League Tournament");
  EXPECT_EQ(m->naming.all_american, "All-League");
  auto u = universe_from_texts(m->name, programs, conferences, meta);
  ASSERT_TRUE(u) << u.error();
  EXPECT_EQ(u->programs.size(), 24u);
  EXPECT_EQ(u->conferences.size(), 3u);
  // Programs keep the order of their rows, so index 8 is the ninth row after the header.
  EXPECT_EQ(u->programs[8].school, "Front Range University");
  EXPECT_EQ(u->programs[8].lon, -104.99);
}

TEST_F(Library, WithoutAFolderListsTheFourBuiltInsOnly) {
  // The built-ins have a fixed order that isn't sorted by name: 300 Cities would otherwise come
  // before Fictional D1. The listing also works with no library folder and doesn't create one.
  const std::vector<UniverseEntry> want = {
      {"builtin", "Fictional D1", std::nullopt, 365, 32, true},
      {"builtin-cities", "300 Cities", std::nullopt, 300, 25, true},
      {"builtin-fifty", "The Fifty", std::nullopt, 50, 4, true},
      {"builtin-hundred", "The Hundred", std::nullopt, 100, 10, true},
  };
  EXPECT_EQ(listed(), want);
  EXPECT_FALSE(fs::exists(library));
}

TEST_F(Library, PassesOverWhatIsNoUniverseFolder) {
  const std::vector<std::pair<std::string, std::string>> good = {{"programs.csv", small_programs_csv()}};
  // Each of these holds a readable universe, so the folder's name alone keeps it out: it is either
  // not its own slug or the id of a built-in.
  for (const char* name : {"My League", "my_league", "-x", "a--b", "builtin", "Builtin", "x-"}) write_folder(library / name, good);
  write_text(library / "plain-file", small_programs_csv());
  // A link to a good folder outside the library is never followed.
  write_folder(home.root() / "outside", good);
  fs::create_directory_symlink(home.root() / "outside", library / "linked");
  write_folder(library / "kept", good);
  const auto users = user_entries();
  ASSERT_EQ(users.size(), 1u);
  // Without a header the folder's name serves as both id and name.
  EXPECT_EQ(users[0], (UniverseEntry{"kept", "kept", std::nullopt, 8, 2, false}));
}

TEST_F(Library, FoldersThatDoNotReadAreListedWithTheirFault) {
  write_folder(library / "only-meta", {{"universe.json", R"({"name":"Only Meta"})"}});
  write_folder(library / "bad-meta", {{"universe.json", "{\"name\":"}, {"programs.csv", small_programs_csv()}});
  write_folder(library / "bad-row", {{"programs.csv", small_programs_csv("GLL,X,Y,Z,IL,1,2,50,#12345G,#FFFFFF\n")}});
  // The byte E9 before a comma is not valid UTF-8. A programs file like that is reported as if it
  // were absent, while a header with a bad byte gets the encoding error.
  write_folder(library / "not-utf8", {{"programs.csv", small_programs_csv("GLL,Caf\xE9,Y,Z,IL,1,2,50,#123456,#FFFFFF\n")}});
  write_folder(library / "meta-not-utf8", {{"programs.csv", small_programs_csv()}, {"universe.json", "{\"name\":\"\xFF\"}"}});
  write_folder(home.root() / "elsewhere", {{"programs.csv", small_programs_csv()}});
  write_folder(library / "linked-file", {});
  fs::create_symlink(home.root() / "elsewhere" / "programs.csv", library / "linked-file" / "programs.csv");

  std::map<std::string, UniverseEntry> by_id;
  // Looking entries up by id keeps the checks free of the listing's order.
  for (auto& e : user_entries()) by_id[e.id] = e;
  // Indexing the map with an absent id would add an empty entry, and reading its unset error below
  // would be undefined, so a wrong count ends the test here.
  ASSERT_EQ(by_id.size(), 6u);
  // The header could be read, so its name is shown although the programs are missing.
  EXPECT_EQ(by_id["only-meta"], (UniverseEntry{"only-meta", "Only Meta", "no programs.csv", 0, 0, false}));
  // A header that can't be parsed gives no name, so the entry falls back to the folder's.
  EXPECT_EQ(by_id["bad-meta"].name, "bad-meta");
  EXPECT_TRUE(by_id["bad-meta"].error->starts_with("universe.json: ")) << *by_id["bad-meta"].error;
  EXPECT_EQ(by_id["bad-row"].error, "programs.csv, line 10: #12345G isn't a #rrggbb color");
  EXPECT_EQ(by_id["not-utf8"].error, "no programs.csv");
  EXPECT_EQ(by_id["meta-not-utf8"].error, "not valid UTF-8 text");
  EXPECT_EQ(by_id["linked-file"].error, "no programs.csv") << "files are not read through links";
}

// A folder's files are held to the size an import accepts: one byte more is the folder's
// fault, and the file is not read whole into memory.
TEST_F(Library, FilesPastTheImportSizeAreTheFoldersFault) {
  std::string at_limit = small_programs_csv();
  at_limit.resize(kMaxImportBytes, '\n');  // blank lines are no records
  const std::string over = at_limit + "\n";
  // The header is complete JSON followed by blanks, which are allowed, so its size is the only
  // fault. It is 14 bytes over the limit.
  const std::string meta_over = R"({"name":"Big"})" + std::string(kMaxImportBytes, ' ');
  write_folder(library / "at-limit", {{"programs.csv", at_limit}});
  write_folder(library / "big-programs", {{"programs.csv", over}});
  std::string conferences_over = "abbrev,name\nGLL,Great Lakes League\nSUN,Sun League\n";
  conferences_over.resize(kMaxImportBytes + 1, '\n');
  write_folder(library / "big-conferences", {{"programs.csv", small_programs_csv()}, {"conferences.csv", conferences_over}});
  write_folder(library / "big-meta", {{"programs.csv", small_programs_csv()}, {"universe.json", meta_over}});
  std::map<std::string, UniverseEntry> by_id;
  for (auto& e : user_entries()) by_id[e.id] = e;
  ASSERT_EQ(by_id.size(), 4u);
  // The streamed value is read only when the comparison fails, and then an error is present.
  EXPECT_EQ(by_id["at-limit"].error, std::nullopt) << *by_id["at-limit"].error;
  EXPECT_EQ(by_id["big-programs"].error, "programs.csv is too large");
  EXPECT_EQ(by_id["big-conferences"].error, "conferences.csv is too large");
  EXPECT_EQ(by_id["big-meta"].error, "universe.json is too large");
  // The oversized header isn't used for its name Big, so the folder's name stands in.
  EXPECT_EQ(by_id["big-meta"].name, "big-meta");
}

TEST_F(Library, ReadsTheNamingFromTheHeaderAndTheLeagueFromTheCsv) {
  write_folder(library / "plain", {{"programs.csv", small_programs_csv()}});
  write_folder(library / "headed",
               {{"programs.csv", small_programs_csv()},
                {"conferences.csv", "abbrev,name\nGLL,Great Lakes\nSUN,Sunbelt\nXX,Unused\n"},
                {"universe.json", R"({"name":"Headed","naming":{"final_four":"Last Four"},"programs":[]})"}});
  auto plain = read_universe_folder(library / "plain");
  ASSERT_TRUE(plain) << plain.error();
  EXPECT_EQ(plain->name, "plain");
  EXPECT_EQ(plain->naming, default_naming());
  // Without conferences.csv each abbreviation doubles as the conference's name.
  EXPECT_EQ(plain->conferences, (std::vector<Conference>{{"GLL", "GLL"}, {"SUN", "SUN"}}));

  auto headed = read_universe_folder(library / "headed");
  ASSERT_TRUE(headed) << headed.error();
  EXPECT_EQ(headed->name, "Headed");
  EXPECT_EQ(headed->naming.final_four, "Last Four");
  EXPECT_EQ(headed->programs.size(), 8u);
  EXPECT_EQ(headed->conferences, (std::vector<Conference>{{"GLL", "Great Lakes"}, {"SUN", "Sunbelt"}}));

  // A folder that doesn't exist gives the same fault as one without a programs file.
  EXPECT_EQ(read_universe_folder(library / "missing").error(), "no programs.csv");
}

TEST_F(Library, UserEntriesSortByLowerCasedNameAfterTheBuiltIns) {
  // The ids are chosen so that sorting by id would give a different order from sorting by name.
  for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{
           {"b", "beta"}, {"a1", "Alpha"}, {"a2", "alpha"}, {"e", "Élan"}, {"z", "Zeta"}}) {
    write_folder(library / id, {{"programs.csv", small_programs_csv()}, {"universe.json", "{\"name\":\"" + name + "\"}"}});
  }
  std::vector<std::string> names;
  for (const auto& e : user_entries()) names.push_back(e.name);
  // The iterator ranges below need at least two names, so a wrong count must stop the test.
  ASSERT_EQ(names.size(), 5u);
  // Alpha and alpha share a key and keep the directory's order between them.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.begin() + 2), (std::set<std::string>{"Alpha", "alpha"}));
  // Lower-casing puts beta before Zeta, where plain byte order would have the capital first. É is
  // not treated as E: its bytes sort after every ASCII letter, so Élan is last.
  EXPECT_EQ(std::vector<std::string>(names.begin() + 2, names.end()), (std::vector<std::string>{"beta", "Zeta", "Élan"}));
}

TEST_F(Library, AFileWhereTheLibraryShouldBeFailsTheListing) {
  // A missing library lists the built-ins alone, but a plain file in its place is an error and
  // hides them too, so the fault can't pass for an empty library.
  write_text(library, "not a folder");
  auto r = list_library(library);
  ASSERT_FALSE(r);
  EXPECT_EQ(format_app_error(r.error()), "file error: Not a directory");
}

}  // namespace
}  // namespace quill::app
