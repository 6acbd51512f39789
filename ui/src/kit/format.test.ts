import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  displayRating,
  estimateRange,
  formatClock,
  formatDraftPick,
  formatHeight,
  formatMoney,
  formatOrdinal,
  formatPerGame,
  formatRange,
  formatRatio,
  formatSigned,
  formatStat,
  formatTenths,
  gradeClass,
  gradeRank,
  ratingBand,
  relativeDay,
  formatMediumDate,
  formatShortTime,
} from './format.ts';
import { phaseLabel } from './labels.ts';

type Case<I extends unknown[]> = readonly [...I, string];

function table<I extends unknown[]>(fn: (...args: I) => unknown, cases: ReadonlyArray<Case<I>>): void {
  for (const c of cases) {
    const args = c.slice(0, -1) as unknown as I;
    assert.equal(fn(...args), c[c.length - 1], `${fn.name}(${args.map((a) => JSON.stringify(a)).join(', ')})`);
  }
}

describe('number formats', () => {
  test('money: units, rounding at their boundaries, the minus sign and the sign option', () => {
    table((n: number, sign?: boolean) => formatMoney(n, { sign }), [
      [1_250_000, undefined, '$1.25M'],
      [12_345_678, undefined, '$12.3M'],
      [9_994_999, undefined, '$9.99M'],
      [10_000_000, undefined, '$10.0M'],
      [1_000_000, undefined, '$1.00M'],
      [999_999, undefined, '$1000K'],
      [450_400, undefined, '$450K'],
      [1_000, undefined, '$1K'],
      [999.4, undefined, '$999'],
      [-900, undefined, '\u2212$900'],
      [-2_500_000, true, '\u2212$2.50M'],
      [5_000, true, '+$5K'],
      [0, true, '$0'],
      [0, undefined, '$0'],
      [-0.2, undefined, '$0'],
    ]);
  });

  test('ratios, percentages, per-game figures and statistics', () => {
    table(formatRatio, [
      [1, 3, '.333'],
      [3, 3, '1.000'],
      [0, 4, '.000'],
      [7, 0, '---'],
      [5, 2, '2.500'],
    ]);
    table(formatPerGame, [
      [10, 0, '---'],
      [45, 4, '11.3'],
      [0, 3, '0.0'],
    ]);
    table(formatStat, [
      ['pct', 0.4567, '.457'],
      ['count', 12.5, '13'],
      ['per_game', 12.345, '12.3'],
      ['per_game', -1.25, '\u22121.3'],
    ]);
  });

  test('signed values, tenths and ranges', () => {
    table(formatSigned, [
      [3, 0, '+3'],
      [-3, 0, '\u22123'],
      [0, 0, '0'],
      [2.345, 1, '+2.3'],
      [-0.04, 1, '0.0'],
    ]);
    table(formatTenths, [
      [0.049, '0.0'],
      [-0.049, '0.0'],
      [0.05, '0.1'],
      [-1.26, '\u22121.3'],
    ]);
    assert.equal(formatRange(74, 81), '74\u201381');
  });

  test('the game clock counts tenths in the last minute and rounds up above it', () => {
    table(formatClock, [
      [34.54, '34.5'],
      [59.96, '60.0'],
      [60, '1:00'],
      [60.2, '1:01'],
      [725, '12:05'],
      [1200, '20:00'],
      [0, '0.0'],
      [-3, '0.0'],
    ]);
  });

  test('heights, ordinals and draft picks', () => {
    table(formatHeight, [
      [79, '6-7'],
      [72, '6-0'],
      [71, '5-11'],
    ]);
    table(formatOrdinal, [
      [1, '1st'],
      [2, '2nd'],
      [3, '3rd'],
      [4, '4th'],
      [11, '11th'],
      [12, '12th'],
      [13, '13th'],
      [21, '21st'],
      [22, '22nd'],
      [101, '101st'],
      [111, '111th'],
      [112, '112th'],
      [0, '0th'],
    ]);
    table(formatDraftPick, [
      [null, 'Undrafted'],
      [1, '1st round, pick 1'],
      [30, '1st round, pick 30'],
      [31, '2nd round, pick 31'],
    ]);
  });
});

describe('ratings and grades', () => {
  test('ratings show 19 higher and are banded on the stored value', () => {
    assert.equal(displayRating(20), 39);
    assert.equal(displayRating(80), 99);
    table(ratingBand, [
      [80, 'h80'],
      [79, 'h70'],
      [70, 'h70'],
      [69, 'h60'],
      [61, 'h60'],
      [50, 'h50'],
      [49, 'h40'],
      [40, 'h40'],
      [30, 'h30'],
      [29, 'h20'],
      [20, 'h20'],
    ]);
  });

  test('grade classes and the sort order of grades', () => {
    table(gradeClass, [
      ['A+', 'gA'],
      ['b-', 'gB'],
      ['D', 'gD'],
    ]);
    const ranks = ['A+', 'A', 'A-', 'B+', 'B', 'B-', 'C+', 'C', 'C-', 'D+', 'D', 'D-'].map(gradeRank);
    assert.deepEqual(ranks, [12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1]);
    assert.equal(gradeRank('F'), 0);
    assert.equal(gradeRank(''), 0);
  });

  test('estimates become a pair for the rating chip', () => {
    assert.deepEqual(estimateRange({ lo: 55, hi: 62 }), [55, 62]);
    assert.equal(estimateRange(null), null);
  });
});

describe('labels and days', () => {
  test('phase labels, an unknown phase shows its id', () => {
    table(phaseLabel, [
      ['postseason_wrap', 'Season Review'],
      ['program_investment', 'Budget'],
      ['roster_attrition', 'Roster Turnover'],
      ['off_season', 'off_season'],
    ]);
  });

  test('a relative day counts local midnights', () => {
    const now = new Date(2026, 2, 20, 9, 30).getTime();
    const at = (day: number, hour: number) => new Date(2026, 2, day, hour, 15).getTime() / 1000;
    assert.equal(relativeDay(at(20, 8), now), `Today ${formatShortTime(at(20, 8))}`);
    // Later today (a clock set ahead) still reads as today.
    assert.equal(relativeDay(at(20, 23), now), `Today ${formatShortTime(at(20, 23))}`);
    assert.equal(relativeDay(at(19, 23), now), 'Yesterday');
    assert.equal(relativeDay(at(18, 0), now), '2 days ago');
    assert.equal(relativeDay(at(14, 12), now), '6 days ago');
    assert.equal(relativeDay(at(13, 12), now), formatMediumDate(at(13, 12)));
  });
});
