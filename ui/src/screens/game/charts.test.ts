import assert from 'node:assert/strict';
import { test } from 'node:test';

import { lcgNext, scatterSeed, scatterSpot, setRows, shotLabel, shotMarks } from './shot-chart.ts';
import { play } from './test-fixtures.ts';
import { axisEnd, nearestPoint, winGeometry, winLabel, winPoints, winTip } from './win-chart.ts';

test('win points: the tip and one per play shown, no more than the entries', () => {
  const plays = [play({ period: 1, clock: 1100 }), play({ period: 2, clock: 600 }), play({ period: 3, clock: 100 })];
  assert.deepEqual(winPoints([0.5, 0.6, 0.7, 0.8], plays), [
    { t: 0, p: 0.5 },
    { t: 100, p: 0.6 },
    { t: 1800, p: 0.7 },
    { t: 2600, p: 0.8 },
  ]);
  // Staging: fewer plays shown than entries.
  assert.equal(winPoints([0.5, 0.6, 0.7, 0.8], plays.slice(0, 1)).length, 2);
  assert.equal(winPoints([0.5], plays).length, 1);
  assert.equal(winPoints([], plays).length, 0);
});

test('the axis grows with each overtime', () => {
  assert.deepEqual([1, 2, 3, 4, 5].map(axisEnd), [2400, 2400, 2700, 3000, 3300]);
});

test('win geometry: scales, dashes and labels', () => {
  const g = winGeometry(
    [
      { t: 0, p: 0.5 },
      { t: 1200, p: 1 },
      { t: 2400, p: 0 },
    ],
    2,
    252,
  );
  // 8 left, 44 right: 200 wide; 8 top, 126 bottom.
  assert.deepEqual([g.x0, g.x1, g.y0, g.y1, g.mid], [8, 208, 8, 126, 67]);
  assert.deepEqual(g.xs, [8, 108, 208]);
  assert.deepEqual(g.ys, [67, 8, 126]);
  assert.equal(g.line, 'M8 67L108 8L208 126');
  assert.equal(g.area, 'M8 67L108 8L208 126L208 67L8 67Z');
  assert.deepEqual(g.dashes, [108, 208]);
  assert.deepEqual(g.periodLabels.map((l) => l.text), ['1st', '2nd']);
  assert.deepEqual(g.sideLabels.map((l) => [l.y, l.text]), [[8, '100'], [67, '50'], [126, '100']]);
  // Two overtimes: the axis runs to 3,000 and each overtime starts a dashed line.
  const ot = winGeometry([{ t: 0, p: 0.5 }], 4, 292);
  assert.deepEqual(ot.dashes, [104, 200, 224]);
  assert.deepEqual(ot.periodLabels.map((l) => [l.x, l.text]), [[56, '1st'], [152, '2nd'], [224, 'OT']]);
});

test('pointing, tips and the label', () => {
  assert.equal(nearestPoint([8, 108, 208], 60), 1);
  assert.equal(nearestPoint([8, 108, 208], 57), 0);
  // Halfway: the later point.
  assert.equal(nearestPoint([8, 108, 208], 58), 1);
  assert.equal(nearestPoint([8, 108, 208], 300), 2);
  assert.equal(nearestPoint([], 10), null);
  const plays = [play({ period: 4, clock: 12.34, score: [80, 79] })];
  const points = [
    { t: 0, p: 0.5 },
    { t: 2987.66, p: 0.234 },
  ];
  assert.deepEqual(winTip(0, points, plays, 'South'), { when: 'Tip', score: '0-0', chance: 'South 50%' });
  assert.deepEqual(winTip(1, points, plays, 'South'), { when: 'OT 2 · 12.3', score: '80-79', chance: 'South 23%' });
  assert.equal(winLabel(0.234, ['North', 'South']), 'Win probability: South 23%, North 77%');
});

test('the scatter generator and its seed', () => {
  const next: Array<[number, number]> = [
    [0, 1013904223],
    [1, 1015568748],
    [4294967295, 1012239698],
    [123456789, 920370032],
  ];
  for (const [n, want] of next) assert.equal(lcgNext(n), want);
  assert.equal(scatterSeed(play({ period: 1, clock: 1181.5853, player: 301 }), 2), 1237495148);
  assert.equal(scatterSeed(play({ period: 2, clock: 0, player: null }), 0), 15838);
  // Past 2^32 the seed wraps.
  assert.equal(scatterSeed(play({ period: 1, clock: 1200, player: 100000000 }), 7), 61788742);
  // Draws 0.48423... and 0.57335... for a three.
  const [x, y] = scatterSpot(play({ period: 1, clock: 1181.5853, player: 301, zone: 'three' }), 2);
  const angle = (0.4842344436328858 - 0.5) * 2.9;
  const r = 245 + 40 * 0.5733560021035373;
  assert.ok(Math.abs(x - (250 + r * Math.sin(angle))) < 1e-9 && Math.abs(y - (52 + r * Math.cos(angle))) < 1e-9);
  const [mx, my] = scatterSpot(play({ period: 2, clock: 0, player: null, zone: 'mid' }), 0);
  const ma = (0.374123313697055 - 0.5) * 2.6;
  const mr = 95 + 120 * 0.8447995632886887;
  assert.ok(Math.abs(mx - (250 + mr * Math.sin(ma))) < 1e-9 && Math.abs(my - (52 + mr * Math.cos(ma))) < 1e-9);
});

test('shot marks, sets and the label', () => {
  const plays = [
    play({ kind: 'shot', team: 1, zone: 'three', spot: [3, 4.5], made: true, set: 'spot_up' }),
    play({ kind: 'shot', team: 0, zone: 'rim', made: true, set: 'roll' }),
    play({ kind: 'rebound', team: 1 }),
    play({ kind: 'shot', team: 1, zone: 'mid', made: false, set: 'isolation', clock: 500 }),
    play({ kind: 'shot', team: 1, zone: null, made: false, set: 'isolation' }),
    play({ kind: 'shot', team: 1, zone: 'rim', made: false, set: 'isolation', spot: [25, 6] }),
    play({ kind: 'shot', team: 1, zone: 'rim', made: true, set: 'putback', spot: [26, 5] }),
  ];
  const marks = shotMarks(plays, 1);
  assert.deepEqual(marks.map((m) => m.index), [0, 3, 5, 6]);
  assert.deepEqual([marks[0]!.x, marks[0]!.y, marks[0]!.made], [30, 45, true]);
  const [sx, sy] = scatterSpot(plays[3]!, 3);
  assert.deepEqual([marks[1]!.x, marks[1]!.y], [sx, sy]);
  // The same game scatters the same way.
  assert.deepEqual(shotMarks(plays, 1), marks);
  assert.deepEqual(setRows(plays, 1), [
    { label: 'Isolation', text: '0-2' },
    { label: 'Spot-up', text: '1-1' },
    { label: 'Putback', text: '1-1' },
  ]);
  assert.equal(shotLabel('South', marks), 'South shot chart: 2 of 4');
});
