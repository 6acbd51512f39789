// The back end's command names, in one place: the router knows exactly these, and the client
// can only send one of them.
export const COMMAND_NAMES = [
  // Application shell and save store
  'list_saves', 'create_save', 'open_save', 'delete_save', 'close_save', 'game_state', 'league_rules',
  'get_settings', 'set_settings', 'app_info', 'open_folder', 'quit_app', 'log_error', 'report_crash',
  'last_crash', 'dismiss_crash',
  // World creation and universes
  'list_universes', 'universe_detail', 'import_universe', 'save_universe', 'add_sample_universe',
  'delete_universe', 'show_universe_files', 'list_programs', 'program_preview', 'choose_program',
  // Season simulation and game day
  'sim', 'play_next_game', 'set_managed', 'game_day', 'start_game', 'game_action', 'game_sim', 'rotation',
  'save_rotation', 'reset_rotation', 'rotation_units', 'strategy', 'save_strategy', 'reset_strategy',
  'project_strategy',
  // Season advance
  'advance',
  // Season views and standings
  'roster', 'player_ratings', 'schedule', 'national_games', 'week_notes', 'net_moves', 'standings',
  'box_score', 'game_preview', 'team_stats', 'league_team_stats', 'team_ranks', 'home_week', 'brackets',
  // Recruiting board and weekly actions
  'recruits', 'recruit', 'class_rankings', 'recruiting_state', 'scout', 'target_recruit', 'suggest_targets',
  'recruiting_week_report', 'pitch_start', 'pitch_play', 'pitch_auto', 'auto_recruit_week',
  'end_recruiting_week', 'sign_recruits', 'finish_signing',
  // Program operations
  'budget', 'set_allocation', 'allocation_forecast', 'start_project', 'renovate', 'coach_market', 'fire_coach',
  'hire_coach', 'accept_invite', 'promotions', 'tier_universe', 'conference_revenue_review',
  'conference_summary', 'release_player', 'relist_player', 'development_report', 'position_board',
  'swap_slate', 'swap_options', 'swap_opponent', 'training', 'train',
  // Coaching career
  'coaching_career', 'coach_history', 'evaluation', 'mandate', 'accept_offer', 'spend_coach_points',
  'coach_effects',
  // Season preview and odds
  'season_preview', 'standings_odds', 'preseason_poll',
  // History, records and achievements
  'achievements', 'take_unlocks', 'career_pennants', 'records_meta', 'leaderboard', 'leaders', 'awards',
  'award_ceremony', 'history_timeline', 'conference_history', 'program_history', 'program_ledger',
  'program_honors', 'season_review', 'draft_history', 'hometown_map',
  // Legends, rivalries and player pages
  'player_profile', 'player_history', 'rivalry_series', 'rivals', 'rushmore', 'rushmore_candidates',
  'rushmore_carvings', 'rushmore_pick', 'rushmore_unpick',
] as const;

export type CommandName = (typeof COMMAND_NAMES)[number];
