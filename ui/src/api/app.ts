// The answers of the application shell and the save store: the game's state, the saves, the
// settings, a crash report. Keys are snake_case as the back end writes them.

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

export interface CrashReport {
  time: number;
  report: string;
}

export type FolderKind = 'saves' | 'logs';

export type SimScope = 'day' | 'week' | 'round' | 'phase' | { to_week: number };
