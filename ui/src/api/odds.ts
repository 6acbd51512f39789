// The answers of the season-outlook commands (the preseason poll, the standings odds, the
// season preview) and of the program season rows that the preview and the history screens share.
import type { Finish, Position } from './shared.ts';

// Offense, defense, rebounding, bench; null where a figure is not finite.
export type UnitFigures = [number | null, number | null, number | null, number | null];

export interface PollRow {
  rank: number;
  program_id: number;
  school: string;
  conference: string;
  prestige: number;
  power: number;
  units: UnitFigures;
  last: { w: number; l: number; net_rank: number | null; finish: Finish } | null;
}

// Shares of the simulated seasons; null where a value is not finite.
export interface ProgramOdds {
  conf_title: number | null;
  field: number | null;
  final_four: number | null;
}

export interface StandingsOddsEntry {
  program_id: number;
  now: ProgramOdds;
  opening: ProgramOdds | null;
}

// One program's finished season.
export interface SeasonRow {
  program_id: number;
  school: string;
  conference: string;
  year: number;
  w: number;
  l: number;
  conf_w: number;
  conf_l: number;
  conf_rank: number;
  net_rank: number | null;
  class_rank: number | null;
  finish: Finish;
  prestige_before: number;
  prestige_after: number;
  points_for: number;
  points_against: number;
  coach_id: number | null;
  coach: string | null;
}

export interface PreviewUnit {
  label: 'Offense' | 'Defense' | 'Rebounding' | 'Bench';
  value: number | null;
  national: number;
  conference: number;
  last: number | null;
}

export interface PreviewProjection {
  wins: number | null;
  losses: number | null;
  conf_wins: number | null;
  conf_losses: number | null;
  conf_place: number | null;
  win_counts: (number | null)[];
  conf_title: number | null;
  conf_tournament: number | null;
  field: number | null;
  top_seed: number | null;
  sweet_sixteen: number | null;
  final_four: number | null;
  champion: number | null;
}

export interface ConferenceTableRow {
  program_id: number;
  school: string;
  poll_rank: number | null;
  power: number | null;
  wins: number | null;
  losses: number | null;
  conf_wins: number | null;
  conf_losses: number | null;
  conf_title: number | null;
  field: number | null;
}

export interface ScheduleSeries {
  week: number;
  days: string[];
  opponent_id: number;
  opponent: string;
  home: boolean;
  conference: boolean;
  poll_rank: number | null;
  power: number | null;
  win_prob: number | null;
  expected_wins: number | null;
  record: [number, number] | null;
}

export interface SeasonPreviewPlayer {
  id: number;
  name: string;
  position: Position;
  class: string;
  ovr: number;
  line: string;
  ws: number | null;
}

export interface SeasonPreviewSlot {
  slot: string;
  player: SeasonPreviewPlayer;
}

export interface Newcomer {
  id: number;
  name: string;
  position: Position;
  ovr: number;
  stars: number | null;
  potential: string;
}

export interface Breakout {
  id: number;
  name: string;
  position: Position;
  before: number;
  after: number;
}

export interface SeasonPreview {
  year: number;
  school: string;
  conference: string;
  poll_rank: number | null;
  conf_poll_rank: number;
  conf_size: number;
  power: number | null;
  power_rank: number;
  units: PreviewUnit[];
  projection: PreviewProjection;
  conference_table: ConferenceTableRow[];
  last: SeasonRow | null;
  last_regular: [number, number] | null;
  last_poll_rank: number | null;
  schedule: ScheduleSeries[];
  sos_rank: number;
  home_games: number;
  away_games: number;
  ranked_series: number;
  returning: number;
  newcomers: Newcomer[];
  departures: SeasonPreviewPlayer[];
  ws_returning: number | null;
  lineup: SeasonPreviewSlot[];
  bench: SeasonPreviewSlot[];
  breakouts: Breakout[];
  outlook: string[];
}
