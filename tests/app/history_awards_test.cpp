// The award views: the formatters of an entry's figures, each season's awards list of a save
// played for five seasons against its stored rows, the ceremony's order and scope, a program's
// honours, and the answers for ids that name nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/history/awards.hpp"
#include "tests/app/history_fixture.hpp"

namespace quill::app {
namespace {

using testing::elements;
using testing::field_text;
using testing::parsed;
using testing::row_of;
using testing::rows_of;
using testing::sorted_lines;
using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

// The first tests feed hand-made totals to the formatters and compare the finished strings. The
// others open a save already played for several seasons, ask for a view through the session and
// compare the JSON with SQL on the same save, so the expected rows come from the stored tables.
// Where a view promises an order, the rows are compared as they come or the order is checked in
// the loop; elsewhere both sides are sorted first. Checks for non-empty results keep two empty
// answers from passing as equal.
TEST(AwardFigures, ShootingPercentagesDropTheLeadingZeroAndShowDashesWithoutAnAttempt) {
  struct Case {
    std::uint32_t made, attempts;
    const char* text;
  };
  // No attempt at all gives dashes, which sets it apart from 0 of 5, a real .000. Only the leading
  // zero is dropped, so 5 of 5 keeps its 1. The third decimal is rounded: 2 of 3 is 0.6667 and
  // shows as .667.
  for (const Case& c : {Case{0, 0, "---"}, Case{0, 5, ".000"}, Case{5, 5, "1.000"}, Case{1, 3, ".333"},
                        Case{2, 3, ".667"}, Case{456, 1000, ".456"}}) {
    EXPECT_EQ(format_shooting_pct(c.made, c.attempts), c.text) << c.made << "/" << c.attempts;
  }
}

TEST(AwardFigures, LinesAndFurtherFiguresWithoutGamesOrBaselineShowDashesAndZeros) {
  // With zero games an average has nothing to divide by, so it shows dashes, while counts and sums
  // such as G and WS show a plain zero.
  const StatTotals none{};
  EXPECT_EQ(award_stat_line(AwardKind::PlayerOfYear, none), "--- PPG, --- RPG, --- APG");
  EXPECT_EQ(award_stat_line(AwardKind::AllDefense, none), "--- SPG, --- BPG, --- RPG");
  const auto plain = award_extra_stats(AwardKind::AllConference, none, WinShares{}, std::nullopt);
  const std::array<ExtraStat, 6> plain_expected = {{{"---", "FG%"}, {"---", "3P%"}, {"0.0", "WS"}, {"0", "G"},
                                                     {"---", "MPG"}, {"---", "FT%"}}};
  EXPECT_EQ(plain, plain_expected);

  StatTotals t;
  // Three games make the rounding visible: 4 steals give 1.33 and show as 1.3, 2 blocks give 0.67
  // and show as 0.7, and 5 + 6 rebounds give 3.67 and show as 3.7.
  t.g = 3;
  t.stl = 4;
  t.blk = 2;
  t.orb = 5;
  t.drb = 6;
  // The leftover seconds are dropped before dividing: 90 / 3 is 30.0, while 90 minutes and 29
  // seconds over 3 games would show as 30.2.
  t.sec = 3 * 60 * 30 + 29;  // 90 minutes and 29 seconds: 90 whole minutes
  // Printed plainly to one decimal this would read -0.0, and none of the expected figures has a
  // minus sign.
  t.dsaved = -0.049;
  // 7 of 20 is 0.35, shown with three decimals as .350 like the other percentages.
  t.dfgm = 7;
  t.dfga = 20;
  EXPECT_EQ(award_stat_line(AwardKind::DefensivePlayerOfYear, t), "1.3 SPG, 0.7 BPG, 3.7 RPG");
  const auto defensive = award_extra_stats(AwardKind::DefensivePlayerOfYear, t, WinShares{}, std::nullopt);
  const std::array<ExtraStat, 6> defensive_expected = {
      {{"0.0", "DPS"}, {".350", "Opp FG%"}, {"0.0", "DWS"}, {"3", "G"}, {"30.0", "MPG"}, {"0.0", "WS"}}};
  EXPECT_EQ(defensive, defensive_expected);
}

// Each closed season's list: every stored award once, national ones first, each with the games
// of the player's season line at the program he won it for.
TEST(AwardsList, EachSeasonListsItsStoredAwardsNationalFirstWithTheirSeasonLines) {
  testing::SaveSession s;
  testing::open_played_save(s, testing::kHistorySeasons);
  db::Connection& c = s.db();
  const std::string years = rows_text(c, "SELECT DISTINCT year FROM seasons ORDER BY year");
  int seasons = 0;
  // The years come as one text with a line for each. The last line may have no line break after
  // it, and then at is set to the end of the text so that the loop stops.
  for (std::size_t at = 0; at < years.size();) {
    const std::size_t end = years.find('\n', at);
    const std::string year = years.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? years.size() : end + 1;
    ++seasons;
    const json::Value list = parsed(s.ok("awards", fmt::format(R"({{"year":{}}})", year)));
    std::string got;
    // Set by the first conference award and never cleared within a year, so a national award that
    // comes later fails the order check.
    bool conference_seen = false;
    for (const json::Value& e : elements(list)) {
      const bool national = e.find("conference_id")->is_null();
      EXPECT_FALSE(national && conference_seen) << "a national award after a conference's in " << year;
      conference_seen = conference_seen || !national;
      // The games figure stands at index 3 in both layouts tested above, so one index serves every
      // kind of award. Each figure is a pair of value and label, and the value comes first.
      const json::Value& games = e.find("extra_stats")->array()->at(3);
      got += (got.empty() ? "" : "\n") +
             row_of(e, {"year", "kind", "conference_id", "team", "slot", "player_id", "program_id"}) + "|" +
             *games.array()->at(0).string();
    }
    // Both sides are sorted because only the set of rows is compared here; the order was checked
    // in the loop. The season line is joined on the program too, since a player can have lines at
    // two programs in one year and the award belongs to one of them. An award without a matching
    // line counts 0 games.
    EXPECT_EQ(sorted_lines(got),
              sorted_lines(rows_text(c, fmt::format("SELECT a.year, a.kind, a.conference_id, a.team, a.slot, "
                                                    "a.player_id, a.program_id, COALESCE(s.g, 0) FROM awards a "
                                                    "LEFT JOIN player_seasons s ON s.player_id = a.player_id AND "
                                                    "s.year = a.year AND s.program_id = a.program_id "
                                                    "WHERE a.year = {}",
                                                    year))))
        << year;
    // Keeps the comparison from passing on an empty or nearly empty year.
    EXPECT_GT(elements(list).size(), 3u) << year;
  }
  // If the query for the years gave nothing, the loop would not run at all, and this count would
  // fail.
  EXPECT_EQ(seasons, testing::kHistorySeasons);
}

// The ceremony of the user's program: coach finalists national first, each scope by rank; only
// national rows and those of the user's conference today; the awards the same rows of the list.
TEST(AwardCeremony, ShowsTheNationalAndTheUsersConferenceRowsInTheirOrder) {
  testing::SaveSession s;
  testing::open_played_save(s, testing::kHistorySeasons);
  db::Connection& c = s.db();
  const std::string year = scalar_text(c, "SELECT MAX(year) FROM seasons");
  const std::string conference = scalar_text(c, "SELECT conference_id FROM programs WHERE id = 1");
  const json::Value show = parsed(s.ok("award_ceremony", fmt::format(R"({{"year":{}}})", year)));
  EXPECT_EQ(field_text(show, "conference_id"), conference);
  EXPECT_EQ(field_text(show, "conference"), scalar_text(c, "SELECT name FROM conferences WHERE id = " + conference));
  // Neither side is sorted, so the order is part of the check. In SQLite the test IS NOT NULL
  // gives 0 for a national row and 1 for a conference row, so national rows come first, and the
  // rank orders each group. Wins and losses are those of the program in that year.
  EXPECT_EQ(rows_of(*show.find("coach_finalists"), {"conference_id", "rank", "coach_id", "program_id", "w", "l"}),
            rows_text(c, fmt::format("SELECT COALESCE(a.conference_id, 'NULL'), a.rank, a.coach_id, a.program_id, "
                                     "s.w, s.l FROM coach_awards a JOIN seasons s ON s.program_id = a.program_id AND "
                                     "s.year = a.year WHERE a.year = {} AND (a.conference_id IS NULL OR "
                                     "a.conference_id = {}) ORDER BY a.conference_id IS NOT NULL, a.rank",
                                     year, conference)));
  EXPECT_FALSE(elements(*show.find("coach_finalists")).empty());

  // field_text gives a JSON null as the text NULL, so a national entry is recognised by that word.
  const auto in_scope = [&](const json::Value& e) {
    const std::string id = field_text(e, "conference_id");
    return id == "NULL" || id == conference;
  };
  const json::Value& finalists = *show.find("finalists");
  // The count catches finalists that are left out, and the loop below catches any from another
  // conference.
  EXPECT_EQ(elements(finalists).size(),
            std::stoul(scalar_text(c, fmt::format("SELECT COUNT(*) FROM award_finalists WHERE year = {} AND "
                                                  "(conference_id IS NULL OR conference_id = {})",
                                                  year, conference))));
  for (const json::Value& f : elements(finalists)) {
    EXPECT_TRUE(in_scope(f));
    // Finalists have no team or slot of their own to tell apart, so each one carries team 1 and a
    // null slot.
    EXPECT_EQ(field_text(f, "team"), "1");
    EXPECT_EQ(field_text(f, "slot"), "NULL");
  }
  // The ceremony's awards are the year's list without the other conferences' rows.
  json::Array expected;
  const json::Value list = parsed(s.ok("awards", fmt::format(R"({{"year":{}}})", year)));
  // The filter keeps the order of the year's list, so comparing the two texts checks order and
  // content together.
  for (const json::Value& e : elements(list))
    if (in_scope(e)) expected.push_back(e);
  EXPECT_EQ(json::to_string(*show.find("awards")), json::to_string(json::Value(expected)));
}

TEST(AwardViews, IdsThatNameNothingAnswerEmptyListsAndTheCeremonyNeedsAProgram) {
  testing::SaveSession s;
  testing::open_played_save(s, testing::kHistorySeasons);
  EXPECT_EQ(s.ok("awards", R"({"year":1900})"), "[]");
  EXPECT_EQ(s.ok("program_honors", R"({"programId":999})"), "[]");
  // A year without awards still names the user's conference, because that comes from the program
  // and not from the awards. The doubled braces are how fmt writes a single one.
  EXPECT_EQ(s.ok("award_ceremony", R"({"year":1900})"),
            fmt::format(R"({{"coach_finalists":[],"conference_id":{},"conference":"{}","finalists":[],"awards":[]}})",
                        scalar_text(s.db(), "SELECT conference_id FROM programs WHERE id = 1"),
                        scalar_text(s.db(), "SELECT c.name FROM programs p JOIN conferences c ON "
                                            "c.id = p.conference_id WHERE p.id = 1")));
  // A null year is refused as a wrong type and is not taken as a missing filter or as every year.
  EXPECT_EQ(s.err("awards", R"({"year":null})"),
            R"("invalid args `year` for command `awards`: invalid type: null, expected i64")");
  // This comes last because the ceremony check above needs the user's program to be set.
  exec_ok(s.db(), "UPDATE game SET user_program_id = NULL");
  EXPECT_EQ(s.err("award_ceremony", R"({"year":2030})"), R"("choose a program first")");
}

// A program's honours are the awards won for it, whichever program the player is with now.
TEST(ProgramHonors, ListsTheAwardsWonForTheProgramOldestSeasonFirst) {
  testing::SaveSession s;
  testing::open_played_save(s, testing::kHistorySeasons);
  db::Connection& c = s.db();
  // The program with the most awards gives the fullest list to compare, and the lower id breaks a
  // tie, so the choice is the same on each run.
  const std::string program =
      scalar_text(c, "SELECT program_id FROM awards GROUP BY program_id ORDER BY COUNT(*) DESC, program_id LIMIT 1");
  const json::Value honours = parsed(s.ok("program_honors", fmt::format(R"({{"programId":{}}})", program)));
  std::string got;
  std::string last_year;
  for (const json::Value& e : elements(honours)) {
    EXPECT_EQ(field_text(e, "program_id"), program);
    // The years are compared as text, which gives the right order for years of equal length. The
    // empty start value is not greater than any text, so the first entry passes.
    EXPECT_GE(field_text(e, "year"), last_year);
    last_year = field_text(e, "year");
    got += (got.empty() ? "" : "\n") + row_of(e, {"year", "kind", "player_id"});
  }
  EXPECT_FALSE(got.empty());
  // The loop has checked the order of the seasons, and the order inside a season is left open, so
  // both sides are sorted here.
  EXPECT_EQ(sorted_lines(got),
            sorted_lines(rows_text(c, "SELECT year, kind, player_id FROM awards WHERE program_id = " + program)));
}

}  // namespace
}  // namespace quill::app
