// The draft's candidates, the players who develop and the seniors' graduation find a year's
// rostered classes by stepping from one stored class to the next rather than by a range over
// every class: on a played save with a rostered player alone in a class older than any other, a
// class of departed players only and a rostered class after every other, each finds what the
// plain range finds, for every year around the stored classes (the developing players in its
// order too, the order their rows are written in).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/tables/development.hpp"
#include "app/tables/draft.hpp"
#include "tests/app/played_seasons_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

std::string developing_ids(db::Connection& c, std::int64_t year) {
  auto rows = load_developing_players(c, year);
  EXPECT_TRUE(rows) << year;
  std::string out;
  if (rows) {
    for (const DevelopingPlayer& p : *rows) out += (out.empty() ? "" : "\n") + std::to_string(p.id);
  }
  return out;
}

std::string candidate_ids(db::Connection& c, std::int64_t year) {
  auto rows = load_draft_candidate_rows(c, year);
  EXPECT_TRUE(rows) << year;
  if (!rows) return {};
  std::vector<std::int64_t> ids;
  for (const DraftCandidateRow& r : *rows) ids.push_back(r.id);
  std::sort(ids.begin(), ids.end());
  std::string out;
  for (const std::int64_t id : ids) out += (out.empty() ? "" : "\n") + std::to_string(id);
  return out;
}

TEST(RosterClasses, TheStepsFromClassToClassFindWhatTheRangeFinds) {
  testing::SaveSession s;
  testing::open_played_save(s, 2);
  db::Connection& c = s.db();
  const int oldest = std::stoi(scalar_text(c, "SELECT MIN(hs_class) FROM players"));
  const int newest = std::stoi(scalar_text(c, "SELECT MAX(hs_class) FROM players"));
  exec_ok(c, fmt::format("UPDATE players SET hs_class = {} WHERE id = (SELECT MIN(id) FROM players WHERE status = "
                         "'rostered')", oldest - 6));
  exec_ok(c, fmt::format("UPDATE players SET hs_class = {}, status = 'departed' WHERE id IN (SELECT id FROM players "
                         "WHERE status = 'rostered' ORDER BY id DESC LIMIT 3)", oldest - 3));
  exec_ok(c, fmt::format("UPDATE players SET hs_class = {} WHERE id = (SELECT MAX(id) FROM players WHERE status = "
                         "'rostered')", newest + 4));

  for (int year = oldest - 8; year <= newest + 6; ++year) {
    EXPECT_EQ(candidate_ids(c, year),
              rows_text(c, fmt::format("SELECT id FROM players WHERE status = 'rostered' AND hs_class < {} ORDER "
                                       "BY id", year)))
        << year;
    EXPECT_EQ(developing_ids(c, year),
              rows_text(c, fmt::format("SELECT id FROM players WHERE status = 'rostered' AND hs_class < {} ORDER "
                                       "BY hs_class, id", year)))
        << year;
  }
  for (const int year : {oldest - 6, oldest + 3, newest, newest + 8}) {
    exec_ok(c, "SAVEPOINT graduation");
    const std::string rostered_after = rows_text(
        c, fmt::format("SELECT id FROM players WHERE status = 'rostered' AND hs_class > {} ORDER BY id", year - 4));
    const std::string departing = rows_text(
        c, fmt::format("SELECT id FROM players WHERE status = 'departed' OR (status = 'rostered' AND hs_class <= {}) "
                       "ORDER BY id", year - 4));
    ASSERT_TRUE(depart_graduates(c, year)) << year;
    EXPECT_EQ(rows_text(c, "SELECT id FROM players WHERE status = 'rostered' ORDER BY id"), rostered_after) << year;
    EXPECT_EQ(rows_text(c, "SELECT id FROM players WHERE status = 'departed' ORDER BY id"), departing) << year;
    exec_ok(c, "ROLLBACK TO graduation");
    exec_ok(c, "RELEASE graduation");
  }
}

}  // namespace
}  // namespace quill::app
