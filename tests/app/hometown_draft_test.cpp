// The hometown map and the draft history on a save played for five seasons: a program's
// roster and former players with their seasons there and their distance from campus, a player
// moved away, a newcomer; the drafts against the draft rows in their order; unknown ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "common/json/json.hpp"
#include "engine/geo.hpp"
#include "tests/app/played_seasons_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

// Null is written as NULL to match rows_text. A value of another type makes std::get throw, so a
// real or a text where an integer belongs fails the test.
std::string int_text(const json::Value& v) {
  if (v.is_null()) return "NULL";
  return std::to_string(std::get<std::int64_t>(v.v));
}
// A coordinate without a fraction may be parsed as an integer, so both number types are accepted.
double real_of(const json::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v.v)) return static_cast<double>(*i);
  return std::get<double>(v.v);
}

// The played save is altered before the map is requested, to make sure it holds two cases: a
// former player who is still active elsewhere, and a current player with no season yet.
TEST(HometownMap, ListsTheRosterAndFormerPlayersWithTheirSeasonsThere) {
  testing::SaveSession s;
  testing::open_played_save(s, 5);
  db::Connection& c = s.db();
  // one player of the roster with seasons here leaves for another program; one newcomer's
  // home is the campus itself
  const std::string moved =
      scalar_text(c, "SELECT MAX(player_id) FROM player_seasons WHERE program_id = 1");
  // He stays rostered, but at program 2. The map must therefore go by the program as well as the
  // status when it decides who is current.
  exec_ok(c, "UPDATE players SET program_id = 2, status = 'rostered' WHERE id = " + moved);
  // A rostered player without any season row; the lowest id makes the choice repeatable.
  const std::string fresh = scalar_text(c, "SELECT p.id FROM players p WHERE p.program_id = 1 AND p.status = "
                                           "'rostered' AND NOT EXISTS (SELECT 1 FROM player_seasons s WHERE "
                                           "s.player_id = p.id) ORDER BY p.id LIMIT 1");
  // With home and campus at the same point his distance has a known answer, zero miles.
  exec_ok(c, "UPDATE players SET home_lat = (SELECT lat FROM programs WHERE id = 1), home_lon = (SELECT lon FROM "
             "programs WHERE id = 1) WHERE id = " + fresh);

  auto map = json::parse(s.ok("hometown_map", R"({"programId":1})"));
  ASSERT_TRUE(map);
  const json::Value& campus = *map->find("campus");
  const double lat = real_of(*campus.find("lat")), lon = real_of(*campus.find("lon"));
  std::string listed;
  std::map<std::string, const json::Value*> by_id;
  for (const json::Value& p : *map->find("players")->array()) {
    const std::string id = int_text(*p.find("id"));
    // The pointers refer into the parsed answer, so it must outlive this index and stay unchanged
    // while they are used.
    by_id[id] = &p;
    if (!listed.empty()) listed += "\n";
    // The flag is written as 1 or 0 because that is how SQLite returns the comparison in the
    // expected query.
    listed += fmt::format("{}|{}|{}|{}", id, int_text(*p.find("first_year")), int_text(*p.find("last_year")),
                          std::get<bool>(p.find("current")->v) ? 1 : 0);
    // The distance is worked out again from the coordinates in the answer itself and rounded to
    // the nearest mile, so 12.4 gives 12 and 12.6 gives 13.
    const double miles = distance_miles(lat, lon, real_of(*p.find("lat")), real_of(*p.find("lon")));
    EXPECT_EQ(std::get<std::int64_t>(p.find("miles")->v), static_cast<std::int64_t>(std::round(miles))) << id;
  }
  // A player belongs on the map if he is on the roster now or has at least one season here. The
  // years span only his seasons at this program, and both are NULL for a newcomer.
  EXPECT_EQ(listed, rows_text(c, "SELECT p.id, (SELECT MIN(year) FROM player_seasons WHERE player_id = p.id AND "
                                 "program_id = 1), (SELECT MAX(year) FROM player_seasons WHERE player_id = p.id AND "
                                 "program_id = 1), p.program_id = 1 AND p.status = 'rostered' FROM players p WHERE "
                                 "(p.program_id = 1 AND p.status = 'rostered') OR EXISTS (SELECT 1 FROM "
                                 "player_seasons s WHERE s.player_id = p.id AND s.program_id = 1) ORDER BY p.id"));
  // Both must be present before the lookups below: operator[] would add a null pointer for an
  // absent id, and that would then be dereferenced.
  ASSERT_TRUE(by_id.count(moved) && by_id.count(fresh));
  EXPECT_FALSE(std::get<bool>(by_id[moved]->find("current")->v));
  EXPECT_FALSE(by_id[moved]->find("first_year")->is_null());
  EXPECT_TRUE(std::get<bool>(by_id[fresh]->find("current")->v));
  EXPECT_TRUE(by_id[fresh]->find("first_year")->is_null());
  EXPECT_EQ(int_text(*by_id[fresh]->find("miles")), "0");
  // The comparison above says something about departed players only if the save has some, so at
  // least one is required.
  EXPECT_GT(std::stoi(scalar_text(c, "SELECT COUNT(*) FROM players WHERE status = 'departed' AND id IN (SELECT "
                                     "player_id FROM player_seasons WHERE program_id = 1)")),
            0)
      << "departed players are on the map too";
}

// The draft rows are changed first, so that the newest draft surely has entrants without a pick
// and the order among them can be checked.
TEST(DraftHistory, ListsTheDraftRowsNewestFirstInPickOrder) {
  testing::SaveSession s;
  testing::open_played_save(s, 5);
  db::Connection& c = s.db();
  // two untaken early entrants of one draft, to be listed by last name after the picks
  const std::string year = scalar_text(c, "SELECT MAX(year) FROM draft_picks");
  // The two earliest picks of that draft lose their number, while the rows stay as untaken early
  // entrants.
  exec_ok(c, fmt::format("UPDATE draft_picks SET pick = NULL, early = 1 WHERE year = {0} AND player_id IN (SELECT "
                         "player_id FROM draft_picks WHERE year = {0} AND pick IS NOT NULL ORDER BY pick LIMIT 2)",
                         year));
  // The entrant with the lowest player id among the untaken gets a name that sorts late. Ordering
  // by id alone would put him first, so finding him last shows that the last name decides.
  exec_ok(c, fmt::format("UPDATE players SET last_name = 'Zzzq' WHERE id = (SELECT player_id FROM draft_picks WHERE "
                         "year = {} AND pick IS NULL ORDER BY player_id LIMIT 1)",
                         year));
  // A failed parse is reported and then returns an empty text, because gtest's ASSERT macros can't
  // be used in a function that returns a value.
  auto rows_of = [&](std::string_view args) {
    auto list = json::parse(s.ok("draft_history", std::string(args)));
    EXPECT_TRUE(list);
    std::string out;
    if (!list) return out;
    for (const json::Value& d : *list->array()) {
      if (!out.empty()) out += "\n";
      out += fmt::format("{}|{}|{}|{}|{}|{}", int_text(*d.find("year")), int_text(*d.find("pick")),
                         int_text(*d.find("player_id")), int_text(*d.find("program_id")),
                         int_text(*d.find("seasons")), std::get<bool>(d.find("early")->v) ? 1 : 0);
    }
    return out;
  };
  const std::string all = rows_of(R"({"programId":null})");
  // SQLite sorts NULL before numbers, so the test for NULL comes first: it is 0 for a pick and 1
  // for an untaken entrant, which puts the untaken ones last.
  EXPECT_EQ(all, rows_text(c, "SELECT d.year, d.pick, d.player_id, d.program_id, d.seasons, d.early FROM draft_picks "
                              "d JOIN players p ON p.id = d.player_id ORDER BY d.year DESC, d.pick IS NULL, d.pick, "
                              "p.last_name, d.player_id"));
  // Rows are separated by newlines, so their number is one more than the newlines. This also shows
  // that the join with players in the expected query drops no draft row.
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n') + 1,
            std::stoi(scalar_text(c, "SELECT COUNT(*) FROM draft_picks")));
  // Leaving programId out means the same as null: every program's drafts.
  EXPECT_EQ(rows_of("{}"), all);
  EXPECT_EQ(rows_of(R"({"programId":1})"),
            rows_text(c, "SELECT d.year, d.pick, d.player_id, d.program_id, d.seasons, d.early FROM draft_picks d "
                         "JOIN players p ON p.id = d.player_id WHERE d.program_id = 1 ORDER BY d.year DESC, "
                         "d.pick IS NULL, d.pick, p.last_name, d.player_id"));
  // the newest draft ends with its two untaken early entrants, the renamed one last
  std::vector<std::string> newest;
  for (std::size_t at = 0; at < all.size();) {
    // For the last row find gives npos, which min cuts down to the text's length; the next start
    // then lies beyond the end and the loop stops.
    const std::size_t end = std::min(all.find('\n', at), all.size());
    // The bar is part of the comparison, so the year has to fill the whole first column.
    if (all.compare(at, year.size() + 1, year + "|") == 0) newest.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_GE(newest.size(), 2u);
  const std::string renamed = scalar_text(c, "SELECT id FROM players WHERE last_name = 'Zzzq'");
  // Position 0 means the row starts with this text. The bar after the id keeps player 12 from
  // matching player 123.
  EXPECT_EQ(newest.back().find(fmt::format("{}|NULL|{}|", year, renamed)), 0u) << newest.back();
  EXPECT_EQ(newest[newest.size() - 2].find(year + "|NULL|"), 0u) << newest[newest.size() - 2];
}

// An unknown program is an error for the map, which needs its campus, but merely an empty list for
// the drafts.
TEST(HistoryViews, UnknownIdsAndBadArgumentsAnswerTheirTexts) {
  testing::SaveSession s;
  testing::open_played_save(s, 2);
  struct Case {
    std::string_view command, args, answer;
    bool ok;
  };
  // The two leaderboard cases differ in what is unknown: the stat "ppg" gives no board at all,
  // while "PTS" for an unknown program still gives its board, with no rows.
  const std::vector<Case> cases = {
      {"hometown_map", R"({"programId":9999})", R"("save file is damaged: no program 9999")", false},
      {"draft_history", R"({"programId":9999})", "[]", true},
      {"leaderboard", R"({"span":{"kind":"career"},"scope":{"kind":"national"},"stat":"ppg"})", R"({"boards":[]})",
       true},
      {"leaderboard", R"({"span":{"kind":"career"},"scope":{"kind":"program","id":9999},"stat":"PTS"})",
       R"({"boards":[{"stat":"PTS","title":"Points","format":"count","volume":"G","rows":[]}]})", true},
  };
  for (const Case& k : cases) {
    // The flag chooses whether the command is expected to succeed or to fail, and the whole answer
    // is compared, down to the wording.
    EXPECT_EQ(k.ok ? s.ok(k.command, std::string(k.args)) : s.err(k.command, std::string(k.args)), k.answer)
        << k.command << " " << k.args;
  }
  // The failed map request must leave its message in the log too, besides returning it to the
  // caller.
  EXPECT_NE(s.log().find("no program 9999"), std::string::npos) << "damage is logged";
}

}  // namespace
}  // namespace quill::app
