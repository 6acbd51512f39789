import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { DevelopmentReport, DevelopmentReportRow, GrowthBreakdown } from '../../api/index.ts';
import {
  ceilingMultiplier,
  FACTOR_COLUMNS,
  factorCell,
  factorPoints,
  factorSub,
  filterPlayers,
  formulaParts,
  gainOf,
  gainShown,
  groupCounts,
  multiplierText,
  multiplierTone,
  programTiles,
  ratingChanges,
  selectedRow,
  summaryTiles,
  waterfall,
  type FactorKey,
} from './development-report.ts';

// Ben Bolt's recorded growth of the real answer.
const BEN: GrowthBreakdown = {
  points: { grade: 4.0, staff: 0.0, budget: -0.24, facility: 0.0, play: 0.376, roll: 0.8272, ceiling: -0.5 },
  gain: 4.4632,
  staff: 1.0,
  budget: 0.94,
  facility: 1.0,
  play: 1.1,
  roll: 1.2,
  practice: 2,
  performance: 3,
  share: 0.3,
};

function row(id: number, position: DevelopmentReportRow['position'], before: number, after: number, factors: GrowthBreakdown | null = null, expected: number | null = 4): DevelopmentReportRow {
  return {
    player_id: id,
    name: `Player ${id}`,
    position,
    class: 'SO',
    potential: 'B',
    ovr_before: before,
    ovr_after: after,
    expected,
    ratings: [],
    factors,
  };
}

const withFactors = (f: Partial<GrowthBreakdown>, points: Partial<GrowthBreakdown['points']> = {}): GrowthBreakdown => ({
  ...BEN,
  ...f,
  points: { ...BEN.points, ...points },
});

const PROGRAM: NonNullable<DevelopmentReport['program']> = {
  staff_rating: 50,
  budget: 1_250_000,
  staff: 1.04,
  money: 0.94,
  practice: { level: 2, multiplier: 1.0 },
  performance: { level: 4, multiplier: 1.003 },
};

const column = (key: FactorKey) => FACTOR_COLUMNS.find((c) => c.key === key)!;

describe('gains', () => {
  test('the recorded gain wins over the change of the overall; without factors the change counts', () => {
    assert.equal(gainOf(row(1, 'SG', 55, 60, BEN)), 4.4632);
    assert.equal(gainOf(row(2, 'SG', 55, 58)), 3);
    assert.equal(gainOf(row(3, 'SG', 55, 53)), -2);
    // A gain that could not be written (null) falls back to the overalls.
    assert.equal(gainOf(row(4, 'SG', 50, 51, withFactors({ gain: null }))), 1);
  });

  test('shown in tenths with factors, whole without', () => {
    assert.deepEqual(gainShown(4.4632, true), { value: 4.5, digits: 1 });
    assert.deepEqual(gainShown(4.44, true), { value: 4.4, digits: 1 });
    assert.deepEqual(gainShown(3, false), { value: 3, digits: 0 });
  });
});

describe('multipliers', () => {
  test('text: a times sign and two decimals; nothing recorded is a dash', () => {
    const cases: Array<[number | null, string]> = [
      [1.08, '×1.08'],
      [1, '×1.00'],
      [0.935, '×0.94'],
      [1.2, '×1.20'],
      [null, '—'],
    ];
    for (const [m, text] of cases) assert.equal(multiplierText(m), text, String(m));
  });

  test('the ceiling: gain over what the gain would have been without it, 1 when that is not positive', () => {
    const cases: Array<[number, number, number]> = [
      // gain, ceiling points, multiplier
      [4.4632, -0.5, 4.4632 / 4.9632],
      [3, 0, 1],
      [1, 1, 1], // nothing before the ceiling
      [0.5, 1, 1], // the ceiling added more than the gain
    ];
    for (const [gain, ceiling, m] of cases) {
      assert.ok(Math.abs(ceilingMultiplier(withFactors({ gain }, { ceiling })) - m) < 1e-12, `${gain} ${ceiling}`);
    }
  });

  test('tones: good above 1.005, bad below 0.995, muted between and when missing', () => {
    const cases: Array<[number | null, string]> = [
      [1.006, 'good'],
      [1.005, 'muted'],
      [1, 'muted'],
      [0.995, 'muted'],
      [0.994, 'bad'],
      [null, 'muted'],
    ];
    for (const [m, tone] of cases) assert.equal(multiplierTone(m), tone, String(m));
  });

  test('program tiles: staff shown as a rating, the budget as money, the facility levels', () => {
    assert.deepEqual(programTiles(PROGRAM), [
      { label: 'Staff · 69', value: '×1.04', tone: 'good' },
      { label: 'Budget · $1.25M', value: '×0.94', tone: 'bad' },
      { label: 'Practice · L2', value: '×1.00', tone: 'muted' },
      { label: 'Performance · L4', value: '×1.00', tone: 'muted' },
    ]);
  });
});

describe('factor cells', () => {
  const ben = row(1, 'SG', 55, 60, BEN);

  test('in points: the points on a 2.5 scale, the multiplier in the caption unless the heading carries it', () => {
    const cases: Array<[FactorKey, typeof PROGRAM | null, ReturnType<typeof factorCell>]> = [
      ['staff', PROGRAM, { kind: 'bar', value: 0, scale: 2.5, caption: undefined }],
      ['budget', PROGRAM, { kind: 'bar', value: -0.24, scale: 2.5, caption: undefined }],
      // Without the program's figures there is no sub-heading, so the cell names the multiplier.
      ['budget', null, { kind: 'bar', value: -0.24, scale: 2.5, caption: '×0.94' }],
      ['facility', PROGRAM, { kind: 'bar', value: 0, scale: 2.5, caption: 'P2 · Perf 3 · ×1.00' }],
      ['play', PROGRAM, { kind: 'bar', value: 0.376, scale: 2.5, caption: '×1.10' }],
      ['roll', PROGRAM, { kind: 'bar', value: 0.8272, scale: 2.5, caption: '×1.20' }],
      ['ceiling', PROGRAM, { kind: 'bar', value: -0.5, scale: 2.5, caption: '×0.90' }],
    ];
    for (const [key, program, cell] of cases) assert.deepEqual(factorCell(ben, column(key), 'points', program), cell, key);
  });

  test('as multipliers: multiplier − 1 on a 0.3 scale labelled by its text, the signed points below', () => {
    const cases: Array<[FactorKey, ReturnType<typeof factorCell>]> = [
      ['staff', { kind: 'bar', value: 0, scale: 0.3, text: '×1.00', caption: '0.0' }],
      ['budget', { kind: 'bar', value: 0.94 - 1, scale: 0.3, text: '×0.94', caption: '−0.2' }],
      ['facility', { kind: 'bar', value: 0, scale: 0.3, text: '×1.00', caption: 'P2 · Perf 3 · 0.0' }],
      ['play', { kind: 'bar', value: 1.1 - 1, scale: 0.3, text: '×1.10', caption: '+0.4' }],
      ['roll', { kind: 'bar', value: 1.2 - 1, scale: 0.3, text: '×1.20', caption: '+0.8' }],
      ['ceiling', { kind: 'bar', value: 4.4632 / 4.9632 - 1, scale: 0.3, text: '×0.90', caption: '−0.5' }],
    ];
    for (const [key, cell] of cases) assert.deepEqual(factorCell(ben, column(key), 'multipliers', PROGRAM), cell, key);
  });

  test('a ceiling under 0.05 points either way is a dash in both units; no factors, no cell', () => {
    for (const ceiling of [0.04, -0.04, 0, null]) {
      const r = row(2, 'C', 50, 52, withFactors({ gain: 2 }, { ceiling }));
      assert.deepEqual(factorCell(r, column('ceiling'), 'points', PROGRAM), { kind: 'dash' }, String(ceiling));
      assert.deepEqual(factorCell(r, column('ceiling'), 'multipliers', PROGRAM), { kind: 'dash' }, String(ceiling));
    }
    assert.equal(factorCell(row(3, 'C', 50, 52, withFactors({ gain: 2 }, { ceiling: 0.05 })), column('ceiling'), 'points', PROGRAM).kind, 'bar');
    for (const c of FACTOR_COLUMNS) assert.deepEqual(factorCell(row(4, 'C', 50, 52), c, 'points', PROGRAM), { kind: 'empty' }, c.key);
  });

  test('sorting by points, 0 without factors; sub-headings only on staff and budget with a program', () => {
    assert.deepEqual(
      FACTOR_COLUMNS.map((c) => factorPoints(ben, c.key)),
      [0, -0.24, 0, 0.376, 0.8272, -0.5],
    );
    assert.deepEqual(FACTOR_COLUMNS.map((c) => factorPoints(row(5, 'PG', 50, 55), c.key)), [0, 0, 0, 0, 0, 0]);
    assert.deepEqual(FACTOR_COLUMNS.map((c) => factorSub(c, PROGRAM)), ['×1.04', '×0.94', undefined, undefined, undefined, undefined]);
    assert.deepEqual(FACTOR_COLUMNS.map((c) => factorSub(c, null)), FACTOR_COLUMNS.map(() => undefined));
  });
});

describe('summary tiles', () => {
  test('with factors: tenths, the program points and the bench time lost over the whole roster', () => {
    const players = [
      row(1, 'SG', 55, 60, BEN, 4),
      row(2, 'PG', 50, 53, withFactors({ gain: 2.585 }, { staff: 0.1, budget: -0.15, facility: 0.2, play: -0.3 }), 2.5),
      row(3, 'PF', 56, 58, null, 0),
      row(4, 'C', 45, 45, withFactors({ gain: 0 }, { staff: 0.05, budget: 0, facility: 0, play: -0.26 }), null),
    ];
    assert.deepEqual(summaryTiles(players), [
      // (4.4632 + 2.585 + 2 + 0) / 4 = 2.26; grades (4 + 2.5 + 0 + 0) / 4 = 1.625
      { label: 'Average gain', value: '+2.3', sub: 'Grades average +1.6' },
      { label: 'Biggest gain', value: '+4.5', sub: 'Player 1', player: { id: 1, name: 'Player 1' } },
      // −0.24 + 0.1 − 0.15 + 0.2 + 0.05
      { label: 'Program added', value: '0.0', sub: 'OVR, whole roster' },
      { label: 'Lost to bench time', value: '−0.6', sub: 'OVR, whole roster' },
    ]);
  });

  test('without factors: whole gains, the improved count and the players', () => {
    const players = [row(1, 'SG', 55, 57), row(2, 'SF', 54, 55), row(3, 'C', 45, 45), row(4, 'PF', 50, 49)];
    assert.deepEqual(summaryTiles(players), [
      { label: 'Average gain', value: '+0.5', sub: 'Grades average +4.0' },
      { label: 'Biggest gain', value: '+2', sub: 'Player 1', player: { id: 1, name: 'Player 1' } },
      { label: 'Improved', value: '2 of 4' },
      { label: 'Players', value: '4' },
    ]);
  });

  test('no players: dashes and zero counts', () => {
    assert.deepEqual(summaryTiles([]), [
      { label: 'Average gain', value: '--' },
      { label: 'Biggest gain', value: '--' },
      { label: 'Improved', value: '0 of 0' },
      { label: 'Players', value: '0' },
    ]);
  });

  test('the first of equal biggest gains is named', () => {
    assert.equal(summaryTiles([row(7, 'SG', 50, 53), row(8, 'SG', 50, 53)])[1]!.sub, 'Player 7');
  });
});

describe('position groups and selection', () => {
  const players = [
    row(1, 'PG', 50, 51),
    row(2, 'SG', 50, 55),
    row(3, 'SF', 50, 52),
    row(4, 'PF', 50, 52),
    row(5, 'C', 50, 50),
    row(6, 'SF', 50, 54),
  ];

  test('counts per group and the filtered players, biggest gain first with ties in report order', () => {
    assert.deepEqual(groupCounts(players), { all: 6, guards: 2, forwards: 3, centers: 1 });
    const ids = (group: Parameters<typeof filterPlayers>[1]) => filterPlayers(players, group).map((p) => p.player_id);
    assert.deepEqual(ids('all'), [2, 6, 3, 4, 1, 5]);
    assert.deepEqual(ids('guards'), [2, 1]);
    assert.deepEqual(ids('forwards'), [6, 3, 4]);
    assert.deepEqual(ids('centers'), [5]);
    assert.deepEqual(filterPlayers(players.filter((p) => p.position !== 'C'), 'centers'), []);
  });

  test('the chosen row while shown, else the first, else none', () => {
    const guards = filterPlayers(players, 'guards');
    assert.equal(selectedRow(guards, 1)?.player_id, 1);
    assert.equal(selectedRow(guards, 6)?.player_id, 2);
    assert.equal(selectedRow(guards, null)?.player_id, 2);
    assert.equal(selectedRow([], 1), null);
  });
});

describe('the detail', () => {
  test('the waterfall steps in order and the total', () => {
    assert.deepEqual(waterfall(BEN), {
      steps: [
        { label: 'Grade', value: 4 },
        { label: 'Staff', value: 0 },
        { label: 'Budget', value: -0.24 },
        { label: 'Facility', value: 0 },
        { label: 'Play', value: 0.376 },
        { label: 'Roll', value: 0.8272 },
        { label: 'Ceiling', value: -0.5 },
      ],
      total: { label: 'Gain', value: 4.4632 },
    });
  });

  test('the formula line, multipliers in bold', () => {
    const parts = formulaParts(row(1, 'SG', 55, 60, BEN), BEN);
    assert.equal(
      parts.map((p) => p.text).join(''),
      '4.0 B · ×1.00 staff · ×0.94 budget · ×1.00 facilities (Practice L2, Performance L3) · ×1.10 play time (30.0% of team minutes) · ×1.20 roll',
    );
    assert.deepEqual(parts.filter((p) => p.bold).map((p) => p.text), ['×1.00', '×0.94', '×1.00', '×1.10', '×1.20']);
  });

  test('rating changes: only the changed ones, long names, unknown keys as themselves', () => {
    const r = {
      ...row(1, 'PG', 50, 53),
      ratings: [
        { name: 'finishing', before: 50, after: 52 },
        { name: 'post', before: 50, after: 50 },
        { name: 'mid_range', before: 52, after: 51 },
        { name: 'hustle', before: 40, after: 43 },
      ],
    };
    assert.deepEqual(ratingChanges(r), [
      { name: 'finishing', label: 'Finishing', after: 52, change: 2 },
      { name: 'mid_range', label: 'Mid-range', after: 51, change: -1 },
      { name: 'hustle', label: 'hustle', after: 43, change: 3 },
    ]);
  });
});
