import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { ConferenceStandings, ProgramCard, StandingsRow } from '../../api/index.ts';
import type { RecordsMeta } from '../../api/records.ts';
import { sortRows } from '../../kit/DataTable.tsx';
import {
  averageNet,
  conferenceEntry,
  conferenceTab,
  gamesBehind,
  gamesBehindText,
  members,
  NET_SORT,
  netPlace,
  netTop25,
  rosterStrength,
  searchMembers,
  winPct,
  zone,
} from './conference-model.ts';

const row = (program_id: number, net_rank: number | null = null) => ({ program_id, net_rank, conf_w: 0, conf_l: 0 }) as StandingsRow;
const entry = (abbrev: string, rows: StandingsRow[]) => ({ abbrev, name: `${abbrev} League`, conference_id: 1, rows }) as ConferenceStandings;
const program = (id: number, school: string, team_ovr = 50, extra: Partial<ProgramCard> = {}) =>
  ({ id, school, nickname: 'Owls', city: 'Town', state: 'ST', team_ovr, prestige: 50, ...extra }) as ProgramCard;

describe('conference page model', () => {
  test('average NET of the ranked members only', () => {
    const rows = [row(1, 10), row(2, 20), row(3, 60), ...[4, 5, 6, 7, 8, 9, 10].map((id) => row(id))];
    assert.deepEqual(averageNet(rows), { average: 30, ranked: 3 });
    assert.equal(averageNet([row(1), row(2)]), null);
  });

  test('NET place counts conferences with a lower average', () => {
    const standings = [entry('A', [row(1, 50)]), entry('B', [row(2, 10)]), entry('C', [row(3, 50)]), entry('D', [row(4)])];
    assert.deepEqual(netPlace(standings, 'A'), { place: 2, of: 3 });
    assert.deepEqual(netPlace(standings, 'C'), { place: 2, of: 3 }, 'equal averages share a place');
    assert.deepEqual(netPlace(standings, 'B'), { place: 1, of: 3 });
    assert.equal(netPlace(standings, 'D'), null);
  });

  test('entry: found, empty stand-in from the meta list, or unknown', () => {
    const meta = { conferences: [{ id: 7, abbrev: 'N', name: 'New League' }] } as RecordsMeta;
    const standings = [entry('A', [row(1)])];
    assert.equal(conferenceEntry(standings, meta, 'A'), standings[0]);
    const empty = conferenceEntry(standings, meta, 'N');
    assert.deepEqual([empty?.name, empty?.rows.length, empty?.berths, empty?.tier, empty?.up, empty?.down], ['New League', 0, 0, null, 0, 0]);
    assert.equal(conferenceEntry(standings, meta, 'Z'), null);
  });

  test('win pct, games behind and zones', () => {
    const pcts: [number, number, string][] = [
      [5, 3, '.625'],
      [4, 0, '1.000'],
      [0, 4, '.000'],
      [0, 0, '---'],
    ];
    for (const [w, l, text] of pcts) assert.equal(winPct(w, l), text);
    const leader = { conf_w: 10, conf_l: 2 };
    assert.equal(gamesBehindText(gamesBehind(leader, { conf_w: 8, conf_l: 3 })), '1.5');
    assert.equal(gamesBehindText(gamesBehind(leader, { conf_w: 10, conf_l: 3 })), '0.5');
    assert.equal(gamesBehindText(gamesBehind(leader, { conf_w: 8, conf_l: 4 })), '2');
    assert.equal(gamesBehindText(gamesBehind(leader, leader)), '—');
    const zones = [1, 2, 3, 8, 9, 10].map((place) => zone(place, 10, 2, 2));
    assert.deepEqual(zones, ['up', 'up', null, null, 'down', 'down']);
    assert.equal(zone(1, 10, 0, 0), null);
  });

  test('members, strength, top 25 and search', () => {
    const programs = [program(1, 'Baker', 60), program(2, 'Able', 60), program(3, 'Cole', 40, { city: 'Rivertown' }), program(4, 'Outside')];
    const list = members(entry('A', [row(3, 30), row(1, 12), row(2)]), programs);
    assert.deepEqual(list.map((m) => m.program.id), [3, 1, 2], 'in standings order, members only');
    assert.deepEqual(rosterStrength(list).map((m) => m.program.school), ['Able', 'Baker', 'Cole']);
    assert.equal(netTop25(list), 1);
    assert.deepEqual(searchMembers(list, 'RIVER').map((m) => m.program.id), [3]);
    assert.equal(searchMembers(list, 'owls').length, 3);
    assert.equal(searchMembers(list, 'zzz').length, 0);
  });

  test('unranked programs sort last whichever way the NET column runs', () => {
    const list = members(entry('A', [row(1), row(2, 40), row(3), row(4, 3), row(5, 17)]), [1, 2, 3, 4, 5].map((id) => program(id, `P${id}`)));
    const cases: [boolean, number[]][] = [
      [true, [4, 5, 2, 1, 3]],
      [false, [2, 5, 4, 1, 3]],
    ];
    for (const [desc, want] of cases) {
      assert.deepEqual(sortRows(list, NET_SORT.sort, desc, NET_SORT.sortLast).map((m) => m.program.id), want, desc ? 'first press' : 'second press');
    }
    const allUnranked = members(entry('A', [row(1), row(2)]), [program(1, 'A'), program(2, 'B')]);
    assert.deepEqual(sortRows(allUnranked, NET_SORT.sort, true, NET_SORT.sortLast).map((m) => m.program.id), [1, 2], 'ties keep the standings order');
  });

  test('an unknown tab opens on the overview', () => {
    assert.equal(conferenceTab('awards'), 'awards');
    assert.equal(conferenceTab('roster'), 'overview');
  });
});
