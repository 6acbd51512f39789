import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { GameDayView } from '../../api/game_day.ts';
import { flowLine, reportLineScore, teamLeaders, turningPoints } from './game-report.ts';
import { line, person, play, view } from './test-fixtures.ts';

function withPeriods(v: GameDayView, away: number[], home: number[]): GameDayView {
  const sum = (xs: number[]) => xs.reduce((a, b) => a + b, 0);
  const [a, h] = v.state.teams;
  return { ...v, state: { ...v.state, teams: [{ ...a, periods: away, points: sum(away) }, { ...h, periods: home, points: sum(home) }] } };
}

test('line score: one column at halftime, every period at the end', () => {
  const half = reportLineScore(withPeriods(view(), [31], [28]), false);
  assert.deepEqual(half.columns, ['1', 'T']);
  assert.deepEqual(half.rows.map((r) => [r.periods, r.total]), [[[31], 31], [[28], 28]]);
  // At halftime the second half has just begun: the total is the first half's.
  const early = reportLineScore(withPeriods(view(), [31, 0], [28, 0]), false);
  assert.deepEqual(early.columns, ['1', 'T']);
  const final = reportLineScore(withPeriods(view(), [31, 30, 8, 10], [28, 33, 8, 7]), true);
  assert.deepEqual(final.columns, ['1', '2', 'OT', 'OT2', 'T']);
  assert.deepEqual(final.rows.map((r) => r.total), [79, 76]);
  assert.deepEqual(reportLineScore(withPeriods(view(), [40, 30], [35, 41]), true).columns, ['1', '2', 'T']);
});

test('leaders: highest value, the earlier line on ties, only above zero', () => {
  const players = { '1': person('Al One'), '2': person('Bo Two'), '3': person('Cy Three') };
  const lines = [line(1, { pts: 12, orb: 1, drb: 4 }), line(2, { pts: 12, drb: 6 }), line(3, { pts: 3, orb: 2, drb: 3 })];
  assert.deepEqual(teamLeaders(lines, players), ['One 12 PTS', 'Two 6 REB']);
  assert.deepEqual(teamLeaders([line(9, { ast: 2 })], players), ['Player 2 AST']);
  assert.deepEqual(teamLeaders([], players), []);
});

test('the flow line', () => {
  const plays = [
    play({ kind: 'shot', team: 0, made: true, zone: 'rim', score: [2, 0] }),
    play({ kind: 'shot', team: 1, made: true, zone: 'three', score: [2, 3] }),
    play({ kind: 'free_throw', team: 0, made: true, score: [3, 3] }),
  ];
  assert.equal(flowLine(plays, ['North', 'South']), '1 lead changes · 1 ties · Largest lead North 2, South 1');
});

test('turning points: the three largest swings of shots, turnovers and free throws', () => {
  const plays = [
    play({ kind: 'jump', team: 1, player: 300, period: 1, clock: 1200 }),
    play({ kind: 'shot', team: 1, player: 301, made: false, zone: 'rim', set: 'putback', period: 1, clock: 1100, score: [0, 2] }),
    play({ kind: 'turnover', team: 0, player: 100, turnover: 'travel', period: 2, clock: 64, score: [0, 2] }),
    play({ kind: 'rebound', team: 1, player: 302, period: 2, clock: 50, score: [0, 2] }),
    play({ kind: 'free_throw', team: 0, player: 101, made: true, period: 3, clock: 5, score: [1, 2] }),
    play({ kind: 'shot', team: 0, player: 102, made: false, zone: 'mid', period: 4, clock: 1, score: [1, 2] }),
  ];
  // The jump and the rebound swing a lot but are no turning points; the last entry is missing (0.5).
  const win = [0.5, 0.1, 0.2, 0.4, 0.95, 0.98];
  const points = turningPoints(view({ plays, win, over: true }));
  assert.deepEqual(
    points.map((p) => [p.index, p.when, p.text, p.side, p.swing]),
    [
      [5, 'OT · 1.0', 'P102 L102 misses a jumper', 0, '+48%'],
      [2, '2nd · 1:04', 'P100 L100 · Traveling', 1, '+20%'],
      [1, '1st · 18:20', 'P301 L301 misses the putback', 1, '+10%'],
    ],
  );
});
