// Saves that cannot give a game state: each answers the damaged-save text or the database
// error, and the game_state command passes it on without logging it.
#include <filesystem>
#include <string>
#include <vector>

#include "app/data_folder.hpp"
#include "app/game_state.hpp"
#include "app/save/game_state_command.hpp"
#include "tests/app/game_state_fixture.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::game_sql;
using testing_db::league;

// Each test breaks a small league save in one way and compares the exact text that comes out,
// because that text reaches the user. Faults that SQL can make run on an in-memory league and go
// straight to the game state builder. Faults of the file itself need a large league on disk whose
// bytes are cut or overwritten between closing and opening it. The last tests send the same kind
// of fault through the session's router, where the error comes back as a JSON string and the log
// has to stay empty.
std::string build_error(db::Connection& c) {
  auto s = build_game_state(c, "x");
  if (s) return "built";
  return format_app_error(s.error());
}

TEST(DamagedSave, EachFaultGivesItsText) {
  struct Case {
    const char* name;
    std::string sql;
    std::string error;
  };
  // The sql runs after the league is set to regular_season, so a case that sets no phase fails in
  // that phase. In '{} x' the object ends at column 2 and the stray x stands at column 4. In
  // 'names' the n starts a null, so the a at column 2 is the first wrong letter. 4294967296 is
  // 2^32 and would become 0 if it were cut to 32 bits; 3000000000 fits an unsigned 32-bit number
  // but not a signed one. With games dropped, live_games is gone too, yet the error names games,
  // so that table is missed first.
  const std::vector<Case> cases = {
      {"no game row", "DELETE FROM game;", "save file is damaged: missing game row"},
      {"unknown phase", "UPDATE game SET phase = 'halftime';", "save file is damaged: unknown phase 'halftime'"},
      {"phase in another case", "UPDATE game SET phase = 'Preseason';", "save file is damaged: unknown phase 'Preseason'"},
      {"text after the naming", "UPDATE game SET naming = '{} x';",
       "save file is damaged: trailing characters at line 1 column 4"},
      {"naming with a key it does not have", "UPDATE game SET naming = '{\"playoffs\":\"X\"}';",
       "save file is damaged: unknown field `playoffs`, expected one of `playoff`, `first_four`, `sweet_sixteen`, "
       "`elite_eight`, `final_four`, `finals`, `player_of_year`, `defensive_player_of_year`, `freshman_of_year`, "
       "`sixth_man`, `coach_of_year`, `all_american`, `all_conference`, `all_defense`, `position_award` at line 1 "
       "column 13"},
      {"naming that is no JSON", "UPDATE game SET naming = 'names';",
       "save file is damaged: expected ident at line 1 column 2"},
      {"rules that are no JSON", "UPDATE game SET rules = '{\"field\":';",
       "save file is damaged: league rules: EOF while parsing a value at line 1 column 10"},
      {"recruiting week beyond 32 bits", "UPDATE game SET recruiting_week = 4294967296;",
       "database error: column recruiting_week holds 4294967296, out of the 32-bit range"},
      {"a day beyond 32 bits", game_sql(1, 0, "regular", 1, 2) + "UPDATE games SET day = 3000000000;",
       "database error: column MIN(day) holds 3000000000, out of the 32-bit range"},
      {"games table missing", "DROP TABLE box_lines; DROP TABLE live_games; DROP TABLE games;",
       "database error: no such table: games"},
      {"live games table missing", "DROP TABLE live_games;", "database error: no such table: live_games"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    db::Connection c = league("regular_season", k.sql);
    // A state that builds in spite of the fault gives "built", which matches no expected text, so
    // the case fails with a readable difference.
    EXPECT_EQ(build_error(c), k.error);
  }
}

// A file-backed league whose games fill about a hundred pages.
std::filesystem::path big_league(const testing_db::TempDir& dir) {
  const auto path = dir.file("league.sqlite");
  auto c = db::open_save_db(path);
  // The message after << is evaluated only when the check fails, so error() is not called on a
  // good connection.
  EXPECT_TRUE(c) << c.error().message;
  exec_ok(*c, testing_db::kLeague);
  std::string games;
  // Home and away are neighbouring remainders of 4, so no program meets itself: i = 3 gives home 4
  // and away 1. The days run from 0 to 149.
  for (int i = 1; i <= 2000; ++i) games += game_sql(i, i % 150, "regular", 1 + i % 4, 1 + (i + 1) % 4);
  // One transaction around the 2000 inserts avoids a commit for each row.
  exec_ok(*c, "BEGIN;" + games + "COMMIT;");
  return path;
}

TEST(DamagedSave, ATruncatedFileFailsToOpen) {
  testing_db::TempDir dir;
  const auto path = big_league(dir);
  // Only the first 32768 bytes stay, eight pages of 4096, while the database header still counts
  // the pages that were cut off. The open itself has to notice this.
  std::filesystem::resize_file(path, 8 * 4096);
  auto c = db::open_save_db(path);
  ASSERT_FALSE(c);
  EXPECT_EQ(c.error().message, "database disk image is malformed");
}

TEST(DamagedSave, OverwrittenTablePagesAreADatabaseError) {
  testing_db::TempDir dir;
  const auto path = big_league(dir);
  std::string bytes = testing_db::read_bytes(path);
  const std::size_t junk = 40 * 4096;
  // The last 40 pages are about to be overwritten, so this makes sure that more than 16 pages at
  // the front stay as they were.
  ASSERT_GT(bytes.size(), junk + 16 * 4096);
  // As many bytes go in as come out, so the file keeps its length and still agrees with its page
  // count, unlike the truncated one.
  bytes.replace(bytes.size() - junk, junk, std::string(junk, '\x5a'));
  testing_db::write_bytes(path, bytes);
  // The schema pages are intact, so the file opens; the fault shows once the games are read.
  auto c = db::open_save_db(path);
  ASSERT_TRUE(c) << c.error().message;
  // SQLite's message is the same as for the truncated file; the "database error: " in front comes
  // from formatting it as an app error.
  EXPECT_EQ(build_error(*c), "database error: database disk image is malformed");
}

// The command through the real router, on a save file held by the session.
struct GameStateCommand : ::testing::Test {
  // The session owns the connection that open() returns by reference, so SQL run through it
  // changes the very save the commands read. Each test gets a new fixture and so a new session.
  testing::SaveSession save;
  db::Connection& open(std::string_view phase) {
    db::Connection& c = save.open(testing_db::kLeague);
    exec_ok(c, "UPDATE game SET phase = '" + std::string(phase) + "'");
    return c;
  }
};

TEST_F(GameStateCommand, AnswersTheStateOfTheOpenSave) {
  db::Connection& c = open("preseason");
  auto expected = build_game_state(c, "test-league");
  ASSERT_TRUE(expected);
  const std::string answer = save.ok("game_state");
  // The routed answer must equal the builder's own. The literal text below is checked as well,
  // since the equality would also hold if both sides were wrong in the same way.
  EXPECT_EQ(answer, game_state_json(std::move(expected).value()));
  EXPECT_NE(answer.find(R"("save_id":"test-league","name":"My League","year":2027,"phase":"preseason",)"
                        R"("user_program_id":1,)"),
            std::string::npos);
}

TEST_F(GameStateCommand, WithoutASaveIsRefused) {
  // An error is answered as a JSON string, so the quotes belong to the expected text.
  EXPECT_EQ(save.err("game_state"), R"("no save is open")");
  EXPECT_EQ(save.log(), "");
}

TEST_F(GameStateCommand, ADamagedSaveIsAnsweredButNotLogged) {
  db::Connection& c = open("halftime");
  EXPECT_EQ(save.err("game_state"), R"("save file is damaged: unknown phase 'halftime'")");
  EXPECT_EQ(save.log(), "");
  // The session is unharmed: the next call after a repair answers.
  exec_ok(c, "UPDATE game SET phase = 'preseason'");
  save.ok("game_state");
}

}  // namespace
}  // namespace quill::app
