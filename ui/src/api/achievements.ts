// The answers of the achievement commands and of the pennants gathered from every save.

// One of the 25 achievements; `unlocked` is the Unix second of its unlock, null while locked.
export interface Unlock {
  id: string;
  name: string;
  description: string;
  unlocked: number | null;
}

export type PennantKind = 'national' | 'final_four' | 'tournament' | 'conference';

// One banner of a save's user program; `series_name` is that save's name of the final-four round.
export interface Pennant {
  series_name: string;
  kind: PennantKind;
  year: number;
  school: string;
  nickname: string;
  conference: string | null;
  primary_color: string | null;
  secondary_color: string | null;
}
