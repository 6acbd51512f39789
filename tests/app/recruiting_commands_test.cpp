// The recruiting commands on the hand-made four-program league: the board and the recruit page,
// the held pitch through its whole life, scouting and targets, the automatic week, the week's
// end and its report, signing with its refusals and report; and a whole recruiting season on a
// created save, twice, with the same answers.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/recruiting/pitch_checks.hpp"
#include "engine/recruiting/ai.hpp"
#include "engine/recruiting/pitch.hpp"
#include "tests/app/recruiting_commands_fixture.hpp"

namespace quill::app {
namespace {

using testing::int_at;
using testing::int_of;
using testing::parsed;
using testing::recruiting_league_sql;
using testing::SaveSession;
using testing_db::exec_ok;
using testing_db::scalar_text;

// The seed, year and prestige repeat what the league's SQL holds. Tests open pitches locally with
// them and expect the command's own draws, so a change in the SQL has to be made here too, and
// likewise in the two tables below.
constexpr std::int64_t kSeed = 11;
constexpr std::int64_t kYear = 2030;
constexpr std::int64_t kBirchPrestige = 55;
// The recruits of the class by id with their stars, and the user's coaches with their ratings.
const std::map<std::int64_t, std::uint8_t> kStars = {{501, 5}, {502, 5}, {503, 4}, {504, 4}, {505, 3},
                                                     {506, 3}, {507, 3}, {508, 2}, {509, 2}, {510, 1}};
// Coach 11 is the head coach and 12 the assistant. The rating feeds the pitch's budget, so a
// different number here gives a local pitch unlike the command's.
const std::map<std::int64_t, std::int64_t> kCoachRating = {{11, 60}, {12, 70}};

// Reads the query's single value as an integer, be it a count or a plain column such as
// recruiting_week. std::stoll throws if the text has no leading number, so the query must yield
// one.
std::int64_t count(SaveSession& s, std::string_view sql) { return std::stoll(scalar_text(s.db(), sql)); }

std::string pitch_args(std::int64_t recruit, std::int64_t coach) {
  return fmt::format(R"({{"recruitId":{},"coachId":{}}})", recruit, coach);
}
std::string card_args(int card) { return fmt::format(R"({{"card":{}}})", card); }

// A missing key fails the test but still answers a reference: the static null outlives the call. A
// found member is a reference into `v`, so `v` has to live as long as the result is used.
const json::Value& member(const json::Value& v, std::string_view key) {
  static const json::Value null_value;
  const json::Value* m = v.find(key);
  EXPECT_NE(m, nullptr) << key;
  return m ? *m : null_value;
}
std::string text_at(const json::Value& v, std::string_view key) {
  const std::string* s = member(v, key).string();
  return s ? *s : std::string("<not a string>");
}

// Answers a pointer into `rows`, or null when no row has the id. Callers that dereference it at
// once rely on the recruit being on the board.
const json::Value* row_of(const json::Value& rows, std::int64_t id) {
  for (const json::Value& r : *rows.array()) {
    if (int_at(r, "id") == id) return &r;
  }
  return nullptr;
}

// The status a pitch of the recruit in week 1 ends in when the user always plays card `card`.
PitchStatus simulate(std::int64_t recruit, std::int64_t coach, std::size_t card) {
  // Opens the pitch from the same inputs the command uses, so its generator gives the same cards.
  // The map lookups throw for a recruit or coach outside the tables. The loop makes no attempt to
  // bank, so the pitch has to run until a play ends it.
  PitchOpening p = open_pitch_session(kSeed, kYear, 1, recruit, kCoachRating.at(coach), kStars.at(recruit),
                                      kBirchPrestige);
  while (p.session.status == PitchStatus::Open) EXPECT_TRUE(play_pitch_card(p.session, card, p.rng));
  return p.session.status;
}

// One pitch to replay through the commands; `card` is the zero-based place in the hand, played
// again at every turn.
struct Plan {
  std::int64_t recruit = 0;
  std::int64_t coach = 0;
  int card = 0;
};
// A recruit, coach and card with which the always-the-same-card pitch ends in `wanted`.
std::optional<Plan> find_pitch_ending(PitchStatus wanted, const std::set<std::int64_t>& skip) {
  // The maps iterate by ascending id, so the first match is the same on each run: lowest recruit,
  // then lowest coach, then lowest card.
  for (const auto& [recruit, stars] : kStars) {
    // A program pitches a recruit once a week, so a second plan for the same week has to name
    // another recruit.
    if (skip.contains(recruit)) continue;
    for (const auto& [coach, rating] : kCoachRating) {
      // A hand holds three cards, indexes 0 to 2.
      for (int card = 0; card < 3; ++card) {
        if (simulate(recruit, coach, static_cast<std::size_t>(card)) == wanted) return Plan{recruit, coach, card};
      }
    }
  }
  return std::nullopt;
}

TEST(RecruitBoardCommand, WhatTheStaffSeesAndWhereTheUserStands) {
  SaveSession s;
  s.open(recruiting_league_sql());
  // Scouting one recruit first puts both kinds of row on the board: 501 with a report, and the
  // others known only through coverage.
  EXPECT_EQ(s.ok("scout", R"({"recruitId":501})"), "null");
  const json::Value rows = parsed(s.ok("recruits"));
  ASSERT_EQ(rows.array()->size(), 10u);
  // The set drops duplicates, so ten rows that give exactly 1 to 10 further down prove that no
  // national rank is shared or skipped.
  std::set<std::int64_t> national;
  for (const json::Value& r : *rows.array()) {
    national.insert(int_at(r, "national_rank"));
    EXPECT_EQ(member(r, "weeks").array()->size(), 4u);
    EXPECT_TRUE(member(r, "line").is_null()) << "no line outside signing";
    EXPECT_GE(int_at(r, "rank"), 1);
    EXPECT_LE(int_at(r, "rank"), 4);
    EXPECT_FALSE(member(r, "rival").is_null()) << "three other programs";
    // the margin is to the rival, the gap to the best other program: never above the margin
    EXPECT_LE(int_at(r, "gap"), int_at(r, "margin"));
    // The margin's sign follows the user's place: the leader is level or ahead, everyone else
    // level or behind. Zero is allowed on both sides because of ties.
    if (int_at(r, "rank") == 1) {
      EXPECT_GE(int_at(r, "margin"), 0);
    } else {
      EXPECT_LE(int_at(r, "margin"), 0);
    }
  }
  EXPECT_EQ(national, (std::set<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // scouted: a five-point range and the grade; covered (budget 250,000 and scouting 150 cover
  // 100 recruits): ten points and no grade
  const json::Value& scouted = *row_of(rows, 501);
  EXPECT_EQ(member(scouted, "scouted"), json::Value(true));
  // Both ends belong to the range, so a difference of 4 spans five ratings, as 80 to 84 does.
  EXPECT_EQ(int_at(member(scouted, "ovr"), "hi") - int_at(member(scouted, "ovr"), "lo"), 4);
  EXPECT_EQ(text_at(scouted, "potential"), "A-");
  const json::Value& covered = *row_of(rows, 502);
  EXPECT_EQ(member(covered, "scouted"), json::Value(false));
  EXPECT_TRUE(member(covered, "potential").is_null());
  EXPECT_EQ(int_at(member(covered, "ovr"), "hi") - int_at(member(covered, "ovr"), "lo"), 10);
  EXPECT_EQ(int_at(*row_of(rows, 501), "depth"), 1) << "Birch's PG of an earlier class";

  // without budget and scouting ratings only the scouted recruit shows a range
  exec_ok(s.db(), "DELETE FROM budgets WHERE program_id = 1; UPDATE coaches SET scouting = 0 WHERE program_id = 1");
  // The report on 501 is still stored, so its range survives the loss of coverage while the other
  // nine go blank.
  const json::Value blind = parsed(s.ok("recruits"));
  for (const json::Value& r : *blind.array()) {
    // Compares two booleans: the range must be null exactly when the row isn't 501, so a missing
    // range on 501 fails as surely as an extra one elsewhere.
    EXPECT_EQ(member(r, "ovr").is_null(), int_at(r, "id") != 501) << int_at(r, "id");
  }
  exec_ok(s.db(), "UPDATE game SET user_program_id = NULL");
  // Without a user program the board is an empty list and not an error, unlike the recruit page.
  EXPECT_EQ(s.ok("recruits"), "[]");
  s.close();
  EXPECT_EQ(s.err("recruits"), R"("no save is open")");
}

TEST(RecruitPageCommand, InterestPartsAddUpAndTheReachOfPrestige) {
  SaveSession s;
  s.open(recruiting_league_sql());
  // Puts one pitch on record for 501, so the loop below meets a page with a pitch and nine pages
  // without.
  ASSERT_EQ(s.ok("pitch_auto", pitch_args(501, 12)).empty(), false);
  for (const auto& [id, stars] : kStars) {
    const json::Value page = parsed(s.ok("recruit", fmt::format(R"({{"id":{}}})", id)));
    EXPECT_EQ(int_at(member(page, "recruit"), "id"), id);
    const json::Array& top = *member(page, "top").array();
    ASSERT_EQ(top.size(), 4u) << "every program of a small league";
    // Counts along with the list: the programs must come sorted by rank, 1 to 4, with no place
    // shared.
    std::int64_t place = 0;
    bool user_listed = false;
    for (const json::Value& b : top) {
      EXPECT_EQ(int_at(b, "rank"), ++place);
      const json::Value& parts = member(b, "parts");
      // The total is the five parts plus what pitches have added. `pitches` sits beside `parts`
      // and not inside it, so it is added separately.
      const std::int64_t sum = int_at(parts, "prestige") + int_at(parts, "location") + int_at(parts, "playing_time") +
                               int_at(parts, "fit") + int_at(parts, "facilities") + int_at(b, "pitches");
      EXPECT_EQ(sum, int_at(b, "total")) << "recruit " << id << " program " << int_at(b, "program_id");
      if (int_at(b, "program_id") == 1) {
        user_listed = true;
        // The page states the user's standing twice, in the recruit's own row and in the list of
        // programs; the two must agree.
        EXPECT_EQ(int_at(b, "total"), int_at(member(page, "recruit"), "interest"));
        EXPECT_EQ(int_at(b, "rank"), int_at(member(page, "recruit"), "rank"));
      }
    }
    EXPECT_TRUE(user_listed);
    EXPECT_TRUE(member(page, "mine").is_null());
    EXPECT_EQ(int_at(page, "reach"), pitch_quality(stars, kBirchPrestige));
    EXPECT_EQ(member(page, "ratings").is_null(), true) << "nobody scouted";
    EXPECT_EQ(member(page, "pitches").array()->size(), id == 501 ? 1u : 0u);
  }
  EXPECT_EQ(int_at(parsed(s.ok("recruit", R"({"id":501})")), "reach"), 76) << "five stars, prestige 55";
  s.ok("scout", R"({"recruitId":503})");
  const json::Value scouted = parsed(s.ok("recruit", R"({"id":503})"));
  ASSERT_EQ(member(scouted, "ratings").array()->size(), 14u);
  for (const json::Value& r : *member(scouted, "ratings").array()) EXPECT_EQ(int_at(r, "hi") - int_at(r, "lo"), 4);

  // Neither id is in kStars, so both must be refused with the same words.
  for (const char* id : {"101", "9999"}) {
    EXPECT_EQ(s.err("recruit", fmt::format(R"({{"id":{}}})", id)), R"("not a recruit in this class")");
  }
  exec_ok(s.db(), "UPDATE game SET user_program_id = NULL");
  EXPECT_EQ(s.err("recruit", R"({"id":501})"), R"("not a recruit in this class")");
}

TEST(PitchCommands, TheHeldPitchFromStartToItsEnd) {
  SaveSession s;
  s.open(recruiting_league_sql());
  EXPECT_EQ(s.err("pitch_play", "{}"), R"("no pitch in progress")");
  const std::string opened = s.ok("pitch_start", pitch_args(501, 11));
  const json::Value pitch = parsed(opened);
  EXPECT_EQ(text_at(pitch, "status"), "open");
  EXPECT_EQ(member(pitch, "hand").array()->size(), 3u);
  EXPECT_EQ(int_at(pitch, "budget"), int_at(pitch, "remaining"));
  // For coach 11, rated 60, this is 20 + 120 / 10 = 32. Nothing has been played yet, so all of it
  // remains.
  EXPECT_EQ(int_at(pitch, "budget"), 20 + 2 * 60 / 10);
  EXPECT_TRUE(member(pitch, "result").is_null());
  // the same recruit resumes the held pitch with its own coach and reads nothing
  exec_ok(s.db(), "ALTER TABLE coaches RENAME TO coaches_gone");
  // With the table renamed, any query on coaches would fail, so this answer has to come from the
  // held pitch. Coach 12 in the arguments is ignored and the text equals the first answer.
  EXPECT_EQ(s.ok("pitch_start", pitch_args(501, 12)), opened);
  // The commands that follow need the coaches again.
  exec_ok(s.db(), "ALTER TABLE coaches_gone RENAME TO coaches");
  // an open pitch blocks every other pitch and the week
  for (const auto& [command, args] : std::vector<std::pair<std::string, std::string>>{
           {"pitch_start", pitch_args(502, 11)}, {"pitch_auto", pitch_args(502, 12)}, {"pitch_auto", pitch_args(501, 11)},
           {"end_recruiting_week", "{}"}, {"auto_recruit_week", "{}"}}) {
    // Only pitch_start may come back to the held recruit. The automatic pitch is refused even for
    // 501 itself, since it would have to play over the open one.
    EXPECT_EQ(s.err(command, args), R"("finish the current pitch first")") << command;
  }
  // card indexes: beyond the hand is "over" and changes nothing; the rest never reach the pitch
  EXPECT_EQ(s.err("pitch_play", card_args(3)), R"("that pitch is over")");
  // A negative, a fraction, a string and 2 to the 64th, one more than an unsigned 64-bit integer
  // can hold: each fails while the arguments are read.
  for (const char* bad : {R"({"card":-1})", R"({"card":1.5})", R"({"card":"0"})", R"({"card":18446744073709551616})"}) {
    EXPECT_NE(s.err("pitch_play", bad).find("invalid args `card` for command `pitch_play`"), std::string::npos) << bad;
  }
  // Resuming gives the whole pitch as text, so equality with the opening shows that none of the
  // refused calls moved a card or the budget.
  EXPECT_EQ(s.ok("pitch_start", pitch_args(501, 11)), opened);
  // A pitch is written when it ends, so an open one leaves no row.
  EXPECT_EQ(count(s, "SELECT COUNT(*) FROM recruit_pitches"), 0);

  // banked on a fresh hand: a gain of 0 written once, the recruit starred
  const json::Value banked = parsed(s.ok("pitch_play", R"({"card":null})"));
  EXPECT_EQ(text_at(banked, "status"), "banked");
  EXPECT_EQ(int_at(banked, "result"), 0);
  EXPECT_TRUE(member(banked, "hand").is_null());
  // In order: year 2030, week 1, recruit 501, program 1, coach 11, gain 0, not busted.
  EXPECT_EQ(scalar_text(s.db(), "SELECT year || ' ' || week || ' ' || recruit_id || ' ' || program_id || ' ' || "
                                "coach_id || ' ' || gain || ' ' || busted FROM recruit_pitches"),
            "2030 1 501 1 11 0 0");
  EXPECT_EQ(count(s, "SELECT COUNT(*) FROM recruit_favorites WHERE recruit_id = 501"), 1);
  // A finished pitch stays held, so a further play hears that it is over and not that there is
  // none.
  EXPECT_EQ(s.err("pitch_play", card_args(0)), R"("that pitch is over")");
  EXPECT_EQ(s.err("pitch_play", "{}"), R"("that pitch is over")");
  // The limit is for the program and not the coach: coach 11 made the pitch, yet coach 12 is
  // refused too.
  EXPECT_EQ(s.err("pitch_start", pitch_args(501, 12)), R"("already pitched this week")");
  EXPECT_EQ(count(s, "SELECT COUNT(*) FROM recruit_pitches"), 1);

  // a finished pitch is replaced by the next; an open one goes with the save
  EXPECT_EQ(text_at(parsed(s.ok("pitch_start", pitch_args(502, 11))), "status"), "open");
  s.ok("close_save");
  s.ok("open_save", R"({"id":"test-league"})");
  // The held pitch lives in the session and not in the save file, so reopening the same save
  // doesn't bring it back.
  EXPECT_EQ(s.err("pitch_play", "{}"), R"("no pitch in progress")");
  EXPECT_EQ(count(s, "SELECT COUNT(*) FROM recruit_pitches"), 1) << "an abandoned pitch is never written";
  // a finished pitch is dropped by the week's end
  s.ok("pitch_auto", pitch_args(502, 12));
  // The automatic pitch to 502 just before could run because the abandoned one left no row to
  // count as this week's pitch.
  s.ok("end_recruiting_week");
  EXPECT_EQ(s.err("pitch_play", "{}"), R"("no pitch in progress")");

  exec_ok(s.db(), "UPDATE game SET user_program_id = NULL");
  EXPECT_EQ(s.err("pitch_play", "{}"), R"("choose a program first")");
  EXPECT_EQ(s.err("pitch_auto", pitch_args(501, 11)), R"("choose a program first")");
}

TEST(PitchCommands, ExhaustedBustedAndAutomaticPitches) {
  SaveSession s;
  s.open(recruiting_league_sql());
  // The plans are searched for and not written down, so the test follows the cards if the pitch
  // rules change, provided both endings can still be found.
  const auto exhausted = find_pitch_ending(PitchStatus::Exhausted, {});
  ASSERT_TRUE(exhausted) << "some recruit's pitch ends at exactly 0";
  const auto busted = find_pitch_ending(PitchStatus::Busted, {exhausted->recruit});
  ASSERT_TRUE(busted);
  for (const bool bust : {false, true}) {
    const Plan& plan = bust ? *busted : *exhausted;
    s.ok("pitch_start", pitch_args(plan.recruit, plan.coach));
    json::Value last;
    // The body runs first because the status is known only from an answer; each turn plays the
    // plan's one card until the pitch closes.
    do {
      last = parsed(s.ok("pitch_play", card_args(plan.card)));
    } while (text_at(last, "status") == "open");
    EXPECT_EQ(text_at(last, "status"), bust ? "busted" : "exhausted");
    // Adding up the shown effects checks `gained` independently. After a bust `gained` keeps that
    // sum while `result`, the part that counts, is 0.
    std::int64_t drawn = 0;
    for (const json::Value& p : *member(last, "plays").array()) drawn += int_at(p, "effect");
    EXPECT_EQ(int_at(last, "gained"), drawn) << "the bust's own effect is still shown";
    EXPECT_EQ(int_at(last, "result"), bust ? 0 : drawn);
    // The budget tells the two endings apart: spending it to exactly 0 is exhausted and keeps the
    // gain, going below 0 is a bust.
    if (bust) {
      EXPECT_LT(int_at(last, "remaining"), 0);
    } else {
      EXPECT_EQ(int_at(last, "remaining"), 0);
    }
    EXPECT_EQ(scalar_text(s.db(), fmt::format("SELECT gain || ' ' || busted FROM recruit_pitches WHERE recruit_id = {}",
                                              plan.recruit)),
              fmt::format("{} {}", bust ? 0 : drawn, bust ? 1 : 0));
  }
  // the automatic player never busts and draws what a manual pitch to him would
  for (const auto& [recruit, stars] : kStars) {
    // These two already have their pitch for week 1 and would be refused.
    if (recruit == exhausted->recruit || recruit == busted->recruit) continue;
    // The head coach has four pitches a week and the assistant three. Coach 11 is used until his
    // four are spent, counting those of the two plans above, and then 12 takes the rest.
    const std::int64_t coach = count(s, "SELECT COUNT(*) FROM recruit_pitches WHERE coach_id = 11") < 4 ? 11 : 12;
    const json::Value done = parsed(s.ok("pitch_auto", pitch_args(recruit, coach)));
    // The same seed, year, week, recruit and ratings reopen the same pitch, so playing it here
    // with the engine's own player must give the gain the command reported.
    PitchOpening local = open_pitch_session(kSeed, kYear, 1, recruit, kCoachRating.at(coach), stars, kBirchPrestige);
    const std::int32_t gain = run_pitch(local.session, local.rng);
    EXPECT_NE(text_at(done, "status"), "busted");
    EXPECT_TRUE(member(done, "hand").is_null());
    EXPECT_EQ(int_at(done, "result"), gain) << recruit;
    // Four and three make seven pitches, the staff's whole week. Stopping here leaves coach 11
    // with none for the refusal below.
    if (count(s, "SELECT COUNT(*) FROM recruit_pitches") == 7) break;
  }
  EXPECT_EQ(s.err("pitch_auto", pitch_args(510, 11)), R"("that coach has no pitches left this week")");
}

TEST(ScoutingAndTargets, AllowanceClassCheckAndStars) {
  SaveSession s;
  s.open(recruiting_league_sql());
  // not a recruit of the class: refused before any allowance is spent
  for (const char* id : {"101", "9999"}) {
    EXPECT_EQ(s.err("scout", fmt::format(R"({{"recruitId":{}}})", id)), R"("not a recruit in this class")");
  }
  EXPECT_EQ(count(s, "SELECT COUNT(*) FROM scouting_reports"), 0);
  // three reports each (head: 2 and 1 from the budget; assistant: 3); a tie goes to the later coach
  EXPECT_EQ(s.ok("scout", R"({"recruitId":501})"), "null");
  // Both coaches start with three reports free, so this first one shows the tie rule.
  EXPECT_EQ(scalar_text(s.db(), "SELECT coach_id FROM scouting_reports WHERE recruit_id = 501"), "12");
  // Scouting 501 again adds no report, so the five recruits of the next line bring the total to
  // six, which is the whole allowance.
  EXPECT_EQ(s.ok("scout", R"({"recruitId":501})"), "null");
  for (std::int64_t id = 502; id <= 506; ++id) s.ok("scout", fmt::format(R"({{"recruitId":{}}})", id));
  EXPECT_EQ(count(s, "SELECT COUNT(*) FROM scouting_reports"), 6);
  EXPECT_EQ(s.err("scout", R"({"recruitId":507})"), R"("no scouting left this week")");
  EXPECT_EQ(s.ok("scout", R"({"recruitId":503})"), "null") << "already scouted costs nothing";

  const json::Value state = parsed(s.ok("recruiting_state"));
  // The whole text is compared, so names, order and nulls of the fields are fixed too. Six reports
  // are used while both coaches still show 0 used: scouting and pitching have separate allowances.
  EXPECT_EQ(s.ok("recruiting_state"),
            R"({"week":1,"wave":0,"coaches":[{"coach_id":11,"name":"Head Birch","role":"head","recruiting":60,"used":0,"max":4},)"
            R"({"coach_id":12,"name":"Ada Aide","role":"assistant","recruiting":70,"used":0,"max":3}],)"
            R"("scouts_used":6,"scouts_max":6,"coverage":100,"open_slots":2,"recommended_signings":[],"signed":0,)"
            R"("on_board":0,"class":null})");

  // stars at any time; the staff's suggestions once, then nothing new
  const json::Value suggested = parsed(s.ok("suggest_targets"));
  EXPECT_FALSE(suggested.array()->empty());
  EXPECT_EQ(count(s, "SELECT COUNT(*) FROM recruit_favorites"), static_cast<std::int64_t>(suggested.array()->size()));
  EXPECT_EQ(s.ok("suggest_targets"), "[]");
  // Leaves the recruiting phase and drops the user's program at once, to show that stars need
  // neither.
  exec_ok(s.db(), "UPDATE game SET phase = 'preseason', user_program_id = NULL");
  EXPECT_EQ(s.ok("target_recruit", R"({"recruitId":510,"on":true})"), "null");
  EXPECT_EQ(s.ok("target_recruit", R"({"recruitId":510,"on":true})"), "null");
  // Starring twice keeps one row, and the second call succeeds all the same.
  EXPECT_EQ(count(s, "SELECT COUNT(*) FROM recruit_favorites WHERE recruit_id = 510"), 1);
  EXPECT_EQ(s.ok("target_recruit", R"({"recruitId":510,"on":false})"), "null");
  EXPECT_EQ(count(s, "SELECT COUNT(*) FROM recruit_favorites WHERE recruit_id = 510"), 0);
  EXPECT_EQ(s.err("recruiting_state"), R"("choose a program first")");
  for (const char* command : {"scout", "suggest_targets"}) {
    // The save now lacks both the phase and a program. These commands complain of the phase, so
    // that check comes first.
    EXPECT_EQ(s.err(command, R"({"recruitId":502})"), R"("recruiting weeks are over")") << command;
  }
}

TEST(AutoRecruitWeek, ScoutsAndPitchesWhatTheStaffWould) {
  SaveSession s;
  s.open(recruiting_league_sql());
  // Spends one of the head coach's four pitches and takes 501 out of the week, which the checks
  // below count on.
  s.ok("pitch_auto", pitch_args(501, 11));
  const json::Value report = parsed(s.ok("auto_recruit_week"));
  const json::Array& scouted = *member(report, "scouted").array();
  const json::Array& pitches = *member(report, "pitches").array();
  EXPECT_EQ(scouted.size(), 6u) << "all six reports of the week";
  EXPECT_EQ(count(s, "SELECT COUNT(*) FROM scouting_reports"), 6);
  std::set<std::int64_t> pitched;
  for (const json::Value& p : pitches) {
    const std::int64_t id = int_at(p, "recruit_id");
    EXPECT_NE(id, 501) << "already pitched this week";
    EXPECT_TRUE(pitched.insert(id).second);
    // A pitch may lower this number or leave it, and a gain of 0 has to leave it as it was.
    EXPECT_LE(int_at(p, "after"), int_at(p, "before"));
    if (int_at(p, "gain") == 0) {
      EXPECT_EQ(int_at(p, "after"), int_at(p, "before"));
    }
    // The fixed 0 at the end is the bust flag: the staff's pitches are recorded with their gain
    // and without a bust.
    EXPECT_EQ(scalar_text(s.db(), fmt::format("SELECT gain || ' ' || busted FROM recruit_pitches "
                                              "WHERE recruit_id = {} AND program_id = 1",
                                              id)),
              fmt::format("{} 0", int_at(p, "gain")));
    EXPECT_EQ(count(s, fmt::format("SELECT COUNT(*) FROM recruit_favorites WHERE recruit_id = {}", id)), 1);
  }
  EXPECT_FALSE(pitches.empty());
  EXPECT_LE(pitches.size(), 6u) << "seven pitches a week, one spent";
  // again in the same week: nothing left, and nothing written
  EXPECT_EQ(s.ok("auto_recruit_week"), R"({"scouted":[],"pitches":[]})");
}

// Weeks 1 to 4 with the staff's automatic weeks, each week's report, then signing.
TEST(RecruitingSeason, WeeksReportsSigningAndClassRankings) {
  SaveSession s;
  s.open(recruiting_league_sql());
  EXPECT_EQ(s.err("recruiting_week_report"), R"("no recruiting week to report")");
  EXPECT_EQ(s.err("sign_recruits", R"({"recruitIds":[]})"), R"("signing isn't open")");
  EXPECT_EQ(s.err("finish_signing"), R"("signing isn't open")");
  const json::Value before = parsed(s.ok("class_rankings"));
  std::vector<std::string> schools;
  for (const json::Value& r : *before.array()) {
    schools.push_back(text_at(r, "school"));
    EXPECT_EQ(int_at(r, "points"), 0);
    EXPECT_TRUE(member(r, "best").is_null());
  }
  // With every program on 0 points the tie is broken in the order of the names.
  EXPECT_EQ(schools, (std::vector<std::string>{"Alder", "Birch", "Cedar", "Dogwood"}));

  for (int week = 1; week <= 4; ++week) {
    s.ok("auto_recruit_week");
    const json::Value state = parsed(s.ok("end_recruiting_week"));
    // Ending week 4 moves the counter to 5, which stands for signing; 6 means the season is over.
    EXPECT_EQ(int_at(state, "recruiting_week"), week + 1);
    const json::Value report = parsed(s.ok("recruiting_week_report"));
    // The counter has already moved on, so the report must name the week that just ended.
    EXPECT_EQ(int_at(report, "week"), week);
    EXPECT_GT(int_at(report, "pitches"), 0);
    EXPECT_GE(int_at(report, "targets"), int_at(report, "leading_after"));
  }
  EXPECT_EQ(s.err("end_recruiting_week"), R"("recruiting weeks are over")");
  EXPECT_EQ(s.err("auto_recruit_week"), R"("recruiting weeks are over")");
  // An assertion and not an expectation, because everything below needs signing to be still open.
  ASSERT_EQ(count(s, "SELECT recruiting_week FROM game"), 5) << "the user leads someone in the first waves";

  // the user's picks are checked before any wave runs
  const json::Value rows = parsed(s.ok("recruits"));
  std::vector<std::int64_t> led;
  for (const json::Value& r : *rows.array()) {
    if (member(r, "leading") == json::Value(true)) led.push_back(int_at(r, "id"));
  }
  ASSERT_FALSE(led.empty());
  // A snapshot of every commitment and the wave counter, compared again after the three refusals
  // to show that none of them signed anyone or ran a wave.
  const std::string stored = testing_db::rows_text(s.db(), "SELECT * FROM commitments") +
                             scalar_text(s.db(), "SELECT signing_wave FROM game");
  const std::string log = s.log();
  EXPECT_EQ(s.err("sign_recruits", fmt::format(R"({{"recruitIds":[{0},{0}]}})", led[0])),
            fmt::format(R"("program 1 listed recruit {} twice")", led[0]));
  // Three picks against the two open spots this league leaves the user.
  EXPECT_EQ(s.err("sign_recruits", R"({"recruitIds":[501,502,503]})"), R"("more signings than open roster spots")");
  EXPECT_EQ(s.err("sign_recruits", R"({"recruitIds":[101]})"), R"("you can only sign recruits you lead")");
  EXPECT_EQ(testing_db::rows_text(s.db(), "SELECT * FROM commitments") + scalar_text(s.db(), "SELECT signing_wave FROM game"),
            stored);
  EXPECT_EQ(s.log(), log) << "refusals are not logged";

  const json::Value state = parsed(s.ok("recruiting_state"));
  EXPECT_FALSE(member(state, "class").is_null());
  EXPECT_GT(int_at(state, "on_board"), 0);
  // Waves may have run before the user's first call, so the report is checked against this start
  // and not against 0.
  const std::int64_t w0 = count(s, "SELECT signing_wave FROM game");
  const json::Value signing = parsed(s.ok("sign_recruits", fmt::format(R"({{"recruitIds":[{}]}})", led[0])));
  const json::Value& report = member(signing, "report");
  EXPECT_EQ(int_at(report, "first_wave"), w0 + 1);
  // One call may run several waves; the report's last one must be where the game now stands.
  EXPECT_EQ(int_at(report, "last_wave"), int_at(member(signing, "game"), "signing_wave"));
  ASSERT_EQ(member(report, "signed").array()->size(), 1u);
  EXPECT_EQ(int_at(member(report, "signed").array()->front(), "recruit_id"), led[0]);
  EXPECT_LE(member(report, "national").array()->size(), 8u);
  EXPECT_GE(int_at(report, "national_count"), 1);
  EXPECT_GE(int_at(member(report, "class_after"), "points"), int_at(member(report, "class_before"), "points"));
  EXPECT_EQ(member(report, "done").kind() == json::Kind::Bool, true);

  s.ok("finish_signing");
  EXPECT_EQ(count(s, "SELECT recruiting_week FROM game"), 6);
  EXPECT_EQ(s.err("finish_signing"), R"("signing isn't open")");
  // Counts the programs whose rostered players differ from their limit in either direction; 0
  // means each roster is exactly full after signing.
  EXPECT_EQ(count(s, "SELECT COUNT(*) FROM programs p WHERE roster_limit <> "
                     "(SELECT COUNT(*) FROM players x WHERE x.program_id = p.id AND x.status = 'rostered')"),
            0);
  const json::Value after = parsed(s.ok("class_rankings"));
  std::int64_t signees = 0;
  double last = 1e9;
  for (const json::Value& r : *after.array()) {
    signees += int_at(r, "signees");
    // Points are whole numbers, so the half point only keeps the comparison clear of rounding: 40
    // followed by 41 fails, since 41 is above 40.5. The starting 1e9 lets the first row pass.
    EXPECT_LE(static_cast<double>(int_at(r, "points")), last + 0.5);
    last = static_cast<double>(int_at(r, "points"));
  }
  // The rankings' signees must match the players: this year's class, with stars, now on a roster.
  EXPECT_EQ(signees, count(s, "SELECT COUNT(*) FROM players WHERE hs_class = 2030 AND stars IS NOT NULL AND "
                              "status = 'rostered'"));
  EXPECT_EQ(s.err("recruiting_week_report"), R"("no recruiting week to report")");
}

// A whole season on the open save: the staff's weeks, the weeks' ends with their reports, then
// the staff's advice signed wave by wave. The answers are kept to compare two runs.
std::string run_season(SaveSession& s) {
  std::string transcript;
  for (int week = 1; week <= 4; ++week) {
    // The board is read after the staff's week and before its end, so the transcript also holds
    // the interest that the pitches moved.
    transcript += s.ok("auto_recruit_week") + "\n" + s.ok("recruits") + "\n";
    transcript += s.ok("end_recruiting_week") + "\n";
    transcript += s.ok("recruiting_week_report") + "\n";
  }
  // The cap of 100 calls turns a signing that makes no progress into a failed check below instead
  // of an endless loop.
  for (int call = 0; call < 100 && count(s, "SELECT recruiting_week FROM game") == 5; ++call) {
    const json::Value state = parsed(s.ok("recruiting_state"));
    std::string picks;
    // The staff may advise nobody. The list is then empty and the call still goes out, so that the
    // waves can move on.
    for (const json::Value& id : *member(state, "recommended_signings").array()) {
      picks += (picks.empty() ? "" : ",") + json::to_string(id);
    }
    transcript += s.ok("sign_recruits", "{\"recruitIds\":[" + picks + "]}") + "\n";
  }
  EXPECT_EQ(count(s, "SELECT recruiting_week FROM game"), 6);
  transcript += s.ok("class_rankings") + "\n";
  // Sorted by recruit, so the text doesn't depend on how the rows are stored.
  transcript += testing_db::rows_text(s.db(), "SELECT recruit_id, program_id, year, wave FROM commitments ORDER BY 1");
  // the save's name shows in every game state; the copies differ only there
  const std::string id = s.ok("game_state");
  const std::string key = "\"save_id\":\"";
  // Points just past the key's opening quote; the id runs from there to the next quote.
  const std::size_t at = id.find(key) + key.size();
  const std::string save_id = id.substr(at, id.find('"', at) - at);
  // Each search resumes where the last replacement began. With season-one, every occurrence
  // becomes SAVE, just as season-two does in the other run.
  for (std::size_t p = transcript.find(save_id); p != std::string::npos; p = transcript.find(save_id, p)) {
    transcript.replace(p, save_id.size(), "SAVE");
  }
  return transcript;
}

TEST(RecruitingSeason, ACreatedSaveRecruitsItsClassTheSameWayTwice) {
  SaveSession s;
  testing::created_save_in_recruiting(s);
  // two copies of the same save, each opened as a user opens it
  for (const char* id : {"season-one", "season-two"}) {
    // VACUUM INTO writes a full copy of the open database to a new file and can't run inside a
    // transaction, so it relies on the fixture having committed.
    exec_ok(s.db(), fmt::format("VACUUM INTO '{}'", (testing::saves_dir_of(s) / (std::string(id) + ".sqlite")).string()));
  }
  s.ok("open_save", R"({"id":"season-one"})");
  const std::string first = run_season(s);
  EXPECT_EQ(count(s, "SELECT COUNT(*) FROM programs p WHERE roster_limit <> "
                     "(SELECT COUNT(*) FROM players x WHERE x.program_id = p.id AND x.status = 'rostered')"),
            0);
  // This and the next check keep the comparison from being empty: the user's program must have
  // pitched and signed someone.
  EXPECT_GT(count(s, "SELECT COUNT(*) FROM recruit_pitches r JOIN game g ON r.program_id = g.user_program_id"), 0);
  EXPECT_GT(count(s, "SELECT COUNT(*) FROM commitments c JOIN game g ON c.program_id = g.user_program_id"), 0);
  s.ok("open_save", R"({"id":"season-two"})");
  // Both copies start with the same seed and rows, so any difference comes from something outside
  // the save, such as an unordered query or state left over from the first run.
  EXPECT_EQ(run_season(s), first);
}

}  // namespace
}  // namespace quill::app
