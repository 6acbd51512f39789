// The answers of world creation: the universe library, a universe as League Setup reads, edits
// and sends it, and a program as the program choice previews it.
import type { StaffCoach } from './finances.ts';
import type { RosterPlayer } from './season_views.ts';

export interface UniverseEntry {
  id: string;
  name: string;
  builtin: boolean;
  programs: number;
  conferences: number;
  // The first problem when the universe's files do not load; then the counts mean nothing.
  error: string | null;
}

export interface UniverseFile {
  name: string;
  text: string;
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

export interface ProgramPreview {
  reserves: number;
  facilities: { label: string; level: number }[];
  boosters: number;
  booster_capacity: number;
  assistants: StaffCoach[];
  best: RosterPlayer[];
}

// recruiting, scouting, development
export type SkillSplit = readonly [number, number, number];
