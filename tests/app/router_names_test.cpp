// The router knows exactly the 128 names the front end calls, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/command_table.hpp"

namespace quill::app {
namespace {

const std::vector<std::string> kFrontEndNames = {
    "list_saves", "create_save", "open_save", "delete_save", "close_save", "game_state", "league_rules",
    "get_settings", "set_settings", "app_info", "open_folder", "quit_app", "log_error", "report_crash",
    "last_crash", "dismiss_crash",
    "list_universes", "universe_detail", "import_universe", "save_universe", "add_sample_universe",
    "delete_universe", "show_universe_files", "list_programs", "program_preview", "choose_program",
    "sim", "play_next_game", "set_managed", "game_day", "start_game", "game_action", "game_sim", "rotation",
    "save_rotation", "reset_rotation", "rotation_units", "strategy", "save_strategy", "reset_strategy",
    "project_strategy",
    "advance",
    "roster", "player_ratings", "schedule", "national_games", "week_notes", "net_moves", "standings",
    "box_score", "game_preview", "team_stats", "league_team_stats", "team_ranks", "home_week", "brackets",
    "recruits", "recruit", "class_rankings", "recruiting_state", "scout", "target_recruit", "suggest_targets",
    "recruiting_week_report", "pitch_start", "pitch_play", "pitch_auto", "auto_recruit_week",
    "end_recruiting_week", "sign_recruits", "finish_signing",
    "budget", "set_allocation", "allocation_forecast", "start_project", "renovate", "coach_market",
    "fire_coach", "hire_coach", "accept_invite", "promotions", "tier_universe", "conference_revenue_review",
    "conference_summary", "release_player", "relist_player", "development_report", "position_board",
    "swap_slate", "swap_options", "swap_opponent", "training", "train",
    "coaching_career", "coach_history", "evaluation", "mandate", "accept_offer", "spend_coach_points",
    "coach_effects",
    "season_preview", "standings_odds", "preseason_poll",
    "achievements", "take_unlocks", "career_pennants", "records_meta", "leaderboard", "leaders", "awards",
    "award_ceremony", "history_timeline", "conference_history", "program_history", "program_ledger",
    "program_honors", "season_review", "draft_history", "hometown_map",
    "player_profile", "player_history", "rivalry_series", "rivals", "rushmore", "rushmore_candidates",
    "rushmore_carvings", "rushmore_pick", "rushmore_unpick",
};

TEST(RouterNames, TableHoldsExactlyTheFrontEndNames) {
  ASSERT_EQ(kFrontEndNames.size(), kCommandCount);
  std::set<std::string> table;
  for (const auto& e : command_table()) table.insert(std::string(e.name));
  const std::set<std::string> expected(kFrontEndNames.begin(), kFrontEndNames.end());
  EXPECT_EQ(table, expected);
  for (const auto& name : kFrontEndNames) {
    const CommandEntry* e = find_command(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_EQ(e->name, name);
  }
}

TEST(RouterNames, OnlyCoachEffectsRunsInline) {
  for (const auto& e : command_table()) {
    EXPECT_EQ(e.runs == Runs::Inline, e.name == "coach_effects") << e.name;
  }
}

TEST(RouterNames, NearMissesAreNotCommands) {
  for (const std::string& name : std::vector<std::string>{"quit", "", "ap", "APP_INFO", "app_info ", " app_info", "app_inf",
                                 "app_infoo", "recruiting_week_reports", "conference_revenue_reviews",
                                 std::string("app_info\0", 9)}) {
    EXPECT_EQ(find_command(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace quill::app
