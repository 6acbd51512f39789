import assert from 'node:assert/strict';
import { afterEach, describe, test } from 'node:test';

import type { HonorEntry } from '../../api/players.ts';
import { setNaming } from '../../kit/naming.ts';
import { cellText, honorTable, honorTitle } from './honours.ts';

const h = (year: number, kind: HonorEntry['kind'], conference: string | null, team = 1, slot: string | null = null): HonorEntry => ({
  year,
  kind,
  conference,
  team,
  slot,
});

// As the back end lists them: by year, national ones first within a year.
const honors: HonorEntry[] = [
  h(2029, 'all_conference', 'LAK', 1, null),
  h(2030, 'all_american', null, 2, 'G'),
  h(2030, 'player_of_year', null),
  h(2030, 'all_conference', 'LAK', 1, 'G'),
  h(2030, 'player_of_year', 'LAK'),
];
const seasons = [
  { year: 2028, class: 'FR' as const },
  { year: 2029, class: 'SO' as const },
  { year: 2030, class: 'JR' as const },
];

afterEach(() => setNaming(null));

describe('honours table', () => {
  test('year columns: every season or honour year, ascending, headed by class and year', () => {
    const t = honorTable([...honors, h(2032, 'all_defense', 'LAK')], [...seasons, { year: 2031, class: '--' }]);
    assert.deepEqual(
      t.years.map((y) => y.heading),
      ['FR 2028', 'SO 2029', 'JR 2030', '2031', '2032'],
    );
  });

  test('rows in award order with their cells; national ones first and marked', () => {
    const t = honorTable(
      [
        h(2030, 'sixth_man', 'LAK'),
        h(2030, 'position_award', null, 1, 'PG'),
        h(2029, 'freshman_of_year', 'LAK'),
        h(2030, 'all_defense', 'LAK', 1, 'G'),
        h(2030, 'defensive_player_of_year', 'LAK'),
        h(2030, 'defensive_player_of_year', null),
        ...honors,
      ],
      seasons,
    );
    assert.deepEqual(
      t.rows.map((r) => [r.label, ...t.years.map((y) => (r.cells.has(y.year) ? cellText(r.cells.get(y.year)!) : ''))]),
      [
        ['Player of the Year', '', '', "Nat'l · LAK"],
        ['Defensive Player of the Year', '', '', "Nat'l · LAK"],
        ['All-National', '', '', '2nd'],
        ['Freshman of the Year', '', 'LAK', ''],
        ['Sixth Man of the Year', '', '', 'LAK'],
        ['All-Defense', '', '', 'LAK'],
        ['Position Award', '', '', "Nat'l"],
        ['All-Conference', '', 'LAK', 'LAK'],
      ],
    );
    const poy = t.rows[0]!.cells.get(2030)!;
    assert.deepEqual(poy.parts, [
      { text: "Nat'l", national: true },
      { text: 'LAK', national: false },
    ]);
    assert.equal(poy.tooltip, 'National Player of the Year\nLAK Player of the Year');
  });

  test('full titles per kind, with and without a slot', () => {
    const cases: ReadonlyArray<readonly [HonorEntry, string]> = [
      [h(2030, 'player_of_year', null), 'National Player of the Year'],
      [h(2030, 'defensive_player_of_year', 'LAK'), 'LAK Defensive Player of the Year'],
      [h(2030, 'freshman_of_year', 'LAK', 1, 'G'), 'LAK Freshman of the Year'],
      [h(2030, 'sixth_man', null), 'National Sixth Man of the Year'],
      [h(2030, 'all_defense', 'LAK', 1, 'F'), 'LAK All-Defense, F'],
      [h(2030, 'all_defense', null, 1, null), 'National All-Defense'],
      [h(2030, 'position_award', null, 1, 'C'), 'National Position Award, C'],
      [h(2030, 'all_american', null, 1, 'G'), 'All-National, first team, G'],
      [h(2030, 'all_american', null, 3, null), 'All-National, third team'],
      [h(2030, 'all_conference', 'LAK', 2, 'F'), 'LAK All-Conference, F'],
    ];
    for (const [entry, title] of cases) assert.equal(honorTitle(entry), title, JSON.stringify(entry));
  });

  test("the save's naming renames labels and titles", () => {
    setNaming({ player_of_year: 'Wooden Trophy', all_american: 'All-Star', all_conference: 'All-League' });
    const t = honorTable(honors, seasons);
    assert.deepEqual(
      t.rows.map((r) => r.label),
      ['Wooden Trophy', 'All-Star', 'All-League'],
    );
    assert.equal(t.rows[1]!.cells.get(2030)!.tooltip, 'All-Star, second team, G');
    assert.equal(t.rows[2]!.cells.get(2030)!.tooltip, 'LAK All-League, G');
  });

  test('no honours: no rows, the years still listed', () => {
    const t = honorTable([], seasons);
    assert.equal(t.rows.length, 0);
    assert.equal(t.years.length, 3);
  });
});
