import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { TeamStatRow } from '../../api/index.ts';
import { sortRows } from '../../kit/DataTable.tsx';
import { filterTeams, filtersSet, statSortValue, teamCountText } from './leaderboards-model.ts';

function team(program_id: number, school: string, conference_id: number, conference: string, values: (number | null)[]): TeamStatRow {
  return { program_id, school, conference_id, conference, w: 0, l: 0, conf_w: 0, conf_l: 0, values };
}

const TEAMS = [team(1, 'North', 1, 'E', [70, 61]), team(2, 'Western Tech', 2, 'W', [80, 74]), team(3, 'East', 2, 'W', [null, 58])];

describe('team table', () => {
  test('search over school and conference, case-insensitive and trimmed, and the conference list', () => {
    const cases = [
      ['', null, [1, 2, 3]],
      ['  north ', null, [1]],
      ['TECH', null, [2]],
      // "East W" spans the school and its conference.
      ['east w', null, [3]],
      ['w', 2, [2, 3]],
      ['', 1, [1]],
      ['zzz', null, []],
    ] as const;
    for (const [query, conferenceId, want] of cases) {
      assert.deepEqual(filterTeams(TEAMS, { query, conferenceId }).map((t) => t.program_id), want, `${query} ${conferenceId}`);
    }
    assert.equal(filtersSet({ query: ' ', conferenceId: null }), false);
    assert.equal(filtersSet({ query: 'a', conferenceId: null }), true);
    assert.equal(filtersSet({ query: '', conferenceId: 2 }), true);
  });

  test('a descending sort lists the better figure first, lower-is-better included, missing last', () => {
    const ppg = { lower: false };
    const oppg = { lower: true };
    const order = (column: { lower: boolean }, at: number) => sortRows(TEAMS, (t) => statSortValue(column, t.values[at]), true).map((t) => t.school);
    assert.deepEqual(order(ppg, 0), ['Western Tech', 'North', 'East']);
    assert.deepEqual(order(oppg, 1), ['East', 'North', 'Western Tech']);
    assert.equal(statSortValue(ppg, Number.NaN), statSortValue(ppg, null));
  });

  test('the count keeps thousands separators', () => {
    assert.equal(teamCountText(1234), '1,234 teams');
    assert.equal(teamCountText(0), '0 teams');
  });
});
