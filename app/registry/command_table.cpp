// The one table of commands, and the one index of the program: each line names a command,
// its handler and what it needs. A command on the open save is a typed-arguments struct and a
// body in its area's folder, bound here with `on_save<body>` and its Needs (Save, Program,
// Write or Changes, AnswerState, Reads; see app/save_call.hpp); a universe-library command with
// `on_library<body>`; the few that must differ keep the plain form
//   CommandResult cmd_<name>(Session&, const Args&);
// and do their own locking. A line with `nullptr` is a command not built yet. The static
// checks below keep the table at exactly 128 distinct names; tests/app/router_names_test.cpp
// compares it with the list the front end calls.
#include "app/command_table.hpp"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "app/advance/advance_command.hpp"
#include "app/application/app_commands.hpp"
#include "app/application/crash_commands.hpp"
#include "app/application/settings_commands.hpp"
#include "app/career/accept_offer.hpp"
#include "app/career/coach_effects_command.hpp"
#include "app/career/coach_history.hpp"
#include "app/career/coaching_career.hpp"
#include "app/career/evaluation.hpp"
#include "app/career/mandate_command.hpp"
#include "app/career/spend_coach_points.hpp"
#include "app/history/award_ceremony.hpp"
#include "app/history/awards.hpp"
#include "app/history/career_pennants.hpp"
#include "app/history/conference_history.hpp"
#include "app/history/draft_history.hpp"
#include "app/history/hometown_map.hpp"
#include "app/history/program_honors.hpp"
#include "app/history/program_ledger.hpp"
#include "app/history/program_seasons.hpp"
#include "app/history/records_meta.hpp"
#include "app/history/timeline.hpp"
#include "app/history/unlock_commands.hpp"
#include "app/legends/mountain_view.hpp"
#include "app/legends/pick_commands.hpp"
#include "app/legends/player_history.hpp"
#include "app/legends/player_profile.hpp"
#include "app/legends/rivals.hpp"
#include "app/library_call.hpp"
#include "app/odds/preseason_poll.hpp"
#include "app/odds/season_preview.hpp"
#include "app/odds/standings_odds_command.hpp"
#include "app/operations/allocation.hpp"
#include "app/operations/budget_view.hpp"
#include "app/operations/conference_money.hpp"
#include "app/operations/development_report.hpp"
#include "app/operations/facility_projects.hpp"
#include "app/operations/roster_moves.hpp"
#include "app/operations/schedule_swaps.hpp"
#include "app/operations/staff_market.hpp"
#include "app/operations/tiers.hpp"
#include "app/operations/training_picks.hpp"
#include "app/records/leader_boards.hpp"
#include "app/recruiting/class_rankings.hpp"
#include "app/recruiting/pitch_commands.hpp"
#include "app/recruiting/recruit_board.hpp"
#include "app/recruiting/recruit_page.hpp"
#include "app/recruiting/recruiting_state.hpp"
#include "app/recruiting/signing_commands.hpp"
#include "app/recruiting/target_commands.hpp"
#include "app/recruiting/week_commands.hpp"
#include "app/recruiting/week_report.hpp"
#include "app/save/game_state_command.hpp"
#include "app/save/rules_command.hpp"
#include "app/save/save_commands.hpp"
#include "app/save_call.hpp"
#include "app/season/live_game.hpp"
#include "app/season/rotation_commands.hpp"
#include "app/season/sim_commands.hpp"
#include "app/season/strategy_commands.hpp"
#include "app/universes/program_choice_commands.hpp"
#include "app/universes/universe_commands.hpp"
#include "app/unlocks/achievements.hpp"
#include "app/views/box_score_view.hpp"
#include "app/views/brackets_view.hpp"
#include "app/views/game_preview_view.hpp"
#include "app/views/home_week_view.hpp"
#include "app/views/league_team_stats_view.hpp"
#include "app/views/national_games_view.hpp"
#include "app/views/net_moves_view.hpp"
#include "app/views/player_ratings_view.hpp"
#include "app/views/roster_view.hpp"
#include "app/views/schedule_view.hpp"
#include "app/views/standings_view.hpp"
#include "app/views/team_ranks_view.hpp"
#include "app/views/team_stats_view.hpp"
#include "app/views/week_notes_view.hpp"

namespace quill::app {
namespace {

// The array's size is deduced from its lines, and its contents are fixed at compile time, which is
// what lets the static checks further down read them. The order and the area headings are for
// readers only: lookup goes by name, and names are distinct. To add a command, include its header,
// write its line with the handler form and Needs that fit, and raise kCommandCount to match. The
// checks read names, needs and the run mode but not the handler, so a line with nullptr counts
// towards the total like any other.
constexpr std::array kCommands = {
    // Application shell and save store.
    CommandEntry{"list_saves", cmd_list_saves},
    CommandEntry{"create_save", cmd_create_save},
    CommandEntry{"open_save", cmd_open_save},
    CommandEntry{"delete_save", cmd_delete_save},
    CommandEntry{"close_save", cmd_close_save},
    CommandEntry{"game_state", cmd_game_state},
    CommandEntry{"league_rules", on_save<league_rules>, Needs::Reads},
    CommandEntry{"get_settings", cmd_get_settings},
    CommandEntry{"set_settings", cmd_set_settings},
    CommandEntry{"app_info", cmd_app_info},
    CommandEntry{"open_folder", cmd_open_folder},
    CommandEntry{"quit_app", cmd_quit_app},
    CommandEntry{"log_error", cmd_log_error},
    CommandEntry{"report_crash", cmd_report_crash},
    CommandEntry{"last_crash", cmd_last_crash},
    CommandEntry{"dismiss_crash", cmd_dismiss_crash},
    // World creation and universes.
    CommandEntry{"list_universes", on_library<list_universes>, Needs::Library},
    CommandEntry{"universe_detail", on_library<universe_detail>, Needs::Library},
    CommandEntry{"import_universe", on_library<import_universe>, Needs::Library},
    CommandEntry{"save_universe", on_library<save_universe>, Needs::Library},
    CommandEntry{"add_sample_universe", on_library<add_sample_universe>, Needs::Library},
    CommandEntry{"delete_universe", on_library<delete_universe>, Needs::Library},
    CommandEntry{"show_universe_files", on_library<show_universe_files>, Needs::Library},
    CommandEntry{"list_programs", on_save<list_programs>, Needs::Reads},
    CommandEntry{"program_preview", on_save<program_preview>, Needs::Reads},
    CommandEntry{"choose_program", on_save<choose_program>, Needs::Write | Needs::AnswerState},
    // Season simulation and game day.
    // The sim commands and the live game hold their own write turns (app/write_turn.hpp):
    // sim_through_day one for a run of days, the live game one for each step of a started game,
    // and single statements otherwise.
    CommandEntry{"sim", on_save<sim>, Needs::Changes | Needs::AnswerState},
    CommandEntry{"play_next_game", on_save<play_next_game>, Needs::Changes | Needs::AnswerState},
    CommandEntry{"set_managed", on_save<set_managed>, Needs::Program | Needs::Changes | Needs::AnswerState},
    CommandEntry{"game_day", on_save<game_day>, Needs::Reads},
    CommandEntry{"start_game", on_save<start_game>, Needs::Changes},
    CommandEntry{"game_action", on_save<game_action>, Needs::Changes},
    CommandEntry{"game_sim", on_save<game_sim>, Needs::Changes},
    CommandEntry{"rotation", on_save<rotation>, Needs::Program | Needs::Reads},
    CommandEntry{"save_rotation", on_save<save_rotation>, Needs::Program | Needs::Write},
    CommandEntry{"reset_rotation", on_save<reset_rotation>, Needs::Program | Needs::Write},
    CommandEntry{"rotation_units", on_save<rotation_units>, Needs::Program},
    CommandEntry{"strategy", on_save<strategy>, Needs::Program | Needs::Reads},
    CommandEntry{"save_strategy", on_save<save_strategy>, Needs::Program | Needs::Write},
    CommandEntry{"reset_strategy", on_save<reset_strategy>, Needs::Program | Needs::Write},
    CommandEntry{"project_strategy", on_save<project_strategy>, Needs::Program},
    // Season advance.
    CommandEntry{"advance", on_save<advance>, Needs::Changes | Needs::AnswerState},
    // Season views and standings: reads only, so they may run between the days of a long sim.
    CommandEntry{"roster", on_save<roster>, Needs::Reads},
    CommandEntry{"player_ratings", on_save<player_ratings>, Needs::Reads},
    CommandEntry{"schedule", on_save<schedule>, Needs::Reads},
    CommandEntry{"national_games", on_save<national_games>, Needs::Reads},
    CommandEntry{"week_notes", on_save<week_notes>, Needs::Reads},
    CommandEntry{"net_moves", on_save<net_moves>, Needs::Reads},
    CommandEntry{"standings", on_save<standings>, Needs::Reads},
    CommandEntry{"box_score", on_save<box_score>, Needs::Reads},
    CommandEntry{"game_preview", on_save<game_preview>, Needs::Reads},
    CommandEntry{"team_stats", on_save<team_stats>, Needs::Reads},
    CommandEntry{"league_team_stats", on_save<league_team_stats>, Needs::Reads},
    CommandEntry{"team_ranks", on_save<team_ranks>, Needs::Reads},
    CommandEntry{"home_week", on_save<home_week>, Needs::Reads},
    CommandEntry{"brackets", on_save<brackets>, Needs::Reads},
    // Recruiting board and weekly actions.
    // The pitch and week commands take the plain form: the held pitch is tested before the
    // save is read. The writes run statement by statement, except the automatic week's
    // pitches and the model's week end and signing waves, which open their own transactions.
    CommandEntry{"recruits", on_save<recruits>, Needs::Reads},
    CommandEntry{"recruit", on_save<recruit>, Needs::Reads},
    CommandEntry{"class_rankings", on_save<class_rankings>, Needs::Reads},
    CommandEntry{"recruiting_state", on_save<recruiting_state>, Needs::Program | Needs::Reads},
    CommandEntry{"scout", on_save<scout>, Needs::Changes},
    CommandEntry{"target_recruit", on_save<target_recruit>, Needs::Changes},
    CommandEntry{"suggest_targets", on_save<suggest_targets>, Needs::Changes},
    CommandEntry{"recruiting_week_report", on_save<recruiting_week_report>, Needs::Reads},
    CommandEntry{"pitch_start", cmd_pitch_start},
    CommandEntry{"pitch_play", cmd_pitch_play},
    CommandEntry{"pitch_auto", cmd_pitch_auto},
    CommandEntry{"auto_recruit_week", cmd_auto_recruit_week},
    CommandEntry{"end_recruiting_week", cmd_end_recruiting_week},
    CommandEntry{"sign_recruits", on_save<sign_recruits>, Needs::Changes},
    CommandEntry{"finish_signing", on_save<finish_signing>, Needs::Changes},
    // Program operations.
    CommandEntry{"budget", on_save<budget>, Needs::Reads},
    CommandEntry{"set_allocation", on_save<set_allocation>, Needs::Write},
    CommandEntry{"allocation_forecast", cmd_allocation_forecast},
    CommandEntry{"start_project", on_save<start_project>, Needs::Write},
    CommandEntry{"renovate", on_save<renovate>, Needs::Write},
    CommandEntry{"coach_market", on_save<coach_market>, Needs::Reads},
    CommandEntry{"fire_coach", on_save<fire_coach>, Needs::Write},
    CommandEntry{"hire_coach", on_save<hire_coach>, Needs::Write},
    CommandEntry{"accept_invite", on_save<accept_invite>, Needs::Write | Needs::AnswerState},
    CommandEntry{"promotions", on_save<promotions>, Needs::Reads},
    CommandEntry{"tier_universe", cmd_tier_universe},
    CommandEntry{"conference_revenue_review", on_save<conference_revenue_review>, Needs::Reads},
    CommandEntry{"conference_summary", on_save<conference_summary>, Needs::Reads},
    CommandEntry{"release_player", on_save<release_player>, Needs::Write},
    CommandEntry{"relist_player", on_save<relist_player>, Needs::Write},
    CommandEntry{"development_report", on_save<development_report>, Needs::Reads},
    CommandEntry{"position_board", on_save<position_board>, Needs::Program | Needs::Reads},
    CommandEntry{"swap_slate", on_save<swap_slate>, Needs::Program | Needs::Reads},
    CommandEntry{"swap_options", on_save<swap_options>, Needs::Save},
    CommandEntry{"swap_opponent", on_save<swap_opponent>, Needs::Write},
    CommandEntry{"training", on_save<training>, Needs::Program | Needs::Reads},
    CommandEntry{"train", on_save<train>, Needs::Write},
    // Coaching career.
    CommandEntry{"coaching_career", on_save<coaching_career>, Needs::Program | Needs::Reads},
    CommandEntry{"coach_history", on_save<coach_history>, Needs::Reads},
    CommandEntry{"evaluation", on_save<evaluation>, Needs::Reads},
    CommandEntry{"mandate", on_save<mandate>, Needs::Reads},
    CommandEntry{"accept_offer", on_save<accept_offer>, Needs::Changes | Needs::AnswerState},
    CommandEntry{"spend_coach_points", on_save<spend_coach_points>, Needs::Program | Needs::Write},
    CommandEntry{"coach_effects", cmd_coach_effects, Needs::None, Runs::Inline},
    // Season preview and odds.
    CommandEntry{"season_preview", on_save<season_preview>, Needs::Program | Needs::Reads},
    CommandEntry{"standings_odds", on_save<standings_odds>, Needs::Save},
    CommandEntry{"preseason_poll", on_save<preseason_poll>, Needs::Reads},
    // History, records and achievements.
    CommandEntry{"achievements", cmd_achievements},
    CommandEntry{"take_unlocks", cmd_take_unlocks},
    CommandEntry{"career_pennants", cmd_career_pennants},
    CommandEntry{"records_meta", on_save<records_meta>, Needs::Reads},
    CommandEntry{"leaderboard", on_save<leaderboard>, Needs::Reads},
    CommandEntry{"leaders", on_save<leaders>, Needs::Reads},
    CommandEntry{"awards", on_save<awards>, Needs::Reads},
    CommandEntry{"award_ceremony", on_save<award_ceremony>, Needs::Program | Needs::Reads},
    CommandEntry{"history_timeline", on_save<history_timeline>, Needs::Reads},
    CommandEntry{"conference_history", on_save<conference_history>, Needs::Reads},
    CommandEntry{"program_history", on_save<program_history>, Needs::Reads},
    CommandEntry{"program_ledger", on_save<program_ledger>, Needs::Reads},
    CommandEntry{"program_honors", on_save<program_honors>, Needs::Reads},
    CommandEntry{"season_review", on_save<season_review>, Needs::Reads},
    CommandEntry{"draft_history", on_save<draft_history>, Needs::Reads},
    CommandEntry{"hometown_map", on_save<hometown_map>, Needs::Reads},
    // Legends, rivalries and player pages.
    CommandEntry{"player_profile", on_save<player_profile>, Needs::Reads},
    CommandEntry{"player_history", on_save<player_history>, Needs::Reads},
    CommandEntry{"rivalry_series", on_save<rivalry_series>, Needs::Reads},
    CommandEntry{"rivals", on_save<rivals>, Needs::Reads},
    CommandEntry{"rushmore", on_save<rushmore>, Needs::Reads},
    CommandEntry{"rushmore_candidates", on_save<rushmore_candidates>, Needs::Program | Needs::Reads},
    CommandEntry{"rushmore_carvings", on_save<rushmore_carvings>, Needs::Reads},
    CommandEntry{"rushmore_pick", on_save<rushmore_pick>, Needs::Program | Needs::Write},
    CommandEntry{"rushmore_unpick", on_save<rushmore_unpick>, Needs::Program | Needs::Write},
};

// What a line may say: a program is needed only of a save, and only save commands write or
// answer the state.
constexpr bool needs_are_coherent() {
  // The first line that breaks a rule ends the check with false. The failed assertion does not say
  // which line it was, so after a failure look first at the lines just changed.
  for (const auto& e : kCommands) {
    // Taken once because three of the rules turn on it. Lines such as release_player name
    // Needs::Write alone and still pass the next test, so Needs::Write must bring Needs::Save with
    // it; the same need not be assumed of a new flag.
    const bool save = has(e.needs, Needs::Save);
    // Writing and answering the state both act on an open save, so neither may stand on a line
    // that does not ask for one. Needs::Changes is not part of this test.
    if ((has(e.needs, Needs::Write) || has(e.needs, Needs::AnswerState)) && !save) return false;
    // Needs::Reads is a promise that the command leaves the save alone, so it cannot stand beside
    // a flag for writing, changing or answering the state. Program | Reads, as on rotation,
    // passes; adding Reads to choose_program, which has Write and AnswerState, would stop the
    // build. A command that starts to write must therefore give up Reads in the same edit.
    if (has(e.needs, Needs::Reads) &&
        (has(e.needs, Needs::Write) || has(e.needs, Needs::AnswerState) || has(e.needs, Needs::Changes)))
      return false;
    // The two are alternatives. Write goes with bodies such as save_rotation, while Changes marks
    // those that look after their own write turns or run statement by statement, such as sim and
    // scout. A line with both would leave it unclear who holds the transaction, so a body that
    // moves from one way to the other must have its flag replaced, not added to.
    if (has(e.needs, Needs::Write) && has(e.needs, Needs::Changes)) return false;
    // A line is bound either to the universe library or to the open save, in step with the
    // on_library and on_save handler forms. A command that wants both has to take the plain form
    // and do its own locking.
    if (has(e.needs, Needs::Library) && save) return false;
    // A line that runs Inline may ask for nothing at all, which is why coach_effects spells out
    // Needs::None. Giving it even Needs::Reads would fail here, so a command that comes to need
    // the save must also drop Runs::Inline.
    if (e.runs == Runs::Inline && e.needs != Needs::None) return false;
  }
  // Reached only when each line has passed all the rules above.
  return true;
}

// Compares each name with those after it. For 128 names that is 128 × 127 / 2 = 8128 comparisons,
// made by the compiler for the assertion below, so they add nothing to the program's start or to a
// lookup.
constexpr bool names_are_distinct_and_sized() {
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    // The length is in bytes, the same measure find_command applies to the name it is given.
    const auto n = kCommands[i].name.size();
    // Both ends are allowed and both are in use: sim has 3 bytes and conference_revenue_review has
    // 25. A longer name needs kMaxCommandName raised with it. Without this test such a line could
    // sit in the table and never be found, because find_command turns away lengths outside the
    // same limits before it searches.
    if (n < kMinCommandName || n > kMaxCommandName) return false;
    // Starting at i + 1 meets each pair once and keeps a name from being compared with itself,
    // which would always count as a duplicate. For the last line the loop has nothing to do.
    for (std::size_t j = i + 1; j < kCommands.size(); ++j) {
      // With two equal names the lookup would stop at the first, and the second line's handler
      // could never be reached through find_command.
      if (kCommands[i].name == kCommands[j].name) return false;
    }
  }
  return true;
}

// Adding or dropping a line changes the deduced size, so the build stops until kCommandCount is
// changed as well. That makes a line lost in a merge show up at once, though a line replaced by
// another passes here.
static_assert(kCommands.size() == kCommandCount, "the router knows exactly 128 commands");
// find_command relies on this twice: the length limits let it refuse a name early, and distinct
// names make the first match the only one.
static_assert(names_are_distinct_and_sized(), "command names are distinct and 3 to 25 bytes long");
// Only the flags are weighed against each other. Whether a body keeps to them cannot be seen from
// here: a handler that writes under Needs::Reads would still pass, so read the body when choosing
// its flags.
static_assert(needs_are_coherent(), "a command's needs must make sense together");

}  // namespace

// The span views the constant array itself, which lives as long as the program, so callers may
// keep it and need not copy the entries. They cannot change them through it.
std::span<const CommandEntry> command_table() { return kCommands; }

// Gives the entry for an exact, case-sensitive name, or null when there is none. The pointer leads
// into the static table, so it stays valid and must not be freed. A found entry may still carry a
// null handler if its command is not built, so a caller has two separate things to test: the
// pointer, then the handler.
const CommandEntry* find_command(std::string_view name) {
  // No line can have a name of such a length, so an empty name or one of 26 bytes is answered
  // without touching the table. The limits have to be the ones the static check uses; tighter ones
  // here would hide commands that are in the table.
  if (name.size() < kMinCommandName || name.size() > kMaxCommandName) return nullptr;
  // The lines are grouped by area and not sorted by name, so the search has to go through them in
  // turn; a binary search would miss commands. An unknown name of permitted length is compared
  // with all of them.
  const auto it = std::find_if(kCommands.begin(), kCommands.end(), [&](const CommandEntry& e) { return e.name == name; });
  // The end position must not be dereferenced, so a miss becomes null first. On a hit, &*it turns
  // the array's iterator, which need not be a plain pointer, into the address of the entry.
  return it == kCommands.end() ? nullptr : &*it;
}

// Words the answer for a command that has no handler to run. It does not look the name up or check
// the table, so the caller must already have settled that this is the right answer. The returned
// string owns its text and does not depend on the name staying alive.
std::string not_available_text(std::string_view name) {
  // The name goes in as an argument, not as part of the format, so braces inside it are printed as
  // they are and not read as placeholders.
  return fmt::format("command {} is not available in this build yet", name);
}

}  // namespace quill::app
