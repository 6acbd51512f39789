import assert from 'node:assert/strict';
import { test } from 'node:test';

import { bestSeason, formatGrade, gradeScale, gradeSummary, gradeY, verdictChip, winPct, yearLabelled } from './coach-career.ts';

test('grades round to whole points with their sign, and zero has none', () => {
  const cases: [number, string][] = [
    [-0.4, '0'],
    [0.4, '0'],
    [7.6, '+8'],
    [-12.6, '\u221213'],
    [-3.2, '\u22123'],
  ];
  for (const [grade, text] of cases) assert.equal(formatGrade(grade), text, String(grade));
});

test('a winning share has three decimals without the leading zero, and a dash without games', () => {
  assert.equal(winPct(0, 0), '—');
  assert.equal(winPct(20, 12), '.625');
  assert.equal(winPct(30, 0), '1.000');
});

test('a fired season reads Fired in bad tone whatever its verdict', () => {
  assert.deepEqual(verdictChip({ fired: true, verdict: 'exceeded', grade: 2.2 }), { text: 'Fired +2', tone: 'bad' });
  assert.deepEqual(verdictChip({ fired: false, verdict: 'exceeded', grade: 9.1 }), { text: 'Exceeded +9', tone: 'good' });
  assert.deepEqual(verdictChip({ fired: false, verdict: 'met', grade: -0.3 }), { text: 'Met 0', tone: undefined });
  assert.deepEqual(verdictChip({ fired: false, verdict: 'fell_short', grade: -6 }), { text: 'Fell Short \u22126', tone: 'bad' });
});

test('the best season is the highest grade, the newest among equals', () => {
  const seasons = [
    { year: 2027, grade: 4 },
    { year: 2026, grade: 4 },
    { year: 2025, grade: -2 },
    { year: 2024, grade: null },
  ];
  assert.equal(bestSeason(seasons)?.year, 2027);
  assert.equal(bestSeason([...seasons].reverse())?.year, 2027);
  assert.equal(bestSeason([{ year: 2024, grade: null }]), null);
});

test('the chart scale is at least 15 and grows in fives; grades beyond it are clamped', () => {
  assert.equal(gradeScale([3, -9]), 15);
  assert.equal(gradeScale([16.2]), 20);
  assert.equal(gradeScale([-25]), 25);
  assert.equal(gradeY(0, 15), 88);
  assert.equal(gradeY(15, 15), 26);
  assert.equal(gradeY(-40, 15), 150);
});

test('year labels thin out on a narrow chart but always keep the last season', () => {
  const labelled = (count: number, width: number) => Array.from({ length: count }, (_, i) => i).filter(yearLabelled(count, width));
  // 20 seasons on a 400-unit chart (plot 288): 7 label slots, so every third bar.
  const twenty = labelled(20, 400 - 40 - 72);
  assert.ok(twenty.includes(19));
  assert.deepEqual(twenty, [1, 4, 7, 10, 13, 16, 19]);
  assert.deepEqual(labelled(5, 900), [0, 1, 2, 3, 4]);
  assert.deepEqual(labelled(20, 10), [19]);
});

test('the chart reads its grades aloud in year order', () => {
  assert.equal(gradeSummary([{ year: 2025, grade: 7.6 }, { year: 2026, grade: -0.4 }]), 'Grade by season: 2025 +8, 2026 0');
});
