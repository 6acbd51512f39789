// The answers of the legends commands: a mountain with its faces, the players next in line and
// its log; the candidates for the user's own mountain; the faces carved in one year.
import type { AwardKind, Finish, Position, ProgramColors } from './shared.ts';

// Which mountain: the nation's, a conference's or a program's.
export type MountainScope = { kind: 'national'; id?: null } | { kind: 'conference' | 'program'; id: number };

export interface LegendHonor {
  kind: AwardKind;
  national: boolean;
  count: number;
}

// One player's card on one mountain; every figure counts his seasons in that scope only.
export interface LegendRecord {
  player_id: number;
  name: string;
  position: Position;
  program_id: number; // his last program in the scope
  school: string;
  colors: ProgramColors;
  face_key: string; // the portrait's seed
  first: number;
  last: number;
  seasons: number;
  ws: number | null;
  score: number | null; // legacy score in the scope, 0 to 1
  qualified: boolean; // two seasons and 3.0 win shares: a carving may put him up
  honors: LegendHonor[];
  titles: number;
  final_fours: number;
  best_finish: Finish;
  best_year: number | null; // only for a first round or better
  carved: number | null;
  picked_by: string | null; // the coach who picked the face
}

// One face that went up, with the face it replaced.
export interface MountainEvent {
  year: number;
  player_id: number;
  name: string;
  school: string; // of his latest season; "" without one
  replaced_id: number | null;
  replaced: string | null;
  picked_by: string | null; // null for a carving
}

export interface MountainView {
  faces: LegendRecord[]; // best legacy first, at most four
  next: LegendRecord[]; // at most five
  events: MountainEvent[]; // newest first
  editable: boolean;
  seasons: number; // seasons the league has completed
}

// A face the season close carved in the year asked for.
export interface Carving {
  scope: 'national' | 'conference' | 'program';
  scope_id: number;
  title: string;
  rank: number | null; // his rank on that mountain today; null once he is off it
  face: LegendRecord;
  replaced_id: number | null;
  replaced: string | null;
}
