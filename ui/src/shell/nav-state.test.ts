import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { GameState } from '../api/index.ts';
import { gameState } from '../app/test-state.ts';
import { navReducer, startNav, type NavAction, type NavState } from './nav-state.ts';

const USER = 7;
const run = (actions: NavAction[], from: NavState = startNav('standings')) => actions.reduce(navReducer, from);
const where = (nav: NavState) =>
  `${nav.view} p${nav.program ?? '-'} c${nav.conference ?? '-'} ${nav.tab} | ${nav.history.map((h) => `${h.view}:${h.view === "conference" ? h.conference : (h.program ?? "-")}`).join(' ')}`;

test('moving around the shell and back', () => {
  const choose = (key: NavState['view']): NavAction => ({ type: 'choose', key, userProgram: USER });
  const program = (id: number): NavAction => ({ type: 'openProgram', id, userProgram: USER });
  const conference = (abbrev: string): NavAction => ({ type: 'openConference', abbrev });
  const back: NavAction = { type: 'back' };
  const cases: Array<[string, NavAction[], string]> = [
    ['a navigation item only switches the view', [choose('roster')], 'roster p- c- overview | '],
    ['the own program page starts a Back trail from the place left', [choose('my-program')], 'my-program p7 c- overview | standings:-'],
    ['choosing the own program page again keeps its trail', [choose('my-program'), choose('my-program')], 'my-program p7 c- overview | standings:-'],
    ['another program opens the program page', [program(3)], 'program p3 c- overview | standings:-'],
    ['the user program opens as his own page', [program(USER)], 'my-program p7 c- overview | standings:-'],
    ['the page already shown is not pushed again', [program(3), program(3)], 'program p3 c- overview | standings:-'],
    ['from page to page the trail grows', [program(3), conference('BIG'), program(4)], 'program p4 cBIG overview | standings:- program:3 conference:BIG'],
    ['from another view the trail starts again', [program(3), choose('roster'), program(4)], 'program p4 c- overview | roster:3'],
    ['a conference opens on its overview', [conference('BIG'), { type: 'setTab', tab: 'history' }], 'conference p- cBIG history | standings:-'],
    ['Back restores the view, the targets and the tab', [conference('BIG'), { type: 'setTab', tab: 'history' }, program(3), back], 'conference p- cBIG history | standings:-'],
    ['Back to the first place', [program(3), program(4), back, back], 'standings p- c- overview | '],
    ['Back with nothing behind goes home', [back], 'home p- c- overview | '],
  ];
  for (const [label, actions, expected] of cases) assert.equal(where(run(actions)), expected, label);
});

test('a new GameState moves the view as the game flow says, and keeps the trail', () => {
  const next = (shown: Partial<GameState>, to: Partial<GameState>): NavAction => ({ type: 'gameState', shown: gameState(shown), next: gameState(to) });
  const onPage = run([{ type: 'openProgram', id: 3, userProgram: USER }]);
  const same = navReducer(onPage, next({}, {}));
  assert.equal(same, onPage, 'the same phase with no new game changes nothing');
  const moved = navReducer(onPage, next({ phase: 'regular_season' }, { phase: 'postseason' }));
  assert.equal(where(moved), 'postseason p3 c- overview | standings:-');
  const game = navReducer(onPage, next({}, { game_day: { game_id: 4, started: false } }));
  assert.equal(game.view, 'game');
});
