import assert from 'node:assert/strict';
import { test } from 'node:test';

import { clockText, gameTime, periodColumn, periodName, periodShort } from './game-time.ts';

test('period names in the three spellings', () => {
  const table: Array<[number, string, string, string]> = [
    [1, '1st half', '1st', '1'],
    [2, '2nd half', '2nd', '2'],
    [3, 'OT', 'OT', 'OT'],
    [4, 'OT 2', 'OT', 'OT2'],
    [5, 'OT 3', 'OT', 'OT3'],
  ];
  for (const [period, name, short, column] of table) {
    assert.equal(periodName(period), name);
    assert.equal(periodShort(period), short);
    assert.equal(periodColumn(period), column);
  }
});

test('game time from the tip across halves and overtimes', () => {
  const table: Array<[number, number, number]> = [
    [1, 1200, 0],
    [1, 0, 1200],
    [2, 1200, 1200],
    [2, 30.5, 2369.5],
    [2, 0, 2400],
    [3, 300, 2400],
    [3, 0, 2700],
    [4, 300, 2700],
    [4, 120, 2880],
    [5, 0, 3300],
  ];
  for (const [period, clock, t] of table) assert.equal(gameTime(period, clock), t, `period ${period} clock ${clock}`);
});

test('clock text of plays', () => {
  assert.equal(clockText(1181.5853), '19:42');
  assert.equal(clockText(0), '0.0');
  assert.equal(clockText(null), '0.0');
});
