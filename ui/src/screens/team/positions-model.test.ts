import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { Position } from '../../api/index.ts';
import { bestHint, buttonFaded, buttonNote, depth, moveToast, movedCount } from './positions-model.ts';

const row = (listed: Position, ovr_at: number[], original: Position = listed) => ({ listed, original, ovr_at });

describe('the best position hint', () => {
  const cases: [string, Position, number[], Position | null][] = [
    ['beats the listed by only 2: no hint', 'SF', [50, 56, 54, 52, 40], null],
    ['beats it by 3: shown', 'SF', [50, 57, 54, 52, 40], 'SG'],
    ['the first strictly better from PG on wins a tie', 'C', [60, 60, 50, 50, 50], 'PG'],
    ['a later position higher still takes over', 'PG', [50, 54, 58, 53, 40], 'SF'],
    ['best where he is listed: none', 'PF', [40, 45, 55, 60, 58], null],
    ['a missing overall counts as 0', 'PG', [45], null],
  ];
  for (const [name, listed, ovr, hint] of cases) test(name, () => assert.equal(bestHint(row(listed, ovr)), hint));
});

describe('depth, moves and the position buttons', () => {
  test('counts by listed position with fewer than two thin, and the moved', () => {
    const rows = [row('PG', []), row('PG', []), row('SG', [], 'PG'), row('C', [], 'PF'), row('C', [])];
    assert.deepEqual(
      depth(rows).map((d) => [d.pos, d.count, d.thin]),
      [
        ['PG', 2, false],
        ['SG', 1, true],
        ['SF', 0, true],
        ['PF', 0, true],
        ['C', 2, false],
      ],
    );
    assert.equal(movedCount(rows), 2);
  });

  test('notes: Listed, Original, the signed difference or nothing; faded more than 8 below', () => {
    const r = row('SG', [50, 54, 58, 45, 54], 'PG');
    assert.deepEqual(
      (['PG', 'SG', 'SF', 'PF', 'C'] as const).map((p) => buttonNote(r, p)),
      ['Original', 'Listed', '+4', '\u22129', ''],
    );
    assert.deepEqual(
      (['PG', 'SG', 'SF', 'PF', 'C'] as const).map((p) => buttonFaded(r, p)),
      [false, false, false, true, false],
    );
  });

  test('the move toast: back to the original or moved, with the overall there as shown', () => {
    const r = { name: 'Sam Reed', original: 'PG' as const, ovr_at: [50, 54, 58, 45, 54] };
    assert.deepEqual(moveToast(r, 'PG'), { title: 'Back to PG', body: 'Sam Reed · 69 OVR there' });
    assert.deepEqual(moveToast(r, 'SF'), { title: 'Moved to SF', body: 'Sam Reed · 77 OVR there' });
  });
});
