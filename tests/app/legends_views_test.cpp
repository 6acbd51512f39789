// The legends as the user meets them: a legend's card built from his seasons, and, on a league
// played through two season closes, picking and unpicking faces on the user's own mountain,
// the mountain view with its log and who may edit it, the carvings of a year, and programs
// whose colours were never filled in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/legends/legend_record.hpp"
#include "tests/app/db_fixtures.hpp"
#include "tests/app/played_seasons_fixture.hpp"
#include "tests/app/season_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::rows_text;
using testing_db::scalar_text;

// ---- the card of one legend -------------------------------------------------------------------

LegacySeason season(std::int64_t year, std::int64_t program, bool qualified, Finish finish,
                    std::vector<LegacyAward> awards = {}) {
  LegacySeason s;
  s.player = 1;
  s.year = year;
  s.program = program;
  s.conference = 1;
  s.season_known = qualified;
  s.finish = finish;
  s.awards = std::move(awards);
  return s;
}

LegacyCandidate entry(std::int64_t last_program, std::uint32_t seasons, double win_shares) {
  LegacyCandidate c;
  c.player = 1;
  c.first_year = 2031;
  c.last_year = 2033;
  c.last_program = last_program;
  c.seasons = seasons;
  c.production = win_shares;
  c.legacy = 0.75;
  return c;
}

struct LegendCard : ::testing::Test {
  db::Connection c = testing_db::memory_save(
      std::string(testing_db::kGameRow) + testing::conference_sql(1) + testing::program_sql(1, 1, 50) +
      testing::program_sql(2, 1, 50) + testing::player_sql(1, 1, 2, 500, 78, "departed") +
      "INSERT INTO coaches (id, program_id, first_name, last_name, role, recruiting) VALUES (7, 1, 'Ann', 'Coach', "
      "'head', 50);");
  // Elite-eight runs in 2031 and 2033, a title in a short 2032 season, then a title at another
  // school; three national All-American teams and a conference player of the year.
  const std::vector<LegacySeason> seasons = {
      season(2031, 1, true, Finish::EliteEight,
             {{true, AwardKind::PlayerOfYear, 1}, {true, AwardKind::AllAmerican, 1}}),
      season(2032, 1, false, Finish::Champion, {{true, AwardKind::AllAmerican, 2}}),
      season(2033, 1, true, Finish::EliteEight, {{true, AwardKind::AllAmerican, 1}}),
      season(2034, 2, true, Finish::FirstFour, {{false, AwardKind::PlayerOfYear, 1}}),
  };

  LegendRecord build(const MountainKey& scope, const LegacyCandidate& e, std::optional<std::int64_t> carved = {},
                     std::optional<std::int64_t> picked_by = {}) {
    const SeasonsByPlayer by_player = group_seasons_by_player(seasons, scope);
    auto r = build_legend_record(c, by_player, e, carved, picked_by);
    EXPECT_TRUE(r) << (r ? "" : r.error().detail);
    return r ? std::move(r).value() : LegendRecord{};
  }
  static std::string json(const LegendRecord& r) {
    json::Writer w;
    write_json(w, r);
    return w.take();
  }
};

TEST_F(LegendCard, HonoursTitlesAndTheBestRunComeFromTheScopesSeasons) {
  // At school 1: every award counts, the short title season does not, and of two equal runs
  // the later is the best.
  const LegendRecord at_school = build({MountainKind::Program, 1}, entry(1, 3, 6.5), 2034, 7);
  EXPECT_EQ(json(at_school),
            R"({"player_id":1,"name":"F1 L1","position":"SF","program_id":1,"school":"School 1",)"
            R"("colors":{"primary":"#000000","secondary":"#ffffff"},"face_key":"1|F1 L1|Town, ST","first":2031,)"
            R"("last":2033,"seasons":3,"ws":6.5,"score":0.75,"qualified":true,"honors":[)"
            R"({"kind":"player_of_year","national":true,"count":1},{"kind":"all_american","national":true,"count":3}],)"
            R"("titles":0,"final_fours":0,"best_finish":"elite_eight","best_year":2033,"carved":2034,)"
            R"("picked_by":"Ann Coach"})");
  // Nationally the other school's season joins: its conference award comes after the national
  // ones; a first-four run never beats an elite eight.
  const LegendRecord national = build({MountainKind::National, 0}, entry(2, 4, 8.0));
  ASSERT_EQ(national.honors.size(), 3u);
  EXPECT_EQ(national.honors[2], (LegendHonor{1, AwardKind::PlayerOfYear, false}));
  EXPECT_EQ(national.best_finish, Finish::EliteEight);
  EXPECT_EQ(national.best_year, 2033);
  EXPECT_EQ(national.school, "School 2");
  // At school 2 alone: a first four is the best finish but names no year; without a qualified
  // season there is no best finish at all.
  const LegendRecord other = build({MountainKind::Program, 2}, entry(2, 1, 1.0));
  EXPECT_EQ(other.best_finish, Finish::FirstFour);
  EXPECT_EQ(other.best_year, std::nullopt);
  const LegendRecord none = build({MountainKind::Program, 3}, entry(1, 1, 1.0));
  EXPECT_EQ(none.best_finish, Finish::None);
  EXPECT_EQ(none.best_year, std::nullopt);
  EXPECT_TRUE(none.honors.empty());
}

TEST_F(LegendCard, QualifiedNeedsTwoSeasonsAndThreeWinShares) {
  struct Case {
    std::uint32_t seasons;
    double ws;
    bool qualified;
  };
  for (const Case& k : {Case{2, 2.9, false}, Case{2, 3.0, true}, Case{1, 9.0, false}, Case{5, 3.5, true}}) {
    EXPECT_EQ(build({MountainKind::Program, 1}, entry(1, k.seasons, k.ws)).qualified, k.qualified)
        << k.seasons << " seasons, " << k.ws << " win shares";
  }
}

TEST_F(LegendCard, AGoneCoachAndMissingColoursAreNoFailureButAMissingProgramIs) {
  exec_ok(c, "UPDATE programs SET primary_color = NULL, secondary_color = NULL WHERE id = 1");
  const LegendRecord r = build({MountainKind::Program, 1}, entry(1, 3, 6.5), 2034, 99);
  EXPECT_EQ(r.picked_by, std::nullopt);
  EXPECT_EQ(r.colors, (ProgramColors{"#3A3F44", "#F2EFE6"}));

  const SeasonsByPlayer by_player = group_seasons_by_player(seasons, {MountainKind::National, 0});
  auto missing = build_legend_record(c, by_player, entry(9, 3, 6.5), std::nullopt, std::nullopt);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, AppError::Kind::Database);
}

// ---- a league after two season closes ---------------------------------------------------------

std::vector<std::int64_t> player_ids(const json::Value& records, std::string_view key = "player_id") {
  std::vector<std::int64_t> out;
  for (const json::Value& r : *records.array()) out.push_back(std::get<std::int64_t>(r.find(key)->v));
  return out;
}

struct PlayedLegends : ::testing::Test {
  testing::SaveSession s;
  std::int64_t latest = 0;

  void SetUp() override {
    testing::open_played_save(s, 2);
    latest = std::stoll(scalar_text(s.db(), "SELECT MAX(year) FROM seasons"));
  }
  json::Value answer(std::string_view command, std::string args = "{}") {
    auto v = json::parse(s.ok(command, std::move(args)));
    EXPECT_TRUE(v);
    return v ? std::move(v).value() : json::Value{};
  }
  json::Value mountain(std::string_view scope) { return answer("rushmore", fmt::format(R"({{"scope":{}}})", scope)); }
  // The faces of the school's mountain, by id.
  std::vector<std::int64_t> faces(std::int64_t school) {
    const std::string text = rows_text(
        s.db(),
        fmt::format("SELECT player_id FROM rushmore_faces WHERE scope = 'program' AND scope_id = {} ORDER BY 1", school));
    std::vector<std::int64_t> out;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find('\n', at), text.size());
      out.push_back(std::stoll(text.substr(at, end - at)));
      at = end + 1;
    }
    return out;
  }
  // "ok <json>" or "err <text>", as the command-line client answers.
  std::string call(std::string_view command, std::string args) {
    auto r = testing::call(s.app(), command, std::move(args));
    if (!r) return "no such command";
    return (r->ok ? "ok " : "err ") + r->json;
  }
  std::string pick(std::int64_t player, std::optional<std::int64_t> replace = {}) {
    return call("rushmore_pick", fmt::format(R"({{"playerId":{},"replaceId":{}}})", player,
                                               replace ? std::to_string(*replace) : "null"));
  }
  std::string unpick(std::int64_t player) {
    return call("rushmore_unpick", fmt::format(R"({{"playerId":{}}})", player));
  }
};

TEST_F(PlayedLegends, PicksNeedAFinishedCareerHereAndAFaceToReplaceOnAFullMountain) {
  // Every played league differs (each save draws its own seed), and the user's school may have
  // no faces yet: the user takes over the school whose mountain holds the most carved faces
  // short of four.
  const std::int64_t school = std::stoll(scalar_text(
      s.db(), "SELECT scope_id FROM rushmore_faces WHERE scope = 'program' GROUP BY scope_id HAVING COUNT(*) < 4 "
              "ORDER BY COUNT(*) DESC, scope_id LIMIT 1"));
  exec_ok(s.db(), fmt::format("UPDATE game SET user_program_id = {}", school));
  const json::Value candidates_json = answer("rushmore_candidates");
  const auto candidates = player_ids(candidates_json);
  const auto carved = faces(school);
  ASSERT_GE(candidates.size(), 5u) << "two closes leave enough finished careers to fill a mountain by hand";
  ASSERT_FALSE(carved.empty());
  // A freshman who played here, and a finished career elsewhere, did not finish one here.
  const std::int64_t freshman = std::stoll(scalar_text(
      s.db(), fmt::format("SELECT p.id FROM players p JOIN player_seasons ps ON ps.player_id = p.id AND ps.program_id = "
                          "{} WHERE p.status = 'rostered' AND p.hs_class > {} LIMIT 1",
                          school, latest - 4)));
  const std::int64_t elsewhere = std::stoll(scalar_text(
      s.db(), fmt::format("SELECT p.id FROM players p JOIN player_seasons ps ON ps.player_id = p.id WHERE p.status = "
                          "'departed' AND p.id NOT IN (SELECT player_id FROM player_seasons WHERE program_id = {}) "
                          "LIMIT 1",
                          school)));
  const std::int64_t outsider = *std::find_if(candidates.begin(), candidates.end(), [&](std::int64_t id) {
    return std::find(carved.begin(), carved.end(), id) == carved.end();
  });
  struct Refusal {
    std::int64_t player;
    std::optional<std::int64_t> replace;
    std::string_view text;
  };
  for (const Refusal& r : {Refusal{freshman, {}, "he didn't finish a career here"},
                           Refusal{elsewhere, {}, "he didn't finish a career here"},
                           Refusal{carved.front(), {}, "he's already on the mountain"},
                           Refusal{outsider, static_cast<std::int64_t>(candidates.size()) + 100000, "that player isn't on the mountain"}}) {
    EXPECT_EQ(pick(r.player, r.replace), fmt::format("err \"{}\"", r.text)) << r.player;
  }
  EXPECT_EQ(faces(school), carved) << "a refusal writes nothing";

  // Filling the free places by hand, then the mountain is full.
  std::vector<std::int64_t> picked;
  for (const std::int64_t id : candidates) {
    if (faces(school).size() == 4) break;
    if (std::find(carved.begin(), carved.end(), id) != carved.end()) continue;
    EXPECT_EQ(pick(id), "ok null");
    picked.push_back(id);
  }
  ASSERT_EQ(faces(school).size(), 4u);
  const auto spare = std::find_if(candidates.begin(), candidates.end(), [&](std::int64_t id) {
    const auto now = faces(school);
    return std::find(now.begin(), now.end(), id) == now.end();
  });
  ASSERT_NE(spare, candidates.end());
  EXPECT_EQ(pick(*spare), R"(err "choose a face to replace")");

  // A carved face can be replaced; the log names the coach and the face that went down.
  EXPECT_EQ(pick(*spare, carved.front()), "ok null");
  const json::Value view = mountain(fmt::format(R"({{"kind":"program","id":{}}})", school));
  const json::Value& newest = (*view.find("events")->array())[0];
  const std::string coach = scalar_text(s.db(), fmt::format("SELECT first_name || ' ' || last_name FROM coaches WHERE "
                                                            "program_id = {} AND role = 'head'",
                                                            school));
  EXPECT_EQ(std::get<std::int64_t>(newest.find("player_id")->v), *spare);
  EXPECT_EQ(std::get<std::int64_t>(newest.find("replaced_id")->v), carved.front());
  EXPECT_EQ(*newest.find("picked_by")->string(), coach);
  EXPECT_EQ(*newest.find("replaced")->string(),
            scalar_text(s.db(), fmt::format("SELECT first_name || ' ' || last_name FROM players WHERE id = {}",
                                            carved.front())));
  EXPECT_EQ(std::get<std::int64_t>(newest.find("year")->v),
            std::stoll(scalar_text(s.db(), "SELECT year FROM game")));
  // Whom a pick pushed off is not next in line, however good, but may be picked again.
  const auto next = player_ids(*view.find("next"));
  EXPECT_EQ(std::find(next.begin(), next.end(), carved.front()), next.end());
  const auto shown = player_ids(*view.find("faces"));
  EXPECT_EQ(shown.size(), 4u);
  for (const json::Value& f : *view.find("faces")->array()) {
    const bool by_hand = f.find("picked_by")->is_null() == false;
    const auto id = std::get<std::int64_t>(f.find("player_id")->v);
    EXPECT_EQ(by_hand, id == *spare || std::find(picked.begin(), picked.end(), id) != picked.end()) << id;
  }

  // A carved face, or no face at all, cannot be unpicked.
  if (carved.size() > 1) {
    EXPECT_EQ(unpick(carved[1]), R"(err "that face wasn't picked")");
  }
  EXPECT_EQ(unpick(carved.front()), R"(err "that face wasn't picked")");
  // Unpicking hands the face back to the carving, which runs at once: the other picks stay and
  // the best eligible candidates fill the rest, never the face a pick pushed off.
  EXPECT_EQ(unpick(*spare), "ok null");
  std::vector<std::int64_t> expected = picked;
  for (const json::Value& c : *candidates_json.array()) {
    const auto id = std::get<std::int64_t>(c.find("player_id")->v);
    if (expected.size() == 4) break;
    if (*c.find("qualified") != json::Value(true) || id == carved.front()) continue;
    if (std::find(picked.begin(), picked.end(), id) == picked.end()) expected.push_back(id);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(faces(school), expected);
  EXPECT_EQ(scalar_text(s.db(), fmt::format("SELECT COUNT(*) FROM rushmore_faces WHERE scope = 'program' AND "
                                            "scope_id = {} AND player_id = {} AND picked_by IS NOT NULL",
                                            school, *spare)),
            "0");
  EXPECT_EQ(scalar_text(s.db(), fmt::format("SELECT COUNT(*) FROM rushmore_events WHERE player_id = {} AND scope = "
                                            "'program' AND picked_by IS NOT NULL",
                                            *spare)),
            "1")
      << "the unpick itself logs nothing";
}

TEST_F(PlayedLegends, OnlyTheUsersOwnSchoolsMountainIsEditableWhileItHasAHeadCoach) {
  const std::string conference = scalar_text(s.db(), "SELECT conference_id FROM programs WHERE id = 1");
  struct Case {
    std::string scope;
    bool editable;
  };
  for (const Case& k : {Case{R"({"kind":"national"})", false},
                        Case{fmt::format(R"({{"kind":"conference","id":{}}})", conference), false},
                        Case{R"({"kind":"program","id":1})", true}, Case{R"(["program",2])", false}}) {
    const json::Value view = mountain(k.scope);
    EXPECT_EQ(*view.find("editable"), json::Value(k.editable)) << k.scope;
    EXPECT_EQ(*view.find("seasons"), json::Value(2)) << k.scope;
    EXPECT_LE(view.find("faces")->array()->size(), 4u);
    EXPECT_LE(view.find("next")->array()->size(), 5u);
  }
  // The national mountain shows its faces best first, each carved, none picked.
  const json::Value national = mountain(R"({"kind":"national"})");
  EXPECT_EQ(national.find("faces")->array()->size(),
            std::stoull(scalar_text(s.db(), "SELECT COUNT(*) FROM rushmore_faces WHERE scope = 'national'")));
  double previous = 2.0;
  for (const json::Value& f : *national.find("faces")->array()) {
    const double score = std::get<double>(f.find("score")->v);
    EXPECT_LE(score, previous);
    previous = score;
    EXPECT_TRUE(f.find("picked_by")->is_null());
    EXPECT_FALSE(f.find("carved")->is_null());
  }

  // Without a head coach the school's mountain cannot be edited, and neither command writes.
  exec_ok(s.db(), "UPDATE coaches SET program_id = NULL WHERE program_id = 1 AND role = 'head'");
  EXPECT_EQ(*mountain(R"({"kind":"program","id":1})").find("editable"), json::Value(false));
  const auto candidates = player_ids(answer("rushmore_candidates"));
  ASSERT_FALSE(candidates.empty());
  EXPECT_EQ(pick(candidates.back()), R"(err "only your current school's mountain can be edited")");
  EXPECT_EQ(unpick(candidates.back()), R"(err "only your current school's mountain can be edited")");
}

TEST_F(PlayedLegends, TheCarvingsOfAYearListTheThreeMountainsNationalFirst) {
  const std::string conference = scalar_text(s.db(), "SELECT conference_id FROM programs WHERE id = 1");
  const json::Value carvings = answer("rushmore_carvings", fmt::format(R"({{"year":{}}})", latest));
  ASSERT_FALSE(carvings.array()->empty());
  std::string scopes;
  for (const json::Value& k : *carvings.array()) {
    const std::string scope = *k.find("scope")->string();
    if (scopes.empty() || !scopes.ends_with(scope)) scopes += (scopes.empty() ? "" : ",") + scope;
    const json::Value& face = *k.find("face");
    EXPECT_EQ(*face.find("carved"), json::Value(latest));
    EXPECT_TRUE(face.find("picked_by")->is_null());
    EXPECT_FALSE(k.find("rank")->is_null()) << "nothing has gone down since the close";
    if (scope == "national") {
      EXPECT_EQ(*k.find("title")->string(), "National");
    }
  }
  EXPECT_EQ(scopes.substr(0, 8), "national");
  // One card for every carving of the three mountains that year.
  EXPECT_EQ(std::to_string(carvings.array()->size()),
            scalar_text(s.db(), fmt::format("SELECT COUNT(*) FROM rushmore_events WHERE year = {} AND picked_by IS NULL "
                                            "AND ((scope = 'national') OR (scope = 'conference' AND scope_id = {}) OR "
                                            "(scope = 'program' AND scope_id = 1))",
                                            latest, conference)));
  // A year without carvings, and a save without a school, answer nothing.
  EXPECT_EQ(s.ok("rushmore_carvings", R"({"year":1900})"), "[]");
  exec_ok(s.db(), "UPDATE game SET user_program_id = NULL");
  EXPECT_EQ(s.ok("rushmore_carvings", fmt::format(R"({{"year":{}}})", latest)), "[]");
  EXPECT_EQ(s.err("rushmore_candidates"), R"("choose a program first")");
}

// The rankings are kept between calls while the seasons they rank stand: a change of those
// seasons between two calls, on the save's own connection, ranks them again, as a save opened
// afresh would.
TEST_F(PlayedLegends, AChangedSeasonRanksTheMountainsAgain) {
  const std::string national = R"({"scope":{"kind":"national"}})";
  const std::string before = s.ok("rushmore_candidates");
  const std::string national_before = s.ok("rushmore", national);
  const auto candidates = player_ids(answer("rushmore_candidates"));
  ASSERT_GE(candidates.size(), 2u);
  // The school's last candidate, and so a national one, has a season to outrank everyone.
  exec_ok(s.db(), fmt::format("UPDATE player_seasons SET pts = pts + 3000, fgm = fgm + 1200, fga = fga + 1300, "
                              "drb = drb + 900, ast = ast + 600 WHERE player_id = {} AND year = (SELECT MAX(year) "
                              "FROM player_seasons WHERE player_id = {})",
                              candidates.back(), candidates.back()));
  const std::string after = s.ok("rushmore_candidates");
  const std::string national_after = s.ok("rushmore", national);
  EXPECT_EQ(player_ids(answer("rushmore_candidates")).front(), candidates.back());
  EXPECT_NE(national_after, national_before);
  // The same answers as from the save opened afresh.
  s.ok("close_save");
  s.ok("open_save", R"({"id":"played-2"})");
  EXPECT_EQ(player_ids(*json::parse(after)), player_ids(answer("rushmore_candidates")));
  EXPECT_TRUE(after == s.ok("rushmore_candidates") && national_after == s.ok("rushmore", national));
  EXPECT_NE(after, before);
}

TEST_F(PlayedLegends, ProgramsWithoutColoursShowTheLeaguesDefaultColours) {
  exec_ok(s.db(), "UPDATE programs SET primary_color = NULL, secondary_color = NULL");
  const std::string national = s.ok("rushmore", R"({"scope":{"kind":"national"}})");
  EXPECT_NE(national.find(R"("colors":{"primary":"#3A3F44","secondary":"#F2EFE6"})"), std::string::npos) << national;
  const std::string candidates = s.ok("rushmore_candidates");
  EXPECT_NE(candidates.find(R"("colors":{"primary":"#3A3F44","secondary":"#F2EFE6"})"), std::string::npos);
}

}  // namespace
}  // namespace quill::app
