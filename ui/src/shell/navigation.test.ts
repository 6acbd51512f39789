import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { GameState } from '../api/index.ts';
import { eyebrow, navItems, parseSeen, prestigeRank, shownView, viewWeek, type NavInputs } from './navigation.ts';
import { gameState } from '../app/test-state.ts';
import type { ViewKey } from './view-records.ts';

const state = gameState;

const nav = (game: Partial<GameState>, patch: Partial<NavInputs> = {}) =>
  navItems({
    game: state(game),
    view: 'home',
    preseason: { picksLeft: 0, lineupSet: false, seen: [] },
    unplacedPoints: 0,
    ...patch,
  });
const keys = (items: ReturnType<typeof navItems>) => items.map((i) => i.key).join(' ');

test('the navigation of each phase: its tasks, then the groups without the views that are tasks', () => {
  const cases: Array<[string, Partial<GameState>, string]> = [
    [
      'preseason',
      { phase: 'preseason' },
      'phase positions training rotation schedule home my-program roster strategy stats finances scoreboard standings rankings leaderboards career history',
    ],
    [
      'regular season with a game waiting',
      { game_day: { game_id: 1, started: false } },
      'game home my-program schedule roster rotation strategy stats finances scoreboard standings rankings leaderboards career history',
    ],
    [
      'postseason',
      { phase: 'postseason' },
      'postseason home my-program schedule roster rotation strategy stats finances scoreboard standings rankings leaderboards career history',
    ],
    [
      'season review with promotion',
      { phase: 'postseason_wrap', promotion: 1 },
      'phase national conference-summary promotion awards evaluation home my-program schedule roster rotation strategy stats finances scoreboard standings rankings leaderboards postseason career history',
    ],
    [
      'budget',
      { phase: 'program_investment' },
      'phase home my-program schedule roster rotation strategy stats scoreboard standings rankings leaderboards postseason career history',
    ],
    [
      'roster turnover',
      { phase: 'roster_attrition' },
      'phase draft cuts home my-program schedule roster rotation strategy stats finances scoreboard standings rankings leaderboards postseason career history',
    ],
    [
      'development',
      { phase: 'development' },
      'phase home my-program schedule roster rotation strategy stats finances scoreboard standings rankings leaderboards postseason class-rankings career history',
    ],
  ];
  for (const [name, game, want] of cases) assert.equal(keys(nav(game)), want, name);
});

test('preseason tasks are done by being seen, by picks used or by a saved rotation', () => {
  const items = nav({ phase: 'preseason' }, { preseason: { picksLeft: 2, lineupSet: true, seen: ['schedule'] } });
  const task = (k: string) => items.find((i) => i.key === k);
  assert.deepEqual([task('positions')?.done, task('training')?.done, task('rotation')?.done, task('schedule')?.done], [false, false, true, true]);
  assert.equal(task('training')?.badge, 2);
  const review = nav({ phase: 'postseason_wrap' }, { unplacedPoints: 3 });
  assert.equal(review.find((i) => i.key === 'evaluation')?.badge, 3);
});

test('views that do not exist in a state show Home', () => {
  const cases: Array<[Partial<GameState>, ViewKey, string]> = [
    [{ phase: 'regular_season' }, 'phase', 'home'],
    [{ phase: 'preseason' }, 'phase', 'phase'],
    [{ phase: 'recruiting' }, 'cuts', 'home'],
    [{ phase: 'roster_attrition' }, 'cuts', 'cuts'],
    [{ phase: 'regular_season' }, 'training', 'home'],
    [{ phase: 'class_rankings' }, 'class-rankings', 'home'],
    [{ phase: 'development' }, 'class-rankings', 'class-rankings'],
    [{ phase: 'program_investment' }, 'awards', 'home'],
    [{ phase: 'postseason_wrap', promotion: 0 }, 'promotion', 'home'],
    [{ phase: 'postseason_wrap', promotion: 2 }, 'promotion', 'promotion'],
    [{ phase: 'regular_season' }, 'game', 'game'],
  ];
  for (const [game, view, want] of cases) assert.equal(shownView(state(game), view), want, `${game.phase} ${view}`);
});

test('the eyebrow: year, phase, the recruiting week or wave, and the record once games are played', () => {
  const rec = { w: 5, l: 2, conf_w: 1, conf_l: 1 };
  assert.equal(eyebrow(state({}), rec), '2030 · Regular Season · 5-2 (1-1)');
  assert.equal(eyebrow(state({}), { w: 0, l: 0, conf_w: 0, conf_l: 0 }), '2030 · Regular Season');
  assert.equal(eyebrow(state({}), rec, false), '2030 · Regular Season');
  assert.equal(eyebrow(state({ phase: 'recruiting', recruiting_week: 3 }), null), '2030 · Recruiting · Week 3');
  assert.equal(eyebrow(state({ phase: 'recruiting', recruiting_week: 5, signing_wave: 1 }), null), '2030 · Recruiting · Wave 2');
  assert.equal(eyebrow(state({ phase: 'recruiting', recruiting_week: 6 }), null), '2030 · Recruiting');
});

test('the week views open on, the stored seen tasks and the prestige rank', () => {
  assert.equal(viewWeek(state({ week: 5 })), 4);
  assert.equal(viewWeek(state({ week: 1 })), 1);
  assert.equal(viewWeek(state({ phase: 'preseason', week: null })), 1);
  assert.equal(viewWeek(state({ phase: 'postseason', week: null })), 14);
  assert.equal(viewWeek(state({ week: 20 })), 14);
  assert.deepEqual(parseSeen('["positions","bogus",3,"schedule","positions"]'), ['positions', 'schedule']);
  assert.deepEqual(parseSeen('{"positions":1}'), []);
  assert.deepEqual(parseSeen('not json'), []);
  assert.deepEqual(parseSeen(null), []);
  assert.equal(prestigeRank(70, [90, 70, 80, 60, 70]), 3);
});
