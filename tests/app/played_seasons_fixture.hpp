#pragma once
// Saves of the sample league played through whole seasons by the commands alone, as the staff
// would run them with no decision of the user's (coach firing off). Playing seasons takes
// seconds, and every test process would pay it again, so each length is played once per build
// of the test program and kept beside it; a test opens its own copy.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <fmt/core.h>

#include "app/clock.hpp"
#include "app/data_folder.hpp"
#include "tests/app/season_fixture.hpp"
#include "tests/app/sim_fixture.hpp"

namespace quill::app::testing {

// One season from the preseason to the next preseason: the games, the postseason, every phase of
// the off-season with the staff's recruiting weeks and signing.
inline void run_season(SaveSession& s) {
  EXPECT_EQ(advance_to(s), R"("regular_season")");
  s.ok("sim", R"({"scope":"phase"})");
  EXPECT_EQ(advance_to(s), R"("postseason")");
  s.ok("sim", R"({"scope":"phase"})");
  EXPECT_EQ(advance_to(s), R"("postseason_wrap")");
  EXPECT_EQ(advance_to(s), R"("program_investment")");
  EXPECT_EQ(advance_to(s), R"("roster_attrition")");
  EXPECT_EQ(advance_to(s), R"("recruiting")");
  for (int week = 1; week <= 4; ++week) s.ok("auto_recruit_week"), s.ok("end_recruiting_week");
  s.ok("finish_signing");
  EXPECT_EQ(advance_to(s), R"("class_rankings")");
  EXPECT_EQ(advance_to(s), R"("development")");
  EXPECT_EQ(advance_to(s), R"("preseason")");
}

// A created save of the sample league (a field of 16, coach firing off) with program 1 chosen
// for "Ann Coach", in its first preseason.
inline void create_sample_save(SaveSession& s, std::string_view name) {
  s.ok("create_save", fmt::format(R"({{"name":"{}","universe":{},"rules":{{"field":16,"coach_firing":false}}}})",
                                  name, sample_league_json()));
  s.ok("choose_program",
       R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
}

// Opens, as the session's save "played-<seasons>", a copy of the sample save after `seasons`
// whole seasons: it stands in the preseason of its first year + seasons. The first caller of a
// build plays the seasons in `s` (other processes wait on a file lock meanwhile).
inline void open_played_save(SaveSession& s, int seasons) {
  namespace fs = std::filesystem;
  const fs::path exe = fs::read_symlink("/proc/self/exe");
  const fs::path dir = exe.parent_path() / "played-saves";
  fs::create_directories(dir);
  const std::string prefix = fmt::format("{}-{}-", exe.filename().string(), seasons);
  const fs::path kept = dir / fmt::format("{}{}.sqlite", prefix, fs::last_write_time(exe).time_since_epoch().count());

  // Failures of the test before this call are not the playing's.
  const auto failures = [] { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); };
  const int failed_before = failures();
  const int lock = ::open((dir / "lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  ASSERT_GE(lock, 0);
  ::flock(lock, LOCK_EX);
  if (!fs::exists(kept)) {
    // The clock held while the save is made fixes its seed: every build plays the same league.
    pin_clock_for_tests(1'800'000'000);
    create_sample_save(s, fmt::format("Playing {}", seasons));
    pin_clock_for_tests(std::nullopt);
    for (int season = 0; season < seasons && failures() == failed_before; ++season) run_season(s);
    if (failures() == failed_before) {
      // Copies left by earlier builds of this program go; the new one appears whole or not at all.
      for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(prefix)) fs::remove(entry.path());
      const fs::path part = dir / (prefix + "part");
      testing_db::exec_ok(s.db(), fmt::format("VACUUM INTO '{}'", part.string()));
      fs::rename(part, kept);
    }
  }
  ::flock(lock, LOCK_UN);
  ::close(lock);
  ASSERT_EQ(failures(), failed_before) << "playing " << seasons << " seasons failed";

  auto saves = saves_dir();
  ASSERT_TRUE(saves);
  fs::create_directories(*saves);
  const std::string id = fmt::format("played-{}", seasons);
  fs::copy_file(kept, *saves / (id + ".sqlite"), fs::copy_options::overwrite_existing);
  s.ok("open_save", fmt::format(R"({{"id":"{}"}})", id));
}

}  // namespace quill::app::testing
