import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { pairCount, resultText, seasonTone, seriesLine, seriesState, shownRival, stageName, streakText } from './rivalry-texts.ts';

describe('rivalry texts', () => {
  test('series state', () => {
    const cases: [number, number, string][] = [
      [12, 8, 'Leads 12-8'],
      [3, 5, 'Trails 3-5'],
      [4, 4, 'Tied 4-4'],
      [0, 0, 'Tied 0-0'],
    ];
    for (const [w, l, text] of cases) assert.equal(seriesState(w, l), text, `${w}-${l}`);
  });

  test('pair counts and streaks', () => {
    const pairs: [number, number, string][] = [
      [0, 0, '—'],
      [0, 1, '0-1'],
      [7, 3, '7-3'],
    ];
    for (const [w, l, text] of pairs) assert.equal(pairCount(w, l), text);
    const streaks: [number, string][] = [
      [0, '—'],
      [3, 'W3'],
      [-2, 'L2'],
    ];
    for (const [n, text] of streaks) assert.equal(streakText(n), text);
  });

  test('results: a tie of points is no win', () => {
    assert.deepEqual(resultText(70, 65), { mark: 'W', tone: 'good', score: '70-65' });
    assert.deepEqual(resultText(60, 61), { mark: 'L', tone: 'bad', score: '60-61' });
    assert.equal(resultText(60, 60).mark, 'L');
  });

  test('stage names are fixed', () => {
    const cases: [string, string][] = [
      ['regular', 'Regular season'],
      ['conference', 'Conf tourney'],
      ['first_four', 'Opening round'],
      ['region', 'National tournament'],
      ['final_four', 'National semifinals'],
    ];
    for (const [stage, name] of cases) assert.equal(stageName(stage), name);
  });

  test('the panel line adds the postseason only when they met there', () => {
    assert.equal(seriesLine('North', { w: 12, l: 8, post_w: 2, post_l: 1 }), 'North leads 12-8 · 2-1 postseason');
    assert.equal(seriesLine('North', { w: 0, l: 0, post_w: 0, post_l: 0 }), 'North tied 0-0');
    assert.equal(seriesLine('North', { w: 1, l: 2, post_w: 0, post_l: 1 }), 'North trails 1-2 · 0-1 postseason');
  });

  test('season tone', () => {
    assert.equal(seasonTone(2, 0), 'good');
    assert.equal(seasonTone(0, 1), 'bad');
    assert.equal(seasonTone(1, 1), undefined);
  });

  test('the shown rival falls back to the first row', () => {
    const rows = [{ program_id: 4 }, { program_id: 9 }];
    assert.equal(shownRival(rows, 9), 9);
    assert.equal(shownRival(rows, 2), 4, 'another program’s rival');
    assert.equal(shownRival(rows, null), 4);
    assert.equal(shownRival([], 9), null);
  });
});
