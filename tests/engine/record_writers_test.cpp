// The texts the save keeps of the simulation's records are a file format: the play-by-play,
// the coached game's actions and a strategy are written with fixed member orders and value
// names, and the edge values (no spot, a clock that is not a number) as null.
#include <gtest/gtest.h>

#include <limits>

#include "engine/records/action.hpp"
#include "engine/records/play.hpp"
#include "engine/records/side.hpp"

namespace quill {
namespace {

// JSON has no number for NaN or an infinity, so the writer puts null and keeps the member in its
// place.
TEST(RecordWriters, PlaysWithoutASpotOrAFiniteClockWriteNull) {
  Play p;
  p.period = 3;
  p.kind = PlayKind::Foul;
  p.foul = FoulKind::Intentional;
  p.player = 5;
  p.score = {70, 70};
  // Everything after the clock is the same for all three values, so only the clock's text can make
  // a row differ.
  const char* rest =
      R"(,"team":0,"kind":"foul","player":5,"other":null,"made":false,"zone":null,"set":null,"foul":"intentional",)"
      R"("offensive":false,"score":[70,70],"spot":null,"defender":null,"setup":null,"turnover":null}])";
  for (float clock : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
    p.clock = clock;
    const Play list[] = {p};
    EXPECT_EQ(write_play_list_json(list), std::string(R"([{"period":3,"clock":null)") + rest) << clock;
  }
  // No plays still make a valid document, an empty array.
  EXPECT_EQ(write_play_list_json({}), "[]");
}

TEST(RecordWriters, StoredActionsAndAStrategyInTheirMemberOrder) {
  const Action hold[] = {action::Call{PlayCall::Hold}};
  EXPECT_EQ(write_action_list_json(hold), R"([{"kind":"call","call":"hold"}])");
  // Seven choices are moved off their defaults and the others left alone, so the expected text
  // shows that unchanged members are written too.
  Strategy s;
  s.tempo = Tempo::Grind;
  s.diet = Diet::RimAndThree;
  s.sets.isolation = SetWeight::More;
  s.coverage = Coverage::Blitz;
  s.help = Help::StayHome;
  s.rules.fouls = FoulTrouble::Ride;
  s.rules.garbage = Garbage::Never;
  // A strategy nests under its own key after `kind`, while a substitution puts its two ids beside
  // `kind`.
  const Action both[] = {action::Strategy{s}, action::Sub{7, 8}};
  EXPECT_EQ(write_action_list_json(both),
            R"([{"kind":"strategy","strategy":{"tempo":"grind","focus":"balanced","defense":"man",)"
            R"("diet":"rim_and_three","movement":"normal","glass":"normal","sets":{"pick_and_roll":"normal",)"
            R"("post_up":"normal","isolation":"more","spot_up":"normal"},"coverage":"blitz","help":"stay_home",)"
            R"("closeouts":"normal","hands":"normal","contact":"normal","rules":{"protect":"normal","chase":"normal",)"
            R"("fouls":"ride","rest":"normal","garbage":"never"}}},{"kind":"sub","on":7,"off":8}])");
}

// The same role and freedom go through the side's player writer and the plan writer, and both must
// spell them alike.
TEST(RecordWriters, RoleAndFreedomAreOneWriterForSidesAndPlans) {
  Player p;
  p.id = 4;
  p.role = Role::Screener;
  p.freedom = Freedom::Limited;
  json::Writer w;
  write_player(w, p);
  const std::string side = w.take();
  // The closing brace in the pattern matters: role and freedom must be the last two members of
  // their object, in that order.
  EXPECT_NE(side.find(R"("role":"screener","freedom":"limited"})"), std::string::npos) << side;
  Plan plan;
  plan.roles = {{4, Role::Screener, Freedom::Limited}};
  const std::string body = write_plan_json(plan);
  // Here the pattern runs to the plan's own closing brace, so the role list must also come last.
  EXPECT_NE(body.find(R"("roles":[{"player_id":4,"role":"screener","freedom":"limited"}]})"), std::string::npos)
      << body;
}

}  // namespace
}  // namespace quill
