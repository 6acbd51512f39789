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
