// Ten whole seasons of a created save run through the commands alone, as the staff would run
// them with no decision of the user's (coach firing off): every phase turns, the file stays
// sound, every roster stays within its limit, each season has one champion, and a copy of
// the save run the same way ends byte for byte the same.
#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "app/data_folder.hpp"
#include "tests/app/played_seasons_fixture.hpp"

namespace quill::app {
namespace {

using testing::run_season;
using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

constexpr int kSeasons = 10;

// Every table of the save, row by row, in its stored order.
std::string dump(db::Connection& c) {
  std::string out;
  const std::string names = rows_text(c, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
  std::size_t at = 0;
  while (at < names.size()) {
    const std::size_t end = names.find('\n', at);
    const std::string table = names.substr(at, end == std::string::npos ? std::string::npos : end - at);
    out += "== " + table + "\n" + rows_text(c, "SELECT * FROM \"" + table + "\"") + "\n";
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

TEST(ManySeasons, TenSeasonsRunThroughTheCommandsAndACopyEndsTheSame) {
  testing::SaveSession s;
  testing::create_sample_save(s, "Ten");
  auto saves = saves_dir();
  ASSERT_TRUE(saves);
  exec_ok(s.db(), fmt::format("VACUUM INTO '{}'", (*saves / "twin.sqlite").string()));
  const std::int64_t first = std::stoll(scalar_text(s.db(), "SELECT year FROM game"));

  for (int season = 0; season < kSeasons; ++season) {
    run_season(s);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "season " << season + 1;
  }
  db::Connection& c = s.db();
  EXPECT_EQ(scalar_text(c, "SELECT year FROM game"), std::to_string(first + kSeasons));
  EXPECT_EQ(scalar_text(c, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM programs p WHERE (SELECT COUNT(*) FROM players x WHERE x.program_id "
                           "= p.id AND x.status = 'rostered') > p.roster_limit"),
            "0");
  EXPECT_EQ(scalar_text(c, fmt::format("SELECT COUNT(DISTINCT year) FROM seasons WHERE year >= {}", first)),
            std::to_string(kSeasons));
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM (SELECT year FROM seasons GROUP BY year "
                           "HAVING SUM(finish = 'champion') != 1)"),
            "0");
  const std::string ran = dump(c);

  s.ok("open_save", R"({"id":"twin"})");
  for (int season = 0; season < kSeasons; ++season) run_season(s);
  EXPECT_TRUE(dump(s.db()) == ran) << "the copy ran to a different save";
}

}  // namespace
}  // namespace quill::app

namespace quill::app {
namespace {

// The kept copy is the save as it was played: a second test process opens the same seasons.
TEST(ManySeasons, APlayedSaveOpensInThePreseasonAfterItsSeasons) {
  testing::SaveSession s;
  testing::open_played_save(s, 2);
  db::Connection& c = s.db();
  EXPECT_EQ(scalar_text(c, "SELECT phase FROM game"), "preseason");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(DISTINCT year) FROM seasons"), "2");
  EXPECT_EQ(scalar_text(c, "SELECT MAX(year) + 1 = (SELECT year FROM game) FROM seasons"), "1");
}

}  // namespace
}  // namespace quill::app
