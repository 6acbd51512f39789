// How a new GameState moves the in-game shell: the view it lands on, the version every view
// reloads on (the client's kept reads go with the old one), and the achievements it unlocked.
import { useCallback, useRef, useState } from 'react';

import { commandClient, forgetReads, type GameState, type Phase } from '../api/index.ts';
import { useToast } from '../kit/index.ts';
import { navReducer, startNav, type NavAction, type NavState } from '../shell/nav-state.ts';
import type { ViewKey } from '../shell/view-records.ts';

export type { ViewKey };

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
  nav: NavState;
  version: number;
  navigate: (action: NavAction) => void;
  applyGameState: (next: GameState) => void;
  // A view that changed the save without a new GameState asks the others to reload.
  bumpVersion: () => void;
}

interface Flow {
  state: GameState;
  nav: NavState;
  version: number;
}

export function useGameFlow(initial: GameState, initialView: ViewKey = defaultView(initial.phase)): GameFlow {
  const toast = useToast();
  const [flow, setFlow] = useState<Flow>(() => ({ state: initial, nav: startNav(initialView), version: 0 }));
  // The state shown now, read by states that arrive before the next render.
  const shown = useRef(flow);
  shown.current = flow;

  const applyGameState = useCallback(
    (next: GameState) => {
      const now = shown.current;
      const moved = {
        state: next,
        nav: navReducer(now.nav, { type: 'gameState', shown: now.state, next }),
        version: now.version + 1,
      };
      shown.current = moved;
      forgetReads();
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
  const navigate = useCallback((action: NavAction) => {
    setFlow((f) => {
      const nav = navReducer(f.nav, action);
      const moved = nav === f.nav ? f : { ...f, nav };
      shown.current = moved;
      return moved;
    });
  }, []);
  const bumpVersion = useCallback(() => {
    forgetReads();
    setFlow((f) => ({ ...f, version: f.version + 1 }));
  }, []);
  return { ...flow, navigate, applyGameState, bumpVersion };
}
