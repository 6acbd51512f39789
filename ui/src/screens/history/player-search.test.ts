import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { RatingsTableRow } from '../../api/index.ts';
import { sortRows } from '../../kit/DataTable.tsx';
import { rangeText } from './pager.ts';
import { classSort, nameSort, ratedPlayers, ratingFiltered, RATING_START } from './player-search.ts';

function player(id: number, first: string, last: string, position: RatingsTableRow['position'], cls: RatingsTableRow['class'], program_id: number, conference_id: number): RatingsTableRow {
  return {
    id,
    first_name: first,
    last_name: last,
    position,
    class: cls,
    hand: 'R',
    height: 78,
    hometown: 'Town',
    home_state: 'ST',
    potential: 'B',
    ovr: 50,
    ratings: [],
    draft: null,
    program_id,
    school: program_id === 1 ? 'North' : 'South',
    conference_id,
    conference: conference_id === 1 ? 'E' : 'W',
  };
}

const PLAYERS = [
  player(1, 'Al', 'Zane', 'PG', 'SR', 1, 1),
  player(2, 'Bo', 'Young', 'C', 'IN', 2, 2),
  player(3, 'Al', 'Young', 'C', '--', 2, 2),
  player(4, 'Cy', 'Abel', 'SF', 'FR', 1, 1),
];

test('ratings search: scope, position, class and a search over name, school and conference', () => {
  const ids = (scope: Parameters<typeof ratedPlayers>[1], f: Partial<typeof RATING_START> = {}) => ratedPlayers(PLAYERS, scope, { ...RATING_START, ...f }).map((p) => p.id);
  assert.deepEqual(ids({ kind: 'national' }), [1, 2, 3, 4]);
  assert.deepEqual(ids({ kind: 'conference', id: 2 }), [2, 3]);
  assert.deepEqual(ids({ kind: 'program', id: 1 }), [1, 4]);
  assert.deepEqual(ids({ kind: 'national' }, { position: 'C' }), [2, 3]);
  assert.deepEqual(ids({ kind: 'national' }, { cls: '--' }), [3]);
  assert.deepEqual(ids({ kind: 'national' }, { query: ' al young ' }), [3]);
  assert.deepEqual(ids({ kind: 'national' }, { query: 'north e' }), [1, 4]);
  assert.equal(ratingFiltered(RATING_START), false);
  assert.equal(ratingFiltered({ ...RATING_START, cls: 'SR' }), true);
});

test('ratings orders: names by last then first, classes from incoming to unclassified', () => {
  assert.deepEqual(sortRows(PLAYERS, nameSort, false).map((p) => p.id), [4, 3, 2, 1]);
  assert.deepEqual(sortRows(PLAYERS, classSort, false).map((p) => p.class), ['IN', 'FR', 'SR', '--']);
});

test('the page range', () => {
  assert.equal(rangeText(0, 50, 120), '1\u201350 of 120');
  assert.equal(rangeText(2, 50, 120), '101\u2013120 of 120');
  assert.equal(rangeText(0, 50, 0), '0 of 0');
});
