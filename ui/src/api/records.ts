// The answers of the record book and its neighbours: the leader boards, what the record pages
// can offer, a program's hometown map and the draft history.
import type { Position } from './shared.ts';

// Which seasons a board ranks: one season, the best single seasons, or whole careers.
export type RecordSpan = { kind: 'season'; year: number } | { kind: 'best_seasons' } | { kind: 'career' };
// The nation, one conference (by the programs in it now) or one program.
export type RecordScope = { kind: 'national' } | { kind: 'conference'; id: number } | { kind: 'program'; id: number };

export type StatFormat = 'count' | 'dec1' | 'avg';
export type VolumeLabel = 'G' | 'MIN' | 'FGA' | '3PA' | 'FTA' | 'DFGA';

export interface LeaderRow {
  rank: number;
  g: number;
  min: number;
  player_id: number;
  name: string;
  position: Position;
  program_id: number;
  school: string;
  years: string;
  value: number | null;
  volume: number;
}

export interface LeaderBoard {
  stat: string;
  title: string;
  format: StatFormat;
  volume: VolumeLabel;
  rows: LeaderRow[];
}

export interface LeaderBoards {
  boards: LeaderBoard[];
}

export interface RecordsMeta {
  years: number[];
  award_years: number[];
  conferences: { id: number; name: string; abbrev: string }[];
  programs: { id: number; school: string }[];
}

export interface HometownPlayer {
  id: number;
  first_name: string;
  last_name: string;
  position: string;
  hometown: string;
  home_state: string;
  lat: number;
  lon: number;
  miles: number;
  first_year: number | null;
  last_year: number | null;
  current: boolean;
}

export interface HometownMap {
  campus: { city: string; state: string; lat: number; lon: number };
  players: HometownPlayer[];
}

export interface DraftEntry {
  year: number;
  pick: number | null;
  player_id: number;
  name: string;
  position: Position;
  program_id: number;
  school: string;
  seasons: number;
  early: boolean;
}
