import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { SeasonRow } from '../../api/odds.ts';
import { historyTotals, pointsPerGame } from './program-history.ts';

test('history totals count each finish once where it belongs', () => {
  const season = (w: number, l: number, finish: SeasonRow['finish'], conf_rank: number) => ({ w, l, finish, conf_rank });
  const totals = historyTotals([
    season(20, 10, 'none', 3),
    season(25, 8, 'conference', 1),
    season(28, 6, 'first_round', 2),
    season(30, 5, 'final_four', 1),
    season(33, 3, 'champion', 1),
    season(27, 7, 'finals', 4),
  ]);
  assert.deepEqual(totals, { w: 163, l: 39, tournaments: 4, semifinals: 3, confTitles: 3, titles: 1 });
  assert.deepEqual(historyTotals([]), { w: 0, l: 0, tournaments: 0, semifinals: 0, confTitles: 0, titles: 0 });
});

test('points per game need games', () => {
  assert.equal(pointsPerGame(700, { w: 6, l: 4 }), 70);
  assert.equal(pointsPerGame(0, { w: 0, l: 0 }), null);
});
