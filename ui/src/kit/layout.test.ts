import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { thinLabels } from './charts.tsx';
import { compareSortValues, nextSort, sortRows, type Column } from './DataTable.tsx';
import { placeCard } from './placement.ts';
import { placeList } from './Select.tsx';
import { trackPosition } from './Slider.tsx';

describe('table sorting', () => {
  const rows = [
    { id: 'a', name: 'Player 10', pts: 12.5 },
    { id: 'b', name: 'Player 9', pts: 8 },
    { id: 'c', name: 'player 2', pts: 12.5 },
    { id: 'd', name: 'Player 1', pts: 12.5 },
  ];
  const ids = (list: typeof rows) => list.map((r) => r.id).join('');

  test('numbers by difference, texts number-aware; ties keep the input order both ways', () => {
    assert.equal(ids(sortRows(rows, (r) => r.name, false)), 'dcba');
    assert.equal(ids(sortRows(rows, (r) => r.name, true)), 'abcd');
    assert.equal(ids(sortRows(rows, (r) => r.pts, true)), 'acdb');
    assert.equal(ids(sortRows(rows, (r) => r.pts, false)), 'bacd');
    assert.equal(ids(rows), 'abcd', 'the input is not reordered');
    assert.ok(compareSortValues(9, 10) < 0);
    assert.ok(compareSortValues('9', '10') < 0, 'texts compare their numbers');
    assert.ok(compareSortValues(null, 'a') < 0);
  });

  test('a new column starts descending for numbers and ascending for texts; the same column flips', () => {
    const name: Column<(typeof rows)[number]> = { key: 'name', label: 'Name', render: (r) => r.name, sort: (r) => r.name };
    const pts: Column<(typeof rows)[number]> = { key: 'pts', label: 'PTS', render: (r) => r.pts, sort: (r) => r.pts };
    assert.deepEqual(nextSort(null, name, rows), { key: 'name', desc: false });
    assert.deepEqual(nextSort(null, pts, rows), { key: 'pts', desc: true });
    assert.deepEqual(nextSort({ key: 'pts', desc: true }, pts, rows), { key: 'pts', desc: false });
    assert.deepEqual(nextSort({ key: 'pts', desc: true }, name, rows), { key: 'name', desc: false });
    assert.deepEqual(nextSort(null, pts, []), { key: 'pts', desc: false }, 'no first row: treated as text');
  });
});

describe('popup placement', () => {
  test('a list opens below, or above when below is short and above is larger, inside the window', () => {
    const cases: Array<[string, Parameters<typeof placeList>[0], number, number, ReturnType<typeof placeList>]> = [
      ['room below', { left: 100, top: 100, bottom: 132, width: 150 }, 1400, 900, { left: 100, width: 200, up: false, top: 136, maxHeight: 360 }],
      ['short below', { left: 100, top: 700, bottom: 732, width: 300 }, 1400, 900, { left: 100, width: 300, up: true, bottom: 204, maxHeight: 360 }],
      ['short both, below larger', { left: 5, top: 200, bottom: 232, width: 150 }, 1400, 460, { left: 12, width: 200, up: false, top: 236, maxHeight: 216 }],
      ['right edge', { left: 1350, top: 100, bottom: 132, width: 140 }, 1400, 900, { left: 1188, width: 200, up: false, top: 136, maxHeight: 360 }],
      ['narrow window', { left: 10, top: 100, bottom: 132, width: 400 }, 300, 900, { left: 12, width: 276, up: false, top: 136, maxHeight: 360 }],
    ];
    for (const [what, rect, vw, vh, expected] of cases) assert.deepEqual(placeList(rect, vw, vh), expected, what);
  });

  test('a card goes 8 px below its anchor, or above when it would pass the bottom margin', () => {
    assert.deepEqual(placeCard({ left: 40, top: 100, bottom: 120 }, 310, 200, 1400, 900), { left: 40, top: 128 });
    assert.deepEqual(placeCard({ left: 40, top: 700, bottom: 720 }, 310, 200, 1400, 900), { left: 40, top: 492 });
    assert.deepEqual(placeCard({ left: 1300, top: 100, bottom: 120 }, 310, 200, 1400, 900), { left: 1078, top: 128 });
    assert.deepEqual(placeCard({ left: 0, top: 10, bottom: 30 }, 310, 880, 1400, 900), { left: 12, top: 8 });
  });
});

describe('tracks and axes', () => {
  test('slider positions run 10 px in from each end', () => {
    assert.equal(trackPosition(0, 0, 20), 'calc(10px + (100% - 20px) * 0)');
    assert.equal(trackPosition(5, 0, 20), 'calc(10px + (100% - 20px) * 0.25)');
    assert.equal(trackPosition(1, 1, 1), 'calc(10px + (100% - 20px) * 0)', 'an empty range does not divide by zero');
  });

  test('axis labels are thinned to every k-th point and keep the last', () => {
    const kept = (n: number, width: number, per: number) =>
      Array.from({ length: n }, (_, i) => i).filter(thinLabels(n, width, per));
    assert.deepEqual(kept(6, 400, 48), [0, 1, 2, 3, 4, 5]);
    assert.deepEqual(kept(10, 200, 48), [0, 3, 6, 9]);
    assert.deepEqual(kept(11, 200, 48), [0, 3, 6, 9, 10]);
    assert.deepEqual(kept(3, 20, 44), [0, 2]);
  });
});
