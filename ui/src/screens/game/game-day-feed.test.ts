import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { LiveBoxLine } from '../../api/game_day.ts';
import { liveBoxRows } from './game-day-feed.ts';

test('live box rows: starters first, names and positions filled in', () => {
  const line = (id: number, started: boolean, position: LiveBoxLine['position']): LiveBoxLine =>
    ({ player_id: id, started, position, sec: 60, pts: id }) as LiveBoxLine;
  const rows = liveBoxRows([line(7, false, null), line(1, true, 'PG'), line(2, true, null), line(9, false, 'C')], {
    '1': { name: 'Ann Guard', listed: 'SG' },
    '2': { name: 'Bo Wing', listed: 'SF' },
    '7': { name: 'Cy Bench', listed: 'PF' },
  } as never);
  assert.deepEqual(rows.map((r) => [r.player_id, r.name, r.position]), [
    [1, 'Ann Guard', 'PG'],
    [2, 'Bo Wing', 'SF'],
    [7, 'Cy Bench', 'PF'],
    [9, 'Player', 'C'],
  ]);
});
