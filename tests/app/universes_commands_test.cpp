// The seven universe commands through the real router, in a private data folder.
#include <gtest/gtest.h>

#include <cstdlib>

#include <fmt/core.h>

#include "app/context.hpp"
#include "app/universes/sample_league.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "tests/app/universes_fixture.hpp"

namespace quill::app {
namespace {
using namespace testing;

// Kept without the square brackets, so that a test can append the user's entries after the
// built-ins and close the list itself.
constexpr const char* kBuiltins =
    R"({"id":"builtin","name":"Fictional D1","builtin":true,"programs":365,"conferences":32,"error":null},)"
    R"({"id":"builtin-cities","name":"300 Cities","builtin":true,"programs":300,"conferences":25,"error":null},)"
    R"({"id":"builtin-fifty","name":"The Fifty","builtin":true,"programs":50,"conferences":4,"error":null},)"
    R"({"id":"builtin-hundred","name":"The Hundred","builtin":true,"programs":100,"conferences":10,"error":null})";

constexpr const char* kSampleEntry =
    R"({"id":"sample-league","name":"Sample League","builtin":false,"programs":24,"conferences":3,"error":null})";

// Quotes and escapes a text the way the router's JSON does, for error texts and arguments that
// contain quotes or line breaks.
std::string json_string(std::string_view text) {
  std::string out;
  json::append_quoted(out, text);
  return out;
}

// The member order matters. The data folder must exist as a setting before the app is created, and
// the app's hook writes to opened and reads refuse_open, so both are declared before it and
// outlive it.
class UniverseCommands : public ::testing::Test {
 protected:
  TempDataHome home;
  std::vector<fs::path> opened;
  std::optional<std::string> refuse_open;
  std::shared_ptr<AppContext> app = create_app(hooks());
  fs::path library = home.data() / "universes";

  ShellHooks hooks() {
    ShellHooks h;
    // The path is recorded before the answer is given, so refused opens count too. The refusal is
    // read at call time, which lets a test set it long after the app was created.
    h.open_path = [this](const fs::path& p) {
      opened.push_back(p);
      return refuse_open;
    };
    return h;
  }
  void SetUp() override { setup_app(*app); }
};

// Listing only reads: a library folder that doesn't exist is no error and isn't created on the
// way.
TEST_F(UniverseCommands, ListOnAFreshDataFolderIsTheFourBuiltIns) {
  EXPECT_EQ(ok(*app, "list_universes"), std::string("[") + kBuiltins + "]");
  EXPECT_FALSE(fs::exists(library));
}

TEST_F(UniverseCommands, RunWithoutTheSessionLock) {
  // The guard lives until the end of the test, so a command that waited for this lock could never
  // answer. That covers commands that write to the library as well as the one that reads it.
  std::lock_guard held(app->session.mutex);  // another command holding the save
  EXPECT_EQ(ok(*app, "list_universes"), std::string("[") + kBuiltins + "]");
  EXPECT_EQ(ok(*app, "add_sample_universe"), kSampleEntry);
  EXPECT_EQ(ok(*app, "delete_universe", R"({"id":"sample-league"})"), "null");
}

TEST_F(UniverseCommands, DetailOfBuiltInsAndFolders) {
  for (const ShippedUniverse& s : shipped_universes()) {
    // The expected text is rendered from the engine's own loader, so the whole detail is compared
    // for each shipped universe and not just its start.
    EXPECT_EQ(ok(*app, "universe_detail", "{\"id\":\"" + std::string(s.id) + "\"}"), universe_json(load_universe(s)));
  }
  EXPECT_TRUE(ok(*app, "universe_detail", R"({"id":"builtin"})").starts_with(R"({"name":"Fictional D1","naming":{)"));
  // Ids are matched exactly, without folding case. The lower-case sample-league is a valid id with
  // no folder behind it, so the answer there is the missing file.
  EXPECT_EQ(err(*app, "universe_detail", R"({"id":"Sample-League"})"), R"("that universe isn't in the library")");
  EXPECT_EQ(err(*app, "universe_detail", R"({"id":"BUILTIN"})"), R"("that universe isn't in the library")");
  EXPECT_EQ(err(*app, "universe_detail", R"({"id":"sample-league"})"), R"("no programs.csv")");
  EXPECT_EQ(err(*app, "universe_detail", "{}"),
            R"("invalid args `id` for command `universe_detail`: command universe_detail missing required key id")");
  // With programs.csv alone there is no header to name the universe, so the folder's name serves
  // and the naming has its defaults.
  write_folder(library / "mine", {{"programs.csv", small_programs_csv()}});
  EXPECT_TRUE(ok(*app, "universe_detail", R"({"id":"mine"})").starts_with(R"({"name":"mine","naming":{"playoff")"));
}

TEST_F(UniverseCommands, SampleLeagueIsWrittenByteForByteOnce) {
  EXPECT_EQ(ok(*app, "add_sample_universe"), kSampleEntry);
  const fs::path folder = library / "sample-league";
  EXPECT_EQ(read_text(folder / "universe.json"), sample_universe_json());
  EXPECT_EQ(read_text(folder / "conferences.csv"), sample_conferences_csv());
  EXPECT_EQ(read_text(folder / "programs.csv"), sample_programs_csv());
  // The comparisons above take both sides from the same functions, so a change to the sample's
  // text would pass them. The fixed size is what notices it.
  EXPECT_EQ(fs::file_size(folder / "programs.csv"), 2026u);

  EXPECT_EQ(ok(*app, "add_sample_universe"), kSampleEntry) << "the second call answers the same entry";
  EXPECT_EQ(entries_of(library), (std::vector<std::string>{"sample-league"}));

  // Another universe in that folder: the sample goes next door.
  fs::remove_all(folder);
  // The folder keeps the sample's id but is now named Mine. No universe bears the sample's name
  // any more, yet its id is taken, so the next free one, sample-league-2, is used.
  write_folder(folder, {{"programs.csv", small_programs_csv()}, {"universe.json", R"({"name":"Mine"})"}});
  const std::string second = ok(*app, "add_sample_universe");
  EXPECT_NE(second.find(R"("id":"sample-league-2")"), std::string::npos) << second;
  // User entries follow the built-ins sorted by name, so Mine stands before Sample League.
  EXPECT_EQ(ok(*app, "list_universes"),
            std::string("[") + kBuiltins +
                R"(,{"id":"sample-league","name":"Mine","builtin":false,"programs":8,"conferences":2,"error":null},)"
                R"({"id":"sample-league-2","name":"Sample League","builtin":false,"programs":24,"conferences":3,"error":null}])");
}

// The sample counts as present when a universe has its name in any case, even one that can't be
// read. The broken folder's entry is returned with its fault, and no second folder is written.
TEST_F(UniverseCommands, SampleLeagueNamedBrokenFolderIsAnsweredAsItIs) {
  write_folder(library / "x", {{"universe.json", R"({"name":"SAMPLE LEAGUE"})"}});
  EXPECT_EQ(ok(*app, "add_sample_universe"),
            R"({"id":"x","name":"SAMPLE LEAGUE","builtin":false,"programs":0,"conferences":0,"error":"no programs.csv"})");
  EXPECT_EQ(entries_of(library), (std::vector<std::string>{"x"}));
}

TEST_F(UniverseCommands, SaveWritesAnEditedUniverse) {
  Universe u = load_universe(*find_shipped_universe("builtin-fifty"));
  // The new name is needed because a built-in's name is taken. It also gives the id: My Fifty
  // becomes my-fifty.
  u.name = "My Fifty";
  EXPECT_EQ(ok(*app, "save_universe", universe_arg(u)),
            R"({"id":"my-fifty","name":"My Fifty","builtin":false,"programs":50,"conferences":4,"error":null})");
  EXPECT_EQ(ok(*app, "universe_detail", R"({"id":"my-fifty"})"), universe_json(u));

  // Names are compared without regard to case, against the built-ins and against the folder saved
  // above. The error quotes the name as it was sent, not the one it collides with.
  for (const char* name : {"The Hundred", "the hundred", "MY FIFTY"}) {
    u.name = name;
    EXPECT_EQ(err(*app, "save_universe", universe_arg(u)), json_string(fmt::format("a universe named \"{}\" already exists", name)));
  }
  // Arguments that are missing, null or too short are told apart. An array is read as the fields
  // in order, and with just the name given the error speaks of length 2, not 1.
  const struct {
    const char* args;
    const char* want;
  } bad[] = {
      {"{}", "invalid args `universe` for command `save_universe`: command save_universe missing required key universe"},
      {R"({"universe":null})", "invalid args `universe` for command `save_universe`: invalid type: null, expected struct Universe"},
      {R"({"universe":["x"]})", "invalid args `universe` for command `save_universe`: invalid length 2, expected struct Universe with 4 elements"},
  };
  for (const auto& c : bad) EXPECT_EQ(err(*app, "save_universe", c.args), json_string(c.want)) << c.args;
  // None of the refused saves left a folder behind.
  EXPECT_EQ(entries_of(library), (std::vector<std::string>{"my-fifty"}));
}

TEST_F(UniverseCommands, ImportKeepsTheNameGivenAndTakesTheHeadersNaming) {
  // One file as a [name, text] pair, one as an object.
  const std::string files = "[[" + json_string("universe.json") + "," +
                            json_string(R"({"name":"Other Name","naming":{"finals":"Big Final"}})") +
                            "],{\"name\":\"league.csv\",\"text\":" + json_string(small_programs_csv()) + "}]";
  // The name sent with the command wins over the header's Other Name and loses its outer blanks,
  // while the header's finals is kept. league.csv is taken as the programs file by its header row,
  // whatever its file name.
  EXPECT_EQ(ok(*app, "import_universe", "{\"name\":\"  Imported  \",\"files\":" + files + "}"),
            R"({"id":"imported","name":"Imported","builtin":false,"programs":8,"conferences":2,"error":null})");
  const std::string detail = ok(*app, "universe_detail", R"({"id":"imported"})");
  EXPECT_TRUE(detail.starts_with(R"({"name":"Imported","naming":{)")) << detail;
  EXPECT_NE(detail.find(R"("finals":"Big Final")"), std::string::npos);
}

TEST_F(UniverseCommands, ShowFilesOpensTheFolderOrTheLibrary) {
  // A built-in has no folder of its own, so the library is opened in its place.
  EXPECT_EQ(ok(*app, "show_universe_files", R"({"id":"builtin-cities"})"), "null");
  EXPECT_TRUE(fs::is_directory(library)) << "the library is created first";
  write_folder(library / "mine", {{"programs.csv", small_programs_csv()}});
  EXPECT_EQ(ok(*app, "show_universe_files", R"({"id":"mine"})"), "null");
  EXPECT_EQ(opened, (std::vector<fs::path>{library, library / "mine"}));

  // The link leads to a good folder inside the library and is refused all the same, as are an id
  // in the wrong case and one that would climb out of the library.
  fs::create_directory_symlink(library / "mine", library / "link");
  for (const char* id : {R"({"id":"missing"})", R"({"id":"Mine"})", R"({"id":"link"})", R"({"id":".."})"})
    EXPECT_EQ(err(*app, "show_universe_files", id), R"("that universe isn't in the library")") << id;
  refuse_open = "no file manager";
  EXPECT_EQ(err(*app, "show_universe_files", R"({"id":"mine"})"), R"("file error: no file manager")");
  // Two opens succeeded and one was refused by the hook, which makes three. The four bad ids were
  // turned away before the hook was called.
  EXPECT_EQ(opened.size(), 3u);

  // This app has no hook for opening paths. The folder mine still exists, so the missing hook is
  // the only cause of the error.
  auto bare = create_app({});
  EXPECT_EQ(err(*bare, "show_universe_files", R"({"id":"mine"})"),
            R"("file error: no program is available to open folders")");
}

TEST_F(UniverseCommands, DeleteThroughTheRouter) {
  EXPECT_EQ(ok(*app, "add_sample_universe"), kSampleEntry);
  EXPECT_EQ(err(*app, "delete_universe", R"({"id":"builtin"})"), R"("that universe isn't in the library")");
  EXPECT_EQ(ok(*app, "delete_universe", R"({"id":"sample-league"})"), "null");
  // The id is well formed, so the second delete gets as far as the file system and returns its
  // error, unlike the built-in's, which is refused by id.
  EXPECT_EQ(err(*app, "delete_universe", R"({"id":"sample-league"})"), R"("file error: No such file or directory")");
  EXPECT_EQ(ok(*app, "list_universes"), std::string("[") + kBuiltins + "]");
}

TEST_F(UniverseCommands, AnUnknownDataFolderIsAFileError) {
  const char* home_env = std::getenv("HOME");
  // The value is copied because the pointer from getenv may no longer be valid once the variable
  // is unset.
  const std::optional<std::string> saved_home = home_env ? std::optional<std::string>(home_env) : std::nullopt;
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  // Even the detail of a built-in fails, although it needs no file from the library: the data
  // folder is resolved first.
  for (const auto& [name, args] : std::vector<std::pair<std::string, std::string>>{
           {"list_universes", "{}"}, {"universe_detail", R"({"id":"builtin"})"}, {"add_sample_universe", "{}"},
           {"delete_universe", R"({"id":"x"})"}, {"show_universe_files", R"({"id":"x"})"}}) {
    EXPECT_EQ(err(*app, name, args), R"("file error: unknown path")") << name;
  }
  // The environment belongs to the whole process, so both variables are put back for whatever runs
  // next. HOME stays unset if it was unset before.
  if (saved_home) ::setenv("HOME", saved_home->c_str(), 1);
  ::setenv("XDG_DATA_HOME", home.root().c_str(), 1);
}

}  // namespace
}  // namespace quill::app
