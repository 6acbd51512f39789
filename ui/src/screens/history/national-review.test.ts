import assert from 'node:assert/strict';
import { test } from 'node:test';

import type { SeasonRow } from '../../api/index.ts';
import { sortRows } from '../../kit/DataTable.tsx';
import { diffText, filterReview, finishOptions, perGame, prestigeMovers, REVIEW_START, reviewOrder, semifinalists } from './national-review.ts';

function row(school: string, finish: SeasonRow['finish'], net_rank: number | null, extra: Partial<SeasonRow> = {}): SeasonRow {
  return {
    program_id: school.length,
    school,
    conference: 'E',
    year: 2030,
    w: 20,
    l: 10,
    conf_w: 10,
    conf_l: 8,
    conf_rank: 3,
    net_rank,
    class_rank: null,
    finish,
    prestige_before: 50,
    prestige_after: 50,
    points_for: 2100,
    points_against: 2000,
    coach_id: null,
    coach: null,
    ...extra,
  };
}

const ROWS = [
  row('Elm', 'none', null, { conference: 'W', prestige_after: 47 }),
  row('Ash', 'final_four', 9, { prestige_after: 56 }),
  row('Oak', 'champion', 2, { prestige_after: 58 }),
  row('Fir', 'final_four', 4, { conference: 'W', prestige_after: 56 }),
  row('Yew', 'finals', 1),
  row('Bay', 'first_four', 40, { prestige_after: 45 }),
  row('Ivy', 'conference', 80, { conference: 'W', prestige_after: 45 }),
  row('Cork', 'none', 70),
];

test('schools by finish, then NET rank with the unranked last, then name', () => {
  assert.deepEqual(reviewOrder(ROWS).map((r) => r.school), ['Oak', 'Yew', 'Fir', 'Ash', 'Bay', 'Ivy', 'Cork', 'Elm']);
  assert.deepEqual(semifinalists(ROWS).map((s) => `${s.row.school} ${s.label}`), ['Oak Champion', 'Yew Runner-up', 'Fir National Semifinals', 'Ash National Semifinals']);
  assert.deepEqual(semifinalists([row('Elm', 'elite_eight', 3)]), []);
});

test('the three biggest prestige moves each way, ties in the review order', () => {
  assert.deepEqual(prestigeMovers(ROWS, 'gains').map((r) => r.school), ['Oak', 'Fir', 'Ash']);
  assert.deepEqual(prestigeMovers(ROWS, 'drops').map((r) => r.school), ['Bay', 'Ivy', 'Elm']);
  assert.deepEqual(prestigeMovers([row('Elm', 'none', null)], 'gains'), []);
});

test('filters: the finish groups, a conference and a school search', () => {
  const cases = [
    [{}, 8],
    [{ finish: 'semis' }, ['Ash', 'Oak', 'Fir', 'Yew']],
    [{ finish: 'tournament' }, ['Ash', 'Oak', 'Fir', 'Yew', 'Bay']],
    [{ finish: 'none' }, ['Elm', 'Cork']],
    [{ finish: 'semis', conference: 'W' }, ['Fir']],
    [{ query: ' O ' }, ['Oak', 'Cork']],
  ] as const;
  for (const [f, want] of cases) {
    const got = filterReview(ROWS, { ...REVIEW_START, ...f }).map((r) => r.school);
    assert.deepEqual(typeof want === 'number' ? got.length : got, want, JSON.stringify(f));
  }
  const labels = finishOptions().map((o) => o.label);
  assert.deepEqual(labels.slice(0, 4), ['All finishes', 'National Tournament', 'National Semifinals teams', 'National Champion']);
  assert.equal(labels.at(-1), 'Missed field');
});

test('per-game figures and the difference; Opp PPG descending puts the stingiest first', () => {
  assert.equal(perGame(2100, { w: 20, l: 10 }).toFixed(1), '70.0');
  assert.equal(perGame(0, { w: 0, l: 0 }), 0);
  assert.deepEqual([diffText(7), diffText(0), diffText(-3)], ['+7', '0', '\u22123']);
  const stingy = [row('A', 'none', null, { points_against: 2100 }), row('B', 'none', null, { points_against: 1800 }), row('C', 'none', null, { points_against: 2400 })];
  assert.deepEqual(sortRows(stingy, (r) => -perGame(r.points_against, r), true).map((r) => r.school), ['B', 'A', 'C']);
});
