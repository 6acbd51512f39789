// Result shapes of the application commands. Keys are snake_case as the back end writes them.
export interface AppInfo {
  version: string;
  steam: boolean;
}

export interface Settings {
  fullscreen: boolean;
  reduce_motion: boolean;
}

export interface GameDayRef {
  game_id: number;
  started: boolean;
}

// The nine season phases, in the order the season walks them.
export type Phase =
  | 'preseason'
  | 'regular_season'
  | 'postseason'
  | 'postseason_wrap'
  | 'program_investment'
  | 'roster_attrition'
  | 'recruiting'
  | 'class_rankings'
  | 'development';

export interface GameState {
  naming: Record<string, string>;
  save_id: string;
  name: string;
  year: number;
  phase: Phase;
  user_program_id: number | null;
  transfers_enabled: boolean;
  // Null once every game of the year has a score.
  next_day: number | null;
  week: number | null;
  can_advance: boolean;
  recruiting_week: number;
  signing_wave: number;
  game_day: GameDayRef | null;
  standing: 'alive' | 'out' | 'champion' | null;
  promotion: number;
}

// A save as the list shows it: one the game can open, or a file it cannot read as a save.
export type SaveSummary = ReadableSave | DamagedSave;

export interface ReadableSave {
  id: string;
  name: string;
  year: number;
  phase: Phase;
  school: string | null;
  nickname: string | null;
  conference: string | null;
  universe: string | null;
  last_played: number;
}

// A file of the saves folder that holds no save the game can read; it can only be deleted,
// which frees its name.
export interface DamagedSave {
  id: string;
  damaged: string; // why it cannot be read
  last_played: number;
}

// A program as program lists show it.
export interface ProgramCard {
  id: number;
  school: string;
  nickname: string;
  conference: string;
  city: string;
  state: string;
  prestige: number;
  team_ovr: number;
  colors: { primary: string; secondary: string };
}

export type Position = 'PG' | 'SG' | 'SF' | 'PF' | 'C';

// One rostered player of a roster view; ratings in whole points, rating column order.
export interface RosterPlayer {
  id: number;
  first_name: string;
  last_name: string;
  position: Position;
  class: 'IN' | 'FR' | 'SO' | 'JR' | 'SR' | '--';
  hand: string;
  height: number;
  hometown: string;
  home_state: string;
  potential: string;
  ovr: number;
  ratings: number[];
  // Null without a draft row this year; pick null for an early entrant nobody took.
  draft: { year: number; pick: number | null; early: boolean } | null;
}

export interface StaffCoach {
  id: number;
  name: string;
  role: 'head' | 'assistant';
  recruiting: number;
  scouting: number;
  development: number;
  salary: number;
  pitches: number;
  scouts: number;
  picks: number;
  dev_change: number;
}

export interface ProgramPreview {
  reserves: number;
  facilities: { label: string; level: number }[];
  boosters: number;
  booster_capacity: number;
  assistants: StaffCoach[];
  best: RosterPlayer[];
}

// One program's books of one offseason; money in dollars, ticket_price in cents.
export interface Budget {
  year: number;
  conference: number;
  tickets: number;
  postseason: number;
  boosters: number;
  donors: number;
  camps: number;
  university: number;
  salaries: number;
  scholarships: number;
  upkeep: number;
  travel: number;
  operations: number;
  exit_fee: number;
  development: number;
  recruiting: number;
  projects: number;
  home_games: number;
  demand: number;
  fans: number;
  ticket_price: number;
}

// The books with the reserves the program had after them.
export interface BudgetHistoryRow extends Budget {
  reserves: number;
}

export type FacilityKind = 'arena' | 'locker_room' | 'practice' | 'performance' | 'upgrades';

export interface FacilityEffect {
  growth: number | null;
  appeal: number | null;
  ticket: number | null;
}

export interface FacilityNextLevel {
  level: number;
  cost: number;
  ready_year: number;
  upkeep: number;
  capacity: number | null;
  effect: FacilityEffect;
  new_fans: number | null;
  gain: number | null;
  payback_seasons: number | null;
}

export interface FacilityRow {
  kind: FacilityKind;
  label: string;
  level: number;
  opened_year: number;
  condition: 'new' | 'good' | 'dated' | 'worn';
  effective: number;
  capacity: number | null;
  upkeep: number;
  effect: FacilityEffect;
  earned: number | null;
  payback: { cost: number; returned: number; paid_year: number | null } | null;
  // [to_level, ready_year] of the project under way
  building: [number, number] | null;
  renovating: boolean;
  decay_year: number | null;
  next: FacilityNextLevel | null;
  renovation: { cost: number; ready_year: number } | null;
}

export interface BoosterRow {
  id: number;
  name: string;
  background: string;
  capacity: number;
  enthusiasm: number;
  wish: string;
  last_gift: number;
  prior_gift: number | null;
  enthusiasm_change: number | null;
  met: string | null;
  new: boolean;
  player_id: number | null;
}

export interface BudgetView {
  reserves: number;
  current: Budget | null;
  previous: Budget | null;
  history: BudgetHistoryRow[];
  grant: number | null;
  development_input: number;
  bonus_pitches: number;
  bonus_scouts: number;
  facilities: FacilityRow[];
  boosters: BoosterRow[];
  departed: BoosterRow[];
  staff: StaffCoach[];
  staff_development: number;
}

export interface AllocationForecast {
  development_input: number;
  bonus_pitches: number;
  bonus_scouts: number;
}

// The rating index of a training pick, 0 (finishing) to 13 (stamina), in rating column order.
export type RatingIndex = number;

export interface TrainingPicks {
  used: number;
  max: number;
  // rating is the stored label ("Mid-Range", "Free Throw", ...)
  picks: { player_id: number; rating: string; gain: number }[];
}

// One player's off-season growth; ratings empty when either rating text is unreadable.
export interface DevelopmentReportRow {
  player_id: number;
  name: string;
  position: Position;
  class: 'FR' | 'SO' | 'JR' | 'SR' | '--';
  potential: string;
  ovr_before: number;
  ovr_after: number;
  expected: number | null;
  ratings: { name: string; before: number; after: number }[];
  factors: GrowthBreakdown | null;
}

// The growth in overall points due to each input, and the inputs' factors.
export interface GrowthBreakdown {
  points: {
    grade: number | null;
    staff: number | null;
    budget: number | null;
    facility: number | null;
    play: number | null;
    roll: number | null;
    ceiling: number | null;
  };
  gain: number | null;
  staff: number | null;
  budget: number | null;
  facility: number | null;
  play: number | null;
  roll: number | null;
  practice: number;
  performance: number;
  share: number | null;
}

export interface FacilityFactor {
  level: number;
  multiplier: number | null;
}

export interface DevelopmentReport {
  players: DevelopmentReportRow[];
  program: {
    staff_rating: number;
    budget: number;
    staff: number | null;
    money: number | null;
    practice: FacilityFactor;
    performance: FacilityFactor;
  } | null;
}

// One player of the position board: his fitted overall at PG, SG, SF, PF and C.
export interface PositionBoardEntry {
  id: number;
  name: string;
  class: 'FR' | 'SO' | 'JR' | 'SR' | '--';
  potential: string;
  height: number;
  listed: Position;
  original: Position;
  ovr_at: number[];
  trained: boolean;
}

// A program as the schedule swaps show it; power in points, miles from the user's campus.
export interface SwapProgram {
  program_id: number;
  school: string;
  conference: string;
  rank: number | null;
  power: number | null;
  miles: number | null;
}

export interface SlateGame {
  game_id: number;
  week: number;
  weekday: string;
  home: boolean;
  conference: boolean;
  neutral: boolean;
  opponent: SwapProgram;
}

export interface SwapOption extends SwapProgram {
  opponent_id: number;
  opponent: string;
}

export interface SwapOptions {
  week: number;
  weekday: string;
  home: boolean;
  current: SwapProgram;
  options: SwapOption[];
}

export type Finish =
  | 'none'
  | 'conference'
  | 'first_four'
  | 'first_round'
  | 'second_round'
  | 'sweet_sixteen'
  | 'elite_eight'
  | 'final_four'
  | 'finals'
  | 'champion';

// A conference as it played the season of the game year beside the same conference now.
export interface ConferenceSummaryRow {
  conference_id: number;
  conference: string;
  name: string;
  members_before: number;
  members: number;
  prestige_before: number | null;
  prestige: number | null;
  payout_before: number | null;
  payout: number | null;
  rank_before: number | null;
  rank: number | null;
  bids: number;
  final_four: number;
  best_finish: Finish;
}

export interface ConferenceRevenueReview {
  conference_id: number;
  conference: string;
  name: string;
  members: number;
  average_prestige: number | null;
  starting_average_prestige: number | null;
  projected_payout: number;
  previous_payout: number | null;
}

export interface TierMover {
  program_id: number;
  school: string;
  conf_w: number;
  conf_l: number;
  conf_rank: number;
  net_rank: number | null;
  to: string;
}

export interface TierTable {
  conference_id: number;
  abbrev: string;
  name: string;
  tier: number;
  promoted: TierMover[];
  relegated: TierMover[];
}

export interface Promotions {
  moving: number;
  home: number | null;
  tiers: TierTable[];
}

// A league definition in its JSON form.
export interface UniverseForm {
  name: string;
  naming: Record<string, string>;
  conferences: { abbrev: string; name: string }[];
  programs: {
    conference: string;
    school: string;
    nickname: string;
    city: string;
    state: string;
    lat: number;
    lon: number;
    prestige: number;
    primary: string;
    secondary: string;
  }[];
}

export interface CrashReport {
  time: number;
  report: string;
}

export type { Unlock } from './achievements.ts';

// A headline of one regular-season week on the home screen.
export interface WeekNote {
  program_id: number;
  school: string;
  label: 'Conference race' | 'Winning streak';
  title: string;
}

// A postseason bracket of the year, as the brackets screen shows it.
export type BracketStage = 'conference' | 'first_four' | 'region' | 'final_four';
export interface BracketTeamLine {
  seed: number;
  program_id: number;
  school: string;
  w: number;
  l: number;
}
export interface BracketGameLine {
  id: number;
  slot: number;
  round: number; // 0 the first round
  day: number;
  home_id: number;
  away_id: number;
  home_pts: number | null; // null until played
  away_pts: number | null;
}
export interface BracketView {
  id: number;
  stage: BracketStage;
  number: number;
  name: string;
  format: 'knockout';
  champion_id: number | null;
  seed_line: number | null; // a play-in bracket's seed line, else null
  teams: BracketTeamLine[];
  games: BracketGameLine[];
}

// A conference table of the current season, as the standings screens show it.
export type BerthStatus = 'clinched' | 'alive' | 'out';
export interface StandingsPower {
  rank: number;
  rating: number | null; // null when not finite
  off: number | null;
  def: number | null;
  sos: number | null;
  sos_rank: number;
  luck: number | null; // wins minus expected wins
}
export interface StandingsRow {
  program_id: number;
  school: string;
  conf_w: number;
  conf_l: number;
  w: number;
  l: number;
  net_rank: number | null; // null without games
  net_prior: number | null; // at the start of the current week
  points_for: number;
  points_against: number;
  quad1: [number, number];
  conf_rem: number;
  last10: [number, number];
  streak: number; // +n wins, -n losses in a row
  berth: BerthStatus | null; // null when no tournament place is at stake
  net: number | null;
  sos_rank: number | null;
  power: StandingsPower | null;
}
export interface ConferenceStandings {
  conference_id: number;
  name: string;
  abbrev: string;
  berths: number;
  tier: number | null;
  up: number; // promotion places
  down: number; // relegation places
  rows: StandingsRow[];
}

// A program's NET move over one regular-season week (prior - rank is the rise).
export interface NetMove {
  program_id: number;
  school: string;
  w: number;
  l: number;
  rank: number;
  prior: number;
}

// The preview of an unplayed game; null for a played one.
export type Weekday = 'Mon' | 'Tue' | 'Wed' | 'Thu' | 'Fri' | 'Sat' | 'Sun';
export type SeasonStage = 'regular' | 'conference' | 'first_four' | 'region' | 'final_four';
export interface PreviewPlayer {
  player_id: number;
  name: string;
  position: Position;
  height: number;
  started: boolean;
  minutes: number;
  g: number;
  ppg: number;
  rpg: number;
  apg: number;
  efg: number;
}
export interface PreviewTeam {
  program_id: number;
  school: string;
  w: number;
  l: number;
  conf_w: number;
  conf_l: number;
  net_rank: number | null;
  last10: [number, number];
  streak: number;
  units: [number | null, number | null, number | null, number | null]; // creation, defence, size, bench
  rotation: PreviewPlayer[];
}
export interface PreviewMeeting {
  game_id: number;
  week: number;
  weekday: Weekday;
  stage: SeasonStage;
  home_id: number;
  home_pts: number;
  away_pts: number;
}
export interface GamePreview {
  id: number;
  week: number;
  weekday: Weekday;
  stage: SeasonStage;
  conference: boolean;
  neutral: boolean;
  rival: boolean;
  teams: [PreviewTeam, PreviewTeam]; // away, then home
  home_win: number;
  meetings: PreviewMeeting[];
}

// The week hub of the home screen.
export interface StarterCard {
  player_id: number;
  first_name: string;
  last_name: string;
  hometown: string;
  home_state: string;
  class: 'FR' | 'SO' | 'JR' | 'SR' | '--';
  position: Position; // the starting spot
  height: number;
  g: number;
  pts: number; // season totals
  reb: number;
  ast: number;
}
export interface WeekGame {
  game_id: number;
  day: number;
  week: number;
  weekday: Weekday;
  stage: SeasonStage;
  home: boolean;
  neutral: boolean;
  conference: boolean;
  opponent_id: number;
  ours: StarterCard[];
  theirs: StarterCard[];
}
export interface NetPathPoint {
  week: number;
  rank: number;
}
export interface HomeWeek {
  games: WeekGame[];
  net: NetPathPoint[];
}

export type FolderKind = 'saves' | 'logs';

export type SimScope = 'day' | 'week' | 'round' | 'phase' | { to_week: number };

// recruiting, scouting, development
export type SkillSplit = readonly [number, number, number];

export interface UniverseFile {
  name: string;
  text: string;
}

// Shapes owned by the screens that send them (universes, plans, cards, actions, scopes, spans).
export type JsonObject = { [key: string]: unknown };

// The universe library and a universe as League Setup reads, edits and sends it.
export interface UniverseEntry {
  id: string;
  name: string;
  builtin: boolean;
  programs: number;
  conferences: number;
  // The first problem when the universe's files do not load; then the counts mean nothing.
  error: string | null;
}

export interface UniverseConference {
  abbrev: string;
  name: string;
}

export interface UniverseProgram {
  conference: string;
  school: string;
  nickname: string;
  city: string;
  state: string;
  lat: number;
  lon: number;
  prestige: number;
  primary: string;
  secondary: string;
}

export interface Universe {
  name: string;
  naming: Record<string, string>;
  conferences: UniverseConference[];
  programs: UniverseProgram[];
}

// A universe arranged into tier conferences: the programs in the universe's order.
export interface TieredUniverse {
  conferences: UniverseConference[];
  programs: UniverseProgram[];
}

export type { Pennant } from './achievements.ts';

// The eight player awards, as stored.
export type AwardKind =
  | 'player_of_year'
  | 'defensive_player_of_year'
  | 'freshman_of_year'
  | 'sixth_man'
  | 'all_american'
  | 'all_conference'
  | 'all_defense'
  | 'position_award';
