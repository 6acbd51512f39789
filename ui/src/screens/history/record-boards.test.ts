import assert from 'node:assert/strict';
import { test } from 'node:test';

import { pageCount } from './pager.ts';
import { boardFiltered, boardPositions, boardRows, boardValueText, BOARD_START, inCategoryOrder } from './record-boards.ts';

test('board values by format: averages without the leading zero, one decimal, whole numbers', () => {
  const cases = [
    ['avg', 0.4567, '.457'],
    ['avg', 1, '1.000'],
    ['dec1', 21.25, '21.3'],
    ['dec1', -3.04, '\u22123.0'],
    // A negative that rounds to nothing reads as zero, without a sign.
    ['dec1', -0.04, '0.0'],
    ['count', 412, '412'],
    ['count', -2, '\u22122'],
    ['dec1', null, '—'],
    ['avg', Number.NaN, '—'],
  ] as const;
  for (const [format, value, want] of cases) assert.equal(boardValueText(format, value), want, `${format} ${value}`);
});

test('pages of a board: at least one, the last one partly filled', () => {
  assert.equal(pageCount(0, 25), 1);
  assert.equal(pageCount(60, 25), 3);
  assert.equal(pageCount(50, 25), 2);
});

const ROWS = [
  { rank: 1, name: 'Zed Adams', school: 'North', years: '2027', position: 'PG', program_id: 1 },
  { rank: 2, name: 'Al Brown', school: 'South', years: '2027', position: 'C', program_id: 2 },
  { rank: 3, name: 'Al Brown', school: 'North', years: '2026', position: 'C', program_id: 1 },
  { rank: 4, name: 'Cy Dunn', school: 'East', years: '2027', position: 'PG', program_id: 3 },
];

test('board filters: search over name, school and years, position, own program, and three orders', () => {
  const ranks = (f: Partial<typeof BOARD_START>) => boardRows(ROWS, { ...BOARD_START, ...f }, 1).map((r) => r.rank);
  assert.deepEqual(ranks({}), [1, 2, 3, 4]);
  assert.deepEqual(ranks({ query: ' north ' }), [1, 3]);
  assert.deepEqual(ranks({ query: '2026' }), [3]);
  assert.deepEqual(ranks({ position: 'C' }), [2, 3]);
  assert.deepEqual(ranks({ mine: true }), [1, 3]);
  // Equal names and schools keep the rank order.
  assert.deepEqual(ranks({ sort: 'name' }), [2, 3, 4, 1]);
  assert.deepEqual(ranks({ sort: 'school' }), [4, 1, 3, 2]);
  assert.equal(boardFiltered(BOARD_START), false);
  assert.equal(boardFiltered({ ...BOARD_START, sort: 'school' }), true);
  assert.deepEqual(boardPositions(ROWS), ['PG', 'C']);
});

test('boards follow the categories order, unknown ones last', () => {
  const boards = ['OBPM', 'Zed', 'DBPM', 'PPG', 'BPM', 'Opp FG%'].map((stat) => ({ stat }));
  assert.deepEqual(inCategoryOrder(boards).map((b) => b.stat), ['PPG', 'BPM', 'OBPM', 'DBPM', 'Opp FG%', 'Zed']);
});
