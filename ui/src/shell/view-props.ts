// What the shell hands every view: the header's eyebrow and phase actions, the version every
// view reloads on, the user's program, and the two ways back to the shell (a new GameState, or
// a change of the save that gives none).
import type { ReactNode } from 'react';

import type { GameState, RosterView } from '../api/index.ts';
import type { ViewKey } from './view-records.ts';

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
  // The program and conference the program and conference pages show, and the latter's tab.
  place: { program: number | null; conference: string | null; tab: string };
  onTab: (tab: string) => void;
  // Switches to another view, as the navigation does (a view's own links: "Scoreboard", the
  // preview's lineup link, Game Day's Continue).
  go: (view: ViewKey) => void;
  // An editor reports whether it holds changes not yet saved (true while it does, false once
  // saved, discarded or closed); the budget's feeds the phase action's confirmation.
  onDirty: (dirty: boolean) => void;
  // The recruiting page reports the week's pitches and scouts not yet used.
  onUnused: (unused: { pitches: number; scouts: number }) => void;
  // A view's own command that must finish before the season moves on (a cut) holds the phase
  // actions while it runs: true as it starts, false when it ends or the view closes.
  onBusy: (busy: boolean) => void;
}
