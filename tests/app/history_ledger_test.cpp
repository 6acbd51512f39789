// The program ledger and the conference histories of a save played for five seasons, against
// the same figures computed by SQL from the stored season rows and brackets.
#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "tests/app/history_fixture.hpp"

namespace quill::app {
namespace {

using testing::elements;
using testing::parsed;
using testing::rows_of;
using testing_db::rows_text;
using testing_db::scalar_text;

// The finishes in their order, for SQL that compares them.
constexpr std::string_view kFinishRank =
    "CASE s.finish WHEN 'conference' THEN 1 WHEN 'first_four' THEN 2 WHEN 'first_round' THEN 3 "
    "WHEN 'second_round' THEN 4 WHEN 'sweet_sixteen' THEN 5 WHEN 'elite_eight' THEN 6 WHEN 'final_four' THEN 7 "
    "WHEN 'finals' THEN 8 WHEN 'champion' THEN 9 ELSE 0 END";

// Both sides are texts with one row per program, so the comparison covers the ledger's order as
// well as its figures. A program without any season row has no place in the expected rows.
TEST(ProgramLedger, EveryProgramWithASeasonMatchesItsSeasonRowsInTheLedgersOrder) {
  testing::SaveSession s;
  testing::open_played_save(s, testing::kHistorySeasons);
  db::Connection& c = s.db();
  // The final title count relies on this number of seasons, so a save with fewer or more years
  // stops the test here.
  ASSERT_EQ(scalar_text(c, "SELECT COUNT(DISTINCT year) FROM seasons"), std::to_string(testing::kHistorySeasons));

  // The finish becomes a rank fr, and the thresholds are cumulative: a program with one title (9)
  // and one lost final (8) counts 1 title, 2 finals and 2 final fours. The conference is that of
  // the program's earliest season, with its present conference as fallback when the row has none.
  // The best year is the latest one in which the highest rank was reached, and the last title
  // stays NULL without a title.
  const std::string expected = rows_text(c, fmt::format(R"(
    WITH r AS (SELECT s.*, {} AS fr FROM seasons s),
    t AS (
      SELECT r.program_id, p.school, COUNT(*) AS seasons, SUM(r.w) AS w, SUM(r.l) AS l,
             SUM(r.fr = 9) AS titles, SUM(r.fr >= 8) AS finals, SUM(r.fr >= 7) AS final_fours,
             SUM(r.fr >= 2) AS tourneys, SUM(r.conf_rank = 1) AS conf_titles,
             (SELECT COUNT(*) FROM brackets b WHERE b.stage = 'conference' AND b.champion_id = r.program_id)
               AS conf_tourneys,
             MAX(r.fr) AS best_rank,
             MAX(CASE WHEN r.fr = 9 THEN r.year END) AS last_title, p.prestige
      FROM r JOIN programs p ON p.id = r.program_id GROUP BY r.program_id)
    SELECT t.program_id, t.school,
           (SELECT c.abbrev FROM seasons o JOIN programs q ON q.id = o.program_id
              JOIN conferences c ON c.id = COALESCE(o.conference_id, q.conference_id)
            WHERE o.program_id = t.program_id ORDER BY o.year LIMIT 1),
           t.seasons, t.w, t.l, t.titles, t.finals, t.final_fours, t.tourneys, t.conf_titles, t.conf_tourneys,
           (SELECT MAX(r.year) FROM r WHERE r.program_id = t.program_id AND r.fr = t.best_rank),
           t.last_title, t.prestige,
           (SELECT o.prestige_before FROM seasons o WHERE o.program_id = t.program_id ORDER BY o.year LIMIT 1)
    FROM t ORDER BY t.titles DESC, t.finals DESC, t.final_fours DESC, t.tourneys DESC, t.w DESC,
                    t.school COLLATE BINARY, t.program_id)",
                                                      kFinishRank));
  // The keys below must stand in the order of the SELECT's columns, because the rows are compared
  // as joined text and not by name.
  const json::Value ledger = parsed(s.ok("program_ledger"));
  EXPECT_EQ(rows_of(ledger, {"program_id", "school", "conference", "seasons", "w", "l", "titles", "finals",
                             "final_fours", "tourneys", "conf_titles", "conf_tourneys", "best_year", "last_title",
                             "prestige", "prestige_start"}),
            expected);
  // Someone won each season's title, and the ledger counts every one of them.
  std::int64_t titles = 0;
  // A missing member would come back as "?", which stoll rejects with an exception, so it can't
  // pass as zero.
  for (const json::Value& row : elements(ledger)) titles += std::stoll(testing::field_text(row, "titles"));
  EXPECT_EQ(titles, testing::kHistorySeasons);
}

// A tie for first in the regular season goes to the lowest program id. Bids count finishes from
// the first four on, so a season that ended in the conference adds none. The tournament's winner
// is looked up among that year's members by the bracket's champion.
TEST(ConferenceHistory, EachConferencesSeasonsMatchTheirSeasonRowsNewestFirst) {
  testing::SaveSession s;
  testing::open_played_save(s, testing::kHistorySeasons);
  db::Connection& c = s.db();
  const std::string ids = rows_text(c, "SELECT id FROM conferences ORDER BY id");
  std::size_t at = 0;
  int checked = 0;
  while (at < ids.size()) {
    // The last id has no newline after it. With "1\n2" the first pass takes "1" and moves to
    // position 2, and the second finds no newline, takes "2" and ends the loop.
    const std::size_t end = ids.find('\n', at);
    const std::string id = ids.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? ids.size() : end + 1;
    // Members are the seasons played in the conference; the deepest run is the best finish, then
    // the better NET rank, then the later program.
    const std::string expected = rows_text(c, fmt::format(R"(
      WITH m AS (SELECT s.*, {} AS fr FROM seasons s JOIN programs p ON p.id = s.program_id
                 WHERE COALESCE(s.conference_id, p.conference_id) = {})
      SELECT y.year,
             (SELECT MIN(m.program_id) FROM m WHERE m.year = y.year AND m.conf_rank = 1),
             (SELECT m.program_id FROM m JOIN brackets b ON b.champion_id = m.program_id
              WHERE m.year = y.year AND b.year = y.year AND b.stage = 'conference' AND b.number = {}
              ORDER BY b.id DESC LIMIT 1),
             (SELECT COUNT(*) FROM m WHERE m.year = y.year AND m.fr >= 2),
             (SELECT m.program_id FROM m WHERE m.year = y.year AND m.fr >= 2
              ORDER BY m.fr DESC, COALESCE(m.net_rank, 999), m.program_id DESC LIMIT 1)
      FROM (SELECT DISTINCT year FROM m) y ORDER BY y.year DESC)",
                                                          kFinishRank, id, id));
    // Doubled braces are fmt's escape for literal ones, so id 3 gives {"conferenceId":3}.
    const json::Value history = parsed(s.ok("conference_history", fmt::format(R"({{"conferenceId":{}}})", id)));
    std::string got;
    for (const json::Value& y : elements(history)) {
      // The winners are nested objects, null when there is none. Both null and an absent member
      // become NULL here, to match what the SQL text shows for a missing program.
      const auto id_of = [&](std::string_view key) {
        const json::Value* v = y.find(key);
        return v && !v->is_null() ? testing::field_text(*v, "program_id") : std::string("NULL");
      };
      if (!got.empty()) got += "\n";
      // Same column order as the SELECT above: year, regular season, tournament, bids, deepest
      // run.
      got += fmt::format("{}|{}|{}|{}|{}", testing::field_text(y, "year"), id_of("regular"), id_of("tournament"),
                         testing::field_text(y, "bids"), id_of("deepest"));
    }
    EXPECT_EQ(got, expected) << "conference " << id;
    ++checked;
  }
  // Without this the loop could pass on a save with no conferences at all, having compared
  // nothing.
  EXPECT_GT(checked, 1);
  // An id that no conference has is answered with an empty list and not with an error.
  EXPECT_EQ(s.ok("conference_history", R"({"conferenceId":999})"), "[]");
}

}  // namespace
}  // namespace quill::app
