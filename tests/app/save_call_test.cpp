// The road of the save commands: arguments before the lock, "no save is open", the game row,
// "choose a program first", the transaction and the log, as the table line asks; and the
// library road of the universe commands.
#include <gtest/gtest.h>

#include <string>

#include "app/command_table.hpp"
#include "app/run_command.hpp"
#include "app/save_call.hpp"
#include "app/write_turn.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/game_state_fixture.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

// A table of the tests' own, added after kLeague where a test writes notes, so what a command body
// wrote can be told from the league's own rows.
constexpr std::string_view kNotes = "CREATE TABLE notes (body TEXT NOT NULL) STRICT;";

struct NoteArgs {
  std::string body;
  bool fail = false;
  // Types are not converted: a fail of 3 is refused as no boolean, and the refusal names the key
  // and the command.
  static ArgResult<NoteArgs> read(const Args& a) {
    return read_args<NoteArgs>(a, arg("body", &NoteArgs::body), arg("fail", &NoteArgs::fail));
  }
};

// Writes a note, then fails when asked: the failure must take the note with it.
Result<Json, AppError> write_note(SaveCall& call, const NoteArgs& args) {
  QUILL_TRY(auto st, call.db.prepare("INSERT INTO notes (body) VALUES (?1)"));
  st.bind(1, args.body);
  QUILL_TRY(st.run());
  // The check comes after the INSERT has run, so there is a row for the rollback to take away;
  // failing earlier would prove nothing.
  if (args.fail) return unexpected(AppError::damaged("the body failed"));
  // The body is put between the quotes as it is, so the notes used here must hold no character
  // that JSON escapes.
  return Json{"\"" + args.body + "\""};
}

// What the body saw of the game row.
Result<Json, AppError> show_row(SaveCall& call, const NoArgs&) {
  // Gives year, phase, program and transaction flag in one string, such as "2027 preseason 1 0";
  // the bool turns into 0 or 1. The program id is there to be read because kReadProgram asks for
  // Needs::Program.
  return Json{"\"" + std::to_string(call.game.year) + " " + std::string(phase_name(call.game.phase)) + " " +
              std::to_string(call.program_id()) + " " + std::to_string(call.db.in_transaction()) + "\""};
}

// Returns no value of its own; with Needs::AnswerState in its table line the command answers the
// game state instead.
Result<void, AppError> next_year(SaveCall& call, const NoArgs&) {
  QUILL_TRY(call.db.exec("UPDATE game SET year = year + 1"));
  return {};
}

struct SaveCallTest : ::testing::Test {
  testing::SaveSession save;
  // Takes the entry itself and not a name, so the test commands below run the real path without
  // being in the app's command table.
  Reply run(const CommandEntry& e, std::string args = "{}") { return run_command(save.app(), e, args); }
  // On an empty table group_concat yields SQL NULL, which comes back as the text "NULL"; the tests
  // use that to mean that no note was kept. A save must be open, since db() reaches into the
  // session's save.
  std::string notes() { return testing_db::scalar_text(save.db(), "SELECT group_concat(body, ',') FROM notes"); }
};

const CommandEntry kWrite{"test_write", on_save<write_note>, Needs::Write};
const CommandEntry kReadProgram{"test_read", on_save<show_row>, Needs::Program};
const CommandEntry kNextYear{"test_year", on_save<next_year>, Needs::Write | Needs::AnswerState};

TEST_F(SaveCallTest, ArgumentsAreReadBeforeTheSaveIsLookedAt) {
  // No save is open in this test, so an answer about arguments shows that they were read first.
  // Only the third call, with good arguments, gets as far as the missing save.
  EXPECT_EQ(run(kWrite, R"({"fail":false})").json,
            R"("invalid args `body` for command `test_write`: command test_write missing required key body")");
  EXPECT_EQ(run(kWrite, R"({"body":"a","fail":3})").json,
            R"("invalid args `fail` for command `test_write`: invalid type: integer `3`, expected a boolean")");
  EXPECT_EQ(run(kWrite, R"({"body":"a","fail":false})").json, R"("no save is open")");
  EXPECT_EQ(save.log(), "") << "refusals are not logged";
}

TEST_F(SaveCallTest, TheBodySeesTheGameRowAndAProgramIsRequiredWhereTheLineSaysSo) {
  save.open(std::string(testing_db::kLeague) + std::string(kNotes));
  EXPECT_EQ(run(kReadProgram).json, "\"2027 preseason 1 0\"") << "a reading command opens no transaction";
  // The same command on the same save now differs only in the missing program, so the refusal can
  // have no other cause.
  testing_db::exec_ok(save.db(), "UPDATE game SET user_program_id = NULL");
  const Reply r = run(kReadProgram);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.json, R"("choose a program first")");
  EXPECT_EQ(save.log(), "");
}

TEST_F(SaveCallTest, AWritingBodyCommitsWholeOrNotAtAll) {
  save.open(std::string(testing_db::kLeague) + std::string(kNotes));
  EXPECT_EQ(run(kWrite, R"({"body":"kept","fail":false})").json, R"("kept")");
  const Reply failed = run(kWrite, R"({"body":"lost","fail":true})");
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.json, R"("save file is damaged: the body failed")");
  // One check for both halves: the first note survived its own commit and the second command's
  // rollback, and the second note is gone.
  EXPECT_EQ(notes(), "kept");
  EXPECT_FALSE(save.db().in_transaction());
  EXPECT_NE(save.log().find("save file is damaged: the body failed\n"), std::string::npos) << "damage is logged";
}

TEST_F(SaveCallTest, ADamagedGameRowIsAnsweredAndLoggedBeforeTheBodyRuns) {
  // The fixture runs this SQL on the file without reading the game row, which is how a phase that
  // can't be read gets into an open save.
  save.open(std::string(testing_db::kLeague) + std::string(kNotes) + "UPDATE game SET phase = 'halftime';");
  EXPECT_EQ(run(kWrite, R"({"body":"x","fail":false})").json, R"("save file is damaged: unknown phase 'halftime'")");
  EXPECT_EQ(notes(), "NULL") << "no note written";
  EXPECT_NE(save.log().find("save file is damaged: unknown phase 'halftime'"), std::string::npos);
}

TEST_F(SaveCallTest, TheStateAnsweredIsTheOneAfterTheCommit) {
  save.open(testing_db::kLeague);
  const Reply r = run(kNextYear);
  ASSERT_TRUE(r.ok) << r.json;
  // The comma ends the number, so a longer one starting with 2028 would not match. The league
  // starts in 2027; a state taken before the body ran would still say so.
  EXPECT_NE(r.json.find(R"("year":2028,)"), std::string::npos) << r.json;
  EXPECT_EQ(testing_db::scalar_text(save.db(), "SELECT year FROM game"), "2028");
}

// The one way a command holds a transaction: the row read under the write lock, the work rolled
// back unless committed, and work that read the save before the lock refused once the season
// has moved on from the row it read (a change of anything else lets it go on).
TEST_F(SaveCallTest, AWriteTurnHoldsTheRowItReadAndRefusesASeasonThatMovedOn) {
  save.open(std::string(testing_db::kLeague) + std::string(kNotes));
  db::Connection& c = save.db();
  // Read outside any transaction, as work done before the lock would read it; both parts of the
  // test compare against this one row.
  const auto before = load_game_row(c);
  ASSERT_TRUE(before);
  {
    // The braces matter: the turn is never committed, and its destructor at the closing brace is
    // what rolls the note back.
    auto turn = WriteTurn::begin_from(c, *before);
    ASSERT_TRUE(turn);
    EXPECT_TRUE(c.in_transaction());
    EXPECT_EQ(turn->game().year, 2027);
    testing_db::exec_ok(c, "INSERT INTO notes (body) VALUES ('dropped')");
  }
  EXPECT_FALSE(c.in_transaction());
  EXPECT_EQ(notes(), "NULL") << "an uncommitted turn rolls back";
  // Each case makes its change, tries a turn begun from the old row, then undoes the change so the
  // next starts from the same season. Year and phase count as the season moving on;
  // transfers_enabled does not.
  struct Case {
    std::string_view change, back;
    bool refused;
  } cases[] = {
      {"UPDATE game SET year = year + 1", "UPDATE game SET year = year - 1", true},
      {"UPDATE game SET phase = 'regular_season'", "UPDATE game SET phase = 'preseason'", true},
      {"UPDATE game SET transfers_enabled = 1", "UPDATE game SET transfers_enabled = 0", false},
  };
  for (const Case& k : cases) {
    testing_db::exec_ok(c, k.change);
    {
      // The turn must be gone before the transaction check after this block, whether it was
      // refused or committed.
      auto turn = WriteTurn::begin_from(c, *before);
      EXPECT_EQ(!turn, k.refused) << k.change;
      if (!turn) EXPECT_EQ(turn.error(), AppError::refusal(kSeasonMovedOn));
      else EXPECT_TRUE(turn->commit());
    }
    // A refused turn must let go of the lock too, or the undoing UPDATE would run inside its
    // transaction.
    EXPECT_FALSE(c.in_transaction()) << k.change;
    testing_db::exec_ok(c, k.back);
  }
}

TEST(CommandTable, SaveCommandsSayWhatTheyNeed) {
  struct Case {
    std::string_view name;
    Needs needs;
  };
  const Case cases[] = {
      {"league_rules", Needs::Reads},      {"list_universes", Needs::Library}, {"game_state", Needs::None},
      {"take_unlocks", Needs::None},       {"app_info", Needs::None},          {"import_universe", Needs::Library},
  };
  for (const auto& c : cases) {
    const CommandEntry* e = find_command(c.name);
    // ASSERT and not EXPECT, as the next line reads through the pointer.
    ASSERT_NE(e, nullptr) << c.name;
    // Cast to int so that a failure prints plain numbers.
    EXPECT_EQ(static_cast<int>(e->needs), static_cast<int>(c.needs)) << c.name;
  }
  // The order of the arguments counts: has(a, b) asks whether a includes b. Write and Program each
  // bring Save with them, but Save alone does not bring Program.
  EXPECT_TRUE(has(Needs::Write, Needs::Save)) << "a writing command works on the save";
  EXPECT_TRUE(has(Needs::Program, Needs::Save));
  EXPECT_FALSE(has(Needs::Save, Needs::Program));
}

}  // namespace
}  // namespace quill::app
