// A recruiting season from week 1 to signed classes on a real save, the replay of its stored
// waves, a save that drifted after a wave, the class stars, and the warm-up of a new save.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "app/recruiting/recruit_class.hpp"
#include "app/recruiting/signing.hpp"
#include "app/recruiting/week_advance.hpp"
#include "app/tables/game.hpp"
#include "app/world/build_world.hpp"
#include "engine/universe/shipped_universes.hpp"
#include "engine/universe/universe_json.hpp"
#include "tests/app/save_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::scalar_text;

// The query has to yield one integer, since std::stoll throws on text that doesn't start with a
// number. It also fetches single ids, as the drift test does to find its program.
std::int64_t count(db::Connection& c, std::string_view sql) { return std::stoll(scalar_text(c, sql)); }

// Serialises the shipped universe to JSON text so that it can be pasted into a create request. The
// lookup is dereferenced unchecked, so the name must be one that ships.
std::string fifty_universe() { return universe_json(load_universe(*find_shipped_universe("builtin-fifty"))); }

// A created save turned into the recruiting phase of its year: the seniors leave and a class
// is drawn for the places they open.
void open_recruiting(testing::SaveSession& s, std::optional<std::int64_t> user_program) {
  // Only the game row is there at first; build_world fills in the rest. Since ASSERT macros need a
  // void function, the helper returns nothing and the tests take the connection from s.db()
  // afterwards.
  db::Connection& c = s.open(testing_db::kGameRow);
  auto built = build_world(c, 42, 2027, load_universe(*find_shipped_universe("builtin-fifty")));
  ASSERT_TRUE(built) << format_app_error(built.error());
  // In 2027 the classes up to 2023 are the seniors. They lose their program as well as their
  // status, which opens the roster spots the new class is drawn for. A missing user is spliced in
  // as SQL NULL.
  exec_ok(c, fmt::format("UPDATE players SET status = 'departed', program_id = NULL WHERE hs_class <= 2023;"
                         "UPDATE game SET phase = 'recruiting', user_program_id = {} WHERE id = 1;",
                         user_program ? std::to_string(*user_program) : "NULL"));
  // The class is drawn inside a transaction held here and is kept only by the commit.
  auto tx = db::Transaction::begin(c);
  ASSERT_TRUE(tx);
  ASSERT_TRUE(generate_recruit_class(c, 42, 2027));
  ASSERT_TRUE(tx->commit());
}

// The finished state is week 6, no recruit of this year's class left undecided, and each roster
// exactly at its limit. The comparison is <> so that a short roster fails as surely as an overfull
// one.
void expect_class_done(db::Connection& c) {
  EXPECT_EQ(load_recruiting_week(c).value(), 6);
  const std::int64_t year = load_game_row(c)->year;
  EXPECT_EQ(count(c, fmt::format("SELECT COUNT(*) FROM players WHERE status = 'recruit' AND hs_class = {}", year)), 0);
  EXPECT_EQ(count(c, "SELECT COUNT(*) FROM programs p WHERE roster_limit <> "
                     "(SELECT COUNT(*) FROM players x WHERE x.program_id = p.id AND x.status = 'rostered')"),
            0)
      << "every roster filled to its limit and none over it";
}

using Row = std::tuple<std::int64_t, std::int64_t, std::int64_t>;  // wave, program, recruit

// Takes the stored commitments up to and including last_wave. Waves count from 1, so 0 gives an
// empty list, which is what a replay of no waves has to match.
std::vector<Row> stored_rows(db::Connection& c, std::int64_t last_wave) {
  auto st = c.prepare("SELECT wave, program_id, recruit_id FROM commitments WHERE wave <= ?1");
  // Parameters are numbered from 1 but result columns from 0, hence bind(1) here and
  // column_int64(0) below.
  st->bind(1, last_wave);
  std::vector<Row> out;
  while (*st->step()) out.emplace_back(st->column_int64(0), st->column_int64(1), st->column_int64(2));
  // The query has no ORDER BY, so the rows are sorted here, and replayed_rows sorts the same way.
  // The two lists then compare as sets, whatever order the signings were made or stored in.
  std::sort(out.begin(), out.end());
  return out;
}

// Puts the replayed commitments into the same wave, program, recruit order as stored_rows, so that
// the vectors can be compared directly.
std::vector<Row> replayed_rows(const CommitmentState& state) {
  std::vector<Row> out;
  for (const Commitment& m : state.made_commitments) out.emplace_back(m.wave, m.program_id, m.recruit_id);
  std::sort(out.begin(), out.end());
  return out;
}

// With no user there is nobody to wait for, so the fourth advance runs the signing waves and the
// class end in the same call and the week goes from 4 straight to 6.
TEST(RecruitingWaves, FourWeeksAndEverySigningWaveWithoutAUser) {
  testing::SaveSession s;
  open_recruiting(s, std::nullopt);
  db::Connection& c = s.db();
  const std::int64_t year = load_game_row(c)->year;
  // Counted before the first week, because signing and release change the status this query
  // selects on. The total is needed again at the end.
  const std::int64_t class_size =
      count(c, fmt::format("SELECT COUNT(*) FROM players WHERE status = 'recruit' AND hs_class = {}", year));
  ASSERT_GT(class_size, 50);
  // One recruit in fifty gets five stars, rounded to the nearest: a class of 125 gives 2.5 and so
  // 3, one of 150 gives exactly 3.
  EXPECT_EQ(count(c, fmt::format("SELECT COUNT(*) FROM players WHERE hs_class = {} AND stars = 5", year)),
            static_cast<std::int64_t>(std::round(0.02 * static_cast<double>(class_size))));

  // The week is checked before each advance, so a call that skipped or repeated a week stops the
  // test at once. Each week must also leave pitches under its own number.
  for (int week = 1; week <= 4; ++week) {
    ASSERT_EQ(load_recruiting_week(c).value(), week);
    auto r = advance_recruiting_week(c);
    ASSERT_TRUE(r) << format_app_error(r.error());
    EXPECT_GT(count(c, fmt::format("SELECT COUNT(*) FROM recruit_pitches WHERE week = {}", week)), 0);
  }
  expect_class_done(c);
  EXPECT_GT(count(c, "SELECT COUNT(*) FROM commitments"), 0);
  // Each recruit ends either with a commitment row or as 'unsigned', so the two counts must add up
  // to the class size taken at the start. A recruit lost or counted in both would break the sum.
  EXPECT_EQ(count(c, fmt::format("SELECT COUNT(*) FROM players WHERE status = 'unsigned' AND hs_class = {}", year)) +
                count(c, "SELECT COUNT(*) FROM commitments"),
            class_size)
      << "every recruit signed or released";
  // Past the last week both entry points refuse, each with its own message, instead of running on
  // or failing with a database error.
  EXPECT_EQ(advance_recruiting_week(c).error(), AppError::refusal("recruiting weeks are over"));
  EXPECT_EQ(commit_signing_wave(c, load_game_row(c).value(), std::nullopt, true).error(),
            AppError::refusal("signing isn't open"));

  // Every prefix of the stored waves replays to exactly the stored rows.
  auto board = load_recruiting_board(c, load_game_row(c).value());
  ASSERT_TRUE(board);
  const std::int64_t waves = load_signing_wave(c).value();
  // More than one wave is required so that the loop below replays a real partial prefix and not
  // just nothing and everything.
  ASSERT_GT(waves, 1);
  // Starts at 0, the state before any signing: no rows, and state.wave at 1.
  for (std::int64_t w = 0; w <= waves; ++w) {
    // The last argument is the wave to stop after. The board is loaded once and serves each
    // replay, so one replay must not depend on what an earlier one did.
    auto replay = replay_signing_waves(c, *board, std::nullopt, static_cast<std::uint32_t>(w));
    ASSERT_TRUE(replay) << format_app_error(replay.error());
    EXPECT_EQ(replayed_rows(replay->state), stored_rows(c, w)) << "wave " << w;
    // After a replay the state stands at the next wave to run, one past the last replayed.
    EXPECT_EQ(replay->state.wave, w + 1);
  }
  // Called without a limit it replays all stored waves, and with the class over no recruit has a
  // ranking left.
  EXPECT_TRUE(replay_signing_waves(c, *board)->state.rankings.empty());
  EXPECT_EQ(s.log().find("signing replay"), std::string::npos) << "a clean save replays without a fact taken";
}

// The user is put in only after three weeks without one, then leads the fourth week into signing.
// From there his picks are refused twice and accepted once, with the wave counter showing what
// each call did.
TEST(RecruitingWaves, TheUserChoosesHisWaveAndADriftedSaveStillFinishes) {
  testing::SaveSession s;
  open_recruiting(s, std::nullopt);
  db::Connection& c = s.db();
  // Signing is shut in the pitching weeks.
  EXPECT_EQ(commit_signing_wave(c, load_game_row(c).value(), std::vector<std::int64_t>{}, false).error(),
            AppError::refusal("signing isn't open"));
  // Three weeks and not four: with no user yet, a fourth advance would run the whole signing and
  // leave him nothing to choose.
  for (int week = 1; week <= 3; ++week) ASSERT_TRUE(advance_recruiting_week(c));
  // The user takes over the program the first recruit likes best, so that he leads somebody.
  const std::int64_t user =
      rank_programs_for_recruit(load_recruiting_board(c, load_game_row(c).value()).value(), 0).front();
  // Must come before the fourth advance, which looks at the user to decide whether to stop for
  // him.
  exec_ok(c, fmt::format("UPDATE game SET user_program_id = {} WHERE id = 1", user));
  ASSERT_TRUE(advance_recruiting_week(c));
  // Week 5 is the signing phase. The same call ended at 6 in the test without a user; here it
  // halts because he has recruits to decide on.
  EXPECT_EQ(load_recruiting_week(c).value(), 5);
  EXPECT_EQ(count(c, fmt::format("SELECT COUNT(*) FROM recruit_pitches WHERE week = 4 AND program_id = {}", user)), 0)
      << "the user pitches himself";

  // Run the waves the user leads nobody in, until he leads someone or the class is done.
  auto board = load_recruiting_board(c, load_game_row(c).value());
  // Replays what is stored so far, giving the state the user sees: who leads whom and how many
  // spots are open. It has to be read after the fourth week, whose pitches can change both.
  auto replay = replay_signing_waves(c, *board);
  ASSERT_TRUE(replay);
  auto leaders = group_recruits_by_leader(replay->state);
  ASSERT_TRUE(leaders.contains(user)) << "the first call stops where the user leads somebody";
  const std::vector<std::int64_t> led = leaders.at(user);
  const std::uint32_t slots = open_slots_of(replay->state, user);
  // Kept to show that the two refused calls move nothing and the accepted one does.
  const std::int64_t wave_before = load_signing_wave(c).value();

  // His picks are checked: too many, then one he does not lead; nothing of the call stays.
  std::vector<std::int64_t> too_many(slots + 1, led.front());
  // The list repeats one recruit he does lead, so only its length is wrong: with 3 open spots it
  // holds 4 entries.
  EXPECT_EQ(commit_signing_wave(c, load_game_row(c).value(), too_many, false).error(), AppError::refusal("more signings than open roster spots"));
  // Takes the first recruit on the board unless that is the one he leads, and then the last. The
  // assertion below guards the choice, as he might lead both.
  const std::int64_t other = board->recruits.front().id == led.front() ? board->recruits.back().id : board->recruits.front().id;
  ASSERT_EQ(std::find(led.begin(), led.end(), other), led.end()) << "the fixed league has him lead neither end of the board";
  // A single pick gets past the count check, so this refusal comes from the leader check.
  EXPECT_EQ(commit_signing_wave(c, load_game_row(c).value(), std::vector<std::int64_t>{other}, false).error(),
            AppError::refusal("you can only sign recruits you lead"));
  EXPECT_EQ(load_signing_wave(c).value(), wave_before);

  // He signs the first one he leads; the waves go on.
  ASSERT_TRUE(commit_signing_wave(c, load_game_row(c).value(), std::vector<std::int64_t>{led.front()}, false));
  // The pick must be stored under the user's own program, not just taken off the board.
  EXPECT_EQ(scalar_text(c, fmt::format("SELECT program_id FROM commitments WHERE recruit_id = {}", led.front())),
            std::to_string(user));
  EXPECT_GT(load_signing_wave(c).value(), wave_before);

}

// Plays a class to its end, winds the save back to just after wave 2, overfills a program that had
// already signed someone, and then finishes signing from that contradictory state.
TEST(RecruitingWaves, ADriftedSaveStillFinishesItsClass) {
  testing::SaveSession s;
  open_recruiting(s, std::nullopt);
  db::Connection& c = s.db();
  for (int week = 1; week <= 4; ++week) ASSERT_TRUE(advance_recruiting_week(c));
  // There must be signings after wave 2, or the rewind below would undo nothing.
  ASSERT_GT(load_signing_wave(c).value(), 2);
  // Back to the state after wave 2: later signings undone, the class end undone.
  exec_ok(c,
          "UPDATE players SET status = 'recruit', program_id = NULL WHERE id IN (SELECT recruit_id FROM commitments "
          "WHERE wave > 2);"
          "DELETE FROM commitments WHERE wave > 2;"
          "DELETE FROM players WHERE hs_class = 2027 AND stars IS NULL;"
          "UPDATE players SET status = 'recruit' WHERE status = 'unsigned' AND hs_class = 2027;"
          "UPDATE game SET recruiting_week = 5, signing_wave = 2 WHERE id = 1;");
  // A roster changed by SQL after the waves: the first program that signed in wave 1 gets
  // players until it is full, so its stored signings no longer fit.
  const std::int64_t drifted = count(c, "SELECT program_id FROM commitments WHERE wave = 1 ORDER BY recruit_id LIMIT 1");
  // The seniors sent off by open_recruiting are the supply of extra players. Which twenty are
  // taken doesn't matter, so the inner query has no order.
  exec_ok(c, fmt::format("UPDATE players SET program_id = {}, status = 'rostered' WHERE id IN (SELECT id FROM players "
                         "WHERE status = 'departed' LIMIT 20)",
                         drifted));
  // No picks and true as the last argument: the call runs the remaining waves through to the class
  // end without stopping.
  auto finished = commit_signing_wave(c, load_game_row(c).value(), std::nullopt, true);
  ASSERT_TRUE(finished) << format_app_error(finished.error());
  // expect_class_done isn't used here, since the overfilled program may stand above its roster
  // limit, which that helper rejects.
  EXPECT_EQ(load_recruiting_week(c).value(), 6);
  EXPECT_EQ(count(c, "SELECT COUNT(*) FROM players WHERE status = 'recruit' AND hs_class = 2027"), 0);
  // A stored signing that no longer fits is taken as fact and logged with its program and wave.
  // The clean save in the first test must not log this.
  EXPECT_NE(s.log().find(fmt::format("to program {} in wave 1 as signed", drifted)), std::string::npos) << s.log();
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM commitments WHERE wave <= 2 AND recruit_id NOT IN "
                           "(SELECT id FROM players WHERE status = 'rostered')"),
            "0")
      << "the stored signings stay signed";
}

// Checks the split by class size alone, with no database. The small classes show rounding down to
// nothing: 2% of 10 is 0.2, so nobody gets five stars.
TEST(RecruitingWaves, StarCutsByPlace) {
  struct Case {
    std::size_t n;
    std::array<std::size_t, 5> by_stars;  // 1 to 5 stars
  };
  // Each row adds up to its class size, for example 41 + 44 + 27 + 10 + 3 = 125, so no place is
  // left without stars.
  const Case cases[] = {
      {125, {41, 44, 27, 10, 3}}, {150, {50, 52, 33, 12, 3}}, {10, {3, 4, 2, 1, 0}}, {7, {2, 3, 1, 1, 0}}};
  for (const Case& c : cases) {
    const auto stars = class_stars(c.n);
    ASSERT_EQ(stars.size(), c.n);
    // Ascending when read from the back means the stars never rise from the front: the best places
    // come first.
    EXPECT_TRUE(std::is_sorted(stars.rbegin(), stars.rend())) << c.n;
    std::array<std::size_t, 5> got{};
    // Stars run from 1 to 5, so star s is counted at index s - 1; a 0 would index outside the
    // array.
    for (std::uint8_t s : stars) got[s - 1] += 1;
    EXPECT_EQ(got, c.by_stars) << c.n;
  }
}

// A new save is created through the same request a client sends, and must arrive with last year's
// class already signed and no trace of the recruiting that produced it.
TEST(RecruitingWaves, ANewSaveStartsWithARecruitedClass) {
  testing::SaveSession s;
  // The doubled braces are fmt's escape for literal ones. The universe goes in as raw JSON, not as
  // a quoted string.
  s.create(fmt::format(R"({{"name":"Warm","universe":{},"rules":{{"field":32}}}})", fifty_universe()));
  db::Connection& c = s.db();
  auto game = load_game_row(c);
  ASSERT_TRUE(game);
  EXPECT_EQ(game->phase, Phase::Preseason);
  EXPECT_EQ(game->recruiting_week, 0);
  EXPECT_EQ(game->signing_wave, 0);
  // The warm-up recruits the class of the year before the save's first season.
  const std::int64_t y = game->year - 1;
  EXPECT_EQ(count(c, "SELECT COUNT(*) FROM players WHERE status IN ('recruit', 'unsigned')"), 0);
  EXPECT_EQ(count(c, "SELECT COUNT(*) FROM commitments"), 0);
  EXPECT_EQ(count(c, "SELECT COUNT(*) FROM recruit_pitches"), 0);
  // Stars mark the players who came through the class draw. The lower bound keeps the rank check
  // below from passing on an empty set.
  const std::int64_t starred =
      count(c, fmt::format("SELECT COUNT(*) FROM players WHERE hs_class = {} AND stars IS NOT NULL", y));
  EXPECT_GT(starred, 50);
  EXPECT_EQ(count(c, fmt::format("SELECT COUNT(*) FROM players WHERE hs_class = {} AND stars IS NOT NULL AND "
                                 "national_rank IS NULL",
                                 y)),
            0);
  EXPECT_EQ(count(c, fmt::format("SELECT COUNT(*) FROM players WHERE hs_class = {} AND program_id IS NULL", y)), 0);
  // Unlike in expect_class_done, open spots are allowed here; only a roster over its limit counts
  // as wrong.
  EXPECT_EQ(count(c, "SELECT COUNT(*) FROM programs p WHERE roster_limit < "
                     "(SELECT COUNT(*) FROM players x WHERE x.program_id = p.id AND x.status = 'rostered')"),
            0);

  // The same seed gives the same world, players and all.
  const Universe universe = load_universe(*find_shipped_universe("builtin-fifty"));
  std::string dumps[2];
  for (std::string& dump : dumps) {
    // Each pass builds in a fresh in-memory save, so nothing carries over and the seed alone has
    // to produce the same players.
    db::Connection m = testing_db::memory_save(testing_db::kGameRow);
    auto built = build_world(m, 42, 2027, universe);
    ASSERT_TRUE(built) << format_app_error(built.error());
    // All columns are dumped, in id order, so one differing rating or name is enough to make the
    // texts unequal.
    dump = testing_db::rows_text(m, "SELECT * FROM players ORDER BY id");
  }
  EXPECT_EQ(dumps[0], dumps[1]);
  // Two empty dumps would be equal too; finding 2026 as a column value shows that there were
  // players to compare.
  EXPECT_NE(dumps[0].find("|2026|"), std::string::npos);
}

}  // namespace
}  // namespace quill::app
