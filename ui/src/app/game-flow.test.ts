import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { GameState } from '../api/index.ts';
import { defaultView, viewAfter } from './game-flow.ts';
import { gameState } from './test-state.ts';

const state = gameState;

test('each phase has its default view', () => {
  assert.equal(defaultView('regular_season'), 'home');
  assert.equal(defaultView('postseason'), 'postseason');
  for (const p of ['preseason', 'postseason_wrap', 'program_investment', 'roster_attrition', 'recruiting', 'class_rankings', 'development'] as const) {
    assert.equal(defaultView(p), 'phase', p);
  }
});

test('where a new GameState lands', () => {
  const waiting = { game_id: 9, started: false };
  const cases: Array<[string, Partial<GameState>, Partial<GameState>, string]> = [
    ['same phase, no game: the view stays', {}, {}, 'standings'],
    ['a new phase opens its default view', { phase: 'preseason' }, { phase: 'regular_season' }, 'home'],
    ['a waiting game opens Game Day', {}, { game_day: waiting }, 'game'],
    ['a new phase with a waiting game ends on Game Day', { phase: 'regular_season' }, { phase: 'postseason', game_day: waiting }, 'game'],
    ['the same game again leaves the view', { game_day: waiting }, { game_day: { ...waiting, started: true } }, 'standings'],
    ['another game opens Game Day', { game_day: waiting }, { game_day: { game_id: 10, started: false } }, 'game'],
  ];
  for (const [label, shown, next, expected] of cases) {
    assert.equal(viewAfter(state(shown), state(next), 'standings'), expected, label);
  }
});
