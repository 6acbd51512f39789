// The recruiting board loaded from a save worked by hand, its failures, and the board of a
// real new save with a class.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/recruiting/board.hpp"
#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/signing.hpp"
#include "app/recruiting/suggestions.hpp"
#include "app/tables/budgets.hpp"
#include "app/tables/players.hpp"
#include "app/tables/recruiting.hpp"
#include "engine/recruiting/class_ranks.hpp"
#include "engine/recruiting/interest.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_json.hpp"
#include "engine/world/people.hpp"
#include "tests/app/played_seasons_fixture.hpp"
#include "tests/app/recruiting_fixture.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

using testing::recruiting_fixture_sql;
using testing_db::exec_ok;
using testing_db::memory_save;
using testing_db::rows_text;

// The board as a command reads it: the game row, then the board from that row.
Result<RecruitingBoard, AppError> board_of(db::Connection& c) {
  // A failed read of the game row returns from here with its own error, before the board is tried.
  // The case that deletes the game row relies on this.
  QUILL_TRY(const GameRow game, load_game_row(c));
  return load_recruiting_board(c, game);
}

// Programs, recruits and roster lists are checked by index, so their order is part of what is
// tested. Roster lists follow kPositions: 0 is PG, 2 is SF and 4 is C.
TEST(RecruitingBoard, LoadsProgramsStaffsRostersClassAndGains) {
  db::Connection c = memory_save(recruiting_fixture_sql());
  auto board = board_of(c);
  ASSERT_TRUE(board) << format_app_error(board.error());
  EXPECT_EQ(board->user_program_id, 1);
  EXPECT_EQ(board->seed, 7);
  EXPECT_EQ(board->year, 2027);
  EXPECT_EQ(board->phase, Phase::Recruiting);
  ASSERT_EQ(board->programs.size(), 3u);

  const BoardProgram& alpha = board->programs[0];
  EXPECT_EQ(alpha.school, "Alpha");
  EXPECT_EQ(alpha.primary_color, "#5a5f66");
  EXPECT_EQ(alpha.secondary_color, "#5a5f66");
  EXPECT_EQ(alpha.roster_overalls[0], (std::vector<std::int32_t>{70, 65, 60})) << "highest first";
  EXPECT_EQ(alpha.roster_overalls[2], (std::vector<std::int32_t>{50})) << "the recruit who signed this year is left out";
  // Each entry is a coach id and a rating held within 0 to 100; coach 1's 130 becomes 100. The
  // order is by role and not by id, which is why coach 2 comes first.
  EXPECT_EQ(alpha.staff, (std::vector<BoardCoach>{{2, 0}, {1, 100}})) << "head coach first; recruiting clamped";
  EXPECT_EQ(alpha.locker_room_level, 3) << "level 4 opened 15 years ago";

  const BoardProgram& beta = board->programs[1];
  EXPECT_EQ(beta.primary_color, "#111111");
  EXPECT_EQ(beta.roster_limit, 13);
  EXPECT_EQ(beta.roster_overalls[4], (std::vector<std::int32_t>{80})) << "departed players are not on the roster";
  EXPECT_EQ(beta.locker_room_level, 0) << "level 1 at age 30 is 0, not negative";

  const BoardProgram& gamma = board->programs[2];
  EXPECT_EQ(gamma.secondary_color, "#5a5f66");
  EXPECT_TRUE(gamma.staff.empty());
  EXPECT_EQ(gamma.locker_room_level, 0);
  for (const auto& list : gamma.roster_overalls) EXPECT_TRUE(list.empty());

  ASSERT_EQ(board->recruits.size(), 3u) << "class 2027 with stars, signed or not";
  const BoardRecruit& r20 = board->recruits[0];
  EXPECT_EQ(r20.id, 20);
  // Stored ratings are tenths and are rounded to the nearest whole number, not cut off. The pair
  // 645 and 644 sits on either side of that boundary.
  EXPECT_EQ(r20.overall, 65) << "645 tenths read as 65";
  EXPECT_EQ(r20.ratings[0], 65);
  EXPECT_EQ(r20.stars, 3);
  EXPECT_EQ(r20.potential, "B+");
  EXPECT_EQ(r20.signed_program, std::nullopt);
  EXPECT_EQ(board->recruits[1].overall, 64) << "644 tenths read as 64";
  EXPECT_EQ(board->recruits[2].id, 22);
  EXPECT_EQ(board->recruits[2].signed_program, 1);
  EXPECT_EQ(board->recruits[2].overall, 20);

  // The key is recruit and program, and the value is the sum over that pair's pitches. A pair
  // whose pitches gained nothing still has an entry, with 0.
  EXPECT_EQ(board->pitch_gains, (PitchGains{{{20, 2}, 15}, {{21, 2}, 0}})) << "this year's gains only";

  // Recruit 20 at Alpha's own spot: 35 location, 28 prestige, 6 playing time (two PGs at or
  // above 65), the affinity, 9 locker room, no pitch.
  ASSERT_EQ(board->interest.size(), 3u);
  // Rows follow board->recruits and columns follow board->programs, so a position found in one
  // list can be used in the other.
  ASSERT_EQ(board->interest[0].size(), 3u);
  // The prestige share is 50 x 0.55 = 27.5, with the half rounded up to 28. Without the affinity
  // the sum is 78. The affinity is taken from the same function the board uses, since it depends
  // on seed, recruit and program.
  EXPECT_EQ(board->interest[0][0], 35 + 28 + 6 + affinity_term(7, 20, 1) + 9);
  // At Beta: one degree north in another state, 70 x 0.55 = 38.5 -> 39, an empty PG list, 15 pitched.
  EXPECT_EQ(board->interest[0][1], 25 + 39 + 25 + affinity_term(7, 20, 2) + 0 + 15);

  auto again = board_of(c);
  ASSERT_TRUE(again);
  // Loading must not use up any random state, or the interest would shift each time the board is
  // opened.
  EXPECT_EQ(again->interest, board->interest);
}

TEST(RecruitingBoard, DamagedRowsAndAnEmptyClass) {
  struct Case {
    const char* sql;
    const char* error;
  };
  // Recruit 21 and rostered player 10 are damaged separately, because the class and the rosters
  // are both read for the board. The trailing space in "PG " shows that names must match exactly.
  // Recruit 20 has two pitches in one sum, so 2 x 2147483647 = 4294967294 goes past 32 bits and
  // must give an error, not wrap round.
  const Case cases[] = {
      {"UPDATE players SET position = 'G' WHERE id = 21", "save file is damaged: unknown position: G"},
      {"UPDATE players SET position = 'PG ' WHERE id = 10", "save file is damaged: unknown position: PG "},
      {"DELETE FROM game", "database error: Query returned no rows"},
      {"UPDATE recruit_pitches SET gain = 2147483647 WHERE recruit_id = 20",
       "database error: column SUM(gain) holds 4294967294, out of the 32-bit range"},
  };
  for (const Case& k : cases) {
    db::Connection c = memory_save(recruiting_fixture_sql());
    // The table's own checks would refuse these values, so they are switched off first. Foreign
    // keys are switched off for the same reason, and both must come before the damaging statement.
    exec_ok(c, "PRAGMA ignore_check_constraints = 1");
    exec_ok(c, "PRAGMA foreign_keys = 0");
    exec_ok(c, k.sql);
    auto board = board_of(c);
    ASSERT_FALSE(board) << k.sql;
    EXPECT_EQ(format_app_error(board.error()), k.error);
  }
  db::Connection c = memory_save(recruiting_fixture_sql());
  // No fixture player belongs to the class of 2030. A year without recruits is a normal state and
  // loads without error.
  exec_ok(c, "UPDATE game SET year = 2030");
  auto board = board_of(c);
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->recruits.empty());
  EXPECT_TRUE(board->interest.empty());
}

TEST(RecruitingBoard, BudgetSplitFacilitiesAndColours) {
  db::Connection c = memory_save(recruiting_fixture_sql() + testing::budget_sql(1, 2025, 100) +
                                 testing::budget_sql(1, 2026, 350000));
  // The amounts 100 and 350000 are far enough apart to show that the years are neither added nor
  // mixed up.
  EXPECT_EQ(*load_budget_split(c, 1), (BudgetSplit{0, 350000})) << "the latest row";
  EXPECT_EQ(*load_budget_split(c, 2), (BudgetSplit{0, 0})) << "no row";
  auto facilities = load_facility_levels(c, 2027);
  ASSERT_TRUE(facilities);
  // The first number of an entry is the age in the year passed in, so the locker room of age 15 in
  // 2027 dates from 2012.
  EXPECT_EQ(facilities->at(1), (std::vector<FacilityEntry>{{27, 3, FacilityKind::Arena}, {15, 4, FacilityKind::LockerRoom}}));
  EXPECT_EQ(facilities->at(2).size(), 1u) << "an unknown kind is skipped";
  struct Case {
    std::int64_t age;
    std::uint8_t level;
    std::uint8_t figure;
  };
  // A level drops by one at age 15 and by another at 25: level 4 reads as 4 at 14, 3 from 15 to
  // 24, and 2 at 25. Level 1 at 30 would fall below zero and stops at 0. A negative age changes
  // nothing.
  for (const Case k : {Case{14, 4, 4}, Case{15, 4, 3}, Case{24, 4, 3}, Case{25, 4, 2}, Case{30, 1, 0}, Case{-3, 2, 2}}) {
    // The arena is placed first with the same age, so a search that took the first entry without
    // looking at its kind would give a wrong figure.
    EXPECT_EQ(locker_room_level({{k.age, 2, FacilityKind::Arena}, {k.age, k.level, FacilityKind::LockerRoom}}), k.figure)
        << k.age;
  }
  EXPECT_EQ(locker_room_level({}), 0);
}

// A class for a real save: stars by a fixed rule so that the board has something to weigh.
void add_class(db::Connection& c, std::int32_t year, int count) {
  const WorldTables tables = load_name_tables();
  // The fixed seed gives the same class on each run.
  Rng rng = rng_from_seed(99);
  const HometownPool& pool = tables.national;
  for (int i = 0; i < count; ++i) {
    // Position and stars both repeat every five players, so each position keeps one star rating:
    // PGs get 1 star and centres get 5.
    const GeneratedPlayer p =
        generate_player(tables, kPositions[static_cast<std::size_t>(i) % kPositionCount], 45.0, year, pool, rng);
    auto id = insert_player_row(c, std::nullopt, "recruit", p);
    ASSERT_TRUE(id) << format_app_error(id.error());
    // The inserter leaves stars empty, and the board takes only recruits that have them, so
    // without this update the class would stay invisible.
    exec_ok(c, fmt::format("UPDATE players SET stars = {} WHERE id = {}", 1 + i % 5, *id));
  }
}

TEST(RecruitingBoard, ARealNewSave) {
  testing::SaveSession s;
  const std::string universe = universe_json(load_universe(*find_shipped_universe("builtin-fifty")));
  // The doubled braces are fmt's way of writing a single brace; only the name-free {} takes the
  // universe.
  s.create(fmt::format(R"({{"name":"Board","universe":{},"rules":{{"field":32}}}})", universe));
  db::Connection& c = s.db();
  auto before = board_of(c);
  ASSERT_TRUE(before) << format_app_error(before.error());
  ASSERT_EQ(before->programs.size(), 50u);
  EXPECT_TRUE(before->recruits.empty()) << "a new save has no class yet";
  for (const BoardProgram& p : before->programs) {
    ASSERT_FALSE(p.staff.empty());
    std::size_t players = 0;
    for (const auto& list : p.roster_overalls) {
      players += list.size();
      // Read backwards the list must rise, which means that it falls from front to back; equal
      // overalls are allowed.
      EXPECT_TRUE(std::is_sorted(list.rbegin(), list.rend()));
    }
    EXPECT_GT(players, 0u) << p.school;
  }
  // The class must carry the board's own year, since recruits of another year are left out.
  add_class(c, static_cast<std::int32_t>(before->year), 40);
  // The first board is a snapshot from before the inserts, so it has to be loaded again.
  auto board = board_of(c);
  ASSERT_TRUE(board);
  ASSERT_EQ(board->recruits.size(), 40u);
  ASSERT_EQ(board->interest.size(), 40u);
  EXPECT_EQ(board->interest[0].size(), 50u);
  // The empty last argument stands for pitch gains: nobody has pitched in this save, so the stored
  // interest must match a computation without them.
  EXPECT_EQ(board->interest, compute_interest(board->recruits, board->programs, static_cast<std::uint64_t>(board->seed), {}));
  // The stored ranks follow the board's class.
  ASSERT_TRUE(refresh_recruit_ranks(c, static_cast<std::uint64_t>(board->seed), board->year));
  std::vector<ClassRecruit> cls;
  // The order of the board is kept, so ranks.national[7] belongs to recruits[7] in the check
  // below.
  for (const BoardRecruit& r : board->recruits) cls.push_back({r.id, r.position, r.stars, r.overall});
  const ClassRanks ranks = class_scores(static_cast<std::uint64_t>(board->seed), cls);
  EXPECT_EQ(testing_db::scalar_text(c, fmt::format("SELECT national_rank FROM players WHERE id = {}", board->recruits[7].id)),
            std::to_string(ranks.national[7]));
}

}  // namespace
}  // namespace quill::app

namespace quill::app {
namespace {

// The user's place and rival on a recruit's list against their plain definitions over every
// jittered key, on rows where many programs share an interest (the only case where draws
// decide): each column in turn as the user's.
TEST(RecruitingBoard, PlaceAndRivalMatchTheOrderOfEveryJitteredKey) {
  RecruitingBoard board;
  board.seed = 11;
  // Ids are three times the column number counted from 1, so code that confuses an id with a
  // column gives a wrong answer here.
  for (std::int64_t id = 1; id <= 12; ++id) board.programs.emplace_back().id = id * 3;
  // The second row is one big tie, so the jitter alone sets its order. The third adds negative
  // interest and ties at the top and bottom, and the last has no ties at all.
  const std::vector<std::vector<std::int32_t>> rows = {
      {40, 40, 40, 41, 39, 40, 41, 39, 40, 38, 42, 40},
      {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
      {-3, 7, -3, 7, 100, -3, 0, 7, 0, -3, 100, 7},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    board.recruits.emplace_back().id = static_cast<std::int64_t>(100 + r);
    board.interest.push_back(rows[r]);
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t u = 0; u < board.programs.size(); ++u) {
      // The expected answer comes from comparing all the keys directly, without list_place or
      // interest_place, so a shortcut taken in either is checked against the full order.
      const std::int64_t k = jittered_interest(board, r, u);
      std::uint64_t place = 1;
      std::optional<std::size_t> above, below;
      std::int64_t above_key = 0, below_key = 0;
      for (std::size_t j = 0; j < board.programs.size(); ++j) {
        if (j == u) continue;
        const std::int64_t key = jittered_interest(board, r, j);
        if (key > k) ++place;
        // Above ends as the lowest key over the user's, and below as the highest key not over it.
        // In the last row the user at interest 12 has place 1 and nobody above, so his rival is
        // the program at 11; at interest 1 he has place 12 and his rival is the program at 2.
        if (key > k) {
          if (!above || key < above_key) above = j, above_key = key;
        } else if (!below || key >= below_key) {
          // With >= the later of two equal keys wins, while the branch above keeps the earlier
          // one.
          below = j, below_key = key;
        }
      }
      EXPECT_EQ(interest_place(board, r, u), place) << r << " " << u;
      std::optional<std::int32_t> best_other;
      for (std::size_t j = 0; j < board.programs.size(); ++j)
        if (j != u) best_other = std::max(best_other.value_or(rows[r][j]), rows[r][j]);
      const ListPlace all = list_place(board, r, u);
      EXPECT_EQ(all.rank, place) << r << " " << u;
      EXPECT_EQ(all.rival, above ? above : below) << r << " " << u;
      EXPECT_EQ(all.best_other, best_other) << r << " " << u;
    }
  }
}

// Two rows are compared through their JSON, so every field the page writes takes part.
std::string row_json(const RecruitRow& row) {
  json::Writer w;
  write_recruit_row(w, row);
  return w.take();
}

// The recruit page builds one row: it must be that recruit's row of the whole list, in a
// pitching week and in the signing week.
TEST(RecruitingBoard, OneRecruitsRowIsHisRowOfTheWholeList) {
  for (const int week : {1, 2, 5}) {
    SCOPED_TRACE(week);
    db::Connection c = memory_save(recruiting_fixture_sql());
    exec_ok(c, fmt::format("UPDATE game SET recruiting_week = {}", week));
    auto game = load_game_row(c);
    ASSERT_TRUE(game);
    auto board = load_recruiting_board(c, *game);
    auto rows = list_recruits(c, *game);
    // Either load may fail, and the message must take the error of the one that did: if the board
    // is there, the failure is in the rows.
    ASSERT_TRUE(board && rows) << format_app_error(board ? rows.error() : board.error());
    const auto u = user_column(*board);
    ASSERT_TRUE(u);
    ASSERT_EQ(rows->size(), board->recruits.size());
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(rows->empty());
    for (std::size_t r = 0; r < rows->size(); ++r) {
      auto one = recruit_row(c, *board, r, *u, week);
      ASSERT_TRUE(one) << format_app_error(one.error());
      EXPECT_EQ(row_json(*one), row_json((*rows)[r])) << r;
    }
  }
}

TEST(RecruitingBoard, RosteredOverallsComeInProgramThenIdOrder) {
  // After two seasons the signings of three classes lie far from their programs in id order,
  // and a class's own signees stay out: the rows read in one pass must be those the program
  // index gave, program by program, ids ascending.
  testing::SaveSession s;
  testing::open_played_save(s, 2);
  db::Connection& c = s.db();
  const std::int64_t year = std::stoll(rows_text(c, "SELECT year FROM game"));
  // About one in seven of this year's class is moved onto program 3's roster. They are rostered
  // but belong to the current class, so the loader must leave them out.
  exec_ok(c, fmt::format("UPDATE players SET status = 'rostered', program_id = 3 WHERE hs_class = {} AND id % 7 = 0",
                         year));
  auto rows = load_rostered_overalls(c, year);
  ASSERT_TRUE(rows) << format_app_error(rows.error());
  std::string got;
  // Each line holds program and position only; the ids are not in it, so a wrong order shows as a
  // different sequence of positions.
  for (const RosteredOverall& r : *rows) got += fmt::format("{}|{}\n", r.program_id, position_name(r.position));
  const std::string want = rows_text(c, fmt::format("SELECT program_id, position FROM players WHERE status = "
                                                    "'rostered' AND hs_class < {} ORDER BY program_id, id",
                                                    year));
  // The loop ends each line with a newline, whereas rows_text leaves none after the last row, so
  // one is added unless there are no rows.
  EXPECT_EQ(got, want + (want.empty() ? "" : "\n"));
  // Two empty results would also be equal, so a minimum number of rows is required.
  EXPECT_GT(rows->size(), 100u);
}

}  // namespace
}  // namespace quill::app
