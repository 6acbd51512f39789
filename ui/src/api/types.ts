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

export interface SaveSummary {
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

export interface CrashReport {
  time: number;
  report: string;
}

export interface Unlock {
  id: string;
  name: string;
  description: string;
  unlocked: number | null;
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

export interface Pennant {
  kind: 'national' | 'final_four' | 'tournament' | 'conference';
  year: number;
  school: string;
  conference: string | null;
  series_name: string;
  primary_color: string | null;
  secondary_color: string | null;
}
