// The off-season steps of the programs and players, run on a real new save of fifty programs
// through an AdvanceRun, with the rows the earlier steps would have written set by the test:
// the books and the budget decisions, the booster year, the draft and the departures, the
// growth of the players and the other programs' training picks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/advance/steps.hpp"
#include "app/db/open.hpp"
#include "app/tables/game.hpp"
#include "engine/league/enums.hpp"
#include "tests/app/new_save_fixture.hpp"

namespace quill::app {
namespace {

using testing::ProgramSaveTest;
using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;
using Step = steps::StepResult (*)(AdvanceRun&);

steps::StepResult run_step(OpenSave& save, Step step, LegacyRankings rankings = {}) {
  auto game = load_game_row(save.connection);
  EXPECT_TRUE(game) << (game ? "" : format_app_error(game.error()));
  SaveCall call{save, save.connection, *game};
  AdvanceRun run{call, std::move(rankings), {}};
  return step(run);
}

std::string error_text(const steps::StepResult& r) { return r ? "" : format_app_error(r.error()); }

// The season as the close would leave it: every game played, a seasons row per program with a
// record and a finish cycling through all ten, a champion among them.
constexpr std::string_view kPlayedSeason = R"(
UPDATE games SET home_pts = 70 + id % 9, away_pts = 64 + id % 13, home_poss = 68, away_poss = 68 WHERE year = {1};
INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, prestige_before, prestige_after)
  SELECT id, {1}, 8 + id % 17, 24 - id % 17, 10, 10, 1 + id % 6,
         CASE id % 10 WHEN 0 THEN 'none' WHEN 1 THEN 'conference' WHEN 2 THEN 'first_four'
           WHEN 3 THEN 'first_round' WHEN 4 THEN 'second_round' WHEN 5 THEN 'sweet_sixteen'
           WHEN 6 THEN 'elite_eight' WHEN 7 THEN 'final_four' WHEN 8 THEN 'finals' ELSE 'champion' END,
         prestige, prestige
  FROM programs;
)";

struct OffseasonTest : ProgramSaveTest {
  OpenSave& save() { return *s.app().session.save; }
  steps::StepResult step(Step f, LegacyRankings rankings = {}) { return run_step(save(), f, std::move(rankings)); }
  void play_season() { exec(sql(kPlayedSeason)); }
  std::int64_t count(std::string_view q) { return std::stoll(value(q)); }
};

// ---------------------------------------------------------------------------------------------
// entering the budget phase

TEST_F(OffseasonTest, EnteringInvestmentBooksEveryProgram) {
  play_season();
  // ten of the market retire, so ten new assistants come in
  exec("UPDATE coaches SET retired = 1 WHERE id IN "
       "(SELECT id FROM coaches WHERE program_id IS NULL AND retired = 0 ORDER BY id LIMIT 10)");
  const std::int64_t pool = count("SELECT COUNT(*) FROM coaches WHERE program_id IS NULL AND retired = 0");
  ASSERT_LT(pool, 150);
  const std::int64_t coaches = count("SELECT COUNT(*) FROM coaches");
  // one program alone in a conference of its own, one paying for a move it accepted this year
  exec("INSERT INTO conferences (name, abbrev) VALUES ('Lonely', 'LON')");
  exec(sql("UPDATE programs SET conference_id = (SELECT MAX(id) FROM conferences) WHERE id = {0} + 1"));
  exec(sql("INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, swap_id, exit_fee, "
           "status) SELECT {1}, {0} + 2, c.id, c.id, {0} + 3, 1000003, 'accepted' FROM conferences c "
           "ORDER BY c.id LIMIT 1"));
  const std::string gifts_before =
      rows_text(s.db(), "SELECT id, last_gift FROM boosters WHERE program_id IS NOT NULL ORDER BY id");
  // a project started for a wish raises its boosters' enthusiasm after the gifts are booked
  exec("CREATE TEMP TABLE pledges AS SELECT id, capacity, enthusiasm FROM boosters WHERE program_id IS NOT NULL");

  ASSERT_EQ(error_text(step(steps::run_yearly_finances)), "");

  // the market is back to 150 with assistants debuting next season
  EXPECT_EQ(count("SELECT COUNT(*) FROM coaches WHERE program_id IS NULL AND retired = 0"), 150);
  EXPECT_EQ(count("SELECT COUNT(*) FROM coaches"), coaches + (150 - pool));
  EXPECT_EQ(count("SELECT COUNT(*) FROM coaches WHERE debut = {1} + 1 AND original = 0 AND role = 'assistant' "
                  "AND program_id IS NULL"),
            150 - pool);
  // a budgets row for every program, reserves never below zero
  EXPECT_EQ(count("SELECT COUNT(*) FROM budgets WHERE year = {1}"), count("SELECT COUNT(*) FROM programs"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM programs WHERE reserves < 0 OR university_grant IS NULL"), 0);
  // the user's allocation waits for the user; the other programs spent
  EXPECT_EQ(value("SELECT development || ',' || recruiting || ',' || projects FROM budgets "
                  "WHERE program_id = {0} AND year = {1}"),
            "0,0,0");
  EXPECT_EQ(count("SELECT COUNT(*) FROM projects WHERE program_id = {0}"), 0);
  EXPECT_GT(count("SELECT COUNT(*) FROM budgets WHERE year = {1} AND development > 0"), 40);
  // the postseason money by finish
  EXPECT_EQ(count("SELECT COUNT(*) FROM budgets b JOIN seasons s ON s.program_id = b.program_id AND s.year = b.year "
                  "WHERE b.year = {1} AND b.postseason != CASE s.finish WHEN 'first_four' THEN 60000 "
                  "WHEN 'first_round' THEN 120000 WHEN 'second_round' THEN 220000 WHEN 'sweet_sixteen' THEN 360000 "
                  "WHEN 'elite_eight' THEN 520000 WHEN 'final_four' THEN 700000 WHEN 'finals' THEN 850000 "
                  "WHEN 'champion' THEN 1050000 ELSE 0 END"),
            0);
  // the lines read from the save
  EXPECT_EQ(count("SELECT COUNT(*) FROM budgets b WHERE b.year = {1} AND (b.salaries != (SELECT COALESCE(SUM(salary), "
                  "0) FROM coaches WHERE program_id = b.program_id) OR b.scholarships != 45000 * (SELECT COUNT(*) "
                  "FROM players WHERE program_id = b.program_id AND status = 'rostered' AND hs_class < {1}) OR "
                  "b.boosters != (SELECT COALESCE(SUM(last_gift), 0) FROM boosters WHERE program_id = b.program_id) "
                  "OR b.home_games != (SELECT COUNT(*) FROM games WHERE home_id = b.program_id AND year = {1} AND "
                  "NOT neutral))"),
            0);
  EXPECT_EQ(value("SELECT travel FROM budgets WHERE program_id = {0} + 1 AND year = {1}"), "60000");
  EXPECT_EQ(count("SELECT COUNT(*) FROM budgets WHERE year = {1} AND travel <= 60000"), 1);
  EXPECT_EQ(value("SELECT exit_fee FROM budgets WHERE program_id = {0} + 2 AND year = {1}"), "200000");
  EXPECT_EQ(count("SELECT COUNT(*) FROM budgets WHERE year = {1} AND exit_fee != 0"), 1);
  // each current booster's gift, the last one kept as the prior gift
  EXPECT_EQ(count("SELECT COUNT(*) FROM boosters b JOIN pledges p ON p.id = b.id WHERE b.last_gift != "
                  "CAST(ROUND(p.capacity * (MIN(MAX(p.enthusiasm, 0), 100) * 0.8 / 100 + 0.2)) AS INTEGER)"),
            0);
  EXPECT_GT(count("SELECT COUNT(*) FROM pledges"), 100);
  EXPECT_EQ(rows_text(s.db(), "SELECT id, prior_gift FROM boosters WHERE program_id IS NOT NULL ORDER BY id"), gifts_before);
}

TEST_F(OffseasonTest, PromotionLadderTravelIsFlat) {
  play_season();
  exec("UPDATE game SET rules = json_set(COALESCE(rules, '{}'), '$.promotion', 1)");
  exec("INSERT INTO coaches (first_name, last_name, role, recruiting) SELECT 'Extra', 'Coach', 'assistant', 40 "
       "FROM programs LIMIT 20");
  ASSERT_GE(count("SELECT COUNT(*) FROM coaches WHERE program_id IS NULL AND retired = 0"), 150);
  ASSERT_EQ(error_text(step(steps::run_yearly_finances)), "");
  EXPECT_EQ(value("SELECT MIN(travel) || ',' || MAX(travel) FROM budgets WHERE year = {1}"), "175000,175000");
  // a full pool draws no new coach
  EXPECT_EQ(count("SELECT COUNT(*) FROM coaches WHERE debut = {1} + 1"), 0);
}

// ---------------------------------------------------------------------------------------------
// the booster year

TEST_F(OffseasonTest, BoostersJudgeTheSeason) {
  // four programs with one booster each, by the season they had; the fifth played no season
  struct Case {
    const char* what;
    int w, l, conf_rank;
    const char* finish;
    std::int64_t enthusiasm;
    const char* wish;
    std::int64_t after;
    bool met;
    const char* kept_wish;  // when unmet
  } cases[] = {
      {"15-15, unmet", 15, 15, 3, "none", 50, "postseason", 46, false, "postseason"},
      {"30-2 champion", 30, 2, 1, "champion", 90, "wins:25", 100, true, ""},
      {"12 after 5-25", 5, 25, 8, "none", 12, "conference_title", 0, false, "conference_title"},
      {"unreadable wish", 15, 15, 2, "none", 50, "wins:lots", 46, false, "postseason"},
  };
  exec("DELETE FROM boosters");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::int64_t at = program + static_cast<std::int64_t>(i);
    exec(fmt::format("INSERT INTO seasons (program_id, year, w, l, conf_w, conf_l, conf_rank, finish, "
                     "prestige_before, prestige_after) VALUES ({}, {}, {}, {}, 0, 0, {}, '{}', 50, 50)",
                     at, year, c.w, c.l, c.conf_rank, c.finish));
    exec(fmt::format("INSERT INTO boosters (id, program_id, first_name, last_name, background, capacity, enthusiasm, "
                     "wish, joined_year) VALUES ({}, {}, 'B', 'Oster', 'x', 100000, {}, '{}', 2000)",
                     i + 1, at, c.enthusiasm, c.wish));
  }
  exec(fmt::format("INSERT INTO boosters (id, program_id, first_name, last_name, background, capacity, enthusiasm, "
                   "wish, joined_year) VALUES (99, {}, 'No', 'Season', 'x', 100000, 33, 'wins:lots', 2000)",
                   program + 10));
  ASSERT_EQ(error_text(step(steps::run_booster_year)), "");

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::int64_t at = program + static_cast<std::int64_t>(i);
    const std::string who = rows_text(
        s.db(), fmt::format("SELECT program_id, left_program, left_year, enthusiasm, prior_enthusiasm FROM boosters "
                            "WHERE id = {}",
                            i + 1));
    const std::string wish =
        rows_text(s.db(), fmt::format("SELECT wish, met_wish, met_year FROM boosters WHERE id = {}", i + 1));
    if (who.starts_with("NULL|")) {
      // he left: where, when, before and after; nothing else recorded, even a wish come true
      EXPECT_EQ(who, fmt::format("NULL|{}|{}|{}|{}", at, year, c.after, c.enthusiasm)) << c.what;
      EXPECT_EQ(wish, fmt::format("{}|NULL|NULL", c.wish)) << c.what;
      continue;
    }
    EXPECT_EQ(who, fmt::format("{}|NULL|NULL|{}|{}", at, c.after, c.enthusiasm)) << c.what;
    if (c.met) {
      EXPECT_TRUE(wish.ends_with(fmt::format("|{}|{}", c.wish, year))) << c.what << ": " << wish;
      EXPECT_TRUE(parse_wish(wish.substr(0, wish.find('|')))) << c.what << ": " << wish;
    } else {
      EXPECT_EQ(wish, fmt::format("{}|NULL|NULL", c.kept_wish)) << c.what;
    }
  }
  // the program without a season keeps its booster as he was and gains none
  EXPECT_EQ(rows_text(s.db(), "SELECT program_id, enthusiasm, wish, prior_enthusiasm FROM boosters WHERE id = 99"),
            fmt::format("{}|33|wins:lots|NULL", program + 10));
  EXPECT_EQ(count(fmt::format("SELECT COUNT(*) FROM boosters WHERE program_id = {}", program + 10)), 1);
  // joins only while there is room: prestige 50 holds 8, and at most two a year
  EXPECT_EQ(count("SELECT COUNT(*) FROM boosters WHERE joined_year = {1} + 1 AND program_id NOT BETWEEN {0} AND {0} + 3"),
            0);
  EXPECT_LE(count("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM boosters WHERE joined_year = {1} + 1 "
                  "GROUP BY program_id)"),
            2);
}

TEST_F(OffseasonTest, FormerPlayersJoinOnceAndOnlyWhenEligible) {
  play_season();
  // every program's mountain holds the same kinds of former players: eligible ones, one gone only
  // four years, and one who already boosts elsewhere
  LegacyRankings rankings;
  std::vector<std::int64_t> players;
  {
    auto st = s.db().prepare("SELECT id FROM players ORDER BY id LIMIT 400");
    ASSERT_TRUE(st);
    while (*st->step()) players.push_back(st->column_int64(0));
  }
  ASSERT_EQ(players.size(), 400u);
  const std::int64_t recent = players[0], boosting = players[1];
  exec(fmt::format("UPDATE boosters SET player_id = {} WHERE id = (SELECT MIN(id) FROM boosters)", boosting));
  std::size_t next = 2;
  const std::int64_t programs = count("SELECT COUNT(*) FROM programs");
  for (std::int64_t p = program; p < program + programs; ++p) {
    std::vector<LegacyCandidate>& mountain = rankings[MountainKey{MountainKind::Program, p}];
    LegacyCandidate c;
    c.seasons = 3;
    c.production = 6.0;
    c.legacy = 0.8;
    c.last_year = year - 5;
    for (int k = 0; k < 6; ++k) {
      c.player = players[next++];
      mountain.push_back(c);
    }
    c.player = recent;
    c.last_year = year - 4;
    mountain.push_back(c);
    c.player = boosting;
    c.last_year = year - 9;
    mountain.push_back(c);
  }
  exec("UPDATE programs SET prestige = 99");  // room for every join
  ASSERT_EQ(error_text(step(steps::run_booster_year, rankings)), "");
  EXPECT_EQ(count(fmt::format("SELECT COUNT(*) FROM boosters WHERE player_id = {}", recent)), 0);
  EXPECT_EQ(count(fmt::format("SELECT COUNT(*) FROM boosters WHERE player_id = {}", boosting)), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT player_id FROM boosters WHERE player_id IS NOT NULL "
                  "GROUP BY player_id HAVING COUNT(*) > 1)"),
            0);
  // some former players did join, each at a school whose mountain holds him
  const std::int64_t joined = count("SELECT COUNT(*) FROM boosters WHERE player_id IS NOT NULL AND joined_year = {1} + 1");
  EXPECT_GT(joined, 0);
}

// ---------------------------------------------------------------------------------------------
// the draft and the departures

// A fifth of the rostered players in their fourth season.
constexpr std::string_view kSeniors = "UPDATE players SET hs_class = {1} - 4 WHERE status = 'rostered' AND id % 5 = 0";

TEST_F(OffseasonTest, DraftPicksAndDepartures) {
  play_season();
  exec(sql(kSeniors));
  ASSERT_EQ(error_text(step(steps::run_pro_draft)), "");
  const std::int64_t picks = count("SELECT COUNT(*) FROM draft_picks WHERE year = {1} AND pick IS NOT NULL");
  ASSERT_GT(picks, 0);
  EXPECT_LE(picks, 60);
  // contiguous from 1
  EXPECT_EQ(value("SELECT MIN(pick) || ',' || MAX(pick) || ',' || COUNT(DISTINCT pick) FROM draft_picks "
                  "WHERE year = {1}"),
            fmt::format("1,{},{}", picks, picks));
  // the undrafted rows are early entrants; seniors and early rows by seasons; programs kept
  EXPECT_EQ(count("SELECT COUNT(*) FROM draft_picks WHERE pick IS NULL AND early = 0"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM draft_picks WHERE (early = 1) != (seasons < 4)"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM draft_picks d JOIN players p ON p.id = d.player_id "
                  "WHERE d.program_id != p.program_id OR d.seasons != MIN(MAX({1} - p.hs_class, 1), 4)"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM draft_picks d JOIN players p ON p.id = d.player_id WHERE p.hs_class >= {1}"),
            0);
  // the draft changes no player
  EXPECT_EQ(count("SELECT COUNT(*) FROM players WHERE status = 'departed'"), 0);

  const std::int64_t seniors = count("SELECT COUNT(*) FROM players WHERE status = 'rostered' AND hs_class <= {1} - 4");
  const std::int64_t early =
      count("SELECT COUNT(*) FROM draft_picks d JOIN players p ON p.id = d.player_id WHERE d.early = 1 "
            "AND p.hs_class > {1} - 4");
  ASSERT_EQ(error_text(step(steps::graduate_seniors)), "");
  ASSERT_EQ(error_text(step(steps::depart_early_entries)), "");
  EXPECT_EQ(count("SELECT COUNT(*) FROM players WHERE status = 'departed'"), seniors + early);
  EXPECT_EQ(count("SELECT COUNT(*) FROM players WHERE status = 'rostered' AND hs_class <= {1} - 4"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM draft_picks d JOIN players p ON p.id = d.player_id "
                  "WHERE d.early = 1 AND p.status != 'departed'"),
            0);
}

TEST_F(OffseasonTest, NoEarlyEntryNoEarlyRows) {
  play_season();
  exec(sql(kSeniors));
  exec("UPDATE game SET rules = json_set(COALESCE(rules, '{}'), '$.early_entry', json('false'))");
  ASSERT_EQ(error_text(step(steps::run_pro_draft)), "");
  EXPECT_EQ(count("SELECT COUNT(*) FROM draft_picks WHERE early = 1 OR seasons < 4 OR pick IS NULL"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM draft_picks"),
            std::min<std::int64_t>(60, count("SELECT COUNT(*) FROM players WHERE status = 'rostered' "
                                             "AND hs_class <= {1} - 4")));
}

TEST_F(OffseasonTest, DraftRefusesAnUnknownPosition) {
  exec("PRAGMA ignore_check_constraints = ON");
  exec(sql("UPDATE players SET position = 'G' WHERE id = (SELECT MIN(id) FROM players WHERE status = 'rostered' "
           "AND hs_class < {1})"));
  EXPECT_EQ(error_text(step(steps::run_pro_draft)), "save file is damaged: unknown position: G");
}

// ---------------------------------------------------------------------------------------------
// growth

constexpr std::string_view kRatingSum =
    "p.finishing + p.post + p.mid_range + p.three + p.free_throw + p.handle + p.passing + p.iq + p.off_rebound + "
    "p.def_rebound + p.perimeter_d + p.interior_d + p.athleticism + p.stamina";

TEST_F(OffseasonTest, DevelopmentNeverLowersARating) {
  play_season();
  // player_seasons as the close keeps them, so that minutes count
  exec(sql("INSERT INTO player_seasons (player_id, year, program_id, g, sec) SELECT id, {1}, program_id, 30, "
           "(id % 7) * 10000 FROM players WHERE status = 'rostered'"));
  exec("CREATE TEMP TABLE prior_players AS SELECT * FROM players");
  ASSERT_EQ(error_text(step(steps::run_player_development)), "");
  // no rating falls, every returning player grows a little, the new class waits
  EXPECT_EQ(count("SELECT COUNT(*) FROM players p JOIN prior_players b ON b.id = p.id WHERE p.finishing < b.finishing OR "
                  "p.post < b.post OR p.mid_range < b.mid_range OR p.three < b.three OR p.free_throw < b.free_throw OR "
                  "p.handle < b.handle OR p.passing < b.passing OR p.iq < b.iq OR p.off_rebound < b.off_rebound OR "
                  "p.def_rebound < b.def_rebound OR p.perimeter_d < b.perimeter_d OR p.interior_d < b.interior_d OR "
                  "p.athleticism < b.athleticism OR p.stamina < b.stamina"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM players WHERE status = 'rostered' AND hs_class < {1}"),
            count("SELECT COUNT(*) FROM development WHERE year = {1}"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM development d JOIN players p ON p.id = d.player_id WHERE p.hs_class >= {1}"),
            0);
  const std::int64_t grew = count(fmt::format(
      "SELECT COUNT(*) FROM players p JOIN prior_players b ON b.id = p.id WHERE ({}) > ({})", kRatingSum,
      "b.finishing + b.post + b.mid_range + b.three + b.free_throw + b.handle + b.passing + b.iq + b.off_rebound + "
      "b.def_rebound + b.perimeter_d + b.interior_d + b.athleticism + b.stamina"));
  EXPECT_GT(grew * 10, count("SELECT COUNT(*) FROM development WHERE year = {1}") * 9);
  EXPECT_EQ(count("SELECT COUNT(*) FROM development WHERE year = {1} AND ovr_after < ovr_before"), 0);
  // first developments write their ratings out; after is the new whole points
  EXPECT_EQ(count("SELECT COUNT(*) FROM development WHERE year = {1} AND ratings_before = ''"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM development d JOIN players p ON p.id = d.player_id WHERE d.ratings_after != "
                  "((p.finishing + 5) / 10) || ',' || ((p.post + 5) / 10) || ',' || ((p.mid_range + 5) / 10) || ',' || "
                  "((p.three + 5) / 10) || ',' || ((p.free_throw + 5) / 10) || ',' || ((p.handle + 5) / 10) || ',' || "
                  "((p.passing + 5) / 10) || ',' || ((p.iq + 5) / 10) || ',' || ((p.off_rebound + 5) / 10) || ',' || "
                  "((p.def_rebound + 5) / 10) || ',' || ((p.perimeter_d + 5) / 10) || ',' || ((p.interior_d + 5) / 10) "
                  "|| ',' || ((p.athleticism + 5) / 10) || ',' || ((p.stamina + 5) / 10)"),
            0);
  // the user's returning players alone get their growth factors
  EXPECT_EQ(count("SELECT COUNT(*) FROM growth_factors g JOIN players p ON p.id = g.player_id "
                  "WHERE p.program_id != {0}"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM growth_factors"),
            count("SELECT COUNT(*) FROM players WHERE program_id = {0} AND status = 'rostered' AND hs_class < {1}"));
  // twice in a year is refused by the table's key
  EXPECT_NE(error_text(step(steps::run_player_development)), "");
}

TEST_F(OffseasonTest, NextYearsRatingsBeforeIsEmptyWhenNothingChanged) {
  play_season();
  ASSERT_EQ(error_text(step(steps::run_player_development)), "");
  // a year on, nobody has trained or changed: every returning player's before is left empty
  exec("UPDATE game SET year = year + 1");
  // one with room below the rating cap, so the change is not clamped away
  const std::int64_t one =
      count("SELECT MIN(id) FROM players WHERE status = 'rostered' AND hs_class < {1} AND three <= 790");
  exec(fmt::format("UPDATE players SET three = three + 10 WHERE id = {}", one));
  ASSERT_EQ(error_text(step(steps::run_player_development)), "");
  EXPECT_EQ(count("SELECT COUNT(*) FROM development WHERE year = {1} + 1 AND ratings_before != ''"), 1);
  EXPECT_EQ(count(fmt::format("SELECT COUNT(*) FROM development WHERE year = {{1}} + 1 AND player_id = {} AND "
                              "ratings_before != ''",
                              one)),
            1);
}

TEST_F(OffseasonTest, TrainingPicksForEveryProgramButTheUsers) {
  ASSERT_EQ(error_text(step(steps::ai_training_picks)), "");
  // per program: min(allowance, roster) rows, the allowance being the coaches' development / 25 + 1
  EXPECT_EQ(count("SELECT COUNT(*) FROM programs p WHERE p.id != {0} AND (SELECT COUNT(*) FROM training t JOIN "
                  "players pl ON pl.id = t.player_id WHERE pl.program_id = p.id AND t.year = {1}) != MIN((SELECT "
                  "COALESCE(SUM(MAX(0, development) / 25 + 1), 0) FROM coaches WHERE program_id = p.id), (SELECT "
                  "COUNT(*) FROM players WHERE program_id = p.id AND status = 'rostered'))"),
            0);
  EXPECT_GT(count("SELECT COUNT(*) FROM training WHERE year = {1}"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM training t JOIN players p ON p.id = t.player_id WHERE p.program_id = {0}"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT player_id FROM training GROUP BY player_id HAVING COUNT(*) > 1)"), 0);
}

// ---------------------------------------------------------------------------------------------
// the same save twice

std::string offseason_dump(db::Connection& c) {
  std::string out;
  for (std::string_view q :
       {"SELECT * FROM budgets ORDER BY program_id, year", "SELECT * FROM programs ORDER BY id",
        "SELECT * FROM boosters ORDER BY id", "SELECT * FROM coaches ORDER BY id", "SELECT * FROM players ORDER BY id",
        "SELECT * FROM draft_picks ORDER BY year, player_id", "SELECT * FROM development ORDER BY player_id, year",
        "SELECT * FROM growth_factors ORDER BY player_id", "SELECT * FROM training ORDER BY player_id, rating",
        "SELECT * FROM projects ORDER BY id"}) {
    out += rows_text(c, q);
    out += "--\n";
  }
  return out;
}

TEST_F(OffseasonTest, TwoCopiesOfOneSaveGoTheSameWay) {
  play_season();
  exec("UPDATE coaches SET retired = 1 WHERE id IN (SELECT id FROM coaches WHERE program_id IS NULL LIMIT 5)");
  const auto dir = std::filesystem::path(value("SELECT file FROM pragma_database_list WHERE name = 'main'")).parent_path();
  exec(fmt::format("VACUUM INTO '{}'", (dir / "copy.sqlite").string()));
  const Step offseason[] = {steps::run_booster_year,   steps::run_yearly_finances,  steps::run_pro_draft,
                            steps::graduate_seniors,   steps::depart_early_entries, steps::run_player_development,
                            steps::ai_training_picks};
  std::string dumps[2];
  for (int copy = 0; copy < 2; ++copy) {
    if (copy == 1) {
      auto c = db::open_save_db(dir / "copy.sqlite");
      ASSERT_TRUE(c);
      save().connection = std::move(c).value();
    }
    for (Step f : offseason) ASSERT_EQ(error_text(step(f)), "");
    dumps[copy] = offseason_dump(s.db());
  }
  EXPECT_EQ(dumps[0], dumps[1]);
  EXPECT_GT(dumps[0].size(), 10000u);
}

}  // namespace
}  // namespace quill::app
