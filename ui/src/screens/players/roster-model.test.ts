import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { Position, RosterPlayer } from '../../api/index.ts';
import { sortRows } from '../../kit/DataTable.tsx';
import { cardFacts, groupOptions, groupPlayers, ROSTER_SORTS, selectedPlayer } from './roster-model.ts';

let nextId = 1;
function player(over: Partial<RosterPlayer> = {}): RosterPlayer {
  return {
    id: nextId++,
    first_name: 'Sam',
    last_name: 'Reed',
    position: 'SF',
    class: 'SO',
    hand: 'R',
    height: 79,
    hometown: 'Dayton',
    home_state: 'OH',
    potential: 'B',
    ovr: 50,
    ratings: Array.from({ length: 14 }, () => 50),
    draft: null,
    ...over,
  };
}

function sortedBy(key: keyof typeof ROSTER_SORTS, rows: RosterPlayer[], desc: boolean): RosterPlayer[] {
  return sortRows(rows, ROSTER_SORTS[key], desc);
}

describe('roster table orders', () => {
  test('Pot sorts by grade, A+ above A above A- above B+', () => {
    const rows = ['B+', 'A-', 'C', 'A+', 'A', 'D-'].map((potential) => player({ potential }));
    assert.deepEqual(
      sortedBy('pot', rows, true).map((p) => p.potential),
      ['A+', 'A', 'A-', 'B+', 'C', 'D-'],
    );
  });

  test('Pos by position order, Name by last name, Yr by class', () => {
    const rows = (['C', 'PG', 'PF', 'SG', 'SF'] as Position[]).map((position) => player({ position }));
    assert.deepEqual(
      sortedBy('pos', rows, false).map((p) => p.position),
      ['PG', 'SG', 'SF', 'PF', 'C'],
    );
    const named = [
      player({ first_name: 'Zed', last_name: 'Adams' }),
      player({ first_name: 'Amy', last_name: 'Young' }),
      player({ first_name: 'Al', last_name: 'Adams' }),
    ];
    assert.deepEqual(
      sortedBy('name', named, false).map((p) => `${p.first_name} ${p.last_name}`),
      ['Al Adams', 'Zed Adams', 'Amy Young'],
    );
    const classes = (['SR', '--', 'IN', 'JR', 'FR', 'SO'] as RosterPlayer['class'][]).map((c) => player({ class: c }));
    assert.deepEqual(
      sortedBy('yr', classes, false).map((p) => p.class),
      ['IN', 'FR', 'SO', 'JR', 'SR', '--'],
    );
  });
});

describe('groups and the selected player', () => {
  const roster = [
    player({ id: 101, position: 'PG', ovr: 60 }),
    player({ id: 102, position: 'SG', ovr: 72 }),
    player({ id: 103, position: 'PG', ovr: 65 }),
    player({ id: 104, position: 'SF', ovr: 72 }),
  ];

  test('the group control counts every position, zero included', () => {
    assert.deepEqual(
      groupOptions(roster).map((o) => [o.label, o.count]),
      [
        ['All', 4],
        ['PG', 2],
        ['SG', 1],
        ['SF', 1],
        ['PF', 0],
        ['C', 0],
      ],
    );
    assert.deepEqual(
      groupPlayers(roster, 'PG').map((p) => p.id),
      [101, 103],
    );
  });

  test('the clicked player while listed, else the highest overall of the group', () => {
    const cases: ReadonlyArray<[string, ReturnType<typeof groupPlayers<RosterPlayer>>, number | null, number | null]> = [
      ['nobody clicked: the first of the best', roster, null, 102],
      ['a clicked player', roster, 101, 101],
      ['clicked but not in the group', groupPlayers(roster, 'PG'), 102, 103],
      ['an empty group', groupPlayers(roster, 'C'), 101, null],
      ['back to all after an empty group', groupPlayers(roster, 'all'), 101, 101],
      ['back to all with nobody clicked', groupPlayers(roster, 'all'), null, 102],
    ];
    for (const [name, listed, clicked, expected] of cases) assert.equal(selectedPlayer(listed, clicked)?.id ?? null, expected, name);
  });

  test('the line under the card name leaves out what is missing', () => {
    assert.equal(cardFacts(player()), 'Sophomore · 6-7 · R hand · Dayton, OH');
    assert.equal(cardFacts(player({ class: '--', hand: '', hometown: '', home_state: '' })), '6-7');
    assert.equal(cardFacts(player({ class: 'IN', hometown: 'Ames', home_state: '' })), 'Incoming · 6-7 · R hand · Ames');
  });
});
