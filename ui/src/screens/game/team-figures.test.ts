import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { Play } from '../../api/game_day.ts';
import { comparisonRows, teamFigures } from './team-figures.ts';
import { line, play } from './test-fixtures.ts';

test('box totals and bench points from the lines', () => {
  const lines = [
    [line(1, { fgm: 5, fga: 10, tpm: 1, tpa: 4, ftm: 3, fta: 4, orb: 2, drb: 5, ast: 3, tov: 2, stl: 1, blk: 1, pts: 14 }), line(2, { started: false, fgm: 2, fga: 3, orb: 1, pts: 5, tov: 1 })],
    [line(3, { pts: 9, started: false }), line(4, { pts: 4 })],
  ] as const;
  const [a, h] = teamFigures(lines, []);
  assert.deepEqual([a.fgm, a.fga, a.tpm, a.tpa, a.ftm, a.fta, a.orb, a.reb, a.ast, a.tov, a.stl, a.blk, a.bench], [7, 13, 1, 4, 3, 4, 3, 8, 3, 3, 1, 1, 5]);
  assert.equal(h.bench, 9);
});

test('points by how the possession began', () => {
  const H = 1;
  const A = 0;
  const plays: Play[] = [
    play({ kind: 'jump', team: H }),
    // A steal, then home scores twice on that possession: a missed shot's putback too.
    play({ kind: 'turnover', team: A }),
    play({ kind: 'shot', team: H, made: false, zone: 'three' }),
    play({ kind: 'rebound', team: H, offensive: true }),
    play({ kind: 'shot', team: H, made: true, zone: 'rim', set: 'putback' }),
    // Away after a make: none of the four.
    play({ kind: 'shot', team: A, made: true, zone: 'mid' }),
    // Home: a turnover start, an and-one at the rim on the break and its free throw.
    play({ kind: 'turnover', team: A }),
    play({ kind: 'shot', team: H, made: true, zone: 'rim', set: 'transition' }),
    play({ kind: 'free_throw', team: H, made: true }),
    // Away off a defensive rebound, then home's turnover start ends at the half.
    play({ kind: 'shot', team: H, made: false, zone: 'mid' }),
    play({ kind: 'rebound', team: A, offensive: false }),
    play({ kind: 'shot', team: A, made: true, zone: 'three', set: 'transition' }),
    play({ kind: 'turnover', team: A }),
    play({ kind: 'period_end', team: A }),
    play({ kind: 'shot', team: H, made: true, zone: 'rim', set: 'post_up' }),
    // A missed free throw and a second-chance three for away.
    play({ kind: 'free_throw', team: A, made: false }),
    play({ kind: 'rebound', team: A, offensive: true }),
    play({ kind: 'shot', team: A, made: true, zone: 'three' }),
  ];
  const [a, h] = teamFigures([[], []], plays);
  const four = (f: typeof a) => [f.paint, f.secondChance, f.offTurnovers, f.fastBreak];
  assert.deepEqual(four(h), [6, 2, 3, 2]);
  assert.deepEqual(four(a), [0, 3, 0, 3]);
});

test('comparison rows: the better side, lower turnovers, percentages', () => {
  const lines = [[line(1, { fgm: 4, fga: 8, tpm: 0, tpa: 0, ftm: 2, fta: 2, tov: 3, ast: 5 })], [line(2, { fgm: 5, fga: 10, tpm: 2, tpa: 5, tov: 5, ast: 5 })]] as const;
  const rows = comparisonRows(teamFigures(lines, []));
  assert.deepEqual(
    rows.map((r) => r.label),
    ['FG%', '3P%', '3PM', 'FT%', 'REB', 'ORB', 'AST', 'TOV', 'STL', 'BLK', 'Points in the paint', 'Second-chance points', 'Points off turnovers', 'Fast-break points', 'Bench points'],
  );
  const by = Object.fromEntries(rows.map((r) => [r.label, r]));
  assert.deepEqual(by['FG%'], { label: 'FG%', away: '.500', home: '.500', better: null });
  assert.deepEqual(by['3P%'], { label: '3P%', away: '---', home: '.400', better: 1 });
  assert.deepEqual(by['FT%'], { label: 'FT%', away: '1.000', home: '---', better: 0 });
  assert.equal(by['TOV']!.better, 0);
  assert.equal(by['AST']!.better, null);
  assert.equal(by['3PM']!.better, 1);
});
