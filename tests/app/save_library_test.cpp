// The save library through the router: names and ids, the order of the checks, listing,
// opening, closing and deleting, and the mends: exclusive creation, nothing left behind by a
// failed creation, unreadable files listed as damaged, ids that are no file names refused,
// and files of a newer schema opened without writes.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <regex>
#include <string>
#include <thread>

#include <fmt/core.h>

#include "app/db/migrations.hpp"
#include "app/save_files.hpp"
#include "app/universes/sample_league.hpp"
#include "engine/text.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_json.hpp"
#include "tests/app/fifty_league.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

namespace fs = std::filesystem;
using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

std::string create_args(std::string_view name) { return testing::fifty_create_args(name); }

struct SaveLibrary : ::testing::Test {
  testing::SaveSession s;
  fs::path saves() const { return s.home().data() / "saves"; }
  std::string field(const std::string& json, std::string_view key) {
    auto v = json::parse(json);
    const json::Value* m = v ? v->find(key) : nullptr;
    return m ? json::to_string(*m) : "<none>";
  }
};

TEST_F(SaveLibrary, ANameIsTrimmedAndItsSlugIsTheId) {
  const std::string state = s.ok("create_save", create_args("  My League  "));
  EXPECT_EQ(field(state, "save_id"), R"("my-league")");
  EXPECT_EQ(field(state, "name"), R"("My League")");
  EXPECT_EQ(field(state, "user_program_id"), "null");
  EXPECT_EQ(field(state, "phase"), R"("preseason")");
  EXPECT_TRUE(fs::exists(saves() / "my-league.sqlite"));
  EXPECT_EQ(s.err("create_save", create_args("MY LEAGUE!")), R"("a save named \"MY LEAGUE!\" already exists")");
  EXPECT_EQ(s.err("create_save", create_args("!!! ...")), R"("save name needs at least one letter or number")");
  EXPECT_EQ(s.err("create_save", create_args("Éé ü")), R"("save name needs at least one letter or number")");
  EXPECT_EQ(field(s.ok("create_save", create_args("Été 2027 ünd")), "save_id"), R"("t-2027-nd")");
  EXPECT_EQ(s.log(), "") << "no error of the save library is logged";
}

TEST_F(SaveLibrary, ChecksComeInTheirOrder) {
  const std::string tiny = R"({"name":"T","naming":{},"conferences":[{"abbrev":"A","name":"A"}],"programs":[]})";
  // A bad universe with bad rules: only the universe's problem.
  EXPECT_EQ(s.err("create_save", fmt::format(R"({{"name":"x","universe":{},"rules":{{"field":7}}}})", tiny)),
            R"("0 programs; a universe needs 8 to 512")");
  // Bad rules with an empty name: only the rules.
  EXPECT_EQ(s.err("create_save", R"({"name":"","rules":{"field":7}})"), R"("a field of 7 isn't supported")");
  // The default field of 68 does not fit fifty programs.
  const std::string universe = universe_json(load_universe(*find_shipped_universe("builtin-fifty")));
  EXPECT_EQ(s.err("create_save", fmt::format(R"({{"name":"x","universe":{}}})", universe)),
            R"("a field of 68 needs at least 68 programs")");
  EXPECT_EQ(s.err("create_save", R"({"name":"x","rules":{"field":"big"}})").substr(0, 44),
            R"("invalid args `rules` for command `create_sa)");
  EXPECT_FALSE(fs::exists(saves() / "x.sqlite"));
}

TEST_F(SaveLibrary, ListingOpeningClosingAndDeleting) {
  s.ok("create_save", create_args("First"));
  s.ok("create_save", create_args("Second"));
  fs::last_write_time(saves() / "first.sqlite", fs::file_time_type::clock::now() + std::chrono::hours(1));
  // Not saves: another extension, an upper-case one, an empty stem; and a damaged file.
  testing::write_text(saves() / "notes.txt", "x");
  testing::write_text(saves() / "LOUD.SQLITE", "x");
  testing::write_text(saves() / ".sqlite", "x");
  testing::write_text(saves() / "junk.sqlite", "this is not a database");
  const std::string list = s.ok("list_saves");
  auto v = json::parse(list);
  ASSERT_TRUE(v && v->is_array()) << list;
  ASSERT_EQ(v->array()->size(), 3u) << list;
  EXPECT_EQ(field(json::to_string((*v->array())[0]), "id"), R"("first")") << "newest first";
  EXPECT_NE(list.find(R"({"id":"junk","damaged":"database error: file is not a database","last_played":)"),
            std::string::npos)
      << "listed, not hiding the others";
  EXPECT_NE(list.find(R"("universe":"The Fifty")"), std::string::npos);
  EXPECT_NE(s.log().find("save junk listed as damaged: database error:"), std::string::npos) << s.log();

  // "second" is open: it cannot be deleted until it is closed.
  EXPECT_EQ(s.err("delete_save", R"({"id":"second"})"), R"("close this save before deleting it")");
  s.ok("open_save", R"({"id":"first"})");
  EXPECT_EQ(s.ok("delete_save", R"({"id":"second"})"), "null");
  EXPECT_FALSE(fs::exists(saves() / "second.sqlite"));
  EXPECT_FALSE(fs::exists(saves() / "second.sqlite-wal"));
  EXPECT_EQ(s.err("delete_save", R"({"id":"second"})"), R"("file error: No such file or directory")");
  EXPECT_EQ(s.err("delete_save", R"({"id":"First"})"), R"("save name needs at least one letter or number")");
  EXPECT_EQ(s.ok("close_save"), "null");
  EXPECT_EQ(s.ok("close_save"), "null");
  EXPECT_EQ(s.err("game_state"), R"("no save is open")");
  EXPECT_EQ(s.ok("delete_save", R"({"id":"first"})"), "null");
}

TEST_F(SaveLibrary, OpeningMissingOrUnsafeIds) {
  const std::string missing = (saves() / "gone.sqlite").string();
  EXPECT_EQ(s.err("open_save", R"({"id":"gone"})"), fmt::format(R"("save file is damaged: {} not found")", missing));
  for (const char* id : {"../x", "a/b", R"(a\\b)", "c:x", ".", "..", "con", "LPT1", "nul.txt", "x.", "x ", ""}) {
    EXPECT_EQ(s.err("open_save", fmt::format(R"({{"id":"{}"}})", id)), R"("that isn't a save id")") << id;
  }
  EXPECT_EQ(s.err("open_save", "{\"id\":\"a\\u0000b\"}"), R"("that isn't a save id")");
}

std::string save_dump(db::Connection& c) {
  std::string out;
  for (const char* t : {"game", "conferences", "programs", "coaches", "players", "facilities", "boosters", "games",
                        "preseason_rankings", "rivalry_heat", "rivalries"}) {
    out += rows_text(c, std::string("SELECT * FROM ") + t) + "\n";
  }
  return out;
}

TEST_F(SaveLibrary, ReopeningAndANewerSchemaChangeNothing) {
  s.ok("create_save", create_args("Keep"));
  const std::string before = save_dump(s.db());
  s.ok("close_save");
  s.ok("open_save", R"({"id":"keep"})");
  EXPECT_EQ(save_dump(s.db()), before) << "the repair pass writes nothing on a complete save";
  // A file of a newer program gets no repair: the missing colour stays missing.
  exec_ok(s.db(), "UPDATE programs SET primary_color = NULL WHERE id = 1; PRAGMA user_version = 20;");
  s.ok("close_save");
  s.ok("open_save", R"({"id":"keep"})");
  EXPECT_EQ(scalar_text(s.db(), "SELECT primary_color FROM programs WHERE id = 1"), "NULL");
  EXPECT_EQ(scalar_text(s.db(), "PRAGMA user_version"), "20");
}

// A new save is at the last version with only its own indexes. A file an earlier build left at
// version 14 (the same schema plus two lookup indexes) is no newer save: it is repaired, played
// and keeps its version and indexes.
TEST_F(SaveLibrary, AFileAtVersionFourteenIsACurrentSave) {
  constexpr std::string_view kLookupIndexes =
      "SELECT name FROM sqlite_schema WHERE name IN ('commitments_year', 'games_managed') ORDER BY name";
  s.ok("create_save", create_args("Old"));
  EXPECT_EQ(scalar_text(s.db(), "PRAGMA user_version"), "13");
  EXPECT_EQ(rows_text(s.db(), kLookupIndexes), "");
  exec_ok(s.db(),
          "CREATE INDEX commitments_year ON commitments(year); "
          "CREATE INDEX games_managed ON games(managed) WHERE managed = 1; "
          "UPDATE programs SET primary_color = NULL WHERE id = 1; PRAGMA user_version = 14;");
  s.ok("close_save");
  s.ok("open_save", R"({"id":"old"})");
  EXPECT_NE(scalar_text(s.db(), "SELECT primary_color FROM programs WHERE id = 1"), "NULL")
      << "the repair pass runs as on any current save";
  s.ok("choose_program",
       R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
  s.ok("advance");
  s.ok("sim", R"({"scope":"week"})");
  EXPECT_NE(scalar_text(s.db(), "SELECT COUNT(*) FROM games WHERE home_pts IS NOT NULL"), "0");
  EXPECT_EQ(scalar_text(s.db(), "PRAGMA user_version"), "14");
  EXPECT_EQ(rows_text(s.db(), kLookupIndexes), "commitments_year\ngames_managed");
}

// A file of a newer version (above the ladder, or negative) is opened read-only: its version is
// read before anything else, so that not even its journal mode is switched, and its bytes stay
// as they were through the open, the reads, a refused sim and refused writes, and the close.
// Every command that would change it, in the table's adapter or in its own form, is refused
// with one text, which is no fault to log.
TEST_F(SaveLibrary, ASaveOfANewerVersionIsReadButNeverWritten) {
  s.ok("create_save", create_args("Newer"));
  s.ok("choose_program",
       R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
  s.ok("advance");
  s.ok("close_save");
  const fs::path file = saves() / "newer.sqlite";
  constexpr std::string_view kRefused = R"("this save was made by a newer version of the game and is open read-only")";
  for (const char* version : {"999", "-1"}) {
    SCOPED_TRACE(version);
    {
      auto c = db::Connection::open(file, SQLITE_OPEN_READWRITE);
      ASSERT_TRUE(c);
      exec_ok(*c, fmt::format("PRAGMA journal_mode = DELETE; PRAGMA user_version = {};", version));
    }
    const std::string bytes = testing::read_text(file);
    const std::string state = s.ok("open_save", R"({"id":"newer"})");
    EXPECT_EQ(field(state, "phase"), R"("regular_season")");
    EXPECT_EQ(s.ok("game_state"), state);
    EXPECT_NE(s.ok("roster", R"({"programId":1})"), "[]");
    EXPECT_EQ(s.ok("standings_odds").substr(0, 14), R"([{"program_id")") << "worked out, and not kept";
    EXPECT_EQ(s.err("sim", R"({"scope":"week"})"), kRefused);
    EXPECT_EQ(s.err("set_allocation", R"({"development":0,"recruiting":0})"), kRefused);
    EXPECT_EQ(s.err("advance"), kRefused);
    EXPECT_EQ(s.err("end_recruiting_week"), kRefused);
    EXPECT_EQ(s.err("pitch_auto", R"({"recruitId":1,"coachId":1})"), kRefused);
    EXPECT_EQ(s.ok("game_state"), state) << "nothing moved";
    s.ok("close_save");
    EXPECT_TRUE(testing::read_text(file) == bytes) << "the file's bytes changed";
    EXPECT_FALSE(fs::exists(fs::path(file.string() + "-wal")));
  }
  EXPECT_EQ(s.log(), "");
}

// Every file the list cannot read stays in it as damaged, with the detail of its error, beside
// the saves it does not hide; the list logs it. Each is refused by open_save without a byte of
// it changed (a file that holds no game before anything is written into it), and delete_save
// frees its name (a rollback journal beside it included) for a new save.
TEST_F(SaveLibrary, EveryFileTheListCannotReadIsListedAsDamagedAndItsNameFreed) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* damaged;  // the list's text
    const char* refused;  // open_save's answer
  };
  const auto in_save = [](const char* sql) {
    return [sql](const fs::path& p) {
      auto c = db::Connection::open(p, SQLITE_OPEN_READWRITE);
      ASSERT_TRUE(c);
      exec_ok(*c, sql);
    };
  };
  const Case cases[] = {
      {"Empty", [](const fs::path& p) { testing::write_text(p, ""); }, "it holds no game",
       R"("save file is damaged: it holds no game")"},
      {"Gameless", in_save("DELETE FROM game"), "it holds no game", R"("save file is damaged: it holds no game")"},
      {"Junk", [](const fs::path& p) { testing::write_text(p, "this is not a database"); },
       "database error: file is not a database", R"("database error: file is not a database")"},
      {"Halftime", in_save("UPDATE game SET phase = 'halftime'"), "unknown phase 'halftime'",
       R"("save file is damaged: unknown phase 'halftime'")"},
  };
  const auto file_of = [&](const Case& c) { return saves() / (ascii_lower(c.name) + ".sqlite"); };
  for (const char* made : {"Gameless", "Halftime"}) s.ok("create_save", create_args(made));
  s.ok("create_save", create_args("Whole"));
  s.ok("close_save");
  for (const Case& c : cases) c.damage(file_of(c));
  const std::string whole = s.ok("open_save", R"({"id":"whole"})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = testing::read_text(file_of(c));
    EXPECT_EQ(s.err("open_save", fmt::format(R"({{"id":"{}"}})", ascii_lower(c.name))), c.refused);
    EXPECT_TRUE(testing::read_text(file_of(c)) == bytes) << "nothing is written into it";
    EXPECT_EQ(s.ok("game_state"), whole) << "the open save stays";
  }
  EXPECT_EQ(fs::file_size(file_of(cases[0])), 0u);
  EXPECT_EQ(s.log(), "") << "no refusal of open_save is logged";

  const std::string list = s.ok("list_saves");
  auto v = json::parse(list);
  ASSERT_TRUE(v && v->is_array() && v->array()->size() == std::size(cases) + 1) << list;
  std::map<std::string, std::string> by_id;
  for (const json::Value& e : *v->array()) by_id[field(json::to_string(e), "id")] = json::to_string(e);
  EXPECT_EQ(field(by_id[R"("whole")"], "name"), R"("Whole")");
  EXPECT_EQ(field(by_id[R"("whole")"], "universe"), R"("The Fifty")");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = ascii_lower(c.name);
    const std::string& entry = by_id[fmt::format(R"("{}")", id)];
    EXPECT_TRUE(std::regex_match(entry, std::regex(fmt::format(R"(\{{"id":"{}","damaged":"{}","last_played":[1-9]\d*\}})", id,
                                                               c.damaged))))
        << entry;
    EXPECT_NE(s.log().find(fmt::format("save {} listed as damaged: ", id)), std::string::npos) << s.log();
  }

  testing::write_text(saves() / "empty.sqlite-journal", "a journal left beside it");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = ascii_lower(c.name);
    EXPECT_EQ(s.err("create_save", create_args(c.name)), fmt::format(R"("a save named \"{}\" already exists")", c.name));
    EXPECT_EQ(s.ok("delete_save", fmt::format(R"({{"id":"{}"}})", id)), "null");
    EXPECT_FALSE(fs::exists(file_of(c)));
    EXPECT_EQ(field(s.ok("create_save", create_args(c.name)), "save_id"), fmt::format(R"("{}")", id));
  }
  EXPECT_FALSE(fs::exists(saves() / "empty.sqlite-journal"));
  EXPECT_EQ(s.ok("close_save"), "null");
  EXPECT_EQ(s.ok("list_saves").find("damaged"), std::string::npos) << "every name holds a whole save again";
}

// Every shipped universe, the sample league from the library and an imported universe: created,
// given a program, closed, reopened and deleted.
TEST_F(SaveLibrary, EveryKindOfUniverseMakesASaveThatGoesTheWholeRound) {
  struct Kind {
    std::string name;
    std::string universe;  // JSON
    int field;
  };
  std::vector<Kind> kinds;
  for (const ShippedUniverse& u : shipped_universes()) {
    const Universe loaded = load_universe(u);
    kinds.push_back({std::string(u.id), universe_json(loaded), loaded.programs.size() >= 68 ? 68 : 16});
  }
  s.ok("add_sample_universe");
  kinds.push_back({"sample", s.ok("universe_detail", R"({"id":"sample-league"})"), 16});
  std::string files = "[";
  for (const auto& [name, text] : {std::pair<std::string, std::string>{"conferences.csv", sample_conferences_csv()},
                                   {"programs.csv", sample_programs_csv()}}) {
    std::string quoted;
    json::append_quoted(quoted, text);
    files += (files.size() > 1 ? "," : "") + fmt::format(R"({{"name":"{}","text":{}}})", name, quoted);
  }
  const std::string entry = s.ok("import_universe", fmt::format(R"({{"name":"Imported","files":{}]}})", files));
  kinds.push_back({"imported", s.ok("universe_detail", fmt::format(R"({{"id":{}}})", field(entry, "id"))), 16});

  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    const std::string state =
        s.ok("create_save", fmt::format(R"({{"name":"{}","universe":{},"rules":{{"field":{}}}}})", k.name, k.universe, k.field));
    const std::string id = field(state, "save_id");
    EXPECT_EQ(field(state, "week"), "1") << "the first schedule is made";
    const std::string programs = s.ok("list_programs");
    auto list = json::parse(programs);
    ASSERT_TRUE(list && list->is_array() && !list->array()->empty());
    const std::string program = json::to_string(*(*list->array())[0].find("id"));
    const std::string chosen = s.ok("choose_program", fmt::format(R"({{"programId":{},"firstName":"A","lastName":"B",)"
                                                                  R"("recruiting":34,"scouting":33,"development":33}})",
                                                                  program));
    EXPECT_EQ(field(chosen, "user_program_id"), program);
    s.ok("close_save");
    EXPECT_EQ(field(s.ok("open_save", fmt::format(R"({{"id":{}}})", id)), "user_program_id"), program);
    s.ok("close_save");
    s.ok("delete_save", fmt::format(R"({{"id":{}}})", id));
  }
  EXPECT_EQ(s.ok("list_saves"), "[]");
}

TEST_F(SaveLibrary, AFailedCreationLeavesNothingAndTheNameCanBeUsedAgain) {
  // The journal's place is taken by a folder: the file opens but WAL cannot start.
  fs::create_directories(saves() / "blocked.sqlite-wal");
  const std::string e = s.err("create_save", create_args("Blocked"));
  EXPECT_EQ(e.substr(0, 17), R"("database error: )") << e;
  EXPECT_FALSE(fs::exists(saves() / "blocked.sqlite"));
  EXPECT_FALSE(fs::exists(saves() / "blocked.sqlite-wal"));
  EXPECT_EQ(s.err("game_state"), R"("no save is open")") << "the session is as it was";
  EXPECT_EQ(field(s.ok("create_save", create_args("Blocked")), "save_id"), R"("blocked")");
}

TEST_F(SaveLibrary, OfTwoCreationsOfOneNameOneSucceeds) {
  const std::string args = create_args("Twin");
  auto a = std::async(std::launch::async, [&] { return testing::call(s.app(), "create_save", args); });
  auto b = std::async(std::launch::async, [&] { return testing::call(s.app(), "create_save", args); });
  const auto ra = a.get(), rb = b.get();
  ASSERT_TRUE(ra && rb);
  EXPECT_NE(ra->ok, rb->ok) << ra->json << "\n" << rb->json;
  EXPECT_EQ((ra->ok ? rb : ra)->json, R"("a save named \"Twin\" already exists")");
  EXPECT_EQ(field(s.ok("game_state"), "save_id"), R"("twin")");
  EXPECT_EQ(scalar_text(s.db(), "SELECT COUNT(*) FROM programs"), "50") << "the file is whole";
}

// Two claims of one new save's file at the same moment, over and over, on a fresh name and on a
// name a crashed build left: each time one holds the file and the other is told the save exists.
// A claim that met the other's file made but not yet held took it for a crashed build's,
// removed it and made its own; the first then answered "open in another window".
TEST(UnfinishedClaims, OfTwoAtOnceOneHoldsTheFileAndTheOtherIsToldTheSaveExists) {
  testing_db::TempDir dir;
  const fs::path file = dir.file("twin.sqlite-new");
  for (int round = 0; round < 400; ++round) {
    std::atomic<int> ready{0};
    const auto claim = [&] {
      ready.fetch_add(1);
      while (ready.load() < 2) std::this_thread::yield();
      return claim_unfinished(file, "Twin");
    };
    auto a = std::async(std::launch::async, claim);
    auto b = std::async(std::launch::async, claim);
    const auto ra = a.get();
    const auto rb = b.get();
    ASSERT_NE(ra.has_value(), rb.has_value()) << "round " << round;
    const auto& refused = ra ? rb : ra;
    ASSERT_EQ(refused.error().kind, AppError::Kind::SaveExists) << "round " << round << ": " << refused.error().detail;
    ASSERT_TRUE(fs::exists(file)) << "round " << round << ": the holder's file is gone";
    if (round % 2 == 0) remove_save_files(file);  // else the next round finds it left behind
  }
}

}  // namespace
}  // namespace quill::app
