// The user's game coached live through its four commands on a created Sample League save:
// the pre-game view, the start, actions and their refusals, the stored list, the half and the
// end, and the result stored with the row removed.
#include <gtest/gtest.h>

#include <string>

#include <fmt/core.h>

#include "app/season/live_game.hpp"
#include "tests/app/sim_fixture.hpp"

namespace quill::app {
namespace {

using testing::member_text;
using testing_db::exec_ok;
using testing_db::scalar_text;

// The member of the view's "state".
std::string state_of(const std::string& view, std::string_view key) {
  return member_text(member_text(view, "state"), key);
}

TEST(LiveGame, ACoachedGameFromThePreGameViewToItsStoredResult) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  db::Connection& c = s.db();
  EXPECT_EQ(s.err("game_day"), R"("no game today")");
  EXPECT_EQ(s.err("start_game"), R"("no game today")");
  EXPECT_EQ(s.err("game_action", R"({"action":{"kind":"staff"}})"), R"("no game today")");

  s.ok("play_next_game");
  const std::string id = scalar_text(c, "SELECT id FROM games WHERE managed = 1");
  // Before the tip-off: the same view every time, and nothing to act on.
  const std::string before = s.ok("game_day");
  EXPECT_EQ(s.ok("game_day"), before);
  EXPECT_EQ(member_text(before, "started"), "false");
  EXPECT_EQ(member_text(before, "game_id"), id);
  EXPECT_EQ(s.err("game_action", R"({"action":{"kind":"staff"}})"), R"("the game hasn't started")");
  EXPECT_EQ(s.err("game_sim", R"({"until":"end"})"), R"("the game hasn't started")");
  EXPECT_EQ(s.err("game_sim", R"({"until":"later"})"),
            R"("invalid args `until` for command `game_sim`: unknown variant `later`, expected one of `pause`, `half`, `end`")");
  EXPECT_EQ(s.err("game_action", R"({"action":{"kind":"dunk"}})").substr(0, 44),
            R"("invalid args `action` for command `game_act)");

  // The start: the same game the pre-game view showed, stored as its sides and no action.
  const std::string started = s.ok("start_game");
  EXPECT_EQ(member_text(started, "started"), "true");
  EXPECT_EQ(member_text(started, "state"), member_text(before, "state"));
  EXPECT_EQ(member_text(started, "players"), member_text(before, "players"));
  EXPECT_EQ(scalar_text(c, "SELECT actions FROM live_games WHERE game_id = " + id), "[]");
  EXPECT_EQ(s.err("start_game"), R"("the game is under way")");
  EXPECT_EQ(s.err("set_managed", fmt::format(R"({{"gameId":{},"on":false}})", id)), R"("the game is under way")");
  EXPECT_EQ(s.err("sim", R"({"scope":"day"})"), R"("today's game comes first")");
  EXPECT_EQ(s.ok("game_day"), started);

  // A call not open now is refused and the stored list stays as it was.
  const bool defending = state_of(started, "calls").find("\"foul\"") != std::string::npos;
  const std::string closed = defending ? "hold" : "foul";
  EXPECT_EQ(s.err("game_action", fmt::format(R"({{"action":{{"kind":"call","call":"{}"}}}})", closed)),
            R"("that call isn't open now")");
  EXPECT_EQ(s.err("game_action", R"({"action":{"kind":"feature","player":424242}})"), R"("no such player")");
  EXPECT_EQ(scalar_text(c, "SELECT actions FROM live_games WHERE game_id = " + id), "[]");

  // A staff trip, stored and replayed to the same view.
  const std::string after_trip = s.ok("game_action", R"({"action":{"kind":"staff"}})");
  EXPECT_EQ(scalar_text(c, "SELECT actions FROM live_games WHERE game_id = " + id), R"([{"kind":"staff"}])");
  EXPECT_EQ(s.ok("game_day"), after_trip);
  EXPECT_NE(state_of(after_trip, "plays"), state_of(started, "plays"));

  // A damaged stored side is the damaged-save text, logged; a refusal never is.
  const std::string sides = scalar_text(c, "SELECT sides FROM live_games WHERE game_id = " + id);
  exec_ok(c, "UPDATE live_games SET sides = '[{\"players\":[]}]'");
  EXPECT_EQ(s.err("game_day").substr(0, 23), R"("save file is damaged: )");
  EXPECT_NE(s.log().find("save file is damaged: "), std::string::npos);
  EXPECT_EQ(s.log().find("that call isn't open now"), std::string::npos);
  {
    auto st = c.prepare("UPDATE live_games SET sides = ?1");
    ASSERT_TRUE(st);
    st->bind(1, sides);
    ASSERT_TRUE(st->run());
  }
  EXPECT_EQ(s.ok("game_day"), after_trip);

  // The stored list is bounded: past the cap only the actions that end a trip are taken.
  {
    std::string many = R"([{"kind":"staff"})";
    for (std::size_t i = 1; i < kMaxLiveActions; ++i) many += R"(,{"kind":"auto_subs","on":true})";
    many += "]";
    auto st = c.prepare("UPDATE live_games SET actions = ?1");
    ASSERT_TRUE(st);
    st->bind(1, many);
    ASSERT_TRUE(st->run());
    EXPECT_EQ(s.err("game_action", R"({"action":{"kind":"auto_subs","on":false}})"),
              R"("that's enough changes for one game")");
    EXPECT_EQ(scalar_text(c, "SELECT length(actions) FROM live_games"), std::to_string(many.size()));
    exec_ok(c, R"(UPDATE live_games SET actions = '[{"kind":"staff"}]')");
  }

  // To the half, then to the end.
  const std::string half = s.ok("game_sim", R"({"until":"half"})");
  EXPECT_EQ(state_of(half, "period"), "2");
  EXPECT_EQ(state_of(half, "over"), "false");
  EXPECT_EQ(s.ok("game_day"), half);
  const std::string end = s.ok("game_sim", R"({"until":"end"})");
  EXPECT_EQ(state_of(end, "over"), "true");
  EXPECT_EQ(state_of(end, "calls"), "[]");
  EXPECT_EQ(state_of(end, "advice"), "null");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM live_games"), "0");
  EXPECT_EQ(scalar_text(c, "SELECT plays IS NOT NULL AND home_pts + away_pts > 0 FROM games WHERE id = " + id), "1");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM games g WHERE id = " + id +
                               " AND home_pts = (SELECT SUM(pts) FROM box_lines b WHERE b.game_id = g.id AND "
                               "b.program_id = g.home_id)"),
            "1");
  EXPECT_EQ(s.err("game_day"), R"("no game today")");
  EXPECT_EQ(member_text(s.ok("sim", R"({"scope":"day"})"), "game_day"), "null");
}

TEST(LiveGame, SidesTheGameRefusesNeverLeaveAGameUnderWay) {
  testing::SaveSession s;
  testing::start_sample_season(s);
  db::Connection& c = s.db();
  s.ok("play_next_game");
  const std::string opponent = scalar_text(
      c, "SELECT CASE WHEN home_id = 1 THEN away_id ELSE home_id END FROM games WHERE managed = 1");
  exec_ok(c, fmt::format("UPDATE players SET status = 'departed' WHERE program_id = {0} AND id NOT IN "
                         "(SELECT id FROM players WHERE program_id = {0} AND status = 'rostered' ORDER BY id LIMIT 4)",
                         opponent));
  EXPECT_EQ(s.err("game_day"), R"("a side needs five players")");
  EXPECT_EQ(s.err("start_game"), R"("a side needs five players")");
  EXPECT_EQ(scalar_text(c, "SELECT COUNT(*) FROM live_games"), "0");
  EXPECT_EQ(member_text(s.ok("game_state"), "game_day"),
            fmt::format(R"({{"game_id":{},"started":false}})",
                        scalar_text(c, "SELECT id FROM games WHERE managed = 1")));
}

}  // namespace
}  // namespace quill::app
