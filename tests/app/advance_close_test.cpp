// The season close through `advance` on a created, tiered Sample League save simmed through
// its postseason: one seasons row per program with prestige moved by the formula, the player
// seasons and their leaders, the promotions, the awards, a late failure rolling the whole
// change back, and the refusals that leave the save as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/core.h>

#include "app/advance/season_close.hpp"
#include "app/data_folder.hpp"
#include "tests/app/sim_fixture.hpp"

namespace quill::app {
namespace {

using testing::member_text;
using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

// A tiered Sample League (tiers of 10, 7 and 7, two programs each way across a boundary),
// program 1 chosen, played to its champion through the real commands. Kept as two files: at
// the champion, and after postseason -> postseason_wrap.
class SeasonClose : public ::testing::Test {
 protected:
  // One session serves the whole suite, because playing a season is done once in the suite set-up;
  // the tests differ by which copy of a kept file they open in it.
  static inline testing::SaveSession* s = nullptr;
  // The played season's year as text, ready to be pasted into SQL. It stays fixed even when a test
  // advances its copy further.
  static inline std::string year;

  // VACUUM INTO writes a complete snapshot of the open database to a new file while the session
  // carries on with its own. SQLite refuses a target that already has content, so each id can be
  // kept once.
  static void keep_as(std::string_view id) {
    auto saves = saves_dir();
    ASSERT_TRUE(saves);
    exec_ok(s->db(), fmt::format("VACUUM INTO '{}'", (*saves / (std::string(id) + ".sqlite")).string()));
  }

  static void SetUpTestSuite() {
    s = new testing::SaveSession;
    // The doubled braces are for fmt and reach the command as single ones. A promotion value of 2
    // is what later gives two programs each way across a boundary.
    s->create(fmt::format(R"({{"name":"Close","universe":{},"rules":{{"field":16,"promotion":2}}}})",
                                     testing::sample_league_json()));
    s->ok("choose_program",
          R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
    // `advance` enters the next phase and `sim` plays it out, so the calls alternate; checking the
    // phase each time stops a wrong turn from surfacing later as a puzzling count.
    EXPECT_EQ(member_text(s->ok("advance"), "phase"), R"("regular_season")");
    s->ok("sim", R"({"scope":"phase"})");
    EXPECT_EQ(member_text(s->ok("advance"), "phase"), R"("postseason")");
    s->ok("sim", R"({"scope":"phase"})");
    year = scalar_text(s->db(), "SELECT year FROM game");
    // Kept before the next `advance`, since that call runs the close. Tests that break or edit the
    // input start from this file, and tests that read the results start from the other.
    keep_as("at_champion");
    EXPECT_EQ(member_text(s->ok("advance"), "phase"), R"("postseason_wrap")");
    keep_as("closed");
  }
  static void TearDownTestSuite() {
    delete s;
    s = nullptr;
  }

  // A fresh copy of a kept file, opened; the kept files themselves are never opened.
  db::Connection& open(std::string_view kept) {
    auto saves = saves_dir();
    EXPECT_TRUE(saves);
    // The counter makes names such as closed-1 and at_champion-2. A test may change its copy
    // freely, and copy_file would fail on a name already used.
    const std::string id = fmt::format("{}-{}", kept, ++copies);
    std::filesystem::copy_file(*saves / (std::string(kept) + ".sqlite"), *saves / (id + ".sqlite"));
    s->ok("open_save", fmt::format(R"({{"id":"{}"}})", id));
    return s->db();
  }
  // Static because each test gets a new fixture object; a plain member would start at 0 again and
  // repeat a file name.
  static inline int copies = 0;
  // Puts the year in place of {0}; a query without {0} passes through unchanged. The SQL is put
  // together at run time, hence fmt::runtime, and the answer is text, so counts are compared with
  // strings such as "24".
  std::string q(std::string_view sql) { return scalar_text(s->db(), fmt::format(fmt::runtime(sql), year)); }
};

TEST_F(SeasonClose, EveryProgramHasOneSeasonRowWithItsPrestigeMovedByTheFormula) {
  db::Connection& c = open("closed");
  // The row count and the distinct program count must both match the number of programs: the first
  // alone would accept one program twice and another not at all.
  EXPECT_EQ(q("SELECT COUNT(*) FROM seasons WHERE year = {0}"), q("SELECT COUNT(*) FROM programs"));
  EXPECT_EQ(q("SELECT COUNT(DISTINCT program_id) FROM seasons WHERE year = {0}"), q("SELECT COUNT(*) FROM programs"));
  // Exactly one champion, the final bracket's; its runner-up reached the finals.
  EXPECT_EQ(q("SELECT COUNT(*) FROM seasons WHERE year = {0} AND finish = 'champion'"), "1");
  EXPECT_EQ(q("SELECT program_id FROM seasons WHERE year = {0} AND finish = 'champion'"),
            q("SELECT champion_id FROM brackets WHERE year = {0} AND stage = 'final_four'"));
  EXPECT_EQ(q("SELECT COUNT(*) FROM seasons WHERE year = {0} AND finish = 'finals'"), "1");
  // The records are the played games', postseason included.
  EXPECT_EQ(q("SELECT SUM(w) FROM seasons WHERE year = {0}"),
            q("SELECT COUNT(*) FROM games WHERE year = {0} AND home_pts IS NOT NULL"));
  // A game gives one win and one loss, so over all programs the two sums cancel out.
  EXPECT_EQ(q("SELECT SUM(w) - SUM(l) FROM seasons WHERE year = {0}"), "0");
  // NET ranks run 1..n without gaps; every conference's ranks run 1..m.
  EXPECT_EQ(q("SELECT COUNT(DISTINCT net_rank) || ',' || MIN(net_rank) || ',' || MAX(net_rank) FROM seasons "
              "WHERE year = {0}"),
            "24,1,24");
  // With n ranks, all different and the highest equal to n, positive ranks can only be 1..n. Ranks
  // 1, 2, 2 would give n = 3 but a maximum of 2, and be counted here.
  EXPECT_EQ(q("SELECT COUNT(*) FROM (SELECT conference_id, COUNT(*) n, MAX(conf_rank) m, COUNT(DISTINCT conf_rank) d "
              "FROM seasons WHERE year = {0} GROUP BY conference_id) WHERE n != m OR n != d"),
            "0");

  // The prestige of every row, recomputed from its NET rank and finish.
  static constexpr const char* kFinishes[] = {"none",          "conference",  "first_four", "first_round", "second_round",
                                              "sweet_sixteen", "elite_eight", "final_four", "finals",      "champion"};
  // Paired with kFinishes by index, so the two arrays must keep the same order: "final_four" is at
  // index 7 and brings 15.
  static constexpr int kBonus[] = {0, 0, 2, 4, 6, 9, 12, 15, 19, 24};
  const std::string rows = rows_text(
      c, fmt::format("SELECT s.net_rank, s.finish, s.prestige_before, s.prestige_after, p.prestige FROM seasons s "
                     "JOIN programs p ON p.id = s.program_id WHERE s.year = {}",
                     year));
  std::size_t at = 0;
  int checked = 0;
  while (at < rows.size()) {
    // The last row may have no line feed; find then gives npos and the minimum falls back to the
    // end of the text. Stepping to end + 1 afterwards ends the loop.
    const std::size_t end = std::min(rows.find('\n', at), rows.size());
    const std::string line = rows.substr(at, end - at);
    at = end + 1;
    char finish[32] = {};
    int rank = 0, before = 0, after = 0, now = 0;
    // The width 31 leaves room for the terminator in the 32-byte buffer, and the set of letters
    // and underscore stops at the column bar. Fewer than five conversions means a row of another
    // shape, such as one with an empty column.
    ASSERT_EQ(std::sscanf(line.c_str(), "%d|%31[a-z_]|%d|%d|%d", &rank, finish, &before, &after, &now), 5) << line;
    // Stays -1 when the finish is not one of the ten names, so an unknown finish fails the test
    // instead of counting as no bonus.
    int bonus = -1;
    for (int i = 0; i < 10; ++i) {
      if (std::string(kFinishes[i]) == finish) bonus = kBonus[i];
    }
    ASSERT_GE(bonus, 0) << line;
    // 23 is the 24 programs less one: rank 1 gives 1.0 and rank 24 gives 0.0.
    const double p = 1.0 - (rank - 1) / 23.0;
    // The best-ranked champion would reach 75 + 15 + 24 = 114 and is capped at 99; the last-ranked
    // program with no bonus gets 15.
    const double score = std::min(75.0 * std::pow(p, 1.8) + 15.0 + bonus, 99.0);
    // Prestige goes 15 percent of the way to the score. From 50 towards 15 that is 50 - 5.25 =
    // 44.75, rounded to 45.
    const double moved = std::round(before + 0.15 * (score - before));
    EXPECT_EQ(after, std::clamp(static_cast<int>(moved), 0, 99)) << line;
    // The close has to update the program itself as well as the season row, and both must hold the
    // same value.
    EXPECT_EQ(now, after) << line;
    ++checked;
  }
  // Without this count an empty query result would skip the loop and pass.
  EXPECT_EQ(checked, 24);
}

TEST(SeasonCloseFormulas, FinishesAndPrestigeOfTheEdgeCases) {
  struct FinishCase {
    std::string_view stage;
    bool champion;
    std::int64_t teams, wins;
    Finish finish;
  };
  // In a region of 16 each win is one round further, from no win (FirstRound) to three
  // (EliteEight), and its champion reaches FinalFour. A region of 4 starts two rounds later, so
  // losing at once there already means SweetSixteen. Winning the first four brings a program just
  // to FirstRound.
  const FinishCase finishes[] = {
      {"conference", true, 8, 3, Finish::Conference},   {"first_four", true, 2, 1, Finish::FirstRound},
      {"first_four", false, 2, 0, Finish::FirstFour},   {"region", false, 16, 0, Finish::FirstRound},
      {"region", false, 16, 1, Finish::SecondRound},    {"region", false, 16, 2, Finish::SweetSixteen},
      {"region", false, 16, 3, Finish::EliteEight},     {"region", true, 16, 4, Finish::FinalFour},
      {"region", false, 4, 0, Finish::SweetSixteen},    {"final_four", true, 4, 2, Finish::Champion},
      {"final_four", false, 4, 1, Finish::Finals},      {"final_four", false, 4, 0, Finish::FinalFour},
      {"regular", false, 2, 1, Finish::None},
  };
  for (const FinishCase& f : finishes) {
    EXPECT_EQ(bracket_finish(f.stage, f.champion, f.teams, f.wins), f.finish) << f.stage << " " << f.wins;
  }
  // The distance to the target counts, not the target alone: 60 gains 0.15 * 39 = 5.85, while 99
  // is already there and stays.
  EXPECT_EQ(moved_prestige(60, 99.0), 66);  // round(65.85)
  EXPECT_EQ(moved_prestige(99, 99.0), 99);
  EXPECT_EQ(moved_prestige(0, 15.0), 2);    // round(2.25)
  EXPECT_EQ(moved_prestige(50, 15.0), 45);  // round(44.75)
}

TEST_F(SeasonClose, PlayerSeasonsSumTheBoxLinesAndTheSixLeadersHoldTheMaxima) {
  open("closed");
  EXPECT_EQ(q("SELECT SUM(pts) FROM player_seasons WHERE year = {0}"),
            q("SELECT SUM(b.pts) FROM box_lines b JOIN games g ON g.id = b.game_id WHERE g.year = {0}"));
  // Player by player, and one row per player and program.
  EXPECT_EQ(q("SELECT COUNT(*) FROM player_seasons s WHERE s.year = {0} AND (s.pts, s.g, s.gs, s.sec) IS NOT ("
              "SELECT SUM(b.pts), COUNT(*), SUM(b.started), SUM(b.sec) FROM box_lines b JOIN games g ON g.id = b.game_id "
              "WHERE g.year = {0} AND b.player_id = s.player_id AND b.program_id = s.program_id)"),
            "0");
  // The comparison before this one starts from the stored rows and can't notice a player without
  // one; equal numbers of player and program pairs rule that out.
  EXPECT_EQ(q("SELECT COUNT(*) FROM player_seasons WHERE year = {0}"),
            q("SELECT COUNT(*) FROM (SELECT DISTINCT b.player_id, b.program_id FROM box_lines b JOIN games g ON "
              "g.id = b.game_id WHERE g.year = {0})"));
  EXPECT_EQ(q("SELECT COUNT(*) FROM player_seasons WHERE year = {0} AND position NOT IN ('PG', 'SG', 'SF', 'PF', 'C')"),
            "0");
  EXPECT_EQ(q("SELECT group_concat(stat, ';') FROM (SELECT stat FROM season_bests WHERE year = {0} ORDER BY stat)"),
            "ast;blk;orb + drb;pts;stl;tpm");
  // Each text is both the name stored in season_bests and a valid SQL expression over
  // player_seasons, which is why "orb + drb" can be pasted into MAX().
  for (const char* e : {"pts", "orb + drb", "ast", "tpm", "stl", "blk"}) {
    // Formatted twice: {0} takes the statistic now, while {{0}} becomes {0} and is filled with the
    // year by `q`. MIN(player_id) settles a shared maximum in favour of the lowest id.
    const std::string leader = fmt::format(
        "SELECT MIN(player_id) FROM player_seasons WHERE year = {{0}} AND {0} = (SELECT MAX({0}) FROM player_seasons "
        "WHERE year = {{0}})",
        e);
    EXPECT_EQ(q(fmt::format("SELECT value || ',' || player_id FROM season_bests WHERE year = {{0}} AND stat = '{}'", e)),
              q(fmt::format("SELECT MAX({}) FROM player_seasons WHERE year = {{0}}", e)) + "," + q(leader))
        << e;
  }
}

// Every column of every player season against the box lines grouped in SQL, with the most
// played position: one player is given equal counts of two positions (the first in byte order
// wins) and one no position at all (an empty one).
TEST_F(SeasonClose, PlayerSeasonsEqualTheBoxLinesGroupedWithTheMostPlayedPosition) {
  // Opened at the champion, not closed, because the box lines have to be edited before the close
  // sums them.
  db::Connection& c = open("at_champion");
  const std::string lines = "FROM box_lines b JOIN games g ON g.id = b.game_id WHERE g.year = " + year;
  // The lowest and the highest player id with a box line this year, so the two special cases fall
  // on different players.
  const std::string tied = scalar_text(c, "SELECT MIN(b.player_id) " + lines);
  const std::string blank = scalar_text(c, "SELECT MAX(b.player_id) " + lines);
  // An odd number of lines first loses its latest game, so that the alternation gives equal
  // halves: 31 lines become 30, then 15 'SF' and 15 'C'. A line's turn comes from how many earlier
  // games the player has, starting with 'SF' at zero.
  exec_ok(c, fmt::format("DELETE FROM box_lines WHERE player_id = {0} AND game_id = (SELECT MAX(game_id) FROM "
                         "box_lines WHERE player_id = {0}) AND (SELECT COUNT(*) FROM box_lines WHERE player_id = {0}) "
                         "% 2 = 1;"
                         "UPDATE box_lines SET position = CASE WHEN (SELECT COUNT(*) FROM box_lines x WHERE "
                         "x.player_id = box_lines.player_id AND x.game_id < box_lines.game_id) % 2 = 0 THEN 'SF' "
                         "ELSE 'C' END WHERE player_id = {0};"
                         "UPDATE box_lines SET position = '' WHERE player_id = {1}",
                         tied, blank));
  // Taken before the close, which prunes other programs' lines; a temporary table lives on
  // the session's connection, through the advance.
  exec_ok(c, "CREATE TEMP TABLE expected AS SELECT b.player_id, g.year, b.program_id, COALESCE((SELECT x.position "
             "FROM box_lines x JOIN games y ON y.id = x.game_id WHERE x.player_id = b.player_id AND x.program_id = "
             "b.program_id AND y.year = g.year AND x.position != '' GROUP BY x.position ORDER BY COUNT(*) DESC, "
             "x.position LIMIT 1), ''), COUNT(*), SUM(b.started), SUM(b.sec), SUM(b.fgm), SUM(b.fga), SUM(b.tpm), "
             "SUM(b.tpa), SUM(b.ftm), SUM(b.fta), SUM(b.orb), SUM(b.drb), SUM(b.ast), SUM(b.stl), SUM(b.blk), "
             "SUM(b.tov), SUM(b.pf), SUM(b.pts), SUM(b.pm), SUM(b.dfga), SUM(b.dfgm), SUM(b.dsaved) " + lines +
             " GROUP BY b.player_id, b.program_id");
  // The close runs on the connection that `c` refers to, so the expected rows can be compared with
  // the stored ones straight afterwards.
  EXPECT_EQ(member_text(s->ok("advance"), "phase"), R"("postseason_wrap")");
  // EXCEPT matches columns by place, not by name, so this list must keep the order in which the
  // expected table was selected.
  const std::string stored = "SELECT player_id, year, program_id, position, g, gs, sec, fgm, fga, tpm, tpa, ftm, "
                             "fta, orb, drb, ast, stl, blk, tov, pf, pts, pm, dfga, dfgm, dsaved FROM player_seasons "
                             "WHERE year = " + year;
  // Two empty sides would satisfy both differences below, so the expected rows must exist first.
  EXPECT_NE(scalar_text(c, "SELECT COUNT(*) FROM temp.expected"), "0");
  // One direction finds stored rows that are wrong or surplus, the next one finds rows that were
  // never stored; both are needed for equality.
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM (" + stored + " EXCEPT SELECT * FROM temp.expected)"), "0");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM (SELECT * FROM temp.expected EXCEPT " + stored + ")"), "0");
  // 'C' sorts before 'SF', so it wins the tie although the player's first game was at 'SF'.
  EXPECT_EQ(scalar_text(c, "SELECT position FROM player_seasons WHERE year = " + year + " AND player_id = " + tied), "C");
  EXPECT_EQ(scalar_text(c, "SELECT position FROM player_seasons WHERE year = " + year + " AND player_id = " + blank), "");
}

TEST_F(SeasonClose, TheBottomTwoOfEachTierGoDownAndTheTopTwoOfTheNextComeUpWhenTheSaveMovesOn) {
  open("closed");
  EXPECT_EQ(q("SELECT COUNT(*) FROM conferences WHERE tier IS NOT NULL"), "3");
  // Two boundaries between three tiers, two programs down and two up across each: 2 * 2 * 2 = 8.
  EXPECT_EQ(q("SELECT COUNT(*) FROM promotions WHERE year = {0}"), "8");
  // Spells each move as tier from, tier to and the rank in the season just closed. The bottom two
  // are ranks 9 and 10 in the tier of ten, but 6 and 7 in the middle tier of seven.
  const std::string moves =
      "SELECT f.tier || '>' || t.tier || ':' || s.conf_rank FROM promotions m JOIN conferences f ON f.id = "
      "m.from_conference_id JOIN conferences t ON t.id = m.to_conference_id JOIN seasons s ON s.program_id = "
      "m.program_id AND s.year = m.year WHERE m.year = {0} ORDER BY f.tier, t.tier, s.conf_rank";
  EXPECT_EQ(rows_text(s->db(), fmt::format(fmt::runtime(moves), year)),
            "1>2:9\n1>2:10\n2>1:1\n2>1:2\n2>3:6\n2>3:7\n3>2:1\n3>2:2");
  // The conferences hold through postseason_wrap and change when the save leaves it.
  EXPECT_EQ(q("SELECT COUNT(*) FROM promotions m JOIN programs p ON p.id = m.program_id WHERE m.year = {0} AND "
              "p.conference_id = m.from_conference_id"),
            "8");
  // This second `advance` leaves postseason_wrap and is what applies the stored promotions to the
  // programs.
  EXPECT_EQ(member_text(s->ok("advance"), "phase"), R"("program_investment")");
  EXPECT_EQ(q("SELECT COUNT(*) FROM promotions m JOIN programs p ON p.id = m.program_id WHERE m.year = {0} AND "
              "p.conference_id = m.to_conference_id"),
            "8");
  // As many programs come up as go down at each boundary, so the sizes stay as they were at
  // creation.
  EXPECT_EQ(q("SELECT group_concat(n, ',') FROM (SELECT COUNT(*) n FROM programs GROUP BY conference_id)"), "10,7,7");
}

TEST_F(SeasonClose, AwardsFollowTheirRules) {
  open("closed");
  // Several checks below count violations and expect 0, which a save without awards would also
  // meet.
  EXPECT_NE(q("SELECT COUNT(*) FROM awards WHERE year = {0}"), "0");
  // Nationally and in each of the three conferences: the four single awards.
  EXPECT_EQ(q("SELECT COUNT(*) FROM awards WHERE year = {0} AND kind = 'player_of_year'"), "4");
  // Three teams of five places, the five slots being those spelled out for team 1 further down.
  EXPECT_EQ(q("SELECT COUNT(*) FROM awards WHERE year = {0} AND conference_id IS NULL AND kind = 'all_american'"),
            "15");
  // Finalist 1 is the winner of every single award in every scope.
  EXPECT_EQ(q("SELECT COUNT(*) FROM award_finalists f WHERE f.year = {0} AND f.rank = 1 AND NOT EXISTS (SELECT 1 "
              "FROM awards a WHERE a.year = f.year AND a.kind = f.kind AND a.conference_id IS f.conference_id AND "
              "a.player_id = f.player_id AND a.program_id = f.program_id)"),
            "0");
  // The reverse of the check before it: there a first finalist needs an award, here an award needs
  // its first finalist. IS instead of = lets the national scope match, where conference_id is
  // NULL.
  EXPECT_EQ(q("SELECT COUNT(*) FROM awards a WHERE a.year = {0} AND a.kind IN ('player_of_year', "
              "'defensive_player_of_year', 'freshman_of_year', 'sixth_man') AND NOT EXISTS (SELECT 1 FROM "
              "award_finalists f WHERE f.year = a.year AND f.kind = a.kind AND f.conference_id IS a.conference_id "
              "AND f.rank = 1 AND f.player_id = a.player_id)"),
            "0");
  // The maximum must be exactly 5, so no national list is longer and at least one is full.
  EXPECT_EQ(q("SELECT MAX(n) FROM (SELECT COUNT(*) n FROM award_finalists WHERE year = {0} AND conference_id IS NULL "
              "GROUP BY kind)"),
            "5");
  // The sixth man started fewer than half of his games.
  EXPECT_EQ(q("SELECT COUNT(*) FROM award_finalists f JOIN player_seasons s ON s.player_id = f.player_id AND "
              "s.program_id = f.program_id AND s.year = f.year WHERE f.year = {0} AND f.kind = 'sixth_man' AND NOT "
              "(s.g > 0 AND 2 * s.gs < s.g)"),
            "0");
  // No award and no finalist under 300 minutes.
  for (const char* table : {"awards", "award_finalists"}) {
    // Playing time is stored in seconds: 300 minutes are 18000. The doubled braces leave {0} for
    // `q` after the table name is filled in.
    EXPECT_EQ(q(fmt::format("SELECT COUNT(*) FROM {} a JOIN player_seasons s ON s.player_id = a.player_id AND "
                            "s.program_id = a.program_id AND s.year = a.year WHERE a.year = {{0}} AND s.sec < 18000",
                            table)),
              "0")
        << table;
  }
  // Nobody on two All-American teams; a team's slots fit its players' spots.
  EXPECT_EQ(q("SELECT COUNT(*) FROM (SELECT player_id FROM awards WHERE year = {0} AND kind = 'all_american' "
              "GROUP BY player_id HAVING COUNT(*) > 1)"),
            "0");
  // Ordering by rowid reads the slots as they were inserted, so this checks the order of the team
  // as well as its make-up.
  EXPECT_EQ(q("SELECT group_concat(slot, '') FROM (SELECT slot FROM awards WHERE year = {0} AND kind = "
              "'all_american' AND team = 1 ORDER BY rowid)"),
            "GGFFC");
  // A guard or forward slot covers two positions each, while the centre slot has the same name as
  // its position and matches directly. Awards without a slot are left out.
  EXPECT_EQ(q("SELECT COUNT(*) FROM awards a JOIN player_seasons s ON s.player_id = a.player_id AND s.program_id = "
              "a.program_id AND s.year = a.year WHERE a.year = {0} AND a.slot IS NOT NULL AND NOT ("
              "(a.slot = 'G' AND s.position IN ('PG', 'SG')) OR (a.slot = 'F' AND s.position IN ('SF', 'PF')) OR "
              "a.slot = s.position)"),
            "0");
  // The freshman of the year is a freshman.
  EXPECT_EQ(q("SELECT COUNT(*) FROM awards a JOIN players p ON p.id = a.player_id WHERE a.year = {0} AND a.kind = "
              "'freshman_of_year' AND {0} - p.hs_class != 1"),
            "0");
}

// Everything the close writes, and the phase, for comparing a save before and after.
std::string close_snapshot(db::Connection& c) {
  // The row counts show anything inserted or deleted. Prestige is changed in place, where a count
  // would stay the same, so its values are joined into the text instead.
  return rows_text(c, "SELECT phase, year, recruiting_week FROM game") + "\n" +
         rows_text(c,
                   "SELECT (SELECT COUNT(*) FROM seasons), (SELECT COUNT(*) FROM player_seasons), (SELECT COUNT(*) "
                   "FROM season_bests), (SELECT COUNT(*) FROM awards), (SELECT COUNT(*) FROM award_finalists), "
                   "(SELECT COUNT(*) FROM promotions), (SELECT COUNT(*) FROM rushmore_faces), (SELECT COUNT(*) FROM "
                   "rivalry_heat), (SELECT COUNT(*) FROM brackets), (SELECT COUNT(*) FROM games WHERE home_pts IS "
                   "NULL), (SELECT COUNT(*) FROM box_lines), (SELECT group_concat(prestige, ',') FROM programs)");
}

TEST_F(SeasonClose, AFailureInALateStepRollsTheWholeChangeBack) {
  db::Connection& c = open("at_champion");
  const std::string before = close_snapshot(c);
  // The rivalry refresh runs after the close, the promotions, the awards and the carving.
  exec_ok(c, "CREATE TRIGGER no_heat BEFORE INSERT ON rivalry_heat BEGIN SELECT RAISE(ABORT, 'injected'); END");
  // The trigger's own message comes back, which proves that the failure came from the injected
  // step and not from an earlier one.
  EXPECT_EQ(s->err("advance"), R"("database error: injected")");
  EXPECT_EQ(close_snapshot(c), before);
  EXPECT_EQ(scalar_text(c, "SELECT phase FROM game"), "postseason");
  // A transaction left open would still hold the half-made change and get in the way of the next
  // command on this connection.
  EXPECT_FALSE(c.in_transaction());
  // Without the fault the same save closes.
  exec_ok(c, "DROP TRIGGER no_heat");
  // The retry uses the same open save, so it also shows that the rollback left nothing behind that
  // blocks a second close.
  EXPECT_EQ(member_text(s->ok("advance"), "phase"), R"("postseason_wrap")");
}

TEST_F(SeasonClose, EachRefusalLeavesTheSaveAsItWas) {
  struct Case {
    const char* setup;
    const char* refusal;
  };
  // Each set-up puts the save in one phase with one condition unmet: a regular-season game without
  // a score, a final bracket without a champion, signing weeks not over, no program chosen, or a
  // head coach whose evaluation says 'fired'.
  const Case cases[] = {
      {"UPDATE game SET phase = 'regular_season'; UPDATE games SET home_pts = NULL, away_pts = NULL WHERE id = "
       "(SELECT MAX(id) FROM games WHERE stage = 'regular')",
       R"("finish the regular season first")"},
      {"UPDATE brackets SET champion_id = NULL WHERE stage = 'final_four'", R"("the postseason isn't over")"},
      {"UPDATE game SET phase = 'recruiting', recruiting_week = 5", R"("finish signing first")"},
      {"UPDATE game SET phase = 'preseason', user_program_id = NULL", R"("choose a program first")"},
      {"UPDATE game SET phase = 'postseason_wrap'; INSERT INTO evaluations (coach_id, year, program_id, expectation, "
       "score, grade, security, seasons, outcome) SELECT id, (SELECT year FROM game), 1, 50, 20, 20, 0, 1, 'fired' "
       "FROM coaches WHERE program_id = 1 AND role = 'head'",
       R"("take a job first")"},
  };
  for (const Case& k : cases) {
    // A fresh copy for each case, since the set-ups change the phase and would otherwise pile up.
    db::Connection& c = open("at_champion");
    exec_ok(c, k.setup);
    // Taken after the set-up, so the comparison covers what the refused command did and not the
    // edits made here.
    const std::string before = close_snapshot(c);
    EXPECT_EQ(s->err("advance"), k.refusal) << k.setup;
    EXPECT_EQ(close_snapshot(c), before) << k.setup;
  }
}

}  // namespace
}  // namespace quill::app
