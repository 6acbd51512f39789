// The league timeline: the stories' texts and their order, and the timeline of a save played
// for five seasons against its stored season rows, awards and title games, with a first title
// and a streak of titles made in its history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/history/timeline_stories.hpp"
#include "tests/app/history_fixture.hpp"

namespace quill::app {
namespace {

using testing::elements;
using testing::field_text;
using testing::parsed;
using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

// The words cover 2 to 10 only, so 1 is "1st" and not "first".
TEST(TimelineStories, OrdinalsSpellSecondToTenthAndSuffixTheRest) {
  struct Case {
    std::uint32_t n;
    const char* text;
  };
  // The suffix follows the last digit, except that 11 to 13 take "th" in every hundred: 21 gives
  // "21st" and 101 gives "101st", but 11 and 111 give "11th" and "111th".
  for (const Case& c : {Case{0, "0th"}, Case{1, "1st"}, Case{2, "second"}, Case{3, "third"}, Case{10, "tenth"},
                        Case{11, "11th"}, Case{12, "12th"}, Case{13, "13th"}, Case{21, "21st"}, Case{22, "22nd"},
                        Case{23, "23rd"}, Case{101, "101st"}, Case{111, "111th"}, Case{112, "112th"}}) {
    EXPECT_EQ(ordinal_word(c.n), c.text) << c.n;
  }
}

// Each finding is turned into a story on its own terms, with no database behind it, so the wording
// can be checked for values that a played save may not produce.
TEST(TimelineStories, EachFindingReadsAsItsLabelAndTitle) {
  using namespace headline;
  // Each program id has two texts: the first is the school named in the titles, the second appears
  // only in the conference title story, as in "a fourth straight PLN title".
  const TimelineNames names = {{1, {"Birch", "LAK"}}, {2, {"Cedar", "PLN"}}};
  Naming naming;
  // A name other than the usual one shows that the titles take it from the naming passed in and
  // not from a fixed text.
  naming.final_four = "Last Four";
  struct Case {
    HeadlineItem item;
    std::string_view label;
    std::string title;
  };
  // All cases are read as of season 2030. For a repeated title the wording depends on how recent
  // the others are: a previous title in 2029 makes it a repeat or a straight run, one in 2025
  // gives "first since 2025", and one in 2026 gives only the plain count. Long shots choose their
  // verb by the finish, and an early exit by the preseason No. 1 does the same.
  const std::vector<Case> cases = {
      {NewChampion{1, 1, 1, 1}, "National champion", "Birch wins the national title"},
      {RepeatChampion{1, 3, 2029, 3, 3}, "National champion", "Birch wins a third straight national title"},
      {RepeatChampion{1, 2, 2029, 2, 2}, "National champion", "Birch repeats as national champion"},
      {RepeatChampion{1, 3, 2027, 1, 3}, "National champion", "Birch wins its third title in five seasons"},
      {RepeatChampion{1, 2, 2025, 1, 1}, "National champion", "Birch wins its second title, first since 2025"},
      // The previous title four seasons back is not "first since".
      {RepeatChampion{1, 2, 2026, 1, 2}, "National champion", "Birch wins its second national title"},
      {RepeatChampion{1, 12, 2027, 1, 2}, "National champion", "Birch wins its 12th national title"},
      {WireToWire{2}, "Wire to wire", "Preseason No. 1 Cedar finishes the job"},
      {PreseasonFlop{2, Finish::Conference}, "Preseason No. 1", "Cedar misses the tournament"},
      {PreseasonFlop{2, Finish::SecondRound}, "Preseason No. 1", "Cedar goes out on the first weekend"},
      {LongShot{2, 31, Finish::FinalFour}, "Long shot", "Cedar reaches the Last Four from No. 31 in the NET"},
      {LongShot{2, 40, Finish::Finals}, "Long shot", "Cedar reaches the title game from No. 40 in the NET"},
      {LongShot{2, 26, Finish::Champion}, "Long shot", "Cedar wins it all from No. 26 in the NET"},
      {BackOnTheBigStage{2, 9}, "Back on the big stage", "Cedar reaches the Last Four for the first time in 9 seasons"},
      {DroughtOver{1, 12}, "Drought over", "Birch, makes the tournament for the first time in 12 seasons"},
      {ConferenceRun{2, 4}, "Conference run", "Cedar wins a fourth straight PLN title"},
      {StreakOver{1, 8}, "Streak over", "Birch misses the tournament after 8 straight trips"},
      {BestRecord{1, 31, 2}, "Best record", "Birch goes 31-2"},
      {OnTheRise{2, 40, 47}, "On the rise", "Cedar climbs from 40 to 47 prestige"},
      // A program missing from the names reads as an empty school.
      {BestRecord{9, 20, 10}, "Best record", " goes 20-10"},
  };
  std::vector<HeadlineItem> items;
  for (const Case& c : cases) items.push_back(c.item);
  // The stories come back one for each item and in the items' order, which lets the loop below
  // pair them by index.
  const auto stories = headline_stories(2030, items, names, naming);
  // This must stop the test on a mismatch, since the loop would otherwise read past the end of the
  // stories.
  ASSERT_EQ(stories.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(stories[i].label, cases[i].label) << i;
    EXPECT_EQ(stories[i].title, cases[i].title) << i;
    // These findings fill in only the label and title; the optional detail and player stay empty.
    EXPECT_FALSE(stories[i].detail || stories[i].player_id) << i;
  }
}

// The merge edits the season's list in place. Only the labels matter to these checks, so the
// stories are otherwise alike.
TEST(TimelineStories, RecordBookStoriesFollowTheLeadingChampionAndPreseasonStories) {
  const auto story = [](std::string_view label) { return TimelineStory{label, std::string(label), {}, 1, {}}; };
  // Every label is followed by a semicolon, so one string shows the order and also how many
  // stories there are.
  const auto labels = [](const std::vector<TimelineStory>& v) {
    std::string out;
    for (const TimelineStory& s : v) out += std::string(s.label) + ";";
    return out;
  };
  // The leading run here is two stories long, so both record book stories land at index 2 and push
  // the long shot and the best record back.
  std::vector<TimelineStory> season = {story("National champion"), story("Preseason No. 1"), story("Long shot"),
                                       story("Best record")};
  merge_record_book_stories(season, {story("Record book"), story("Record book")});
  EXPECT_EQ(labels(season), "National champion;Preseason No. 1;Record book;Record book;Long shot;Best record;");
  // The wire to wire story belongs to the leading run too. Since the whole list is leading, the
  // insertion point is its end.
  std::vector<TimelineStory> quiet = {story("National champion"), story("Wire to wire")};
  merge_record_book_stories(quiet, {story("Record book")});
  EXPECT_EQ(labels(quiet), "National champion;Wire to wire;Record book;");
  // With no champion or preseason story in front, the record book story goes to the very start.
  std::vector<TimelineStory> plain = {story("Best record")};
  merge_record_book_stories(plain, {story("Record book")});
  EXPECT_EQ(labels(plain), "Record book;Best record;");
}

// Every closed season, newest first: its champion, runner-up, final four in finish and NET
// order, NET and preseason No. 1s and national player awards as the stored rows have them.
TEST(HistoryTimeline, EachClosedSeasonMatchesItsStoredRowsNewestFirst) {
  // The save is only read in this test, so the answer and the SQL describe the same untouched
  // rows.
  testing::SaveSession s;
  testing::open_played_save(s, testing::kHistorySeasons);
  db::Connection& c = s.db();
  // Missing single values are spelled 'NULL' and missing lists are empty, as the loop below writes
  // them. The final four puts the champion first, then the runner-up, then the other two by NET
  // rank, where a missing rank counts as 999, and then by id. The score comes from the highest
  // slot of the final four bracket, larger number first: 68 at home and 71 away reads "71-68".
  const std::string expected = rows_text(c, R"(
    SELECT y.year,
      COALESCE((SELECT MIN(program_id) FROM seasons WHERE year = y.year AND finish = 'champion'), 'NULL'),
      COALESCE((SELECT MIN(program_id) FROM seasons WHERE year = y.year AND finish = 'finals'), 'NULL'),
      COALESCE((SELECT group_concat(program_id, ',') FROM (SELECT program_id FROM seasons
                WHERE year = y.year AND finish IN ('final_four', 'finals', 'champion')
                ORDER BY finish = 'champion' DESC, finish = 'finals' DESC, COALESCE(net_rank, 999), program_id)), ''),
      COALESCE((SELECT MIN(program_id) FROM seasons WHERE year = y.year AND net_rank = 1), 'NULL'),
      COALESCE((SELECT MIN(s.program_id) FROM seasons s JOIN preseason_rankings r ON r.year = s.year AND
                r.program_id = s.program_id WHERE s.year = y.year AND r.rank = 1), 'NULL'),
      COALESCE((SELECT group_concat(a, ',') FROM (SELECT kind || ':' || player_id AS a FROM awards
                WHERE year = y.year AND conference_id IS NULL AND kind IN ('player_of_year',
                'defensive_player_of_year', 'freshman_of_year') ORDER BY rowid)), ''),
      COALESCE((SELECT MAX(g.home_pts, g.away_pts) || '-' || MIN(g.home_pts, g.away_pts) FROM games g
                JOIN brackets b ON b.id = g.bracket_id WHERE b.year = y.year AND b.stage = 'final_four'
                ORDER BY g.slot DESC LIMIT 1), 'NULL')
    FROM (SELECT DISTINCT year FROM seasons) y ORDER BY y.year DESC)");

  const json::Value timeline = parsed(s.ok("history_timeline"));
  std::string got;
  for (const json::Value& y : elements(timeline)) {
    // A season without such a program may hold a null instead of an object, so null has to be
    // caught before its program_id is read.
    const auto id_of = [&](std::string_view key) {
      const json::Value* v = y.find(key);
      return v && !v->is_null() ? field_text(*v, "program_id") : std::string("NULL");
    };
    std::string four, awards;
    // The list's own order is kept and not sorted, so a wrong order of finishers fails the
    // comparison.
    for (const json::Value& e : elements(*y.find("final_four"))) four += (four.empty() ? "" : ",") + field_text(e, "program_id");
    for (const json::Value& a : elements(*y.find("awards")))
      awards += (awards.empty() ? "" : ",") + field_text(a, "kind") + ":" + field_text(a, "player_id");
    if (!got.empty()) got += "\n";
    // The fields follow the SELECT's columns one by one; a new column needs its counterpart here
    // in the same place.
    got += fmt::format("{}|{}|{}|{}|{}|{}|{}|{}", field_text(y, "year"), id_of("champion"), id_of("runner_up"), four,
                       id_of("net_top"), id_of("preseason_top"), awards, field_text(y, "final_score"));
    // Every season's first story is its champion's, and it has a best record.
    const json::Array& stories = elements(*y.find("stories"));
    // An empty list must end the test here, because front() on it would be undefined.
    ASSERT_FALSE(stories.empty());
    EXPECT_EQ(field_text(stories.front(), "label"), "National champion");
    EXPECT_EQ(field_text(stories.front(), "program_id"), id_of("champion"));
  }
  EXPECT_EQ(got, expected);
  // The text comparison alone would accept two equally short results, so the number of seasons is
  // pinned as well.
  EXPECT_EQ(elements(timeline).size(), static_cast<std::size_t>(testing::kHistorySeasons));
}

// One program made champion of the first three seasons: a first title, a repeat, a third
// straight one.
TEST(HistoryTimeline, AFirstTitleAndAStreakOfTitlesGetTheirStories) {
  // The stored finishes are rewritten before the timeline is requested, so its stories have to
  // come from the changed rows.
  testing::SaveSession s;
  testing::open_played_save(s, testing::kHistorySeasons);
  db::Connection& c = s.db();
  const std::int64_t first = std::stoll(scalar_text(c, "SELECT MIN(year) FROM seasons"));
  // Taking the first season's real champion means that season ends up as it was played, and just
  // the next two may change hands.
  const std::string program = scalar_text(c, fmt::format("SELECT program_id FROM seasons WHERE year = {} AND "
                                                         "finish = 'champion'",
                                                         first));
  for (std::int64_t y = first; y < first + 3; ++y) {
    // The old champion has to step down before the new one is set. In the other order this
    // statement would also demote the program just promoted, and the season would have no
    // champion. In the first season the same program goes down and straight back up.
    exec_ok(c, fmt::format("UPDATE seasons SET finish = 'finals' WHERE year = {} AND finish = 'champion'", y));
    exec_ok(c, fmt::format("UPDATE seasons SET finish = 'champion' WHERE year = {} AND program_id = {}", y, program));
  }
  // This ends the run at three titles even if the program also won the fourth season as played.
  // Whether that season still has a champion doesn't matter, as the loop below skips it.
  exec_ok(c, fmt::format("UPDATE seasons SET finish = 'elite_eight' WHERE year = {} AND program_id = {}", first + 3,
                         program));
  const std::string school = scalar_text(c, "SELECT school FROM programs WHERE id = " + program);

  std::vector<std::string> titles;
  const json::Value timeline = parsed(s.ok("history_timeline"));
  for (const json::Value& y : elements(timeline)) {
    const std::int64_t year = std::stoll(field_text(y, "year"));
    // Of the five seasons the last two are passed over, which leaves the three whose champion was
    // set above.
    if (year >= first + 3) continue;
    const json::Value& champion = elements(*y.find("stories")).front();
    EXPECT_EQ(field_text(champion, "program_id"), program);
    // The timeline runs newest first, so inserting at the front turns the titles into the order in
    // which they were won.
    titles.insert(titles.begin(), field_text(champion, "title"));
  }
  // The three wordings differ because each season's story counts the titles up to that season:
  // one, then two in a row, then three.
  EXPECT_EQ(titles, (std::vector<std::string>{school + " wins the national title",
                                              school + " repeats as national champion",
                                              school + " wins a third straight national title"}));
}

}  // namespace
}  // namespace quill::app
