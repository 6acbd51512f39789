import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { ProfileSeason, RatingPoint } from '../../api/players.ts';
import type { SeasonLine } from '../../api/team.ts';
import { sortRows } from '../../kit/DataTable.tsx';
import { careerLine, careerRows, historyRows, pinLast, pinLastText, type CareerRow } from './career-rows.ts';

const line = (over: Partial<SeasonLine>): SeasonLine => ({
  player_id: 101,
  name: 'Ann Ace',
  position: 'PG',
  g: 0, gs: 0, min: 0, fgm: 0, fga: 0, tpm: 0, tpa: 0, ftm: 0, fta: 0, orb: 0, drb: 0, ast: 0, stl: 0, blk: 0,
  tov: 0, pf: 0, pts: 0, pm: 0, dfga: 0, dfgm: 0, dsaved: 0, ws: 0, ows: 0, dws: 0, obpm: 0, dbpm: 0, bpm: 0,
  ...over,
});

const season = (year: number, cls: ProfileSeason['class'], stats: Partial<SeasonLine>, program_id = 1, school = 'Birch'): ProfileSeason => ({
  year,
  program_id,
  school,
  class: cls,
  position: 'PG',
  stats: line(stats),
});

describe('career line', () => {
  test('counts and win shares add up; the plus-minus rates are weighted by minutes', () => {
    const total = careerLine([
      line({ g: 30, gs: 10, min: 600, pts: 280, orb: 10, drb: 60, pm: 12, dsaved: 12.5, ws: 1.5, ows: 0.5, dws: 1, obpm: -1, dbpm: 1, bpm: 0 }),
      line({ g: 31, gs: 31, min: 900, pts: 455, orb: 12, drb: 80, pm: -20, dsaved: 20, ws: 2.5, ows: 1.5, dws: 1, obpm: 4, dbpm: -1, bpm: 3 }),
    ]);
    assert.deepEqual(
      [total.g, total.gs, total.min, total.pts, total.orb, total.drb, total.pm, total.dsaved, total.ws, total.ows, total.dws],
      [61, 41, 1500, 735, 22, 140, -8, 32.5, 4, 2, 2],
    );
    // (600 × −1 + 900 × 4) / 1500 = 2; (600 − 900) / 1500 = −0.2; (0 + 2700) / 1500 = 1.8
    assert.ok(Math.abs(total.obpm! - 2) < 1e-12, String(total.obpm));
    assert.ok(Math.abs(total.dbpm! + 0.2) < 1e-12, String(total.dbpm));
    assert.ok(Math.abs(total.bpm! - 1.8) < 1e-12, String(total.bpm));
  });

  test('without minutes the rates are 0; figures missing as null count as 0', () => {
    const total = careerLine([line({ g: 1, min: 0, bpm: 5, obpm: 5 }), line({ g: 1, min: null, bpm: null, ws: null, dsaved: 2 })]);
    assert.deepEqual([total.g, total.min, total.obpm, total.dbpm, total.bpm, total.ws, total.dsaved], [2, 0, 0, 0, 0, 0, 2]);
  });
});

describe('career rows', () => {
  test('one row per season line, then the Career row; none with a single season', () => {
    const rows = careerRows([
      season(2029, 'FR', { g: 20, pts: 100, min: 300 }),
      season(2030, 'SO', { g: 10, pts: 60, min: 200 }, 2, 'Alder'),
      season(2030, 'SO', { g: 12, pts: 90, min: 250 }),
    ]);
    assert.deepEqual(
      rows.map((r) => [r.year, r.school, r.class, r.career, r.stats.g, r.stats.pts]),
      [
        [2029, 'Birch', 'FR', false, 20, 100],
        [2030, 'Alder', 'SO', false, 10, 60],
        [2030, 'Birch', 'SO', false, 12, 90],
        [null, '', null, true, 42, 250],
      ],
    );
    assert.equal(new Set(rows.map((r) => r.key)).size, rows.length);
    assert.deepEqual(careerRows([season(2031, 'FR', { g: 4 })]).map((r) => r.career), [false]);
    assert.deepEqual(careerRows([]), []);
  });

  test('the Career row stays last whichever way a column sorts', () => {
    const rows = careerRows([season(2029, 'FR', { pts: 100 }), season(2030, 'SO', { pts: 300 }), season(2031, 'JR', { pts: 200 })]);
    const career = (r: CareerRow) => r.career;
    for (const desc of [false, true]) {
      const byPts = sortRows(rows, pinLast((r: CareerRow) => r.stats.pts, career, desc), desc);
      assert.deepEqual(byPts.map((r) => r.stats.pts), desc ? [300, 200, 100, 600] : [100, 200, 300, 600]);
      const bySchool = sortRows(rows, pinLastText((r: CareerRow) => r.class, career, desc), desc);
      assert.equal(bySchool[bySchool.length - 1]!.career, true, `desc ${desc}`);
    }
  });
});

describe('rating history rows', () => {
  const point = (year: number, cls: RatingPoint['class'], ovr: number, ratings: (number | null)[]): RatingPoint => ({ year, class: cls, ovr, ratings });

  test('the Change row: last minus first, empty where either end is missing; "--" shown empty', () => {
    const nulls = Array<number | null>(14).fill(null);
    const rows = historyRows([
      point(2028, 'FR', 55, [50, 40, ...nulls.slice(2)]),
      point(2029, 'SO', 59, [56, 45, 57, ...nulls.slice(3)]),
      point(2032, '--', 64, [58, null, 59, ...nulls.slice(3)]),
    ]);
    assert.deepEqual(rows.map((r) => [r.year, r.class, r.ovr, r.change]), [
      [2028, 'FR', 55, false],
      [2029, 'SO', 59, false],
      [2032, '', 64, false],
      [null, '', 9, true],
    ]);
    assert.deepEqual(rows[3]!.ratings, [8, null, null, ...nulls.slice(3)]);
  });

  test('one point has no Change row', () => {
    assert.deepEqual(historyRows([point(2031, 'FR', 50, Array(14).fill(40))]).map((r) => r.change), [false]);
    assert.deepEqual(historyRows([]), []);
  });
});
