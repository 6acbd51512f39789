// Game sides from the save: the stored plans as the reader takes them (a table of bodies with
// their plans or their exact damaged-save texts), the side a program's roster, rotation and
// plan make for one day, and the two sides of a game, away first.
#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "app/season/game_sides.hpp"
#include "app/tables/plans.hpp"
#include "engine/sim/rotation.hpp"
#include "engine/sim/staff_strategy.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing::player_sql;
using testing::players_sql;
using testing::program_sql;
using testing_db::exec_ok;
using testing_db::memory_save;

// Programs 1 and 2 with eight players each (ids 11-18 and 21-28, ratings rising with the id
// so that the staff's choices are fixed); program 3 has only four.
std::string two_team_league() {
  std::string sql = testing::conference_sql(1);
  // Every program gets its row here, but program 3's four players come later and are one short of
  // a side. Tests use it for the refusal.
  for (int p = 1; p <= 3; ++p) sql += program_sql(p, 1, 50);
  for (int i = 0; i < 8; ++i) {
    // Ratings run from 450 to 590 for program 1 and from 460 to 600 for program 2 with no ties
    // inside a team, so the last id is the best. Heights only cycle from 76 to 80.
    sql += player_sql(11 + i, 1, i, 450 + 20 * i, 76 + i % 5);
    sql += player_sql(21 + i, 2, i, 460 + 20 * i, 76 + i % 5);
  }
  sql += players_sql(31, 3, 4, 500);
  return sql + std::string(testing_db::kGameRow);
}

// The body is stored unchecked, so malformed text reaches the reader. OR REPLACE keeps one plan
// per program, and a second call for the same program overwrites the first.
void store_plan(db::Connection& c, std::int64_t program, std::string_view body) {
  auto st = c.prepare("INSERT OR REPLACE INTO plans (program_id, body) VALUES (?1, ?2)");
  ASSERT_TRUE(st);
  st->bind(1, program).bind(2, body);
  ASSERT_TRUE(st->run());
}

TEST(StoredPlans, BodiesAsTheReaderTakesThem) {
  Plan migrated;
  migrated.strategy.tempo = Tempo::Fast;
  migrated.strategy.focus = Focus::Inside;
  migrated.strategy.defense = Defense::Zone;
  Plan seven;
  // The bodies for this plan name only the player, so the role and the freedom must fall back to
  // these defaults. Unknown fields such as notes and jersey are skipped without an error.
  seven.roles = {{7, Role::Auto, Freedom::Normal}};
  Plan twice;
  twice.strategy.glass = Glass::Crash;
  // Both entries for player 7 must survive in their stored order. The reader doesn't merge
  // duplicates; assemble_side settles them later by taking the first. The body for this plan also
  // mixes the object form with the positional form, where an entry lists id, role and freedom.
  twice.roles = {{7, Role::Post, Freedom::Green}, {7, Role::Shooter, Freedom::Limited}};
  const struct {
    std::string_view body;
    std::optional<Plan> want;  // none: the load fails with `error`
    std::string_view error;
  } cases[] = {
      {"{}", Plan{}, ""},
      {" [] \n", Plan{}, ""},
      {R"({"strategy":{"tempo":"fast","focus":"inside","defense":"zone"},"roles":[]})", migrated, ""},
      {R"({"roles":[{"player_id":7}]})", seven, ""},
      {R"({"notes":"keep","roles":[{"player_id":7,"jersey":3}]})", seven, ""},
      {R"([{"glass":"crash"},[{"player_id":7,"role":"post","freedom":"green"},[7,"shooter","limited"]]])", twice, ""},
      {R"({"strategy":{},"strategy":{}})", std::nullopt,
       "save file is damaged: duplicate field `strategy` at line 1 column 27"},
      {R"({"roles":[{"role":"post"}]})", std::nullopt,
       "save file is damaged: missing field `player_id` at line 1 column 26"},
      {R"({"strategy":{"tempo":"sprint"}})", std::nullopt,
       "save file is damaged: unknown variant `sprint`, expected one of `grind`, `slow`, `normal`, `fast`, `run` at "
       "line 1 column 30"},
      {R"({} x)", std::nullopt, "save file is damaged: trailing characters at line 1 column 4"},
      {R"([{},[],{}])", std::nullopt, "save file is damaged: trailing characters at line 1 column 8"},
      {R"({"roles":{}})", std::nullopt, "save file is damaged: invalid type: map, expected a sequence at line 1 column 10"},
      {"plan", std::nullopt, "save file is damaged: expected value at line 1 column 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    auto db = memory_save(two_team_league());
    store_plan(db, 2, c.body);
    // Program 1 always holds a good plan. It makes the full load return two entries when the case
    // is valid, and lets the single load of program 1 succeed while program 2's body is damaged.
    store_plan(db, 1, "{}");
    auto all = load_plans(db, std::nullopt);
    auto one = load_plans(db, 2);
    if (c.want) {
      ASSERT_TRUE(all) << format_app_error(all.error());
      ASSERT_TRUE(one) << format_app_error(one.error());
      EXPECT_EQ(all->size(), 2u);
      EXPECT_EQ(all->at(2), *c.want);
      ASSERT_EQ(one->size(), 1u);
      EXPECT_EQ(one->at(2), *c.want);
    } else {
      // One damaged body fails the whole load; the good plan of program 1 isn't returned as a
      // partial result.
      ASSERT_FALSE(all);
      EXPECT_EQ(format_app_error(all.error()), c.error);
      ASSERT_FALSE(one);
      EXPECT_EQ(format_app_error(one.error()), c.error);
      // Another program's load never reads the bad row.
      EXPECT_TRUE(load_plans(db, 1));
    }
  }
  auto db = memory_save(two_team_league());
  // A program without a stored plan gives an empty map, not an error and not a default plan.
  auto none = load_plans(db, 3);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

// GoogleTest builds a new fixture for each test, so rows one test adds to this in-memory save
// don't reach the next.
struct Sides : ::testing::Test {
  db::Connection c = memory_save(two_team_league());
  RosterMap rosters() {
    auto r = load_sim_rosters(c, std::nullopt);
    EXPECT_TRUE(r);
    // A failed load has already been reported, and the empty map avoids reading a missing value.
    // The map is returned by value, so tests keep it in a local while they hold references to its
    // rosters.
    return r ? *r : RosterMap{};
  }
};

TEST_F(Sides, WithoutRotationOrPlanTheStaffDecide) {
  const RosterMap all = rosters();
  const auto& roster = all.at(1);
  const MinutesHistory history;
  const Side side = assemble_side(roster, nullptr, nullptr, history, 10);
  const Card staff = auto_rotation(roster);
  ASSERT_EQ(side.players.size(), roster.size());
  // The card's order holds indexes into the roster, not player ids. The side lists its players in
  // that order, and minutes are matched by the same position.
  for (std::size_t k = 0; k < staff.order.size(); ++k) EXPECT_EQ(side.players[k], roster[staff.order[k]]);
  EXPECT_EQ(side.minutes, staff.minutes);
  EXPECT_EQ(side.strategy, staff_strategy(roster, staff.order));
}

TEST_F(Sides, APlanGivesRolesByFirstEntryAndItsStrategy) {
  const RosterMap all = rosters();
  const auto& roster = all.at(1);
  Plan plan;
  // Only the tempo differs from the defaults. The side must carry the whole strategy of the plan,
  // with no staff choices mixed in for the fields left alone.
  plan.strategy.tempo = Tempo::Run;
  plan.roles = {{99, Role::Creator, Freedom::Green},  // not on the roster: never matched
                {13, Role::Post, Freedom::Limited},
                {13, Role::Shooter, Freedom::Green},
                {18, Role::Screener, Freedom::Normal}};
  const MinutesHistory history;
  const Side side = assemble_side(roster, nullptr, &plan, history, 10);
  EXPECT_EQ(side.strategy, plan.strategy);
  for (const Player& p : side.players) {
    SCOPED_TRACE(p.id);
    // Player 13 has two entries and takes Post and Limited from the first. Player 18 gets
    // Screener, and everyone without an entry stays Auto and Normal.
    const Role role = p.id == 13 ? Role::Post : p.id == 18 ? Role::Screener : Role::Auto;
    const Freedom freedom = p.id == 13 ? Freedom::Limited : Freedom::Normal;
    EXPECT_EQ(p.role, role);
    EXPECT_EQ(p.freedom, freedom);
  }
}

TEST_F(Sides, ConditionsAreTheDaysAndTheStaffCardSeesFreshPlayers) {
  const RosterMap all = rosters();
  const auto& roster = all.at(1);
  // The staff's best players played 38 minutes yesterday and 35 the day before.
  const Card fresh = auto_rotation(roster);
  MinutesHistory history;
  // History is keyed by player id, so each index of the card is first turned into a player. The
  // entries are pairs of minutes and day, oldest first.
  for (std::size_t k = 0; k < 5; ++k) history[roster[fresh.order[k]].id] = {{35.0, 8}, {38.0, 9}};
  const Side side = assemble_side(roster, nullptr, nullptr, history, 10);
  // The two heavy games on days 8 and 9 leave the five at 86 on day 10, while the players with no
  // history keep 100.
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(side.players[k].condition, 86) << k;
  for (std::size_t k = 5; k < side.players.size(); ++k) EXPECT_EQ(side.players[k].condition, 100) << k;
  // The card is the one of the rested roster; the strategy sees the tired one.
  EXPECT_EQ(side.minutes, fresh.minutes);
  const auto tired = apply_conditions(roster, history, 10);
  // The order comes from the fresh card but the ratings from the tired roster. Working out the
  // card from tired players as well could change who starts, which the minutes check above guards
  // against.
  EXPECT_EQ(side.strategy, staff_strategy(tired, fresh.order));
  // Two days later only the streak's end is left: 100.
  EXPECT_EQ(assemble_side(roster, nullptr, nullptr, history, 14).players[0].condition, 100);
}

TEST_F(Sides, StoredRotationsThatFitAreUsedAndOthersFallBack) {
  // Program 1: a card of its five best, 40 minutes each: the bench is appended with 0.
  exec_ok(c,
          "INSERT INTO rotations (program_id, slot, player_id, minutes) VALUES "
          "(1, 0, 18, 40), (1, 1, 17, 40), (1, 2, 16, 40), (1, 3, 15, 40), (1, 4, 14, 40),"
          // Program 2's fifth starter is not on its roster: the staff's card.
          "(2, 0, 21, 40), (2, 1, 22, 40), (2, 2, 23, 40), (2, 3, 24, 40), (2, 4, 11, 40)");
  const RosterMap all = rosters();
  auto card = load_program_card(c, 1, all.at(1));
  ASSERT_TRUE(card);
  // Indexes follow the ids, so 7 is player 18 and 3 is player 14. The three players the card
  // leaves out, 11 to 13, follow in roster order with 0 minutes, and the total stays at 5 times
  // 40, or 200.
  const std::vector<std::size_t> order = {7, 6, 5, 4, 3, 0, 1, 2};
  EXPECT_EQ(card->order, order);
  EXPECT_EQ(card->minutes, (std::vector<std::uint8_t>{40, 40, 40, 40, 40, 0, 0, 0}));
  // Player 11 belongs to program 1. One starter who doesn't fit drops the whole stored card; the
  // other four slots aren't kept and patched.
  auto staff = load_program_card(c, 2, all.at(2));
  ASSERT_TRUE(staff);
  EXPECT_EQ(*staff, auto_rotation(all.at(2)));
  // The home program is passed first, yet the pair comes back with the away side first. Here 2 is
  // at home, so program 1 is in first.
  auto sides = build_game_sides(c, *load_game_row(c), 2, 1, 10);
  ASSERT_TRUE(sides) << format_app_error(sides.error());
  EXPECT_EQ(sides->first.players[0].id, 18) << "the away side (program 1) comes first with its card";
  EXPECT_EQ(sides->first.minutes, card->minutes);
  // No game has been played on this save, so an empty history gives the same conditions as the one
  // build_game_sides loads.
  EXPECT_EQ(sides->second, assemble_side(all.at(2), nullptr, nullptr, MinutesHistory{}, 10));
  auto short_roster = load_program_card(c, 3, rosters().at(3));
  ASSERT_FALSE(short_roster);
  EXPECT_EQ(format_app_error(short_roster.error()),
            "a side needs five players");
}

TEST_F(Sides, GameSidesReadTheDaysMinutesAndRefuseWhatCannotPlay) {
  // A played game of day 9 between 1 and 2: player 11 played the whole of it.
  exec_ok(c,
          "INSERT INTO games (id, year, day, stage, home_id, away_id, home_pts, away_pts) "
          "VALUES (1, 2027, 9, 'regular', 1, 2, 70, 60), (2, 2027, 12, 'regular', 2, 1, NULL, NULL);"
          "INSERT INTO box_lines (game_id, player_id, program_id, slot, position, started, sec, fgm, fga, tpm, tpa, "
          "ftm, fta, orb, drb, ast, stl, blk, tov, pf, pts, pm, dfga, dfgm, dsaved) "
          "VALUES (1, 11, 1, 0, 'PG', 1, 2400, 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0);");
  // Player 11's program is passed as the away side, so he is looked for in first.
  auto day10 = build_game_sides(c, *load_game_row(c), 2, 1, 10);
  ASSERT_TRUE(day10);
  auto day14 = build_game_sides(c, *load_game_row(c), 2, 1, 14);
  ASSERT_TRUE(day14);
  const auto condition_of_11 = [](const Side& s) {
    for (const Player& p : s.players)
      if (p.id == 11) return static_cast<int>(p.condition);
    // No condition checked below is -1, so a player missing from the side fails the comparison
    // instead of passing unnoticed.
    return -1;
  };
  // The 2400 seconds are 40 minutes, played the day before, and cost 10 points of condition. By
  // day 14 he is back at 100, and the unplayed game of day 12 has no box lines to add.
  EXPECT_EQ(condition_of_11(day10->first), 90);
  EXPECT_EQ(condition_of_11(day14->first), 100);

  // Program 4 exists but has no players, which gives a different error from program 3 with too
  // few. The last case damages the plan of program 3, which isn't in the game, and the game is
  // still refused.
  const struct {
    std::int64_t home, away;
    std::string sql;
    std::string error;
  } cases[] = {
      {1, 4, program_sql(4, 1, 50), "no roster"},
      {1, 3, "", "a side needs five players"},
      {1, 2, "UPDATE players SET height = 30 WHERE id = 24",
       "save file is damaged: program 2: player 24: height 30 outside 48-108"},
      {1, 2, "INSERT INTO plans (program_id, body) VALUES (3, '{\"roles\":1}')",
       "save file is damaged: invalid type: integer `1`, expected a sequence at line 1 column 11"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.error);
    // Each case gets its own save, since its statement would otherwise leave damage behind for the
    // cases after it.
    auto db = memory_save(two_team_league());
    if (!k.sql.empty()) exec_ok(db, k.sql);
    auto sides = build_game_sides(db, *load_game_row(db), k.home, k.away, 10);
    ASSERT_FALSE(sides);
    EXPECT_EQ(format_app_error(sides.error()), k.error);
  }
}

}  // namespace
}  // namespace quill::app
