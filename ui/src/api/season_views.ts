// The answers of the season screens of team statistics, box scores, scoreboards, schedules and
// their swaps, rosters, the league-wide ratings table, a game's preview and the home screen's
// week hub.
import type { BoxCounts } from './game_day.ts';
import type { GameStage, Position, ProgramCard, Real, SeasonClass, Weekday } from './shared.ts';
import type { SeasonLine } from './team.ts';

export type StatGroup = 'season' | 'offense' | 'defense';
// per: a rate per game or per 100 possessions; pct: a fraction 0..1; share: 0..100.
export type StatKind = 'per' | 'pct' | 'share';

// One team stat category of the program asked for, against the field.
export interface TeamRank {
  key: string;
  label: string;
  title: string;
  group: StatGroup;
  kind: StatKind;
  value: Real;
  league: Real; // the mean of the field's values
  national: number; // 1 best; equal values share a rank
  teams: number;
  conference: number;
  conference_teams: number;
}

export interface TeamStatColumn {
  key: string;
  label: string;
  title: string;
  group: StatGroup;
  kind: StatKind;
  lower: boolean; // a lower value is better
}
export interface TeamStatRow {
  program_id: number;
  school: string;
  conference_id: number;
  conference: string;
  w: number;
  l: number;
  conf_w: number;
  conf_l: number;
  values: Real[]; // in the order of the columns
}
export interface LeagueTeamStats {
  columns: TeamStatColumn[];
  teams: TeamStatRow[];
}

export interface TeamStats {
  players: SeasonLine[];
}

// A player's line of a box score, or a side's totals (player_id 0, name "Totals").
export interface BoxScoreLine extends BoxCounts {
  player_id: number;
  name: string;
  position: string; // empty when he never checked in
  started: boolean;
  sec: number;
}
export interface BoxScoreTeam {
  program_id: number;
  school: string;
  nickname: string;
  points: number;
  possessions: number;
  periods: number[]; // two halves, then each overtime
  players: BoxScoreLine[];
  totals: BoxScoreLine;
}
export interface BoxScore {
  id: number;
  year: number;
  week: number;
  weekday: Weekday;
  stage: GameStage;
  neutral: boolean;
  teams: BoxScoreTeam[]; // away, then home
}

export interface NationalGame {
  id: number;
  day: number;
  week: number;
  weekday: Weekday;
  home_id: number;
  home: string;
  away_id: number;
  away: string;
  home_pts: number | null; // null until played
  away_pts: number | null;
  conference: boolean;
  neutral: boolean;
  overtimes: number;
  rival: boolean;
}

// When and where a program plays one game, and whom.
export interface GameSlot {
  day: number;
  week: number;
  weekday: Weekday;
  stage: GameStage;
  home: boolean;
  neutral: boolean;
  conference: boolean;
  opponent_id: number;
}

// One game of a program's season from its side.
export interface ScheduleGame extends GameSlot {
  id: number;
  opponent: string;
  points_for: number | null; // null until played
  points_against: number | null;
  managed: boolean;
  rival: boolean;
}

export interface RosterView {
  program: ProgramCard;
  players: RosterPlayer[];
}

// A rostered player of the ratings table; draft is always null here.
export interface RatingsTableRow extends RosterPlayer {
  draft: null;
  program_id: number;
  school: string;
  conference_id: number;
  conference: string;
}

// One rostered player of a roster view; ratings in whole points, rating column order.
export interface RosterPlayer {
  id: number;
  first_name: string;
  last_name: string;
  position: Position;
  class: 'IN' | SeasonClass;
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

// The preview of an unplayed game; null for a played one.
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
  stage: GameStage;
  home_id: number;
  home_pts: number;
  away_pts: number;
}

export interface GamePreview {
  id: number;
  week: number;
  weekday: Weekday;
  stage: GameStage;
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
  class: SeasonClass;
  position: Position; // the starting spot
  height: number;
  g: number;
  pts: number; // season totals
  reb: number;
  ast: number;
}

export interface WeekGame extends GameSlot {
  game_id: number;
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
