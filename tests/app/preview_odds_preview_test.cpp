// The season preview: the outlook sentences at each threshold, ordinals, the win chance of a
// game, the refusals, the reply's members in order on a created save, and on a save with a
// past its last season, roster turnover, rotation and schedule against the stored rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/odds/preview_outlook.hpp"
#include "app/odds/season_preview.hpp"
#include "common/ordinal.hpp"
#include "tests/app/played_seasons_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::scalar_text;

using testing::parsed;

// A missing member or one of another type marks the test as failed but does not stop it. The -1
// returned then lets the caller's own comparison run and fail beside it, with the key named. A
// number held as a double counts as the wrong type, even when it is whole.
std::int64_t integer(const json::Value& object, std::string_view key) {
  const json::Value* m = object.find(key);
  if (m == nullptr) {
    ADD_FAILURE() << "no member " << key;
    return -1;
  }
  if (const auto* i = std::get_if<std::int64_t>(&m->v)) return *i;
  ADD_FAILURE() << key << " is not an integer: " << json::to_string(*m);
  return -1;
}

TEST(SeasonPreview, Ordinals) {
  // The last two digits decide before the last one does: 11, 12, 13, 111, 112 and 213 all take
  // "th", while 21, 101 and 1002 follow their final digit.
  const std::vector<std::pair<std::uint64_t, std::string>> cases = {
      {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {6, "6th"},     {11, "11th"}, {12, "12th"},
      {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"},   {100, "100th"}, {101, "101st"},
      {111, "111th"}, {112, "112th"}, {213, "213th"}, {1002, "1002nd"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(ordinal(n), text) << n;
}

TEST(SeasonPreview, WinChanceHasAHomeEdgeExceptOnANeutralFloor) {
  // The arguments are the own rating, the opponent's rating, whether the game is at home, and
  // whether the floor is neutral. The neutral flag overrides the home flag, so both of these calls
  // give exactly one half.
  EXPECT_DOUBLE_EQ(win_probability(50, 50, false, true), 0.5);
  EXPECT_DOUBLE_EQ(win_probability(50, 50, true, true), 0.5);
  const double home = win_probability(50, 50, true, false);
  // The chance is a logistic curve, and the home edge adds 0.42 to its exponent. For equal teams
  // that is 1 / (1 + e^-0.42), about 0.604 at home and 0.396 away, so the two sides of one game
  // add up to 1.
  EXPECT_NEAR(home, 1.0 / (1.0 + std::exp(-0.42)), 1e-15);
  EXPECT_NEAR(win_probability(50, 50, false, false), 1.0 - home, 1e-15);
  // Each rating point adds 0.257 to the exponent. Four points on a neutral floor make 1.028, a
  // chance of about 0.737.
  EXPECT_NEAR(win_probability(54, 50, false, true), 1.0 / (1.0 + std::exp(-0.257 * 4)), 1e-15);
  // The visitor's chance is the complement of the host's. The host leads by 4 points and has the
  // edge, so its exponent is 1.028 + 0.42 = 1.448, which leaves about 0.19 for the visitor.
  EXPECT_NEAR(win_probability(50, 54, false, false), 1.0 - 1.0 / (1.0 + std::exp(-(0.257 * 4 + 0.42))), 1e-15);
}

// A preview that yields only the opening sentence; each case changes what it names.
SeasonPreview quiet_preview() {
  SeasonPreview p;
  p.conference = "BIG";
  p.conf_poll_rank = 3;
  for (std::string_view label : {"Offense", "Defense", "Rebounding", "Bench"}) {
    // A national rank of 60 is neither good enough nor bad enough to be mentioned, so the unit
    // sentence stays out until a case changes the ranks.
    p.units.push_back(PreviewUnit{label, 50.0, 60, 3, std::nullopt});
  }
  return p;
}

// The ranks go in the order in which quiet_preview adds its units: offense, defense, rebounding,
// bench. The preview must already hold those four units, because they are reached by index.
void set_ranks(SeasonPreview& p, std::array<std::uint32_t, 4> ranks) {
  for (std::size_t i = 0; i < 4; ++i) p.units[i].national = ranks[i];
}

// Only the win shares vary between cases. The name matters as well, since the expected sentences
// quote it.
PreviewPlayer departed(double ws) { return PreviewPlayer{9, "Gone Guard", Position::PG, "SR", 70, "", ws}; }

TEST(SeasonPreview, OutlookSentencesAtEachThreshold) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing; each
    // one works only on the preview it is handed.
    void (*edit)(SeasonPreview&);
    // This is the whole list in order, so an unwanted extra sentence fails a case just as a
    // missing one does.
    std::vector<std::string> expected;
  };
  const std::string picked = "Unranked in the preseason poll, picked 3rd in the BIG.";
  // Many cases sit in pairs on either side of a limit: poll rank 25 and 26, a departure of 1.99
  // and 2.0, a gain of 5 and 6, three and four ranked series. The share 0.625 is 62.5 percent and
  // must print as 63, so a half rounds up. A weak unit at 150 is named only beside a top unit;
  // with no top unit, 150 is passed over and 210 is named.
  const std::vector<Case> cases = {
      {"nothing to say", [](SeasonPreview&) {}, {picked}},
      {"ranked 25th", [](SeasonPreview& p) { p.poll_rank = 25; }, {"No. 25 in the preseason poll, picked 3rd in the BIG."}},
      {"ranked 26th", [](SeasonPreview& p) { p.poll_rank = 26; }, {picked}},
      {"picked 11th", [](SeasonPreview& p) { p.conf_poll_rank = 11; }, {"Unranked in the preseason poll, picked 11th in the BIG."}},
      {"picked 12th", [](SeasonPreview& p) { p.conf_poll_rank = 12; }, {"Unranked in the preseason poll, picked 12th in the BIG."}},
      {"picked 13th", [](SeasonPreview& p) { p.conf_poll_rank = 13; }, {"Unranked in the preseason poll, picked 13th in the BIG."}},
      {"picked 21st", [](SeasonPreview& p) { p.conf_poll_rank = 21; }, {"Unranked in the preseason poll, picked 21st in the BIG."}},
      {"picked 22nd", [](SeasonPreview& p) { p.conf_poll_rank = 22; }, {"Unranked in the preseason poll, picked 22nd in the BIG."}},
      {"picked 23rd", [](SeasonPreview& p) { p.conf_poll_rank = 23; }, {"Unranked in the preseason poll, picked 23rd in the BIG."}},
      {"a top unit and the last of two equal worst",
       [](SeasonPreview& p) { set_ranks(p, {10, 150, 40, 150}); },
       {picked, "The offense ranks 10th nationally; the bench, 150th."}},
      {"a top unit and no weak one", [](SeasonPreview& p) { set_ranks(p, {30, 100, 25, 50}); },
       {picked, "The rebounding ranks 25th nationally."}},
      {"no top unit, one past 200", [](SeasonPreview& p) { set_ranks(p, {30, 210, 40, 50}); },
       {picked, "The defense ranks 210th nationally."}},
      {"no top unit, none past 200", [](SeasonPreview& p) { set_ranks(p, {30, 150, 40, 50}); }, {picked}},
      {"win shares with no departure", [](SeasonPreview& p) { p.ws_returning = 0.625; },
       {picked, "63% of last season's Win Shares return."}},
      {"a departure of 1.99", [](SeasonPreview& p) { p.ws_returning = 0.5; p.departures = {departed(1.99)}; },
       {picked, "50% of last season's Win Shares return."}},
      {"a departure of 2.0", [](SeasonPreview& p) { p.ws_returning = 0.5; p.departures = {departed(2.0)}; },
       {picked, "50% of last season's Win Shares return. Gone Guard (2.0) does not."}},
      {"a departure but no win shares to speak of", [](SeasonPreview& p) { p.departures = {departed(4.0)}; }, {picked}},
      {"a gain of 5", [](SeasonPreview& p) { p.breakouts = {Breakout{4, "Big Riser", Position::C, 60, 65}}; }, {picked}},
      {"a gain of 6", [](SeasonPreview& p) { p.breakouts = {Breakout{4, "Big Riser", Position::C, 60, 66}}; },
       {picked, "Big Riser gained 6 points this offseason, to 66."}},
      {"three ranked series", [](SeasonPreview& p) { p.ranked_series = 3; }, {picked}},
      {"four ranked series", [](SeasonPreview& p) { p.ranked_series = 4; }, {picked, "4 games against ranked teams."}},
      {"every sentence",
       [](SeasonPreview& p) {
         p.poll_rank = 1;
         p.conf_poll_rank = 1;
         // Three units rank within the top 25, yet only the best is named, paired with the single
         // worst.
         set_ranks(p, {1, 2, 3, 250});
         // Zero is a known share and still gives its sentence. That differs from leaving the share
         // unset, which also silences the departure, as the case with a 4.0 departure shows.
         p.ws_returning = 0.0;
         // Win shares print with one decimal, so 7.26 becomes 7.3.
         p.departures = {departed(7.26)};
         p.breakouts = {Breakout{4, "Big Riser", Position::C, 50, 70}};
         p.ranked_series = 9;
       },
       {"No. 1 in the preseason poll, picked 1st in the BIG.", "The offense ranks 1st nationally; the bench, 250th.",
        "0% of last season's Win Shares return. Gone Guard (7.3) does not.",
        "Big Riser gained 20 points this offseason, to 70.", "9 games against ranked teams."}},
  };
  for (const Case& c : cases) {
    // Every case starts from a new quiet preview, so no edit carries over into the next case.
    SeasonPreview p = quiet_preview();
    c.edit(p);
    EXPECT_EQ(outlook_sentences(p), c.expected) << c.what;
  }
}

// The order counts as well as the names, because the reply's keys are compared as a sequence. The
// size has to follow the list: a larger number would pad it with empty names that match no member.
constexpr std::array<std::string_view, 27> kPreviewKeys = {
    "year",          "school",        "conference", "poll_rank",     "conf_poll_rank", "conf_size",  "power",
    "power_rank",    "units",         "projection", "conference_table", "last",        "last_regular",
    "last_poll_rank", "schedule",     "sos_rank",   "home_games",    "away_games",     "ranked_series",
    "returning",     "newcomers",     "departures", "ws_returning",  "lineup",         "bench",      "breakouts",
    "outlook"};

std::vector<std::string> keys_of(const json::Value& v) {
  std::vector<std::string> out;
  // A value that is not an object yields an empty list, so the comparison of keys fails instead of
  // a null pointer being followed.
  if (v.object() == nullptr) return out;
  for (const auto& [k, _] : *v.object()) out.push_back(k);
  return out;
}

TEST(SeasonPreview, ACreatedSaveAnswersEveryMemberInOrder) {
  testing::SaveSession s;
  testing::create_sample_save(s, "Preview");
  const std::string answer = s.ok("season_preview");
  EXPECT_EQ(s.ok("season_preview"), answer) << "two calls on an unchanged save agree";
  const json::Value v = parsed(answer);
  EXPECT_EQ(keys_of(v), std::vector<std::string>(kPreviewKeys.begin(), kPreviewKeys.end()));
  EXPECT_EQ(keys_of(v.find("units")->array()->at(0)),
            (std::vector<std::string>{"label", "value", "national", "conference", "last"}));
  EXPECT_EQ(keys_of(*v.find("projection")),
            (std::vector<std::string>{"wins", "losses", "conf_wins", "conf_losses", "conf_place", "win_counts",
                                      "conf_title", "conf_tournament", "field", "top_seed", "sweet_sixteen",
                                      "final_four", "champion"}));
  // A first season: nothing last year, no departures or risers, but a full rotation.
  EXPECT_TRUE(v.find("last")->is_null());
  EXPECT_TRUE(v.find("last_regular")->is_null());
  EXPECT_TRUE(v.find("departures")->array()->empty());
  EXPECT_TRUE(v.find("ws_returning")->is_null());
  EXPECT_EQ(v.find("lineup")->array()->size(), 5u);
  const std::string year = scalar_text(s.db(), "SELECT year FROM game");
  EXPECT_EQ(integer(v, "year"), std::stoll(year));
  // Games on a neutral floor belong to neither count, hence the neutral = 0 in the query.
  EXPECT_EQ(std::to_string(integer(v, "home_games") + integer(v, "away_games")),
            scalar_text(s.db(), "SELECT COUNT(*) FROM games WHERE stage = 'regular' AND neutral = 0 AND year = " + year +
                                    " AND 1 IN (home_id, away_id)"));
  // The schedule is grouped into series, each with its own list of days. Adding up the days must
  // give back the number of regular-season games, neutral ones included.
  std::size_t days = 0;
  for (const json::Value& series : *v.find("schedule")->array()) days += series.find("days")->array()->size();
  EXPECT_EQ(std::to_string(days), scalar_text(s.db(), "SELECT COUNT(*) FROM games WHERE stage = 'regular' AND year = " +
                                                        year + " AND 1 IN (home_id, away_id)"));
  const std::string conference = *v.find("conference")->string();
  EXPECT_EQ(std::to_string(integer(v, "conf_size")),
            scalar_text(s.db(), "SELECT COUNT(*) FROM programs p JOIN conferences c ON c.id = p.conference_id WHERE "
                                "c.abbrev = '" + conference + "'"));
}

TEST(SeasonPreview, RefusalsWithoutAProgramOrAFullRoster) {
  testing::SaveSession s;
  s.create(fmt::format(R"({{"name":"NoPick","universe":{},"rules":{{"field":16}}}})",
                                  testing::sample_league_json()));
  // The expected text carries its own quotation marks because the error comes back as a JSON
  // string.
  EXPECT_EQ(s.err("season_preview"), R"("choose a program first")");
  s.ok("choose_program",
       R"({"programId":1,"firstName":"Ann","lastName":"Coach","recruiting":34,"scouting":33,"development":33})");
  // The four lowest ids stay rostered, one fewer than the five starters a lineup needs. The others
  // are marked departed and their rows remain.
  exec_ok(s.db(),
          "UPDATE players SET status = 'departed' WHERE program_id = 1 AND id NOT IN "
          "(SELECT id FROM players WHERE program_id = 1 AND status = 'rostered' ORDER BY id LIMIT 4)");
  EXPECT_EQ(scalar_text(s.db(), "SELECT COUNT(*) FROM players WHERE program_id = 1 AND status = 'rostered'"), "4");
  EXPECT_EQ(s.err("season_preview"), R"("no roster")");
  // An empty roster must meet the same refusal as one that is merely too short.
  exec_ok(s.db(), "UPDATE players SET status = 'departed' WHERE program_id = 1");
  EXPECT_EQ(s.err("season_preview"), R"("no roster")");
  EXPECT_EQ(s.log(), "") << "refusals are not logged";
}

// The small league of the golden scripts: programs 1 and 2 in conference E, 3 and 4 in W, each
// stronger than the one before; program 2's players are made copies of program 1's.
TEST(SeasonPreview, RanksLetAnEqualProgramShareTheBetterPlace) {
  testing::SaveSession s;
  s.open(testing::read_text(std::filesystem::path(QUILL_SOURCE_DIR) / "tests/golden/fixtures/season.sql"));
  exec_ok(s.db(), "UPDATE programs SET primary_color = '#112233', secondary_color = '#ffffff'");
  const json::Value apart = parsed(s.ok("season_preview"));
  // Two programs of the other conference and one of its own are stronger, so the user's program is
  // fourth of four and second of two in its conference.
  EXPECT_EQ(integer(apart, "power_rank"), 4);
  EXPECT_EQ(integer(apart.find("units")->array()->at(0), "conference"), 2);
  // Each player of program 2 takes the ratings, height and position of the player whose id is 100
  // lower. Height and position are copied too, so that nothing feeding the units can still differ.
  exec_ok(s.db(),
          "UPDATE players AS p SET finishing = q.finishing, post = q.post, mid_range = q.mid_range, three = q.three, "
          "free_throw = q.free_throw, handle = q.handle, passing = q.passing, iq = q.iq, off_rebound = q.off_rebound, "
          "def_rebound = q.def_rebound, perimeter_d = q.perimeter_d, interior_d = q.interior_d, "
          "athleticism = q.athleticism, stamina = q.stamina, height = q.height, position = q.position "
          "FROM players q WHERE q.id = p.id - 100 AND p.program_id = 2");
  const json::Value equal = parsed(s.ok("season_preview"));
  for (const json::Value& row : *equal.find("conference_table")->array()) {
    // The figures are compared as printed, with no tolerance: identical players must give an
    // identical power.
    EXPECT_EQ(json::to_string(*row.find("power")), json::to_string(*equal.find("power")));
  }
  // A rank is one more than the number of strictly better programs. Two are better, so both equal
  // programs stand at 3; counting the equal one would give 4.
  EXPECT_EQ(integer(equal, "power_rank"), 3) << "the equal program does not count as better";
  for (const json::Value& unit : *equal.find("units")->array()) {
    EXPECT_EQ(integer(unit, "national"), 3) << *unit.find("label")->string();
    // Nobody in the conference is better now, so the place is 1 for both programs.
    EXPECT_EQ(integer(unit, "conference"), 1) << *unit.find("label")->string();
  }
}

TEST(SeasonPreview, LastSeasonTurnoverAndRotationOnASaveWithAPast) {
  testing::SaveSession s;
  testing::open_played_save(s, 2);
  const json::Value v = parsed(s.ok("season_preview"));
  const std::string year = scalar_text(s.db(), "SELECT year FROM game");
  // The save has finished seasons behind it, so the year before the current one has results to
  // compare with.
  const std::string last_year = std::to_string(std::stoll(year) - 1);
  // Last season's row and its regular-season record.
  ASSERT_TRUE(v.find("last")->is_object());
  EXPECT_EQ(std::to_string(integer(*v.find("last"), "year")), last_year);
  const json::Array& record = *v.find("last_regular")->array();
  // The record is a pair of wins, then losses. The query counts each played game from program 1's
  // side, whether it was host or visitor, and joins the sums in the same "wins-losses" form.
  EXPECT_EQ(json::to_string(record[0]) + "-" + json::to_string(record[1]),
            scalar_text(s.db(), "SELECT SUM((home_id = 1 AND home_pts > away_pts) OR (away_id = 1 AND away_pts > "
                                "home_pts)) || '-' || SUM((home_id = 1 AND home_pts < away_pts) OR (away_id = 1 AND "
                                "away_pts < home_pts)) FROM games WHERE stage = 'regular' AND home_pts IS NOT NULL AND "
                                "1 IN (home_id, away_id) AND year = " + last_year));
  // Who is back, who left, who is new.
  EXPECT_EQ(std::to_string(integer(v, "returning")),
            scalar_text(s.db(), "SELECT COUNT(*) FROM players, game WHERE program_id = 1 AND status = 'rostered' AND "
                                "game.year - hs_class > 1"));
  EXPECT_EQ(std::to_string(v.find("newcomers")->array()->size()),
            scalar_text(s.db(), "SELECT COUNT(*) FROM players, game WHERE program_id = 1 AND status = 'rostered' AND "
                                "hs_class = game.year - 1"));
  const json::Array& departures = *v.find("departures")->array();
  EXPECT_FALSE(departures.empty()) << "seniors leave after a season";
  // The start value lies far above any real win shares, so the first departure passes and each
  // later one is held against the one before it.
  double previous_ws = 1e9;
  for (const json::Value& d : departures) {
    // A departed player either is no longer rostered or now belongs to another program; in both
    // cases the condition evaluates to 0.
    EXPECT_EQ(scalar_text(s.db(), fmt::format("SELECT status = 'rostered' AND program_id = 1 FROM players WHERE id = {}",
                                              integer(d, "id"))),
              "0");
    const double ws = std::get<double>(d.find("ws")->v);
    EXPECT_LE(ws, previous_ws) << "largest win shares first";
    previous_ws = ws;
    EXPECT_NE(d.find("line")->string()->find(" PPG \u00b7 "), std::string::npos);
  }
  const json::Value* ws_returning = v.find("ws_returning");
  // The type is asserted first because std::get throws on any other alternative. The value is a
  // share from 0 to 1, not a percentage.
  ASSERT_TRUE(std::holds_alternative<double>(ws_returning->v));
  EXPECT_GE(std::get<double>(ws_returning->v), 0.0);
  EXPECT_LE(std::get<double>(ws_returning->v), 1.0);
  // The rotation: five starters in slot order, the bench by ordinal place.
  const json::Array& lineup = *v.find("lineup")->array();
  ASSERT_EQ(lineup.size(), 5u);
  const std::array<const char*, 5> slots = {"PG", "SG", "SF", "PF", "C"};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(*lineup[i].find("slot")->string(), slots[i]);
    // A starter's position is given as the slot he fills, so the two must agree in every place.
    EXPECT_EQ(*lineup[i].find("player")->find("position")->string(), slots[i]);
  }
  const json::Array& bench = *v.find("bench")->array();
  ASSERT_FALSE(bench.empty());
  // Bench places carry on from the five starters, so the first is "6th".
  EXPECT_EQ(*bench[0].find("slot")->string(), "6th");
  // The risers: at most three, biggest gain first.
  const json::Array& breakouts = *v.find("breakouts")->array();
  EXPECT_LE(breakouts.size(), 3u);
  // Starting at 1 compares each riser with the one before; with none or one in the list the loop
  // does not run. Equal gains may stand in either order.
  for (std::size_t i = 1; i < breakouts.size(); ++i) {
    EXPECT_GE(integer(breakouts[i - 1], "after") - integer(breakouts[i - 1], "before"),
              integer(breakouts[i], "after") - integer(breakouts[i], "before"));
  }
}

}  // namespace
}  // namespace quill::app
