// One method per command, with positional parameters. Screens never build argument objects
// themselves: every key of a command is sent, null included, so commands that accept null
// receive it explicitly. The answers of reads are shared while the save stays as it was
// (read-cache.ts).
import type {
  CoachEffects,
  CoachHistory,
  CoachingCareer,
  CoachSkills,
  EvaluationView,
  Mandate,
} from './career.ts';
import type { CommandName } from './commands.ts';
import type { Carving, LegendRecord, MountainScope, MountainView } from './legends.ts';
import { invokeCommand, type CommandArgs } from './invoke.ts';
import { throughReadCache } from './read-cache.ts';
import type { GameAction, GameDayView, StopMode } from './game_day.ts';
import type { PollRow, SeasonPreview, SeasonRow, StandingsOddsEntry } from './odds.ts';
import type { AwardCeremony, AwardEntry, ConferenceYear, LedgerRow, TimelineYear } from './history.ts';
import type { RivalrySeries, RivalrySummary } from './rivals.ts';
import type { OvrPoint, PlayerProfile } from './players.ts';
import type { Rules } from './rules.ts';
import type { DraftEntry, HometownMap, LeaderBoards, RecordScope, RecordSpan, RecordsMeta } from './records.ts';
import type {
  BoxScore,
  GamePreview,
  HomeWeek,
  LeagueTeamStats,
  NationalGame,
  RatingsTableRow,
  RosterView,
  ScheduleGame,
  SlateGame,
  SwapOptions,
  TeamRank,
  TeamStats,
} from './season_views.ts';
import type {
  AutoWeekReport,
  ClassRankingRow,
  Pitch,
  RecruitingState,
  RecruitPage,
  RecruitRow,
  SigningAnswer,
  WeekReport,
} from './recruiting.ts';
import type { Card, CardUnits, PlanInput, RotationView, StrategyProjection, StrategyView } from './team.ts';
import type { AppInfo, CrashReport, FolderKind, GameState, SaveSummary, Settings, SimScope } from './app.ts';
import type { Pennant, Unlock } from './achievements.ts';
import type { ConferenceRevenueReview, ConferenceSummaryRow, Promotions } from './conferences.ts';
import type { DevelopmentReport, PositionBoardEntry, RatingIndex, TrainingPicks } from './development.ts';
import type { AllocationForecast, BudgetView, FacilityKind, StaffCoach } from './finances.ts';
import type { JsonObject, Position, ProgramCard } from './shared.ts';
import type { BracketView, ConferenceStandings, NetMove, WeekNote } from './standings.ts';
import type { ProgramPreview, SkillSplit, Universe, UniverseEntry, UniverseFile } from './universes.ts';

const call = <T = unknown>(command: CommandName, args: CommandArgs = {}): Promise<T> =>
  throughReadCache(command, args, () => invokeCommand<T>(command, args));

const split = ([recruiting, scouting, development]: SkillSplit) => ({ recruiting, scouting, development });

export const commandClient = {
  // Application shell and save store
  listSaves: () => call<SaveSummary[]>('list_saves'),
  createSave: (name: string, universe?: Universe | JsonObject | null, rules?: Rules | null) =>
    call<GameState>('create_save', { name, universe: universe ?? null, rules: rules ?? null }),
  leagueRules: () => call<Rules>('league_rules'),
  openSave: (id: string) => call<GameState>('open_save', { id }),
  deleteSave: (id: string) => call('delete_save', { id }),
  closeSave: () => call('close_save'),
  gameState: () => call<GameState>('game_state'),
  getSettings: () => call<Settings>('get_settings'),
  setSettings: (settings: Settings) => call('set_settings', { settings }),
  appInfo: () => call<AppInfo>('app_info'),
  openFolder: (kind: FolderKind) => call('open_folder', { kind }),
  quitApp: () => call('quit_app'),
  logError: (message: string) => call('log_error', { message }),
  reportCrash: (message: string, detail: string) => call<string>('report_crash', { message, detail }),
  lastCrash: () => call<CrashReport | null>('last_crash'),
  dismissCrash: () => call('dismiss_crash'),

  // World creation and universes
  listUniverses: () => call<UniverseEntry[]>('list_universes'),
  universeDetail: (id: string) => call<Universe>('universe_detail', { id }),
  importUniverse: (name: string, files: UniverseFile[]) => call<UniverseEntry>('import_universe', { name, files }),
  saveUniverse: (universe: Universe | JsonObject) => call<UniverseEntry>('save_universe', { universe }),
  addSampleUniverse: () => call<UniverseEntry>('add_sample_universe'),
  deleteUniverse: (id: string) => call('delete_universe', { id }),
  showUniverseFiles: (id: string) => call('show_universe_files', { id }),
  listPrograms: () => call<ProgramCard[]>('list_programs'),
  programPreview: (programId: number) => call<ProgramPreview>('program_preview', { programId }),
  chooseProgram: (programId: number, firstName: string, lastName: string, skills: SkillSplit) =>
    call<GameState>('choose_program', { programId, firstName, lastName, ...split(skills) }),

  // Season simulation and game day
  sim: (scope: SimScope) => call<GameState>('sim', { scope }),
  playNextGame: () => call<GameState>('play_next_game'),
  setManaged: (gameId: number, on: boolean) => call<GameState>('set_managed', { gameId, on }),
  gameDay: () => call<GameDayView>('game_day'),
  startGame: () => call<GameDayView>('start_game'),
  gameAction: (action: GameAction) => call<GameDayView>('game_action', { action }),
  gameSim: (until: StopMode) => call<GameDayView>('game_sim', { until }),
  rotation: () => call<RotationView>('rotation'),
  saveRotation: (card: Card) => call<RotationView>('save_rotation', { card }),
  resetRotation: () => call<RotationView>('reset_rotation'),
  rotationUnits: (card: Card) => call<CardUnits>('rotation_units', { card }),
  strategy: () => call<StrategyView>('strategy'),
  saveStrategy: (plan: PlanInput) => call<StrategyView>('save_strategy', { plan }),
  resetStrategy: () => call<StrategyView>('reset_strategy'),
  projectStrategy: (plan: PlanInput, recalculate?: boolean) =>
    call<StrategyProjection>('project_strategy', { plan, recalculate: recalculate ?? false }),

  // Season advance
  advance: () => call<GameState>('advance'),

  // Season views and standings
  roster: (programId: number) => call<RosterView>('roster', { programId }),
  playerRatings: () => call<RatingsTableRow[]>('player_ratings'),
  schedule: (programId: number) => call<ScheduleGame[]>('schedule', { programId }),
  nationalGames: (week: number) => call<NationalGame[]>('national_games', { week }),
  weekNotes: (week: number) => call<WeekNote[]>('week_notes', { week }),
  netMoves: (week: number) => call<NetMove[]>('net_moves', { week }),
  standings: () => call<ConferenceStandings[]>('standings'),
  boxScore: (gameId: number) => call<BoxScore>('box_score', { gameId }),
  gamePreview: (gameId: number) => call<GamePreview | null>('game_preview', { gameId }),
  teamStats: (programId: number) => call<TeamStats>('team_stats', { programId }),
  // Without a season, the current one.
  leagueTeamStats: (season?: number | null) => call<LeagueTeamStats>('league_team_stats', { season: season ?? null }),
  teamRanks: (programId: number) => call<TeamRank[]>('team_ranks', { programId }),
  homeWeek: (programId: number) => call<HomeWeek>('home_week', { programId }),
  brackets: () => call<BracketView[]>('brackets'),

  // Recruiting board and weekly actions
  recruits: () => call<RecruitRow[]>('recruits'),
  classRankings: () => call<ClassRankingRow[]>('class_rankings'),
  recruit: (id: number) => call<RecruitPage>('recruit', { id }),
  recruitingState: () => call<RecruitingState>('recruiting_state'),
  targetRecruit: (recruitId: number, on: boolean) => call<null>('target_recruit', { recruitId, on }),
  suggestTargets: () => call<number[]>('suggest_targets'),
  recruitingWeekReport: () => call<WeekReport>('recruiting_week_report'),
  scout: (recruitId: number) => call<null>('scout', { recruitId }),
  pitchStart: (recruitId: number, coachId: number) => call<Pitch>('pitch_start', { recruitId, coachId }),
  pitchAuto: (recruitId: number, coachId: number) => call<Pitch>('pitch_auto', { recruitId, coachId }),
  pitchPlay: (card: number | null) => call<Pitch>('pitch_play', { card: card ?? null }),
  autoRecruitWeek: () => call<AutoWeekReport>('auto_recruit_week'),
  endRecruitingWeek: () => call<GameState>('end_recruiting_week'),
  signRecruits: (recruitIds: number[]) => call<SigningAnswer>('sign_recruits', { recruitIds }),
  finishSigning: () => call<GameState>('finish_signing'),

  // Program operations
  tierUniverse: (universe: Universe | JsonObject) => call<Universe>('tier_universe', { universe }),
  budget: () => call<BudgetView>('budget'),
  setAllocation: (development: number, recruiting: number) =>
    call<BudgetView>('set_allocation', { development, recruiting }),
  allocationForecast: (development: number, recruiting: number) =>
    call<AllocationForecast>('allocation_forecast', { development, recruiting }),
  startProject: (facility: FacilityKind) => call<BudgetView>('start_project', { facility }),
  renovate: (facility: FacilityKind) => call<BudgetView>('renovate', { facility }),
  coachMarket: () => call<StaffCoach[]>('coach_market'),
  fireCoach: (coachId: number) => call<BudgetView>('fire_coach', { coachId }),
  hireCoach: (coachId: number) => call<BudgetView>('hire_coach', { coachId }),
  training: () => call<TrainingPicks>('training'),
  // The gain of the pick in whole rating points.
  train: (playerId: number, rating: RatingIndex) => call<number>('train', { playerId, rating }),
  positionBoard: () => call<PositionBoardEntry[]>('position_board'),
  relistPlayer: (playerId: number, position: Position) =>
    call<PositionBoardEntry[]>('relist_player', { playerId, position }),
  swapSlate: () => call<SlateGame[]>('swap_slate'),
  swapOptions: (gameId: number) => call<SwapOptions>('swap_options', { gameId }),
  swapOpponent: (gameId: number, programId: number) => call<SlateGame[]>('swap_opponent', { gameId, programId }),
  conferenceSummary: () => call<ConferenceSummaryRow[]>('conference_summary'),
  promotions: (programId: number) => call<Promotions>('promotions', { programId }),
  conferenceRevenueReview: (programId: number) =>
    call<ConferenceRevenueReview | null>('conference_revenue_review', { programId }),
  releasePlayer: (playerId: number) => call<null>('release_player', { playerId }),
  developmentReport: (programId: number) => call<DevelopmentReport>('development_report', { programId }),
  acceptInvite: (conferenceId: number) => call<GameState>('accept_invite', { conferenceId }),

  // Coaching career
  mandate: () => call<Mandate | null>('mandate'),
  evaluation: () => call<EvaluationView>('evaluation'),
  acceptOffer: (programId: number) => call<GameState>('accept_offer', { programId }),
  spendCoachPoints: (skills: SkillSplit) => call<CoachSkills>('spend_coach_points', split(skills)),
  coachEffects: (skills: SkillSplit) => call<CoachEffects>('coach_effects', split(skills)),
  coachingCareer: () => call<CoachingCareer>('coaching_career'),
  coachHistory: (coachId: number) => call<CoachHistory>('coach_history', { coachId }),

  // Season preview and odds
  standingsOdds: () => call<StandingsOddsEntry[] | null>('standings_odds'),
  seasonPreview: () => call<SeasonPreview>('season_preview'),
  preseasonPoll: (year?: number | null) => call<PollRow[]>('preseason_poll', { year: year ?? null }),

  // History, records and achievements
  careerPennants: () => call<Pennant[]>('career_pennants'),
  seasonReview: () => call<SeasonRow[]>('season_review'),
  programHistory: (programId: number) => call<SeasonRow[]>('program_history', { programId }),
  hometownMap: (programId: number) => call<HometownMap>('hometown_map', { programId }),
  recordsMeta: () => call<RecordsMeta>('records_meta'),
  leaders: (span: RecordSpan, scope: RecordScope) => call<LeaderBoards>('leaders', { span, scope }),
  leaderboard: (span: RecordSpan, scope: RecordScope, stat: string) =>
    call<LeaderBoards>('leaderboard', { span, scope, stat }),
  awards: (year: number) => call<AwardEntry[]>('awards', { year }),
  awardCeremony: (year: number) => call<AwardCeremony>('award_ceremony', { year }),
  historyTimeline: () => call<TimelineYear[]>('history_timeline'),
  conferenceHistory: (conferenceId: number) => call<ConferenceYear[]>('conference_history', { conferenceId }),
  programLedger: () => call<LedgerRow[]>('program_ledger'),
  programHonors: (programId: number) => call<AwardEntry[]>('program_honors', { programId }),
  draftHistory: (programId?: number | null) => call<DraftEntry[]>('draft_history', { programId: programId ?? null }),
  achievements: () => call<Unlock[]>('achievements'),
  takeUnlocks: () => call<Unlock[]>('take_unlocks'),

  // Legends, rivalries and player pages
  playerProfile: (playerId: number) => call<PlayerProfile>('player_profile', { playerId }),
  rushmore: (scope: MountainScope) => call<MountainView>('rushmore', { scope }),
  rushmoreCandidates: () => call<LegendRecord[]>('rushmore_candidates'),
  rivals: (programId: number) => call<RivalrySummary[]>('rivals', { programId }),
  rivalrySeries: (programId: number, rivalId: number) =>
    call<RivalrySeries | null>('rivalry_series', { programId, rivalId }),
  rushmoreCarvings: (year: number) => call<Carving[]>('rushmore_carvings', { year }),
  rushmorePick: (playerId: number, replaceId?: number | null) =>
    call<null>('rushmore_pick', { playerId, replaceId: replaceId ?? null }),
  rushmoreUnpick: (playerId: number) => call<null>('rushmore_unpick', { playerId }),
  playerHistory: (playerId: number) => call<OvrPoint[]>('player_history', { playerId }),
} as const;

export type CommandClient = typeof commandClient;
