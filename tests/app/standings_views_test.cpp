// The season views on a created save of the Sample League, part-way through the regular
// season and after its postseason: the standings against the NET movers and the week hub,
// quadrant-1 records, the preview's home chance, a preseason preview, unknown ids and a
// program left with fewer than five players.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/views/game_preview_view.hpp"
#include "app/views/standings.hpp"
#include "common/json/json.hpp"
#include "engine/lineup.hpp"
#include "tests/app/sim_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::scalar_text;

using testing::parsed;

// A missing value or one that is not an integer fails the test and gives -1, so the caller can
// carry on without dereferencing null. A floating-point value is not accepted.
std::int64_t int_of(const json::Value* v) {
  EXPECT_NE(v, nullptr);
  const auto* i = v ? std::get_if<std::int64_t>(&v->v) : nullptr;
  EXPECT_NE(i, nullptr);
  return i ? *i : -1;
}

// A whole number may be parsed as an integer, so both kinds are accepted. A missing value gives
// NaN, which compares unequal to everything, itself included.
double real_of(const json::Value* v) {
  EXPECT_NE(v, nullptr);
  if (!v) return NAN;
  if (const auto* d = std::get_if<double>(&v->v)) return *d;
  return static_cast<double>(int_of(v));
}

// The year is read from the save instead of being fixed, so the helper follows whatever season the
// session is in.
std::vector<ConferenceStandings> standings_now(db::Connection& c) {
  auto year = scalar_text(c, "SELECT year FROM game");
  auto r = compute_standings(c, std::stoll(year));
  EXPECT_TRUE(r) << (r ? "" : format_app_error(r.error()));
  return r ? std::move(r).value() : std::vector<ConferenceStandings>{};
}

// The four figures are matched by position only, so the order in the JSON array must stay the
// field order of UnitProfile.
UnitProfile units_of(const json::Value& card) {
  const json::Array& u = *card.find("units")->array();
  return UnitProfile{real_of(&u[0]), real_of(&u[1]), real_of(&u[2]), real_of(&u[3])};
}

TEST(StandingsViews, PartWayAndThroughThePostseason) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  db::Connection& c = s.db();

  // A preseason preview: nobody has played, and every rotation player still has his one row.
  const std::string first = scalar_text(c, "SELECT id FROM games WHERE home_id = 1 OR away_id = 1 ORDER BY day, id LIMIT 1");
  const json::Value fresh = parsed(s.ok("game_preview", fmt::format(R"({{"gameId":{}}})", first)));
  for (const json::Value& team : *fresh.find("teams")->array()) {
    EXPECT_TRUE(team.find("net_rank")->is_null());
    ASSERT_GE(team.find("rotation")->array()->size(), 5u);
    for (const json::Value& p : *team.find("rotation")->array()) {
      EXPECT_EQ(int_of(p.find("g")), 0);
      EXPECT_EQ(real_of(p.find("ppg")), 0.0);
    }
  }

  s.ok("sim", R"({"scope":{"to_week":3}})");
  auto tables = standings_now(c);
  ASSERT_EQ(tables.size(), 3u);
  // The NET movers of week 2 are the standings' current and prior ranks, and the week hub's
  // path ends with the same two points.
  std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> moves;
  // The movers are keyed by program so that they can be looked up from the standings rows, which
  // come in another order.
  const json::Value movers = parsed(s.ok("net_moves", R"({"week":2})"));
  for (const json::Value& m : *movers.array()) {
    moves[int_of(m.find("program_id"))] = {int_of(m.find("rank")), int_of(m.find("prior"))};
  }
  // This also protects the lookups below: indexing the map with a missing program would insert a
  // pair of zeros instead of failing.
  ASSERT_EQ(moves.size(), 24u);
  for (const ConferenceStandings& k : tables) {
    for (std::size_t i = 0; i < k.rows.size(); ++i) {
      const StandingsRow& r = k.rows[i];
      SCOPED_TRACE(r.program_id);
      // Checking each neighbouring pair with the ordering function itself shows that the rows are
      // sorted by it, without listing an expected order.
      if (i > 0) {
        EXPECT_TRUE(standings_order(k.rows[i - 1], r, 0));
      }
      ASSERT_TRUE(r.net_rank && r.net_prior);
      EXPECT_EQ(*r.net_rank, moves[r.program_id].first);
      EXPECT_EQ(*r.net_prior, moves[r.program_id].second);
      EXPECT_EQ(r.quad1, (WinLoss{r.w, r.l})) << "24 programs: every opponent is in the top thirty";
    }
  }
  const json::Value hub = parsed(s.ok("home_week", R"({"programId":1})"));
  const json::Array& path = *hub.find("net")->array();
  ASSERT_EQ(path.size(), 2u);
  // The path runs from old to new, so its first point is the prior rank and its second the current
  // one.
  EXPECT_EQ(int_of(path[0].find("rank")), moves[1].second);
  EXPECT_EQ(int_of(path[1].find("rank")), moves[1].first);
  const json::Array& week = *hub.find("games")->array();
  ASSERT_FALSE(week.empty());
  for (const json::Value& g : week) {
    // Weeks are counted from one and days from zero: week 3 is days 14 to 20, for which day / 7 is
    // 2.
    EXPECT_EQ(int_of(g.find("week")), 3);
    EXPECT_EQ(int_of(g.find("day")) / 7, 2);
    const json::Array& ours = *g.find("ours")->array();
    ASSERT_EQ(ours.size(), 5u);
    EXPECT_EQ(*ours[4].find("position")->string(), "C");
    const std::int64_t starter = int_of(ours[0].find("player_id"));
    // The starter's game count must equal his stored box lines, which ties the hub's figure to the
    // saved games.
    EXPECT_EQ(std::to_string(int_of(ours[0].find("g"))),
              scalar_text(c, fmt::format("SELECT COUNT(*) FROM box_lines WHERE player_id = {}", starter)));
  }

  // The preview's home chance from its own unit figures, at home and on a neutral floor.
  const std::string next = std::to_string(int_of(week[0].find("game_id")));
  // Only the neutral flag of the same game changes between the two rounds, so a different chance
  // can come only from the venue.
  for (int neutral : {0, 1}) {
    exec_ok(c, fmt::format("UPDATE games SET neutral = {} WHERE id = {}", neutral, next));
    const json::Value preview = parsed(s.ok("game_preview", fmt::format(R"({{"gameId":{}}})", next)));
    const json::Array& teams = *preview.find("teams")->array();
    // The away side comes first, both in the teams array and in the arguments. The check on
    // teams[1] below confirms that the second entry is the home program.
    const double expected = home_win_chance(units_of(teams[0]), units_of(teams[1]), neutral == 1);
    // The doubles are compared exactly, so rounding the unit figures or the chance in the answer
    // would break this.
    EXPECT_EQ(real_of(preview.find("home_win")), expected) << neutral;
    EXPECT_EQ(int_of(teams[1].find("program_id")),
              std::stoll(scalar_text(c, "SELECT home_id FROM games WHERE id = " + next)));
  }

  // Unknown and played games.
  const std::string played = scalar_text(c, "SELECT id FROM games WHERE home_pts IS NOT NULL ORDER BY id LIMIT 1");
  // A played game of this season is answered with null, while an unknown id is an error.
  EXPECT_EQ(s.ok("game_preview", fmt::format(R"({{"gameId":{}}})", played)), "null");
  EXPECT_EQ(s.err("game_preview", R"({"gameId":987654})"), R"("that game isn't on this season's slate")");
  // The game still exists but now belongs to last year, so it must be refused just like an unknown
  // id.
  exec_ok(c, "UPDATE games SET year = year - 1 WHERE id = " + played);
  EXPECT_EQ(s.err("game_preview", fmt::format(R"({{"gameId":{}}})", played)),
            R"("that game isn't on this season's slate")");
  // The year has to be put back, because the count near the end compares this season's records
  // with every row in games.
  exec_ok(c, "UPDATE games SET year = year + 1 WHERE id = " + played);
  EXPECT_EQ(s.ok("home_week", R"({"programId":987654})"), R"({"games":[],"net":[]})");
  // Unknown ids are ordinary mistakes of the caller, so none of the requests above may have
  // written to the log.
  EXPECT_EQ(s.log(), "");

  // Through the postseason: no regular game left, so no prior ranks; the hub has no game left.
  s.ok("sim", R"({"scope":"phase"})");
  testing::open_postseason(c);
  s.ok("sim", R"({"scope":"phase"})");
  tables = standings_now(c);
  std::uint32_t games = 0;
  for (const ConferenceStandings& k : tables) {
    for (const StandingsRow& r : k.rows) {
      EXPECT_FALSE(r.net_prior);
      games += r.w + r.l;
    }
  }
  // Each game adds one result to each of its two programs, so wins and losses together must be
  // twice the number of games, postseason included.
  EXPECT_EQ(std::to_string(games), scalar_text(c, "SELECT 2 * COUNT(*) FROM games"));
  const json::Value done = parsed(s.ok("home_week", R"({"programId":1})"));
  EXPECT_TRUE(done.find("games")->array()->empty());
  EXPECT_GE(done.find("net")->array()->size(), 10u);
  EXPECT_LE(done.find("net")->array()->size(), 15u);
}

TEST(StandingsViews, AProgramWithFewerThanFivePlayersAnswersWithoutACrash) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  db::Connection& c = s.db();
  s.ok("sim", R"({"scope":"day"})");
  // The subquery keeps the three rostered players with the lowest ids, and everyone else of
  // program 2 departs. That is two short of a lineup.
  exec_ok(c, "UPDATE players SET status = 'departed' WHERE program_id = 2 AND id NOT IN "
             "(SELECT id FROM players WHERE program_id = 2 AND status = 'rostered' ORDER BY id LIMIT 3)");
  EXPECT_EQ(s.err("home_week", R"({"programId":2})"), R"("a side needs five players")");
  const std::string game = scalar_text(
      c, "SELECT id FROM games WHERE home_pts IS NULL AND (home_id = 2 OR away_id = 2) ORDER BY day, id LIMIT 1");
  EXPECT_EQ(s.err("game_preview", fmt::format(R"({{"gameId":{}}})", game)), R"("a side needs five players")");
  // The league-wide views need no lineup of program 2, so they must still answer.
  EXPECT_NE(s.ok("standings"), "[]");
  EXPECT_NE(s.ok("net_moves", R"({"week":2})"), "");
  EXPECT_EQ(s.log(), "") << "a short roster is no damaged save";
}

TEST(StandingsViews, APreviewOfAProgramWithoutAStandingsRowIsADamagedSave) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  db::Connection& c = s.db();
  const std::string game = scalar_text(c, "SELECT id FROM games WHERE home_id = 1 ORDER BY day, id LIMIT 1");
  // Conference 999 does not exist, so foreign key checks are switched off for this one update and
  // on again afterwards.
  exec_ok(c, "PRAGMA foreign_keys = OFF; UPDATE programs SET conference_id = 999 WHERE id = 1; PRAGMA foreign_keys = ON");
  EXPECT_EQ(s.err("game_preview", fmt::format(R"({{"gameId":{}}})", game)),
            R"("save file is damaged: program 1 has no standings row")");
  // Unlike a short roster, this is damage to the save, so it must reach the log as well as the
  // caller.
  EXPECT_NE(s.log().find("program 1 has no standings row"), std::string::npos);
}

TEST(GamePreview, HomeChanceOnANeutralFloorAndAtHome) {
  const UnitProfile even{50.0, 50.0, 50.0, 50.0};
  EXPECT_EQ(home_win_chance(even, even, true), 0.5);
  // Even sides leave only the home edge of 0.42 in the exponent. The next check pins the resulting
  // number itself, about 0.6035.
  EXPECT_DOUBLE_EQ(home_win_chance(even, even, false), 1.0 / (1.0 + std::exp(-0.42)));
  EXPECT_NEAR(home_win_chance(even, even, false), 0.6035, 5e-5);
  // A better away creation of ten points: s = 1.08 more, so x = -1.08 (and +0.42 at home).
  const UnitProfile away{60.0, 50.0, 50.0, 50.0};
  // The away side is the first argument, so its advantage lowers the home chance to about 0.25 on
  // a neutral floor. At home the edge takes back 0.42 of the 1.08, which gives about 0.34.
  EXPECT_NEAR(home_win_chance(away, even, true), 1.0 / (1.0 + std::exp(1.08)), 1e-12);
  EXPECT_NEAR(home_win_chance(away, even, false), 1.0 / (1.0 + std::exp(1.08 - 0.42)), 1e-12);
}

}  // namespace
}  // namespace quill::app
