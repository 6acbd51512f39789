import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { Carving, LegendRecord } from '../../api/legends.ts';
import { candidateSummary, careerYears, carvedCards, faceHonors, firstHonors, legacyPoints, mountainSlots, nameParts, pickable } from './legend-texts.ts';

function face(player_id: number, name: string, extra: Partial<LegendRecord> = {}): LegendRecord {
  return {
    player_id,
    name,
    position: 'PG',
    program_id: 1,
    school: 'Birch',
    colors: { primary: '#112233', secondary: '#ffffff' },
    face_key: `${player_id}|${name}`,
    first: 2029,
    last: 2032,
    seasons: 4,
    ws: 9.46,
    score: 0.876,
    qualified: true,
    honors: [],
    titles: 0,
    final_fours: 0,
    best_finish: 'none',
    best_year: null,
    carved: null,
    picked_by: null,
    ...extra,
  };
}

test('career years, legacy and the name in two parts', () => {
  assert.equal(careerYears(2031, 2031), '2031');
  assert.equal(careerYears(2029, 2032), '2029\u201332');
  assert.equal(careerYears(2099, 2101), '2099\u201301');
  assert.equal(legacyPoints(0.876), '88');
  assert.equal(legacyPoints(null), '—');
  assert.deepEqual(nameParts('Mary Ann Smith'), ['Mary Ann', 'Smith']);
  assert.deepEqual(nameParts('Cher'), ['', 'Cher']);
});

test('honour lines, the team success line and the candidate summary', () => {
  const cases: [Partial<LegendRecord>, string[]][] = [
    [
      {
        honors: [
          { kind: 'all_american', national: true, count: 2 },
          { kind: 'player_of_year', national: false, count: 1 },
          { kind: 'player_of_year', national: true, count: 1 },
          { kind: 'all_conference', national: false, count: 3 },
        ],
        titles: 1,
        best_year: 2031,
      },
      ['2\u00d7 All-National', 'Conference Player of the Year', 'Player of the Year', '3\u00d7 All-Conference', '2031 national champion'],
    ],
    [{ titles: 3, best_year: 2030 }, ['3\u00d7 national champion']],
    [{ final_fours: 1 }, ['1 National Semifinals trip']],
    [{ final_fours: 2 }, ['2 National Semifinals trips']],
    [{}, []],
  ];
  for (const [extra, want] of cases) assert.deepEqual(faceHonors(face(1, 'Al One', extra)), want);
  const c = face(1, 'Al One', cases[0]![0]);
  assert.equal(candidateSummary(c), '9.5 WS \u00b7 2\u00d7 All-National \u00b7 Conference Player of the Year \u00b7 2031 national champion');
  assert.equal(candidateSummary(face(2, 'Bo Two', { ws: null })), '0.0 WS');
  // A small card's two lines are honours only: one honour and a title never make two.
  assert.deepEqual(firstHonors(c), ['2\u00d7 All-National', 'Conference Player of the Year']);
  assert.deepEqual(firstHonors(face(3, 'Cy Three', { honors: [{ kind: 'all_defense', national: true, count: 1 }], titles: 1, best_year: 2031 })), ['All-Defense']);
});

test('a mountain of two faces has two vacant slots; faces on it are never pickable', () => {
  const a = face(1, 'Al One');
  const b = face(2, 'Bo Two');
  assert.deepEqual(mountainSlots([a, b]).map((f) => f?.player_id ?? null), [1, 2, null, null]);
  const candidates = [a, face(3, 'Cy Three'), b, face(4, 'Al Four')];
  assert.deepEqual(pickable(candidates, [a, b], '').map((c) => c.player_id), [3, 4]);
  assert.deepEqual(pickable(candidates, [a, b], ' AL ').map((c) => c.player_id), [4]);
  assert.deepEqual(pickable(candidates, [a, b], 'Bo').map((c) => c.player_id), []);
});

test("one year's carvings: the program's, one card a player, or the nation's and conference's", () => {
  const carving = (scope: Carving['scope'], title: string, f: LegendRecord): Carving => ({ scope, scope_id: 1, title, rank: 1, face: f, replaced_id: null, replaced: null });
  const mine = face(1, 'Al One');
  const other = face(2, 'Bo Two', { program_id: 9 });
  const list = [
    carving('national', 'National', mine),
    carving('conference', 'Lakes', mine),
    carving('program', 'Birch', mine),
    carving('national', 'National', other),
    carving('conference', 'Lakes', face(3, 'Cy Three', { program_id: 1 })),
  ];
  const yours = carvedCards(list, 1, true).map((c) => [c.carving.face.player_id, c.carving.scope, c.also]);
  assert.deepEqual(yours, [
    [1, 'program', ['National', 'Lakes']],
    [3, 'conference', []],
  ]);
  assert.deepEqual(carvedCards(list, 1, false).map((c) => [c.carving.face.player_id, c.carving.scope]), [
    [1, 'national'],
    [1, 'conference'],
    [2, 'national'],
    [3, 'conference'],
  ]);
});
