// The answers of the season screens of team statistics, box scores, scoreboards, schedules,
// rosters and the league-wide ratings table.
import type { BoxCounts } from './game_day.ts';
import type { Real, SeasonLine } from './team.ts';
import type { ProgramCard, RosterPlayer, Weekday } from './types.ts';

export type GameStage = 'regular' | 'conference' | 'first_four' | 'region' | 'final_four';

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

// One game of a program's season from its side.
export interface ScheduleGame {
  id: number;
  day: number;
  week: number;
  weekday: Weekday;
  stage: GameStage;
  home: boolean;
  neutral: boolean;
  conference: boolean;
  opponent_id: number;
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
