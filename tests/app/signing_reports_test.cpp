// The signing report's reads on a save worked by hand: a call's commitments under the three
// filters, class ranks and points, and a program's line on one recruit.
#include <gtest/gtest.h>

#include "app/recruiting/signing_reports.hpp"
#include "app/recruiting/suggestions.hpp"
#include "tests/app/recruiting_fixture.hpp"

namespace quill::app {
namespace {

using testing::recruiting_fixture_sql;
using testing_db::exec_ok;
using testing_db::memory_save;

// Beta signed recruit 20 (national 1) in wave 1, Alpha recruit 21 (national 2) in wave 2;
// Alpha pitched 20 this year, Beta 21.
db::Connection signed_fixture() {
  db::Connection c = memory_save(recruiting_fixture_sql("recruiting", 5));
  // Runs after the base fixture, because an UPDATE for a player who doesn't exist yet would change
  // nothing and raise no error.
  exec_ok(c,
          "UPDATE players SET national_rank = 1 WHERE id = 20; UPDATE players SET national_rank = 2 WHERE id = 21;"
          "INSERT INTO commitments (recruit_id, program_id, year, wave) VALUES (20, 2, 2027, 1), (21, 1, 2027, 2);"
          "INSERT INTO recruit_pitches (year, week, recruit_id, program_id, coach_id, gain, busted) VALUES "
          "(2027, 3, 20, 1, 1, 4, 0);");
  return c;
}

// Keeps the order of the rows, so comparing the ids checks the sorting too.
std::vector<std::int64_t> ids(const std::vector<CommitmentRow>& rows) {
  std::vector<std::int64_t> out;
  for (const CommitmentRow& r : rows) out.push_back(r.recruit_id);
  return out;
}

TEST(SigningReports, CommitmentsUnderTheThreeFilters) {
  db::Connection c = signed_fixture();
  struct Case {
    std::int64_t after;
    WaveFilter filter;
    std::int64_t third;
    std::vector<std::int64_t> expected;
  };
  // The meaning of third depends on the filter: a program id for ProgramSignees and LostTargets, a
  // cap for NationTop, where 1 leaves only recruit 20. LostTargets gives recruits the program
  // pitched who signed elsewhere, so program 1 gets 20, who went to Beta. Waves up to and
  // including after are left out: after 1 only recruit 21 of wave 2 remains.
  const Case cases[] = {
      {0, WaveFilter::ProgramSignees, 1, {21}}, {0, WaveFilter::LostTargets, 1, {20}},
      {0, WaveFilter::LostTargets, 2, {21}},    {0, WaveFilter::NationTop, kNationTopSignings, {20, 21}},
      {1, WaveFilter::NationTop, 8, {21}},      {0, WaveFilter::NationTop, 1, {20}},
  };
  for (const Case& k : cases) {
    auto rows = load_wave_commitments(c, 2027, k.after, k.filter, k.third);
    ASSERT_TRUE(rows) << format_app_error(rows.error());
    EXPECT_EQ(ids(*rows), k.expected) << static_cast<int>(k.filter) << " " << k.third;
  }
  auto alpha = load_wave_commitments(c, 2027, 0, WaveFilter::ProgramSignees, 1);
  // The cases above compare ids alone; this one checks every field of a row.
  EXPECT_EQ(alpha->front(), (CommitmentRow{21, "F21 L21", Position::C, 4, 2, "Alpha", {"#5a5f66", "#5a5f66"}, 2}));
}

TEST(SigningReports, ClassRanksAndPoints) {
  db::Connection c = signed_fixture();
  EXPECT_DOUBLE_EQ(class_points_of_rank(1), 100.0);
  EXPECT_NEAR(class_points_of_rank(2), 98.596, 1e-9);
  struct Case {
    std::optional<std::int64_t> program;
    std::int64_t wave;
    ClassStanding expected;
  };
  // Each expected pair is place and points. After wave 2 Beta has 100 for national rank 1, Alpha's
  // 98.596 for rank 2 comes out as 99, and Gamma has no signee and 0. No program, or an id that
  // doesn't exist, gives {0, 0} and not an error.
  const Case cases[] = {
      {2, 2, {1, 100}}, {1, 2, {2, 99}}, {3, 2, {3, 0}},
      {1, 1, {2, 0}},   // Alpha's signee came later: behind Beta, ahead of Gamma by school
      {1, 0, {1, 0}},   // no commitment counted: by school
      {std::nullopt, 2, {0, 0}}, {99, 2, {0, 0}},
  };
  for (const Case& k : cases) {
    auto got = class_rank_after_wave(c, 2027, k.program, k.wave);
    ASSERT_TRUE(got) << format_app_error(got.error());
    EXPECT_EQ(*got, k.expected) << k.program.value_or(-1) << " wave " << k.wave;
  }
}

TEST(SigningReports, RivalsOnARecruitsLineAndPlaces) {
  std::vector<BoardProgram> programs(5);
  for (std::size_t i = 0; i < programs.size(); ++i) {
    programs[i].id = static_cast<std::int64_t>(i) + 1;
    programs[i].school = "S" + std::to_string(i + 1);
    programs[i].primary_color = "#000000";
    programs[i].secondary_color = "#ffffff";
  }
  // Program 4 is left out on purpose, to reach the case of a program without an entry.
  const std::map<std::int64_t, std::uint32_t> open{{1, 2}, {2, 1}, {3, 4}, {5, 1}};
  const LineStanding line = recruit_rival_programs(programs, open, RecruitStanding{{3, 1, 2, 5, 4}, 4, 2});
  EXPECT_EQ(line.place, 6u);
  EXPECT_EQ(line.out, 2u);
  ASSERT_EQ(line.ahead.size(), 3u);
  // S3 leads because the standing lists program 3 first, and its 4 open slots come from the map.
  EXPECT_EQ(line.ahead[0], (StandingProgram{"S3", {"#000000", "#ffffff"}, 4}));
  EXPECT_EQ(line.next->open, 0u) << "a program without slots in the state shows 0";

  RecruitingBoard board;
  board.seed = 0;
  board.programs = {programs[0], programs[1], programs[2]};
  board.recruits.resize(1);
  board.recruits[0].id = 1;
  // One row per recruit and one column per program, both addressed by index and not by id. The
  // third program leads with 41; the first two tie at 40, so the jitter has to order them.
  board.interest = {{40, 40, 41}};
  EXPECT_EQ(interest_place(board, 0, 2), 1u);
  EXPECT_EQ(interest_place(board, 0, 1), 2u) << "jitter 993 beats 192";
  EXPECT_EQ(interest_place(board, 0, 0), 3u);

  std::vector<std::int64_t> list{4, 5, 6};
  // An empty set removes nothing. This function changes the list in place, whereas
  // collect_ids_not_in_set returns a new one and leaves its input alone, so the last call still
  // starts from 4, 5, 6.
  retain_ids_not_in_set(list, {});
  EXPECT_EQ(list, (std::vector<std::int64_t>{4, 5, 6}));
  EXPECT_EQ(collect_ids_not_in_set(list, {5}), (std::vector<std::int64_t>{4, 6}));
  retain_ids_not_in_set(list, {4, 5, 6});
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace quill::app
