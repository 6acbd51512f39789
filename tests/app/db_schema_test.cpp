// The finished schema as the save format describes it: the 42 tables with their kinds,
// columns, references and indexes. Every file, new or migrated, must match it.
#include <string>
#include <utility>
#include <vector>

#include "tests/app/db_fixtures.hpp"

namespace quill {
namespace {

using testing_db::rows_text;

// One entry of kTables. expect_current_schema turns each into a line such as box_lines|1|1 and
// compares all the lines with one sorted query. Kinds need a check of their own because
// column_text shows nothing of them: a table that lost STRICT would still list the same columns.
struct TableKind {
  // The entries must stand in the order SQLite sorts names, which is by bytes, with the underscore
  // before the small letters: award_finalists before awards, coach_awards before coaches,
  // player_seasons before players. A new table put in another place makes the comparison fail even
  // when the schema is right.
  const char* name;
  // A STRICT table refuses a value that cannot be converted to the column's type, where an
  // ordinary one would store text in an INTEGER column.
  bool strict;
  bool without_rowid;
};

// Every table but recruit_favorites is STRICT; tables keyed on several columns are
// WITHOUT ROWID, except evaluations.
const TableKind kTables[] = {
    {"award_finalists", true, false},
    {"awards", true, false},
    {"boosters", true, false},
    {"box_lines", true, true},
    {"bracket_teams", true, true},
    {"brackets", true, false},
    {"budgets", true, true},
    {"coach_awards", true, false},
    {"coaches", true, false},
    {"commitments", true, false},
    {"conference_invites", true, true},
    {"conferences", true, false},
    {"development", true, true},
    {"draft_picks", true, true},
    {"evaluations", true, false},
    {"facilities", true, true},
    {"game", true, false},
    {"games", true, false},
    {"growth_factors", true, false},
    {"job_offers", true, true},
    {"live_games", true, false},
    {"plans", true, false},
    {"player_seasons", true, true},
    {"players", true, false},
    {"position_changes", true, true},
    {"preseason_rankings", true, true},
    {"programs", true, false},
    {"projection_runs", true, false},
    {"projects", true, false},
    {"promotions", true, true},
    {"recruit_favorites", false, false},
    {"recruit_pitches", true, false},
    {"rivalries", true, true},
    {"rivalry_heat", true, true},
    {"rotations", true, true},
    {"rushmore_events", true, false},
    {"rushmore_faces", true, true},
    {"scouting_reports", true, true},
    {"season_bests", true, true},
    {"seasons", true, true},
    {"standings_odds", true, true},
    {"training", true, true},
};

// Each column as "name TYPE [NOT NULL] [DEFAULT x] [PK]", in table order.
const std::pair<const char*, const char*> kColumns[] = {
    {"game", "id INTEGER PK, name TEXT NOT NULL, seed INTEGER NOT NULL, created_at TEXT NOT NULL, year INTEGER NOT NULL, phase TEXT NOT NULL, user_program_id INTEGER, transfers_enabled INTEGER NOT NULL DEFAULT 0, recruiting_week INTEGER NOT NULL DEFAULT 0, signing_wave INTEGER NOT NULL DEFAULT 0, universe TEXT, rules TEXT, naming TEXT"},
    {"conferences", "id INTEGER PK, name TEXT NOT NULL, abbrev TEXT NOT NULL, tier INTEGER"},
    {"programs", "id INTEGER PK, conference_id INTEGER NOT NULL, school TEXT NOT NULL, nickname TEXT NOT NULL, city TEXT NOT NULL, state TEXT NOT NULL, lat REAL NOT NULL, lon REAL NOT NULL, prestige INTEGER NOT NULL, roster_limit INTEGER NOT NULL, primary_color TEXT, secondary_color TEXT, reserves INTEGER NOT NULL DEFAULT 0, persona TEXT NOT NULL DEFAULT 'frugal', university_grant INTEGER"},
    {"coaches", "id INTEGER PK, program_id INTEGER, first_name TEXT NOT NULL, last_name TEXT NOT NULL, role TEXT NOT NULL, recruiting INTEGER NOT NULL, scouting INTEGER NOT NULL DEFAULT 50, development INTEGER NOT NULL DEFAULT 50, salary INTEGER NOT NULL DEFAULT 0, hired_year INTEGER, hire_prestige INTEGER, retired INTEGER NOT NULL DEFAULT 0, points INTEGER NOT NULL DEFAULT 0, debut INTEGER, original INTEGER NOT NULL DEFAULT 0"},
    {"players", "id INTEGER PK, program_id INTEGER, status TEXT NOT NULL, first_name TEXT NOT NULL, last_name TEXT NOT NULL, position TEXT NOT NULL, hand TEXT NOT NULL, height INTEGER NOT NULL, hs_class INTEGER NOT NULL, hometown TEXT NOT NULL, home_state TEXT NOT NULL, home_lat REAL NOT NULL, home_lon REAL NOT NULL, potential TEXT NOT NULL DEFAULT 'C', finishing INTEGER NOT NULL, mid_range INTEGER NOT NULL, three INTEGER NOT NULL, free_throw INTEGER NOT NULL, handle INTEGER NOT NULL, passing INTEGER NOT NULL, off_rebound INTEGER NOT NULL, def_rebound INTEGER NOT NULL, perimeter_d INTEGER NOT NULL, interior_d INTEGER NOT NULL, athleticism INTEGER NOT NULL, stamina INTEGER NOT NULL, stars INTEGER, national_rank INTEGER, position_rank INTEGER, recruit_position TEXT, post INTEGER NOT NULL DEFAULT 400, iq INTEGER NOT NULL DEFAULT 500"},
    {"recruit_pitches", "id INTEGER PK, year INTEGER NOT NULL, week INTEGER NOT NULL, recruit_id INTEGER NOT NULL, program_id INTEGER NOT NULL, coach_id INTEGER NOT NULL, gain INTEGER NOT NULL, busted INTEGER NOT NULL"},
    {"commitments", "recruit_id INTEGER PK, program_id INTEGER NOT NULL, year INTEGER NOT NULL, wave INTEGER NOT NULL"},
    {"scouting_reports", "recruit_id INTEGER NOT NULL PK, program_id INTEGER NOT NULL PK, coach_id INTEGER NOT NULL, year INTEGER NOT NULL, week INTEGER NOT NULL"},
    {"recruit_favorites", "recruit_id INTEGER PK"},
    {"brackets", "id INTEGER PK, year INTEGER NOT NULL, stage TEXT NOT NULL, number INTEGER NOT NULL, format TEXT NOT NULL, first_day INTEGER NOT NULL, champion_id INTEGER"},
    {"bracket_teams", "bracket_id INTEGER NOT NULL PK, seed INTEGER NOT NULL PK, program_id INTEGER NOT NULL"},
    {"games", "id INTEGER PK, year INTEGER NOT NULL, day INTEGER NOT NULL, stage TEXT NOT NULL, bracket_id INTEGER, slot INTEGER NOT NULL DEFAULT 0, conference INTEGER NOT NULL DEFAULT 0, neutral INTEGER NOT NULL DEFAULT 0, home_id INTEGER NOT NULL, away_id INTEGER NOT NULL, home_pts INTEGER, away_pts INTEGER, home_poss INTEGER, away_poss INTEGER, linescore TEXT, plays TEXT, managed INTEGER NOT NULL DEFAULT 0"},
    {"box_lines", "game_id INTEGER NOT NULL PK, player_id INTEGER NOT NULL PK, program_id INTEGER NOT NULL, slot INTEGER NOT NULL, position TEXT NOT NULL, started INTEGER NOT NULL, sec INTEGER NOT NULL, fgm INTEGER NOT NULL, fga INTEGER NOT NULL, tpm INTEGER NOT NULL, tpa INTEGER NOT NULL, ftm INTEGER NOT NULL, fta INTEGER NOT NULL, orb INTEGER NOT NULL, drb INTEGER NOT NULL, ast INTEGER NOT NULL, stl INTEGER NOT NULL, blk INTEGER NOT NULL, tov INTEGER NOT NULL, pf INTEGER NOT NULL, pts INTEGER NOT NULL, pm INTEGER NOT NULL, dfga INTEGER NOT NULL, dfgm INTEGER NOT NULL, dsaved INTEGER NOT NULL"},
    {"live_games", "game_id INTEGER PK, user_side INTEGER NOT NULL, sides TEXT NOT NULL, actions TEXT NOT NULL"},
    {"seasons", "program_id INTEGER NOT NULL PK, year INTEGER NOT NULL PK, w INTEGER NOT NULL, l INTEGER NOT NULL, conf_w INTEGER NOT NULL, conf_l INTEGER NOT NULL, conf_rank INTEGER NOT NULL, net_rank INTEGER, finish TEXT NOT NULL, prestige_before INTEGER NOT NULL, prestige_after INTEGER NOT NULL, conference_id INTEGER"},
    {"player_seasons", "player_id INTEGER NOT NULL PK, year INTEGER NOT NULL PK, program_id INTEGER NOT NULL PK, position TEXT NOT NULL DEFAULT '', g INTEGER NOT NULL DEFAULT 0, gs INTEGER NOT NULL DEFAULT 0, sec INTEGER NOT NULL DEFAULT 0, fgm INTEGER NOT NULL DEFAULT 0, fga INTEGER NOT NULL DEFAULT 0, tpm INTEGER NOT NULL DEFAULT 0, tpa INTEGER NOT NULL DEFAULT 0, ftm INTEGER NOT NULL DEFAULT 0, fta INTEGER NOT NULL DEFAULT 0, orb INTEGER NOT NULL DEFAULT 0, drb INTEGER NOT NULL DEFAULT 0, ast INTEGER NOT NULL DEFAULT 0, stl INTEGER NOT NULL DEFAULT 0, blk INTEGER NOT NULL DEFAULT 0, tov INTEGER NOT NULL DEFAULT 0, pf INTEGER NOT NULL DEFAULT 0, pts INTEGER NOT NULL DEFAULT 0, pm INTEGER NOT NULL DEFAULT 0, dfga INTEGER NOT NULL DEFAULT 0, dfgm INTEGER NOT NULL DEFAULT 0, dsaved INTEGER NOT NULL DEFAULT 0"},
    {"preseason_rankings", "year INTEGER NOT NULL PK, program_id INTEGER NOT NULL PK, rank INTEGER NOT NULL, power INTEGER NOT NULL, offense INTEGER NOT NULL, defense INTEGER NOT NULL, rebounding INTEGER NOT NULL, bench INTEGER NOT NULL"},
    {"standings_odds", "year INTEGER NOT NULL PK, played INTEGER NOT NULL PK, program_id INTEGER NOT NULL PK, conf_title REAL NOT NULL, field REAL NOT NULL, final_four REAL NOT NULL"},
    {"rotations", "program_id INTEGER NOT NULL PK, slot INTEGER NOT NULL PK, player_id INTEGER NOT NULL, minutes INTEGER NOT NULL"},
    {"plans", "program_id INTEGER PK, body TEXT NOT NULL"},
    {"projection_runs", "year INTEGER PK, used INTEGER NOT NULL"},
    {"training", "player_id INTEGER NOT NULL PK, year INTEGER NOT NULL PK, rating TEXT NOT NULL PK, gain INTEGER NOT NULL"},
    {"position_changes", "player_id INTEGER NOT NULL PK, year INTEGER NOT NULL PK, from_position TEXT NOT NULL"},
    {"development", "player_id INTEGER NOT NULL PK, year INTEGER NOT NULL PK, ovr_before INTEGER NOT NULL, ovr_after INTEGER NOT NULL, ratings_before TEXT NOT NULL DEFAULT '{}', ratings_after TEXT NOT NULL DEFAULT '{}'"},
    {"growth_factors", "player_id INTEGER PK, year INTEGER NOT NULL, staff INTEGER NOT NULL, budget INTEGER NOT NULL, practice INTEGER NOT NULL, performance INTEGER NOT NULL, share REAL NOT NULL, roll REAL NOT NULL, ceiling REAL NOT NULL"},
    {"draft_picks", "year INTEGER NOT NULL PK, player_id INTEGER NOT NULL PK, program_id INTEGER NOT NULL, pick INTEGER, seasons INTEGER NOT NULL, early INTEGER NOT NULL"},
    {"facilities", "program_id INTEGER NOT NULL PK, kind TEXT NOT NULL PK, level INTEGER NOT NULL, opened_year INTEGER NOT NULL DEFAULT 0"},
    {"projects", "id INTEGER PK, program_id INTEGER NOT NULL, kind TEXT NOT NULL, to_level INTEGER NOT NULL, cost INTEGER NOT NULL, started_year INTEGER NOT NULL, ready_year INTEGER NOT NULL, done INTEGER NOT NULL DEFAULT 0, renovation INTEGER NOT NULL DEFAULT 0"},
    {"boosters", "id INTEGER PK, program_id INTEGER, first_name TEXT NOT NULL, last_name TEXT NOT NULL, background TEXT NOT NULL, capacity INTEGER NOT NULL, enthusiasm INTEGER NOT NULL, wish TEXT NOT NULL, joined_year INTEGER NOT NULL, last_gift INTEGER NOT NULL DEFAULT 0, left_program INTEGER, left_year INTEGER, prior_enthusiasm INTEGER, prior_gift INTEGER, met_wish TEXT, met_year INTEGER, player_id INTEGER"},
    {"budgets", "program_id INTEGER NOT NULL PK, year INTEGER NOT NULL PK, conference INTEGER NOT NULL, tickets INTEGER NOT NULL, postseason INTEGER NOT NULL, boosters INTEGER NOT NULL, donors INTEGER NOT NULL, camps INTEGER NOT NULL, university INTEGER NOT NULL, salaries INTEGER NOT NULL, scholarships INTEGER NOT NULL, upkeep INTEGER NOT NULL, travel INTEGER NOT NULL, operations INTEGER NOT NULL DEFAULT 0, development INTEGER NOT NULL DEFAULT 0, recruiting INTEGER NOT NULL DEFAULT 0, projects INTEGER NOT NULL DEFAULT 0, home_games INTEGER NOT NULL DEFAULT 0, demand INTEGER NOT NULL DEFAULT 0, fans INTEGER NOT NULL DEFAULT 0, ticket_price INTEGER NOT NULL DEFAULT 0, exit_fee INTEGER NOT NULL DEFAULT 0"},
    {"evaluations", "coach_id INTEGER NOT NULL PK, year INTEGER NOT NULL PK, program_id INTEGER NOT NULL, expectation REAL NOT NULL, score REAL NOT NULL, recruiting REAL, class_rank INTEGER, expected_class_rank INTEGER, grade REAL NOT NULL, security INTEGER NOT NULL, seasons INTEGER NOT NULL, outcome TEXT NOT NULL, points INTEGER NOT NULL DEFAULT 0"},
    {"job_offers", "year INTEGER NOT NULL PK, program_id INTEGER NOT NULL PK, status TEXT NOT NULL DEFAULT 'open'"},
    {"conference_invites", "year INTEGER NOT NULL PK, program_id INTEGER NOT NULL PK, conference_id INTEGER NOT NULL PK, from_conference_id INTEGER NOT NULL, swap_id INTEGER NOT NULL, exit_fee INTEGER NOT NULL, status TEXT NOT NULL DEFAULT 'open'"},
    {"promotions", "year INTEGER NOT NULL PK, program_id INTEGER NOT NULL PK, from_conference_id INTEGER NOT NULL, to_conference_id INTEGER NOT NULL"},
    {"awards", "year INTEGER NOT NULL, kind TEXT NOT NULL, conference_id INTEGER, team INTEGER NOT NULL, slot TEXT, player_id INTEGER NOT NULL, program_id INTEGER NOT NULL"},
    {"award_finalists", "year INTEGER NOT NULL, kind TEXT NOT NULL, conference_id INTEGER, rank INTEGER NOT NULL, player_id INTEGER NOT NULL, program_id INTEGER NOT NULL"},
    {"coach_awards", "year INTEGER NOT NULL, conference_id INTEGER, rank INTEGER NOT NULL, coach_id INTEGER NOT NULL, program_id INTEGER NOT NULL"},
    {"season_bests", "year INTEGER NOT NULL PK, stat TEXT NOT NULL PK, player_id INTEGER NOT NULL, program_id INTEGER NOT NULL, value INTEGER NOT NULL"},
    {"rushmore_faces", "scope TEXT NOT NULL PK, scope_id INTEGER NOT NULL PK, player_id INTEGER NOT NULL PK, year INTEGER NOT NULL, picked_by INTEGER"},
    {"rushmore_events", "year INTEGER NOT NULL, scope TEXT NOT NULL, scope_id INTEGER NOT NULL, player_id INTEGER NOT NULL, replaced_id INTEGER, picked_by INTEGER"},
    {"rivalries", "program_a INTEGER NOT NULL PK, program_b INTEGER NOT NULL PK, since INTEGER NOT NULL, heat REAL NOT NULL"},
    {"rivalry_heat", "program_a INTEGER NOT NULL PK, program_b INTEGER NOT NULL PK, weight REAL NOT NULL, meetings INTEGER NOT NULL, a_wins INTEGER NOT NULL"},
};

// "table.column>table.column", sorted.
const char* const kReferences =
    "award_finalists.conference_id>conferences.id\n"
    "award_finalists.player_id>players.id\n"
    "award_finalists.program_id>programs.id\n"
    "awards.conference_id>conferences.id\n"
    "awards.player_id>players.id\n"
    "awards.program_id>programs.id\n"
    "boosters.left_program>programs.id\n"
    "boosters.player_id>players.id\n"
    "boosters.program_id>programs.id\n"
    "box_lines.game_id>games.id\n"
    "box_lines.player_id>players.id\n"
    "box_lines.program_id>programs.id\n"
    "bracket_teams.bracket_id>brackets.id\n"
    "bracket_teams.program_id>programs.id\n"
    "brackets.champion_id>programs.id\n"
    "budgets.program_id>programs.id\n"
    "coach_awards.coach_id>coaches.id\n"
    "coach_awards.conference_id>conferences.id\n"
    "coach_awards.program_id>programs.id\n"
    "coaches.program_id>programs.id\n"
    "commitments.program_id>programs.id\n"
    "commitments.recruit_id>players.id\n"
    "conference_invites.conference_id>conferences.id\n"
    "conference_invites.from_conference_id>conferences.id\n"
    "conference_invites.program_id>programs.id\n"
    "conference_invites.swap_id>programs.id\n"
    "development.player_id>players.id\n"
    "draft_picks.player_id>players.id\n"
    "draft_picks.program_id>programs.id\n"
    "evaluations.coach_id>coaches.id\n"
    "evaluations.program_id>programs.id\n"
    "facilities.program_id>programs.id\n"
    "game.user_program_id>programs.id\n"
    "games.away_id>programs.id\n"
    "games.bracket_id>brackets.id\n"
    "games.home_id>programs.id\n"
    "growth_factors.player_id>players.id\n"
    "job_offers.program_id>programs.id\n"
    "live_games.game_id>games.id\n"
    "plans.program_id>programs.id\n"
    "player_seasons.player_id>players.id\n"
    "player_seasons.program_id>programs.id\n"
    "players.program_id>programs.id\n"
    "position_changes.player_id>players.id\n"
    "preseason_rankings.program_id>programs.id\n"
    "programs.conference_id>conferences.id\n"
    "projects.program_id>programs.id\n"
    "promotions.from_conference_id>conferences.id\n"
    "promotions.program_id>programs.id\n"
    "promotions.to_conference_id>conferences.id\n"
    "recruit_favorites.recruit_id>players.id\n"
    "recruit_pitches.coach_id>coaches.id\n"
    "recruit_pitches.program_id>programs.id\n"
    "recruit_pitches.recruit_id>players.id\n"
    "rivalries.program_a>programs.id\n"
    "rivalries.program_b>programs.id\n"
    "rivalry_heat.program_a>programs.id\n"
    "rivalry_heat.program_b>programs.id\n"
    "rotations.player_id>players.id\n"
    "rotations.program_id>programs.id\n"
    "rushmore_events.picked_by>coaches.id\n"
    "rushmore_events.player_id>players.id\n"
    "rushmore_events.replaced_id>players.id\n"
    "rushmore_faces.picked_by>coaches.id\n"
    "rushmore_faces.player_id>players.id\n"
    "scouting_reports.coach_id>coaches.id\n"
    "scouting_reports.program_id>programs.id\n"
    "scouting_reports.recruit_id>players.id\n"
    "season_bests.player_id>players.id\n"
    "season_bests.program_id>programs.id\n"
    "seasons.conference_id>conferences.id\n"
    "seasons.program_id>programs.id\n"
    "standings_odds.program_id>programs.id\n"
    "training.player_id>players.id"
;

// Named indexes and the UNIQUE constraint of recruit_pitches: name, table, unique, origin, columns.
const char* const kIndexes =
    "award_finalists_year|award_finalists|0|c|year\n"
    "awards_player|awards|0|c|player_id\n"
    "awards_year|awards|0|c|year\n"
    "boosters_player|boosters|0|c|player_id\n"
    "boosters_program|boosters|0|c|program_id\n"
    "box_lines_player|box_lines|0|c|player_id\n"
    "box_lines_program|box_lines|0|c|program_id\n"
    "brackets_year|brackets|0|c|year,stage\n"
    "coach_awards_scope_rank|coach_awards|1|c|year,<expr>,rank\n"
    "coaches_program|coaches|0|c|program_id\n"
    "conference_invites_program|conference_invites|0|c|program_id,status\n"
    "draft_picks_program|draft_picks|0|c|program_id,year\n"
    "evaluations_program|evaluations|0|c|program_id,year\n"
    "games_away|games|0|c|away_id,year\n"
    "games_bracket|games|0|c|bracket_id\n"
    "games_day|games|0|c|year,day\n"
    "games_home|games|0|c|home_id,year\n"
    "player_seasons_year|player_seasons|0|c|year\n"
    "players_class|players|0|c|hs_class,status\n"
    "players_program|players|0|c|program_id,status\n"
    "projects_program|projects|0|c|program_id\n"
    "recruit_pitches_recruit|recruit_pitches|0|c|recruit_id,program_id\n"
    "rivalries_b|rivalries|0|c|program_b\n"
    "rushmore_events_scope|rushmore_events|0|c|scope,scope_id\n"
    "seasons_year|seasons|0|c|year\n"
    "sqlite_autoindex_recruit_pitches_1|recruit_pitches|1|u|year,week,recruit_id,program_id";

std::string column_text(db::Connection& c, const char* table) {
  auto st = c.prepare(
      "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_xinfo(?1) WHERE hidden = 0 ORDER BY cid");
  // EXPECT and not ASSERT, as the ASSERT macros return without a value and do not compile in a
  // function that returns a string.
  EXPECT_TRUE(st) << st.error().message;
  st->bind(1, table);
  std::string out;
  for (;;) {
    auto row = st->step();
    EXPECT_TRUE(row) << row.error().message;
    // step() has three outcomes: an error, true for a row and false at the end. The error is
    // already recorded by the line above, and leaving the loop on it keeps a failing statement
    // from being stepped again and again.
    if (!row || !*row) break;
    if (!out.empty()) out += ", ";
    out += st->column_text(0) + " " + st->column_text(1);
    // Tables keyed on a single column show no NOT NULL for it, as in id INTEGER PK, whereas each
    // column of a longer key reads NOT NULL PK.
    if (st->column_int64(2)) out += " NOT NULL";
    // dflt_value is the SQL text of the default and NULL when there is none. Text defaults
    // therefore keep their quotes, as in persona TEXT NOT NULL DEFAULT 'frugal', and a default of
    // 0 is still printed.
    if (!st->is_null(3)) out += " DEFAULT " + st->column_text(3);
    // pk is 0 outside the primary key and otherwise the place in it, counted from 1. In a key of
    // two columns the values 1 and 2 both print PK: the text tells which columns form the key, not
    // their places.
    if (st->column_int64(4)) out += " PK";
  }
  return out;
}

// Checks a file against the format, so that a new file and each migrated one are held to it.
void expect_current_schema(db::Connection& c) {
  // The expected text takes the shape rows_text gives: cells joined by a bar, rows by a newline,
  // and no newline after the last row.
  std::string expected_tables;
  for (const auto& t : kTables) {
    if (!expected_tables.empty()) expected_tables += "\n";
    // SQLite returns the two flags as the integers 0 and 1, hence digits instead of true and
    // false. The first entry gives award_finalists|1|0, and recruit_favorites gives
    // recruit_favorites|0|0.
    expected_tables += std::string(t.name) + "|" + (t.strict ? "1" : "0") + "|" + (t.without_rowid ? "1" : "0");
  }
  EXPECT_EQ(rows_text(c,
                      "SELECT name, strict, wr FROM pragma_table_list WHERE schema = 'main' AND type = 'table' "
                      "AND name NOT LIKE 'sqlite_%' ORDER BY name"),
            expected_tables);

  // Tables are looked up by name, so kColumns is free to keep an order of its own. The streamed
  // name tells which table differs, and as EXPECT goes on after a failure, one run reports each
  // listed table that is wrong.
  for (const auto& [table, columns] : kColumns) EXPECT_EQ(column_text(c, table), columns) << table;

  EXPECT_EQ(rows_text(c,
                      "SELECT t.name || '.' || f.\"from\" || '>' || f.\"table\" || '.' || f.\"to\" "
                      "FROM sqlite_schema t, pragma_foreign_key_list(t.name) f WHERE t.type = 'table' "
                      "ORDER BY 1"),
            kReferences);

  // origin is c for CREATE INDEX, u for a UNIQUE constraint and pk for a primary key; the last is
  // left out, since the PK marks in kColumns show the keys. The inner query sorts by seqno before
  // group_concat joins the names, because column order decides which lookups an index can serve.
  // An indexed expression has no name, so COALESCE puts a fixed word in its place, as for
  // coach_awards_scope_rank. SQLite itself names the index of a UNIQUE constraint, hence
  // sqlite_autoindex_recruit_pitches_1.
  EXPECT_EQ(rows_text(c,
                      "SELECT i.name, t.name, i.\"unique\", i.origin, "
                      "(SELECT group_concat(x, ',') FROM (SELECT COALESCE(k.name, '<expr>') AS x "
                      "FROM pragma_index_info(i.name) k ORDER BY k.seqno)) "
                      "FROM sqlite_schema t, pragma_index_list(t.name) i WHERE t.type = 'table' "
                      "AND i.origin <> 'pk' ORDER BY i.name"),
            kIndexes);
}

TEST(SaveSchema, ANewFileHasExactlyTheFortyTwoTablesOfTheFormat) {
  testing_db::TempDir dir;
  auto c = db::open_save_db(dir.file("new.sqlite"));
  ASSERT_TRUE(c) << c.error().message;
  // Both lists are kept by hand, so their sizes are checked before use. A table left out of
  // kTables would fail the comparison of kinds anyway, but one left out of kColumns would go
  // unnoticed, as the loop there visits only what is listed. A new table raises both numbers.
  ASSERT_EQ(std::size(kTables), 42u);
  ASSERT_EQ(std::size(kColumns), 42u);
  expect_current_schema(*c);
  // A file at version 11 still holds strategies, which a later script replaces with plans. The
  // search has no type filter, so an index or view of that name would count too.
  EXPECT_EQ(rows_text(*c, "SELECT COUNT(*) FROM sqlite_schema WHERE name = 'strategies'"), "0");
}

// Thirteen starts, versions 0 to 12, each climb to 13 and must end with the schema of a new file.
// The start at 0 goes through all the scripts, the one at 12 through script 12 alone, so each
// script is once the first to run on a reopened file.
TEST(SaveSchema, FilesMigratedFromEveryOlderVersionEqualANewFile) {
  testing_db::TempDir dir;
  // Declared outside the block so that the text outlives the connection, which closes before the
  // migrations begin.
  std::string fresh;
  {
    auto c = db::open_save_db(dir.file("fresh.sqlite"));
    ASSERT_TRUE(c) << c.error().message;
    fresh = testing_db::schema_dump(*c);
  }
  // 12 is the last version below the current 13. A new script moves this bound, the 13 expected
  // below and the same number in the tests that open a save.
  for (std::int64_t v = 0; v <= 12; ++v) {
    SCOPED_TRACE("from version " + std::to_string(v));
    // One folder serves all rounds, so each file takes its version into its name, v0.sqlite to
    // v12.sqlite, and none meets a file that an earlier round has already migrated.
    const auto path = dir.file("v" + std::to_string(v) + ".sqlite");
    testing_db::make_at_version(path, v);
    auto c = db::open_save_db(path);
    ASSERT_TRUE(c) << c.error().message;
    EXPECT_EQ(testing_db::user_version(*c), 13);
    // This holds migrated files to a new one. It would still pass if both drifted in the same way,
    // which the check against the written lists on the next line catches.
    EXPECT_EQ(testing_db::schema_dump(*c), fresh);
    expect_current_schema(*c);
  }
}

}  // namespace
}  // namespace quill
