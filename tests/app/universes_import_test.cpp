// import_universe with the files a user might pick: every bad one is refused with a clear text
// and leaves the library as it was.
#include <gtest/gtest.h>

#include "app/context.hpp"
#include "app/universes/import_files.hpp"
#include "tests/app/universes_fixture.hpp"

namespace quill::app {
namespace {
using namespace testing;

using Files = std::vector<std::pair<std::string, std::string>>;

// Serves both ways: it escapes file texts for the arguments and turns an expected error into the
// JSON string the router answers with.
std::string json_string(std::string_view text) {
  std::string out;
  json::append_quoted(out, text);
  return out;
}

// Builds the arguments with each file as an object. Names and texts are escaped, so CSV quotes,
// line breaks and non-ASCII letters arrive unchanged.
std::string import_args(std::string_view name, const Files& files) {
  std::string out = "{\"name\":" + json_string(name) + ",\"files\":[";
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i) out += ',';
    out += "{\"name\":" + json_string(files[i].first) + ",\"text\":" + json_string(files[i].second) + "}";
  }
  return out + "]}";
}

// Names both conferences used by small_programs_csv. Its header of abbrev and name is what marks a
// file as the conferences file.
const std::string kConferences = "abbrev,name\nGLL,Great Lakes League\nSUN,Sun League\n";

class Import : public ::testing::Test {
 protected:
  TempDataHome home;
  // The data folder above must be set up before the app is created. Importing opens no folder, so
  // no shell hooks are given.
  std::shared_ptr<AppContext> app = create_app({});
  fs::path library = home.data() / "universes";
  void SetUp() override { setup_app(*app); }

  // The refusal text of an import, which must leave no universe folder behind.
  std::string refusal(std::string_view name, const Files& files) {
    // The library must be empty before this is called, since any entry counts as written by the
    // refused import. A library that doesn't exist has no entries either.
    const std::string answer = err(*app, "import_universe", import_args(name, files));
    EXPECT_TRUE(entries_of(library).empty()) << "a refused import wrote " << entries_of(library).size() << " entries";
    // The error arrives as a JSON string and is unquoted here, so the cases can hold plain text.
    // An answer that isn't a JSON string is returned raw and shows up in the failed comparison.
    auto text = json::parse(answer);
    return text && text->string() ? *text->string() : answer;
  }
};

TEST_F(Import, RefusesBadFilesWithTheirTexts) {
  const std::string programs = small_programs_csv();
  // One byte past the limit. It is all line breaks, so nothing but its size is reported.
  const std::string big(kMaxImportBytes + 1, '\n');
  // A file's kind comes from its header row and not its name: a programs.csv with conference
  // columns is no programs file. Header names match in any case, but a blank after one spoils the
  // match. Row faults say programs.csv whatever the picked file was called. School names are
  // compared with case folded beyond ASCII, so Straße and STRAẞE are the same school, and the
  // later spelling is the one reported.
  struct Case {
    std::string name;
    Files files;
    std::string want;
  } cases[] = {
      {"", {{"p.csv", programs}}, "name the universe"},
      {" \t\u3000 ", {{"p.csv", programs}}, "name the universe"},
      {"U", {{"big.csv", big}}, "big.csv is too large"},
      {"U", {{"p.csv", programs}, {"huge.json", big}}, "huge.json is too large"},
      {"U", {{"universe.json", R"({"name":"A"})"}, {"Universe.JSON", R"({"name":"B"})"}}, "pick at most one universe.json"},
      {"U", {{"universe.json", "{\"name\":"}}, "universe.json: EOF while parsing a value at line 1 column 9"},
      {"U", {{"UNIVERSE.json", R"({"naming":{}})"}}, "universe.json: missing field `name` at line 1 column 14"},
      {"U", {{"universe.json", R"({"name":"A"})"}}, "no programs file: it needs school and conference columns"},
      {"U", {{"notes.txt", "just some notes\n"}}, "notes.txt: no header row naming school and conference, or abbrev and name"},
      {"U", {{"empty.csv", ""}}, "empty.csv: no header row naming school and conference, or abbrev and name"},
      {"U", {{"blank.csv", "\r\n \r\n"}}, "blank.csv: no header row naming school and conference, or abbrev and name"},
      {"U", {{"p.csv", "school ,conference ,city\nA,B,C\n"}}, "p.csv: no header row naming school and conference, or abbrev and name"},
      {"U", {{"a.csv", programs}, {"b.csv", programs}}, "pick one programs file and at most one conferences file"},
      {"U", {{"a.csv", programs}, {"c.csv", kConferences}, {"d.csv", kConferences}},
       "pick one programs file and at most one conferences file"},
      {"U", {{"programs.csv", kConferences}}, "no programs file: it needs school and conference columns"},
      {"U", {{"p.csv", "SCHOOL,Conference,Nickname\nA,GLL,B\n"}}, "programs.csv, line 1: no \"city\" column"},
      {"U", {{"p.csv", programs + "GLL,Bad Colour,Owls,Town,IL,40.5,-89.25,50,#12345G,#AABBCC\n"}},
       "programs.csv, line 10: #12345G isn't a #rrggbb color"},
      {"U", {{"p.csv", programs + "GLL,Short Colour,Owls,Town,IL,40.5,-89.25,50,#abc,#AABBCC\n"}},
       "programs.csv, line 10: #abc isn't a #rrggbb color"},
      {"U", {{"p.csv", programs + "GLL,Off Map,Owls,Town,IL,95,-89.25,50,#123456,#AABBCC\n"}},
       "programs.csv, line 10: Off Map: location 95, -89.25 is off the map"},
      {"U", {{"p.csv", programs + "XYZ,Lost College,Owls,Town,IL,40.5,-89.25,50,#123456,#AABBCC\n"}, {"c.csv", kConferences}},
       "Lost College is in XYZ, which isn't a conference"},
      {"U", {{"p.csv", programs + "GLL,Straße College,Owls,Town,IL,1,2,50,#123456,#AABBCC\n"
                                  "SUN,STRA\u1E9EE COLLEGE,Owls,Town,IL,1,2,50,#123456,#AABBCC\n"}},
       "STRA\u1E9EE COLLEGE is listed twice"},
      {"U", {{"p.csv", programs + "GLL,\u00C9lan College,Owls,Town,IL,1,2,50,#123456,#AABBCC\n"
                                  "SUN,\u00E9LAN COLLEGE,Owls,Town,IL,1,2,50,#123456,#AABBCC\n"}},
       "\u00E9LAN COLLEGE is listed twice"},
      {"U", {{"p.csv", programs + "GLL,,Owls,Town,IL,1,2,50,#123456,#AABBCC\n"}}, "programs.csv, line 10: a program: missing school"},
      {"U", {{"universe.json", R"({"name":"A","naming":{"finals":""}})"}, {"p.csv", programs}},
       "naming.finals needs 1\u2013100 characters without control characters"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(c.name, c.files), c.want) << c.want;
  // Stricter than the check in refusal, which an empty library folder would also pass.
  EXPECT_FALSE(fs::exists(library)) << "refusals come before the library is touched";
}

TEST_F(Import, ExactlyTheSizeLimitIsAccepted) {
  std::string programs = small_programs_csv();
  // Pads the valid text to exactly the limit, the accepted neighbour of the refused size with one
  // byte more.
  programs.resize(kMaxImportBytes, '\n');  // blank lines are no records
  EXPECT_EQ(ok(*app, "import_universe", import_args("At The Limit", {{"p.csv", programs}})),
            R"({"id":"at-the-limit","name":"At The Limit","builtin":false,"programs":8,"conferences":2,"error":null})");
}

TEST_F(Import, MixedLineEndsReadAlikeAndFaultsKeepTheirLines) {
  // CR LF, LF and a lone CR (dropped outside quotes) in one file.
  const std::string mixed = "conference,school,nickname,city,state,lat,lon\r\n"
                            "GLL,School 0,Owls,Town,IL,1,2\n"
                            "GLL,School 1,Owls,Town,IL,1,2\r\n"
                            "GLL,School 2,Owls,To\rwn,IL,1,2\n"
                            "GLL,School 3,Owls,Town,IL,1,2\r\n"
                            "SUN,\"School\r\n4\",Owls,Town,IL,1,2\n"
                            "SUN,School 5,Owls,Town,IL,1,2\r\n"
                            "SUN,School 6,Owls,Town,IL,1,2\r\n"
                            "SUN,School 7,Owls,Town,IL,1,2\r\n";
  EXPECT_EQ(ok(*app, "import_universe", import_args("Mixed", {{"p.csv", mixed}})),
            R"({"id":"mixed","name":"Mixed","builtin":false,"programs":8,"conferences":2,"error":null})");
  const std::string detail = ok(*app, "universe_detail", R"({"id":"mixed"})");
  // The lone CR inside To\rwn is dropped and the city reads Town.
  EXPECT_NE(detail.find(R"("school":"School 2","nickname":"Owls","city":"Town")"), std::string::npos);
  // Inside quotes both bytes of the line break belong to the school's name.
  EXPECT_NE(detail.find(R"("school":"School\r\n4")"), std::string::npos) << "a quoted line break stays";

  // The first import left its folder behind, and refusal expects an empty library.
  fs::remove_all(library);
  const std::string bad = mixed + "SUN,School 8,Owls,Town,IL,x,2\r\n";
  EXPECT_EQ(refusal("Mixed", {{"p.csv", bad}}), "programs.csv, line 11: latitude \"x\" isn't a number");
}

TEST_F(Import, NamesOfAnySize) {
  // The folder takes its name from the universe's, so 10000 letters make a path component the file
  // system refuses. That refusal must still leave no entry in the library.
  const std::string long_name(10000, 'a');
  const std::string answer = refusal(long_name, {{"p.csv", small_programs_csv()}});
  EXPECT_EQ(answer, "file error: File name too long");
  // A school's name never becomes a path, so a very long one is simply data.
  const std::string school(200000, 's');
  EXPECT_TRUE(ok(*app, "import_universe",
                 import_args("Long School", {{"p.csv", small_programs_csv("GLL," + school + ",Owls,Town,IL,1,2\n")}}))
                  .starts_with(R"({"id":"long-school")"));
}

TEST_F(Import, ArgumentsThatDoNotReadAreRejected) {
  // An empty want marks the case where only the start of the error is checked, because the rest
  // describes the fault in the bytes.
  struct Case {
    std::string args;
    std::string want;
  } cases[] = {
      {R"({"files":[]})", "invalid args `name` for command `import_universe`: command import_universe missing required key name"},
      {R"({"name":"U"})", "invalid args `files` for command `import_universe`: command import_universe missing required key files"},
      {R"({"name":"U","files":"p.csv"})",
       "invalid args `files` for command `import_universe`: invalid type: string \"p.csv\", expected a sequence"},
      {R"({"name":"U","files":[{"name":"p.csv"}]})",
       "invalid args `files` for command `import_universe`: missing field `text`"},
      {"{\"name\":\"U\",\"files\":[[\"p.csv\",\"caf\xE9\"]]}", ""},
  };
  for (const auto& c : cases) {
    const std::string got = err(*app, "import_universe", c.args);
    // The lone byte E9 isn't valid UTF-8, so the arguments fail as a whole and the error names no
    // single argument, unlike the other cases.
    if (c.want.empty()) {
      EXPECT_TRUE(got.starts_with("\"invalid args for command `import_universe`: ")) << "bytes that are no UTF-8: " << got;
    } else {
      EXPECT_EQ(got, json_string(c.want)) << c.args;
    }
  }
  // Arguments are read before the library is touched, so not even its folder appears.
  EXPECT_FALSE(fs::exists(library));
}

}  // namespace
}  // namespace quill::app
