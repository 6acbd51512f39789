// Where the shell stands and how it got there: the view shown, the program and conference that
// the program and conference pages show, and the places the Back buttons return to. One pure
// reducer, so every way of moving (the navigation, the openers, Back and a new GameState) is
// worked out in one place and can be tested without a page.
import type { GameState } from '../api/index.ts';
import { viewAfter } from '../app/game-flow.ts';
import { VIEWS, type ViewKey } from './view-records.ts';

export interface Place {
  view: ViewKey;
  program: number | null;
  conference: string | null;
  tab: string;
}

export interface NavState extends Place {
  history: Place[];
}

export type NavAction =
  | { type: 'choose'; key: ViewKey; userProgram: number }
  | { type: 'openProgram'; id: number; userProgram: number }
  | { type: 'openConference'; abbrev: string }
  | { type: 'setTab'; tab: string }
  | { type: 'back' }
  | { type: 'gameState'; shown: GameState; next: GameState };

export const startNav = (view: ViewKey): NavState => ({ view, program: null, conference: null, tab: 'overview', history: [] });

const place = ({ view, program, conference, tab }: NavState): Place => ({ view, program, conference, tab });

// Leaving for a program or conference page: from another such page the place is added on top,
// from any other view the history starts again with it.
const pushed = (nav: NavState): Place[] => (VIEWS[nav.view].page ? [...nav.history, place(nav)] : [place(nav)]);

export function navReducer(nav: NavState, action: NavAction): NavState {
  switch (action.type) {
    case 'choose':
      // The user's own program page starts a fresh Back trail from the place being left.
      if (action.key === 'my-program' && nav.view !== 'my-program') {
        return { ...nav, view: 'my-program', program: action.userProgram, history: [place(nav)] };
      }
      return { ...nav, view: action.key };
    case 'openProgram': {
      const view: ViewKey = action.id === action.userProgram ? 'my-program' : 'program';
      if (nav.view === view && nav.program === action.id) return nav;
      return { ...nav, history: pushed(nav), view, program: action.id };
    }
    case 'openConference':
      if (nav.view === 'conference' && nav.conference === action.abbrev) return nav;
      return { ...nav, history: pushed(nav), view: 'conference', conference: action.abbrev, tab: 'overview' };
    case 'setTab':
      return { ...nav, tab: action.tab };
    case 'back': {
      const last = nav.history[nav.history.length - 1];
      if (!last) return { ...nav, view: 'home' };
      return { ...last, history: nav.history.slice(0, -1) };
    }
    case 'gameState': {
      const view = viewAfter(action.shown, action.next, nav.view);
      return view === nav.view ? nav : { ...nav, view };
    }
  }
}
