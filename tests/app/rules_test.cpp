// League rules: reading the stored text with its defaults and faults, storing, the creation
// checks, and the league_rules command.
#include <optional>
#include <string>
#include <vector>

#include "app/data_folder.hpp"
#include "app/rules.hpp"
#include "app/save/rules_command.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::kGameRow;
using testing_db::memory_save;

// Writes the text straight into the column, past store_rules, so a test can store what store_rules
// would not write; std::nullopt is bound as SQL NULL. The game row with id 1 must already exist,
// for on an empty table the UPDATE matches nothing and still succeeds. A failed ASSERT returns
// from this helper only: the calling test is marked failed but runs on.
void set_rules_text(db::Connection& c, const std::optional<std::string>& text) {
  auto st = c.prepare("UPDATE game SET rules = ?1 WHERE id = 1");
  ASSERT_TRUE(st);
  st->bind(1, text);
  ASSERT_TRUE(st->run());
}

// Starts from default Rules and lets the lambda alter them, so a case names just the fields it is
// about and the others follow whatever defaults Rules has.
Rules with(auto change) {
  Rules r;
  change(r);
  return r;
}

TEST(LoadLeagueRules, StoredTextsAndWhatTheyReadAs) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    Rules expected;
  };
  // Reading judges types, not league limits: a field of 48 loads here though check_rules refuses
  // it. A missing member keeps its default, and members may come in another order. The array form
  // goes by position instead: field, automatic_bids, conference_tournaments, conference_games,
  // holiday_events, coach_firing, conference_invites, early_entry, promotion. The braced Rules
  // values in these tests use the same order.
  const std::vector<Case> cases = {
      {"NULL column", std::nullopt, Rules{}},
      {"empty object", "{}", Rules{}},
      {"white space around", " \n\t{}\r\n ", Rules{}},
      {"only promotion", R"({"promotion":2})", with([](Rules& r) { r.promotion = 2; })},
      {"a field only creation refuses", R"({"field":48})", with([](Rules& r) { r.field = 48; })},
      {"unknown keys skipped with their values", R"({"extra":{"a":[1,{"b":null}]},"field":32,"more":"x"})",
       with([](Rules& r) { r.field = 32; })},
      {"members in reverse order",
       R"({"promotion":1,"early_entry":false,"conference_invites":false,"coach_firing":false,"holiday_events":false,)"
       R"("conference_games":14,"conference_tournaments":"top_eight","automatic_bids":false,"field":64})",
       Rules{64, false, ConferenceTournaments::TopEight, 14, false, false, false, false, 1}},
      {"array form", R"([16,false,"none",12,true,false,true,false,3])",
       Rules{16, false, ConferenceTournaments::None, 12, true, false, true, false, 3}},
      {"short array keeps the defaults after it", R"([32,false])",
       with([](Rules& r) {
         // Position 0 is field and position 1 is automatic_bids; the seven members after them are
         // absent and keep their defaults.
         r.field = 32;
         r.automatic_bids = false;
       })},
      {"format as a one-member object", R"({"conference_tournaments":{"none":null}})",
       with([](Rules& r) { r.conference_tournaments = ConferenceTournaments::None; })},
      {"largest values of each type", R"({"field":18446744073709551615,"conference_games":-2147483648,"promotion":255})",
       with([](Rules& r) {
         // The edges of u64, i32 and u8 must load exactly, without wrapping or clipping. One step
         // past the i32 edge, 2147483648 for conference_games, is refused in the next test.
         r.field = UINT64_MAX;
         r.conference_games = INT32_MIN;
         r.promotion = 255;
       })},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // A new database for each case, so a text left by the case before can't be what is read.
    db::Connection c = memory_save(kGameRow);
    set_rules_text(c, k.stored);
    auto r = load_league_rules(c);
    // The text after << is built only when the assertion fails, so r.error() is not touched while
    // r holds rules.
    ASSERT_TRUE(r) << format_app_error(r.error());
    EXPECT_EQ(*r, k.expected);
  }
}

TEST(LoadLeagueRules, UnreadableTextIsADamagedSave) {
  struct Case {
    const char* stored;
    const char* message;
  };
  const Case cases[] = {
      {R"({"field":68,"field":64})", "duplicate field `field` at line 1 column 21"},
      {R"({"extra":1,"extra":2})", "duplicate field `extra` at line 1 column 20"},
      {R"({"conference_tournaments":"half"})",
       "unknown variant `half`, expected one of `all`, `top_eight`, `none` at line 1 column 33"},
      {R"({"field":-1})", "invalid value: integer `-1`, expected u64 at line 1 column 12"},
      {R"({"promotion":300})", "invalid value: integer `300`, expected u8 at line 1 column 17"},
      {R"({"conference_games":2147483648})", "invalid value: integer `2147483648`, expected i32 at line 1 column 31"},
      {R"({"field":68.0})", "invalid type: floating point `68.0`, expected u64 at line 1 column 14"},
      {R"({"automatic_bids":1})", "invalid type: integer `1`, expected a boolean at line 1 column 20"},
      {R"({"promotion":null})", "invalid type: null, expected u8 at line 1 column 18"},
      {"null", "invalid type: null, expected struct Rules at line 1 column 5"},
      {"{} {}", "trailing characters at line 1 column 4"},
      {"", "EOF while parsing a value at line 1 column 1"},
      {"{\"field\":\n68,", "EOF while parsing an object at line 2 column 4"},
      {R"([64,true,"all",20,true,true,true,true,0,1])", "trailing characters at line 1 column 41"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.stored);
    db::Connection c = memory_save(kGameRow);
    set_rules_text(c, std::string(k.stored));
    auto r = load_league_rules(c);
    ASSERT_FALSE(r);
    // The kind is checked besides the text, since code that handles the error can branch on the
    // kind, while the text is what the player reads.
    EXPECT_EQ(r.error().kind, AppError::Kind::Damaged);
    EXPECT_EQ(format_app_error(r.error()), std::string("save file is damaged: league rules: ") + k.message);
  }
}

TEST(LoadLeagueRules, NoGameRowIsTheDatabaseError) {
  // Without kGameRow the table has no row at all. That differs from a row whose rules are NULL:
  // NULL reads as the defaults, a missing row is an error.
  db::Connection c = memory_save();
  auto r = load_league_rules(c);
  ASSERT_FALSE(r);
  EXPECT_EQ(format_app_error(r.error()), "database error: Query returned no rows");
}

TEST(StoreRules, WritesTheCompactTextThatReadsBackEqual) {
  db::Connection c = memory_save(kGameRow);
  const Rules defaults;
  // Every member is written, defaults too, in a fixed order and without spaces; the comparison is
  // of the exact text, so reordering the members fails it.
  EXPECT_EQ(rules_json(defaults),
            R"({"field":68,"automatic_bids":true,"conference_tournaments":"all","conference_games":20,)"
            R"("holiday_events":true,"coach_firing":true,"conference_invites":true,"early_entry":true,"promotion":0})");

  // The last four flags alternate false, true, false, true, so two neighbours swapped in the
  // writer would show in the text.
  const Rules mine{32, false, ConferenceTournaments::TopEight, 13, false, true, false, true, 2};
  ASSERT_TRUE(store_rules(c, mine));
  // The column is read by plain SQL before load_league_rules is tried, so a mistake shared by
  // writer and reader can't cancel itself out.
  EXPECT_EQ(testing_db::scalar_text(c, "SELECT rules FROM game WHERE id = 1"),
            R"({"field":32,"automatic_bids":false,"conference_tournaments":"top_eight","conference_games":13,)"
            R"("holiday_events":false,"coach_firing":true,"conference_invites":false,"early_entry":true,"promotion":2})");
  auto back = load_league_rules(c);
  ASSERT_TRUE(back) << format_app_error(back.error());
  EXPECT_EQ(*back, mine);
}

TEST(CheckRules, TheFirstFailingLimitIsReported) {
  struct Case {
    const char* name;
    Rules rules;
    std::size_t programs;
    const char* error;  // nullptr: passes
  };
  // The cases fix the order of the checks: a supported field (16, 32, 64 or 68 pass here), enough
  // programs for it, 12 to 20 conference games, promotion of at most 3. The last three rows break
  // several limits at once and expect only the earliest: a field of 16 with 16 programs passes the
  // first two checks, so 30 games is reported and promotion 9 is not.
  const std::vector<Case> cases = {
      {"defaults", Rules{}, 68, nullptr},
      {"field 16", with([](Rules& r) { r.field = 16; }), 16, nullptr},
      {"field 32", with([](Rules& r) { r.field = 32; }), 40, nullptr},
      {"field 64", with([](Rules& r) { r.field = 64; }), 64, nullptr},
      {"field 48", with([](Rules& r) { r.field = 48; }), 100, "a field of 48 isn't supported"},
      {"field 0", with([](Rules& r) { r.field = 0; }), 100, "a field of 0 isn't supported"},
      {"field 68 of 60 programs", Rules{}, 60, "a field of 68 needs at least 68 programs"},
      {"field 68 of 67 programs", Rules{}, 67, "a field of 68 needs at least 68 programs"},
      {"21 conference games", with([](Rules& r) { r.conference_games = 21; }), 68, "conference games run 12\u201320"},
      {"11 conference games", with([](Rules& r) { r.conference_games = 11; }), 68, "conference games run 12\u201320"},
      {"12 conference games", with([](Rules& r) { r.conference_games = 12; }), 68, nullptr},
      {"13 conference games", with([](Rules& r) { r.conference_games = 13; }), 68, nullptr},
      {"promotion 3", with([](Rules& r) { r.promotion = 3; }), 68, nullptr},
      {"promotion 4", with([](Rules& r) { r.promotion = 4; }), 68, "promotion moves at most 3 teams a tier"},
      {"flags and format pass with any value",
       Rules{68, false, ConferenceTournaments::None, 20, false, false, false, false, 0}, 68, nullptr},
      {"all wrong: the field first",
       Rules{48, true, ConferenceTournaments::All, 30, true, true, true, true, 9}, 8, "a field of 48 isn't supported"},
      {"size then games", Rules{64, true, ConferenceTournaments::All, 30, true, true, true, true, 9}, 8,
       "a field of 64 needs at least 64 programs"},
      {"games then promotion", Rules{16, true, ConferenceTournaments::All, 30, true, true, true, true, 9}, 16,
       "conference games run 12\u201320"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The number of programs is passed beside the rules because Rules does not hold it.
    auto r = check_rules(k.rules, k.programs);
    if (!k.error) {
      EXPECT_TRUE(r) << format_app_error(r.error());
    } else {
      ASSERT_FALSE(r);
      // A Message error is formatted as its bare text, without the "save file is damaged: " put
      // before a Damaged one.
      EXPECT_EQ(r.error().kind, AppError::Kind::Message);
      EXPECT_EQ(format_app_error(r.error()), k.error);
    }
  }
}

// The command through the real router, on a save file held by the session.
struct LeagueRulesCommand : ::testing::Test {
  testing::SaveSession save;
  // The save is opened with its game row first, and only then is the rules column overwritten.
  void open(std::optional<std::string> rules) { set_rules_text(save.open(kGameRow), rules); }
};

TEST_F(LeagueRulesCommand, AnswersTheStoredRules) {
  // Two members, out of order, are stored; the answer has all nine in the writer's order, so it is
  // the loaded Rules written anew and not the stored text passed through.
  open(std::string(R"({"promotion":2,"field":64})"));
  EXPECT_EQ(save.ok("league_rules"),
            R"({"field":64,"automatic_bids":true,"conference_tournaments":"all","conference_games":20,)"
            R"("holiday_events":true,"coach_firing":true,"conference_invites":true,"early_entry":true,"promotion":2})");
  EXPECT_EQ(save.log(), "");
}

TEST_F(LeagueRulesCommand, WithoutASaveIsRefusedAndNotLogged) {
  // The fixture starts the app without a save, and this test never calls open. The inner quotes
  // belong to the answer, which is a JSON string.
  EXPECT_EQ(save.err("league_rules"), R"("no save is open")");
  EXPECT_EQ(save.log(), "");
}

TEST_F(LeagueRulesCommand, OfADamagedSaveIsAnsweredAndLogged) {
  // The text is 9 characters long and ends where a value should start, hence column 10 in the
  // message.
  open(std::string("{\"field\":"));
  const std::string text = "save file is damaged: league rules: EOF while parsing a value at line 1 column 10";
  EXPECT_EQ(save.err("league_rules"), "\"" + text + "\"");
  const std::string log = save.log();
  // Guards the substr below: the sizes are unsigned, so with a shorter log the subtraction would
  // wrap to a huge position and substr would throw.
  ASSERT_GE(log.size(), text.size() + 1);
  // Only the end of the log is compared, which leaves open what the log puts before the message.
  EXPECT_EQ(log.substr(log.size() - text.size() - 1), text + "\n");
}

}  // namespace
}  // namespace quill::app
