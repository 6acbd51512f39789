// What the shell hands every view: the header's eyebrow and phase actions, the version every
// view reloads on, the user's program, and the two ways back to the shell (a new GameState, or
// a change of the save that gives none).
import type { ReactNode } from 'react';

import type { GameState } from '../api/index.ts';
import type { RosterView } from '../api/index.ts';

export interface ViewProps {
  eyebrow: string;
  // The phase actions (and, on program and conference pages, the Back button), for the view's
  // own PageHeader.
  actions: ReactNode;
  version: number;
  programId: number;
  game: GameState;
  onState: (state: GameState) => void;
  onChanged: () => void;
  // The shell's copy of the user program's roster (null until it has loaded) and the program's
  // prestige rank among all programs.
  roster: RosterView | null;
  prestigeRank: { rank: number; of: number } | null;
}
