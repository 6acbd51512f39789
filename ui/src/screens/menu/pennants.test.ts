import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { Pennant } from '../../api/index.ts';
import { layoutPennants, pennantTitle, roomAt } from './pennants.ts';

const pennant = (kind: Pennant['kind'], conference: string | null = 'GLL'): Pennant => ({
  kind,
  year: 2030,
  school: 'Lakeshore University',
  nickname: 'Gulls',
  conference,
  series_name: 'Final Weekend',
  primary_color: null,
  secondary_color: null,
});

test('twelve conference pennants hang in rows of two and the wall grows downwards', () => {
  const { placed, height } = layoutPennants(Array.from({ length: 12 }, () => pennant('conference')));
  assert.deepEqual(
    placed.slice(0, 3).map((p) => [p.x, p.y]),
    [
      [442, 48],
      [104, 48],
      [442, 166],
    ],
  );
  assert.equal(placed[11]!.y, 48 + 5 * 118);
  assert.equal(height, 48 + 5 * 118 + 88 + 48);
  // The tilt runs through the fixed sequence ((n * 37 mod 7) - 3) * 0.7.
  assert.deepEqual(
    placed.slice(0, 4).map((p) => Number(p.tilt.toFixed(2))),
    [-2.1, -0.7, 0.7, 2.1],
  );
});

test('a pennant that would cross the left edge starts a row below the tallest; short walls keep the least height', () => {
  const { placed, height } = layoutPennants([pennant('national'), pennant('conference'), pennant('final_four')]);
  assert.deepEqual(
    placed.map((p) => [p.x, p.y, p.w, p.h]),
    [
      [372, 48, 380, 124],
      [442, 48 + 124 + 30, 310, 88],
      [84, 48 + 124 + 30, 330, 104],
    ],
  );
  assert.equal(height, 760);
  assert.deepEqual(layoutPennants([]), { placed: [], height: 760 });
});

test('titles by kind, and the room inside the triangle', () => {
  assert.equal(pennantTitle(pennant('national')), 'National Champions');
  assert.equal(pennantTitle(pennant('final_four')), 'Final Weekend');
  assert.equal(pennantTitle(pennant('tournament')), 'GLL Tournament');
  assert.equal(pennantTitle(pennant('conference', null)), 'Conference Champions');
  assert.equal(roomAt(310, 88, 22, 44, 0), 288);
  assert.equal(roomAt(310, 88, 22, 0, 0), 0);
});
