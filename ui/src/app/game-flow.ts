// How a new GameState moves the in-game shell: the view it lands on, the version every view
// reloads on, and the achievements it unlocked.
import { useCallback, useRef, useState } from 'react';

import { commandClient, type GameState, type Phase } from '../api/index.ts';
import { useToast } from '../kit/index.ts';

export type ViewKey = string;

export function defaultView(phase: Phase): ViewKey {
  if (phase === 'regular_season') return 'home';
  if (phase === 'postseason') return 'postseason';
  return 'phase';
}

// A new phase opens its default view; a newly waiting game of the user's opens Game Day, and
// that second switch wins over the first.
export function viewAfter(shown: GameState, next: GameState, view: ViewKey): ViewKey {
  let out = view;
  if (next.phase !== shown.phase) out = defaultView(next.phase);
  if (next.game_day && next.game_day.game_id !== shown.game_day?.game_id) out = 'game';
  return out;
}

export interface GameFlow {
  state: GameState;
  view: ViewKey;
  version: number;
  setView: (view: ViewKey) => void;
  applyGameState: (next: GameState) => void;
  // A view that changed the save without a new GameState asks the others to reload.
  bumpVersion: () => void;
}

export function useGameFlow(initial: GameState, initialView: ViewKey = defaultView(initial.phase)): GameFlow {
  const toast = useToast();
  const [flow, setFlow] = useState({ state: initial, view: initialView, version: 0 });
  const shown = useRef(flow);
  shown.current = flow;

  const applyGameState = useCallback(
    (next: GameState) => {
      const now = shown.current;
      const moved = { state: next, view: viewAfter(now.state, next, now.view), version: now.version + 1 };
      shown.current = moved;
      setFlow(moved);
      commandClient.takeUnlocks().then(
        (unlocks) => {
          for (const u of unlocks) toast({ title: `Achievement · ${u.name}`, body: u.description, tone: 'good' });
        },
        () => {},
      );
    },
    [toast],
  );
  const setView = useCallback((view: ViewKey) => setFlow((f) => ({ ...f, view })), []);
  const bumpVersion = useCallback(() => setFlow((f) => ({ ...f, version: f.version + 1 })), []);
  return { ...flow, setView, applyGameState, bumpVersion };
}
