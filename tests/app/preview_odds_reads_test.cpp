// The reads the odds and the season preview share or make for themselves, against the general
// readers they stand in for: the sim rosters read from the columns against the checked roster
// reader (damaged rows included, the league's and one program's), the units with the user's card read alone against every card resolved, the
// preview's rotation from those rosters against the rotation view, the user's schedule taken
// from the year's regular-season games against his schedule rows, and one year's baseline
// against the league's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/odds/season_preview.hpp"
#include "app/season/rotation_view.hpp"
#include "app/season/sim_rotations.hpp"
#include "app/season/team_units.hpp"
#include "app/tables/game.hpp"
#include "app/tables/preview_reads.hpp"
#include "app/tables/program_cards.hpp"
#include "app/tables/rosters.hpp"
#include "app/tables/rotations.hpp"
#include "app/tables/stat_lines.hpp"
#include "engine/sim/team_units.hpp"
#include "tests/app/played_seasons_fixture.hpp"

namespace quill::app {
namespace {

using testing_db::exec_ok;
using testing_db::scalar_text;

struct Change {
  const char* what;
  const char* sql;  // run on the save before the reads; "" for the save as it stands
};

// A card for program 1 naming its rostered players from the highest id down: five starters at
// 36 minutes, then 15 and 5, the rest 0 (its 7th entry can leave and the card still fits).
constexpr const char* kCustomCard =
    "DELETE FROM rotations WHERE program_id = 1;"
    "INSERT INTO rotations (program_id, slot, player_id, minutes) "
    "SELECT 1, n - 1, id, CASE WHEN n <= 5 THEN 36 WHEN n = 6 THEN 15 WHEN n = 7 THEN 5 ELSE 0 END FROM "
    "(SELECT id, ROW_NUMBER() OVER (ORDER BY id DESC) AS n FROM players WHERE program_id = 1 AND status = 'rostered')";

// The user's card from none to one that no longer fits, each step on the one before.
const std::vector<Change> kCardChanges = {
    {"the staff's card", "DELETE FROM rotations WHERE program_id = 1"},
    {"his own card", kCustomCard},
    {"his card naming a bench player who left",
     "UPDATE players SET status = 'departed' WHERE id = (SELECT player_id FROM rotations WHERE program_id = 1 AND "
     "slot = 6)"},
    {"his card after a starter left",
     "UPDATE players SET status = 'departed' WHERE id = (SELECT player_id FROM rotations WHERE program_id = 1 AND "
     "slot = 0)"},
};

template <class T>
std::string text_of(const Result<T, AppError>& r) {
  return r ? std::string("ok") : format_app_error(r.error());
}

TEST(PreviewOddsReads, LeagueRostersAreTheCheckedReadersRows) {
  const std::vector<Change> changes = {
      {"as played", ""},
      {"a program without players and a departed player between rostered ones",
       "UPDATE players SET status = 'departed' WHERE program_id = 2 OR id = (SELECT MIN(id) + 3 FROM players "
       "WHERE status = 'rostered' AND program_id = 3)"},
      {"odd tenths", "UPDATE players SET finishing = 655, stamina = 201 WHERE program_id = 4"},
      {"a damaged position", "PRAGMA ignore_check_constraints = 1; UPDATE players SET position = 'Q' WHERE id = "
                             "(SELECT MAX(id) FROM players WHERE status = 'rostered')"},
      {"a height past 32 bits", "UPDATE players SET height = 5000000000 WHERE id = "
                                "(SELECT MIN(id) FROM players WHERE status = 'rostered' AND program_id = 5)"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    testing::SaveSession s;
    testing::open_played_save(s, 2);
    if (*change.sql != '\0') exec_ok(s.db(), change.sql);
    auto fast = load_sim_rosters(s.db(), std::nullopt);
    auto checked = load_checked_sim_rosters(s.db(), std::nullopt);
    ASSERT_EQ(text_of(fast), text_of(checked));
    EXPECT_EQ(fast.has_value(), std::string_view(change.what).find("damaged") == std::string_view::npos &&
                                    std::string_view(change.what).find("32 bits") == std::string_view::npos);
    if (fast) {
      EXPECT_EQ(*fast, *checked);
      EXPECT_GT(fast->size(), 10u);
    }
    for (const std::int64_t program : {1, 5}) {
      auto one = load_sim_rosters(s.db(), program);
      auto one_checked = load_checked_sim_rosters(s.db(), program);
      ASSERT_EQ(text_of(one), text_of(one_checked)) << "program " << program;
      if (one) {
        EXPECT_EQ(*one, *one_checked) << "program " << program;
      }
    }
  }
}

// The units as every program's stored card resolved against its roster would give them.
std::map<std::int64_t, UnitProfile> units_by_every_card(db::Connection& c, std::optional<std::int64_t> user) {
  auto rosters = load_sim_rosters(c, std::nullopt);
  EXPECT_TRUE(rosters);
  std::map<std::int64_t, UnitProfile> out;
  for (const auto& [program, players] : *rosters) out.emplace(program, automatic_units(players));
  if (!user || !rosters->contains(*user)) return out;
  auto cards = load_sim_rotations(c, *rosters);
  EXPECT_TRUE(cards);
  if (const auto card = cards->find(*user); card != cards->end()) {
    out[*user] = unit_profile(rosters->at(*user), card->second.order, card->second.minutes);
  }
  return out;
}

TEST(PreviewOddsReads, UnitsReadOnlyTheUsersCard) {
  testing::SaveSession s;
  testing::open_played_save(s, 2);
  // Another program's card that fits must not change its figures: only the user's card counts.
  exec_ok(s.db(), "INSERT INTO rotations (program_id, slot, player_id, minutes) "
                  "SELECT 2, n - 1, id, CASE WHEN n <= 5 THEN 40 ELSE 0 END FROM (SELECT id, ROW_NUMBER() OVER "
                  "(ORDER BY id) AS n FROM players WHERE program_id = 2 AND status = 'rostered')");
  for (const Change& change : kCardChanges) {
    SCOPED_TRACE(change.what);
    exec_ok(s.db(), change.sql);
    for (const std::optional<std::int64_t> user : {std::optional<std::int64_t>(1), std::optional<std::int64_t>()}) {
      auto read = read_team_units(s.db(), user);
      ASSERT_TRUE(read) << format_app_error(read.error());
      EXPECT_EQ(read->units, units_by_every_card(s.db(), user)) << "user " << user.value_or(0);
      if (!user) {
        EXPECT_FALSE(read->user_card);
      }
    }
    auto read = read_team_units(s.db(), 1);
    auto stored = load_rotations(s.db(), 1);
    ASSERT_TRUE(read && stored);
    const auto card = stored->find(1);
    const bool fits = card != stored->end() && check_rotation(card->second, read->rosters.at(1)).has_value();
    EXPECT_EQ(read->user_card.has_value(), fits);
    if (fits) {
      EXPECT_EQ(*read->user_card, card->second) << "the card as stored";
    }
  }
}

// "id position ovr" of each lineup and bench entry of the preview.
std::vector<std::string> rotation_of_preview(const std::string& answer) {
  const json::Value v = testing::parsed(answer);
  std::vector<std::string> out;
  for (const char* key : {"lineup", "bench"}) {
    for (const json::Value& slot : *v.find(key)->array()) {
      const json::Value& p = *slot.find("player");
      out.push_back(json::to_string(*p.find("id")) + " " + *p.find("position")->string() + " " +
                    json::to_string(*p.find("ovr")));
    }
  }
  return out;
}

// The same from the rotation view: the starters at their slots, the bench with minutes at
// their listed positions, an entry the view does not list as SF with 0.
std::vector<std::string> rotation_of_view(const RotationView& view) {
  std::vector<std::string> out;
  const auto entry = [&](std::size_t i, std::optional<Position> slot) {
    const auto row = std::find_if(view.players.begin(), view.players.end(),
                                  [&](const RotationPlayerRow& r) { return r.player_id == view.card.order[i]; });
    const Position at = slot ? *slot : row == view.players.end() ? Position::SF : row->listed;
    const std::int32_t ovr = row == view.players.end() ? 0 : row->ovr_at[static_cast<std::size_t>(at)];
    out.push_back(fmt::format("{} {} {}", view.card.order[i], position_name(at), ovr));
  };
  for (std::size_t i = 0; i < 5; ++i) entry(i, kPositions[i]);
  for (std::size_t i = 5; i < view.card.order.size(); ++i) {
    if (view.card.minutes[i] != 0) entry(i, std::nullopt);
  }
  return out;
}

TEST(PreviewOddsReads, ThePreviewsRotationIsTheRotationViews) {
  testing::SaveSession s;
  testing::open_played_save(s, 2);
  for (const Change& change : kCardChanges) {
    SCOPED_TRACE(change.what);
    exec_ok(s.db(), change.sql);
    auto view = resolve_rotation(s.db(), *load_game_row(s.db()), 1);
    ASSERT_TRUE(view) << format_app_error(view.error());
    const std::vector<std::string> expected = rotation_of_view(*view);
    EXPECT_EQ(rotation_of_preview(s.ok("season_preview")), expected);
    if (std::string_view(change.what).find("who left") != std::string_view::npos) {
      EXPECT_TRUE(view->custom);
      EXPECT_TRUE(expected.back().ends_with(" SF 0")) << expected.back();
    }
  }
}

TEST(PreviewOddsReads, TheUsersScheduleFromTheYearsGamesIsHisScheduleRows) {
  testing::SaveSession s;
  testing::open_played_save(s, 2);
  EXPECT_EQ(testing::advance_to(s), R"("regular_season")");
  s.ok("sim", R"({"scope":{"to_week":3}})");
  // A neutral floor for one of program 1's played games and one still to play.
  const std::string mine = "FROM games WHERE year = (SELECT year FROM game) AND stage = 'regular' AND 1 IN (home_id, away_id)";
  exec_ok(s.db(), "UPDATE games SET neutral = 1 WHERE id IN ((SELECT MIN(id) " + mine +
                      " AND home_pts IS NOT NULL), (SELECT MAX(id) " + mine + "))");
  ASSERT_EQ(scalar_text(s.db(), "SELECT COUNT(*) " + mine + " AND neutral = 1 AND home_pts IS NOT NULL"), "1");
  auto game = load_game_row(s.db());
  ASSERT_TRUE(game);
  auto games = load_odds_game_rows(s.db(), game->year);
  auto places = load_program_places(s.db());
  auto cards = load_program_list(s.db());
  ASSERT_TRUE(games && places && cards);
  std::unordered_map<std::int64_t, std::string> schools;
  for (const ProgramPlace& p : *places) schools.emplace(p.id, p.school);
  // The places give every program the school and conference the program list gives it.
  ASSERT_EQ(places->size(), cards->size());
  for (const ProgramCard& card : *cards) {
    EXPECT_EQ(schools.at(card.id), card.school);
    const auto place = std::find_if(places->begin(), places->end(), [&](const ProgramPlace& p) { return p.id == card.id; });
    EXPECT_EQ(place->conference, std::optional<std::string>(card.conference));
  }
  for (const std::int64_t program : {1, 2, 7}) {
    SCOPED_TRACE(program);
    auto rows = load_schedule_rows(s.db(), program, game->year);
    auto from_games = regular_schedule_of(program, *games, schools);
    ASSERT_TRUE(rows && from_games);
    std::vector<ScheduleGame> expected;
    for (ScheduleGame g : *rows) {
      if (g.stage != "regular") continue;
      g.managed = g.rival = false;
      expected.push_back(std::move(g));
    }
    EXPECT_EQ(*from_games, expected);
    EXPECT_GT(expected.size(), 10u);
  }
  // A score no count can hold is the same error as the schedule rows give.
  exec_ok(s.db(), "UPDATE games SET home_pts = -1 WHERE id = (SELECT MIN(id) " + mine + " AND home_pts IS NOT NULL)");
  games = load_odds_game_rows(s.db(), game->year);
  ASSERT_TRUE(games);
  const std::string error = text_of(regular_schedule_of(1, *games, schools));
  EXPECT_NE(error, "ok");
  EXPECT_EQ(error, text_of(load_schedule_rows(s.db(), 1, game->year)));
}

// Every year from before the first season to after the current one, closed, open with and
// without a played second, or empty.
TEST(PreviewOddsReads, OneYearsBaselineIsTheLeaguesForThatYear) {
  testing::SaveSession s;
  testing::open_played_save(s, 2);
  const std::int64_t year = std::stoll(scalar_text(s.db(), "SELECT year FROM game"));
  const auto agree = [&](const char* when) -> std::size_t {
    SCOPED_TRACE(when);
    std::size_t present = 0;
    for (std::int64_t y = year - 4; y <= year + 1; ++y) {
      auto one = load_year_baseline(s.db(), y);
      auto league = load_league_baselines(s.db(), y);
      if (!one || !league) {
        ADD_FAILURE() << "a read failed";
        return 0;
      }
      const auto it = league->find(y);
      const std::optional<LeagueBaseline> expected =
          it == league->end() ? std::nullopt : std::optional<LeagueBaseline>(it->second);
      EXPECT_EQ(*one, expected) << y;
      present += one->has_value() ? 1 : 0;
    }
    return present;
  };
  EXPECT_EQ(agree("the preseason"), 2u) << "the two closed seasons";
  EXPECT_EQ(testing::advance_to(s), R"("regular_season")");
  s.ok("sim", R"({"scope":"day"})");
  EXPECT_EQ(agree("a day played"), 3u) << "and the open one";
  // A closed year whose stored lines are gone is valued by its box lines, as the league does.
  exec_ok(s.db(), fmt::format("DELETE FROM player_seasons WHERE year = {}", year - 1));
  EXPECT_EQ(agree("last season's lines deleted"), 3u);
}

}  // namespace
}  // namespace quill::app
