import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import type { GameDayView, Play } from '../../api/game_day.ts';
import { feedRows, isLeadChange, listedPlays } from './play-feed.ts';
import { play } from './test-fixtures.ts';

const schools = ['North', 'South'] as const;

test('listing, order, the limit and lead changes', () => {
  const plays: Play[] = [
    play({ kind: 'shot', team: 0, made: true, zone: 'rim', score: [2, 0], player: 1 }),
    play({ kind: 'shot', team: 1, made: false, zone: 'mid', score: [2, 0] }),
    play({ kind: 'shot', team: 1, made: true, zone: 'three', score: [2, 3] }),
    play({ kind: 'free_throw', team: 0, made: true, score: [3, 3] }),
    play({ kind: 'free_throw', team: 0, made: true, score: [4, 3], clock: 500 }),
    play({ kind: 'period_end', period: 1, clock: 0, score: [4, 3] }),
  ];
  assert.deepEqual(listedPlays(plays, false), [0, 1, 2, 3, 4, 5]);
  assert.deepEqual(listedPlays(plays, true), [0, 2, 3, 4]);
  assert.deepEqual(plays.map((_, i) => isLeadChange(plays, i)), [false, false, true, false, false, false]);
  // Scoring only still compares with the play before in the whole list: a miss in between.
  const rows = feedRows(plays, true, {}, schools);
  assert.deepEqual(rows.map((r) => [r.index, r.leadChange, r.score, r.scorer]), [
    [4, false, '4-3', 0],
    [3, false, '3-3', 0],
    [2, true, '2-3', 1],
    [0, false, '2-0', 0],
  ]);
  const all = feedRows(plays, false, {}, schools);
  assert.deepEqual([all[0]!.when, all[0]!.text, all[0]!.periodEnd, all[0]!.scorer], ['1st half 0.0', 'End of 1st half', true, null]);
  assert.equal(all[4]!.when, '1st half 10:00');
  const many = Array.from({ length: 130 }, (_, k) => play({ kind: 'sub', clock: 1200 - k }));
  const limited = feedRows(many, false, {}, schools);
  assert.equal(limited.length, 120);
  assert.deepEqual([limited[0]!.index, limited[119]!.index], [129, 10]);
});

test('a real game narrates every play', () => {
  const here = dirname(fileURLToPath(import.meta.url));
  const script = readFileSync(resolve(here, '../../../../tests/golden/season_play.cli'), 'utf8').split('\n');
  const finished = script
    .filter((l) => l.startsWith('ok {"game_id"'))
    .map((l) => JSON.parse(l.slice(3)) as GameDayView)
    .find((v) => v.state.over);
  assert.ok(finished, 'a finished game in the golden answers');
  const names: [string, string] = [finished.teams[0].school, finished.teams[1].school];
  const rows = feedRows(finished.state.plays, false, finished.players, names);
  assert.equal(rows.length, Math.min(120, finished.state.plays.length));
  for (const r of rows) {
    assert.ok(r.text.length > 0 && !r.text.includes('undefined') && !r.text.includes('null'), r.text);
    assert.ok(!r.text.includes('Player '), `every player is known: ${r.text}`);
  }
  assert.deepEqual(feedRows(finished.state.plays, false, finished.players, names), rows);
});
