import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import {
  bestAt,
  cardValid,
  fitMinutes,
  fiveAverage,
  minutesAverage,
  minutesNote,
  normaliseCard,
  sameCard,
  setMinutes,
  slotInfos,
  spotAsks,
  swapSlots,
  takeCard,
} from './rotation-model.ts';

describe('Fit to 200', () => {
  const cases: [string, number[], number[]][] = [
    ['five tied starters take the two leftovers in slot order', [40, 40, 40, 40, 40, 20], [37, 37, 36, 36, 36, 18]],
    ['three leftovers among the tied, in slot order', [30, 30, 30, 30, 30, 10], [38, 38, 38, 37, 37, 12]],
    ['a capped share leaves the rest to share 160', [40, 30, 30, 30, 30, 10, 10], [40, 34, 34, 34, 34, 12, 12]],
    ['five at 45 and nobody else: every one capped', [45, 45, 45, 45, 45], [40, 40, 40, 40, 40]],
    ['a share reaches the cap only once the first is capped', [40, 26, 20, 20, 20, 14], [40, 40, 33, 32, 32, 23]],
    ['nobody with minutes stays at zero', [0, 0, 0, 0, 0, 0], [0, 0, 0, 0, 0, 0]],
    ['zeros stay zero, a total of 200 is kept', [40, 40, 40, 40, 0, 40], [40, 40, 40, 40, 0, 40]],
    ['ties at the fraction go to the earlier slots', [10, 10, 10, 10, 10, 10], [34, 34, 33, 33, 33, 33]],
    ['too few players to reach 200 stop at 40 each', [10, 10, 10], [40, 40, 40]],
  ];
  for (const [name, minutes, fitted] of cases) {
    test(name, () => {
      assert.deepEqual(fitMinutes(minutes), fitted);
    });
  }
});

describe('the working card', () => {
  test('the bench is ordered by minutes, ties keep their order, starters stay', () => {
    const card = normaliseCard({ order: [1, 2, 3, 4, 5, 6, 7, 8, 9], minutes: [10, 40, 30, 30, 30, 5, 20, 5, 30] });
    assert.deepEqual(card, { order: [1, 2, 3, 4, 5, 9, 7, 6, 8], minutes: [10, 40, 30, 30, 30, 30, 20, 5, 5] });
  });

  test('raising a bench player above a teammate moves him up the bench at once', () => {
    const card = { order: [1, 2, 3, 4, 5, 6, 7], minutes: [32, 32, 32, 32, 32, 24, 16] };
    const raised = setMinutes(card, 6, 25);
    assert.deepEqual(raised.order, [1, 2, 3, 4, 5, 7, 6]);
    assert.deepEqual(raised.minutes, [32, 32, 32, 32, 32, 25, 24]);
    assert.deepEqual(setMinutes(card, 0, 44).minutes[0], 40, 'clamped at 40');
    assert.deepEqual(setMinutes(card, 0, -3).minutes[0], 0, 'clamped at 0');
  });

  test('a starter swapped with a player out of the rotation: the newcomer gets his minutes', () => {
    const card = { order: [1, 2, 3, 4, 5, 6, 7], minutes: [40, 40, 40, 40, 30, 10, 0] };
    const swapped = swapSlots(card, 4, 6);
    assert.deepEqual(swapped, { order: [1, 2, 3, 4, 7, 6, 5], minutes: [40, 40, 40, 40, 30, 10, 0] });
    assert.deepEqual(
      slotInfos(swapped).map((s) => s.label),
      ['PG', 'SG', 'SF', 'PF', 'C', 'B1', '\u2014'],
    );
    assert.equal(slotInfos(swapped)[6]!.text, 'Out of rotation');
  });

  test('a card taken in gains the rostered players it leaves out, at no minutes', () => {
    const card = takeCard({ order: [5, 4, 3, 2, 1, 7], minutes: [36, 36, 36, 36, 36, 20] }, [1, 2, 3, 4, 5, 6, 7].map((player_id) => ({ player_id })));
    assert.deepEqual(card, { order: [5, 4, 3, 2, 1, 7, 6], minutes: [36, 36, 36, 36, 36, 20, 0] });
  });

  test('valid needs five players and exactly 200; the minutes line says how far off', () => {
    const cases: [number[], boolean, string][] = [
      [[40, 40, 40, 40, 39], false, '1 left'],
      [[40, 40, 40, 40, 40], true, 'Starters 200 · Bench 0'],
      [[36, 36, 36, 36, 36, 20], true, 'Starters 180 · Bench 20'],
      [[40, 40, 40, 40, 40, 3], false, '3 over'],
    ];
    for (const [minutes, valid, note] of cases) {
      const card = { order: minutes.map((_, i) => i + 1), minutes };
      assert.equal(cardValid(card), valid, String(minutes));
      assert.equal(minutesNote(card), note);
    }
    assert.equal(cardValid({ order: [1, 2, 3, 4], minutes: [50, 50, 50, 50] }), false);
    assert.equal(sameCard({ order: [1, 2], minutes: [3, 4] }, { order: [1, 2], minutes: [3, 5] }), false);
  });
});

describe('what the board and panel show', () => {
  const player = (listed: string, ovr_at: number[], ratings: number[]) => ({ listed: listed as 'PG', ovr_at, ratings });
  const flat = (v: number) => Array.from({ length: 14 }, () => v);

  test('five average and the rotation by minutes; spots at slots, the bench at his listed position', () => {
    const byId = new Map([
      [1, player('PG', [60, 50, 40, 30, 20], flat(60))],
      [2, player('SG', [50, 60, 50, 40, 30], flat(50))],
      [3, player('SF', [40, 50, 60, 50, 40], flat(50))],
      [4, player('PF', [30, 40, 50, 60, 50], flat(50))],
      [5, player('C', [20, 30, 40, 50, 61], flat(40))],
      [6, player('SG', [40, 70, 40, 30, 20], flat(70))],
    ]);
    const card = { order: [1, 2, 3, 4, 5, 6], minutes: [40, 40, 40, 40, 0, 40] };
    assert.deepEqual(fiveAverage(card, byId), { ovr: 60, ratings: flat(50) });
    // 40 minutes each: overalls 60, 60, 60, 60 and his 70 at SG; ratings 60, 50, 50, 50 and 70.
    assert.deepEqual(minutesAverage(card, byId), { ovr: 62, ratings: flat(56) });
    assert.deepEqual(minutesAverage({ order: card.order, minutes: [0, 0, 0, 0, 0, 0] }, byId), { ovr: 0, ratings: flat(0) });
  });

  test('what a spot asks: heaviest first, contributions, position and size when the ratings promise more', () => {
    const weights = [6, 2, 3, 15, 5, 9, 12, 10, 4, 4, 10, 7, 10, 3];
    const ratings = [65, 72, 68, 75, 71, 67, 74, 70, 66, 73, 69, 65, 72, 68];
    const { asks, positionAndSize } = spotAsks(ratings, weights, 70);
    assert.deepEqual(
      asks.slice(0, 4).map((a) => [a.rating, a.weight]),
      [
        [3, 15],
        [6, 12],
        [7, 10],
        [10, 10],
      ],
    );
    assert.equal(asks[0]!.contribution, 3.75);
    // The weighted mean is 70.34: less than a point above 70, so no line.
    assert.equal(positionAndSize, null);
    assert.equal(spotAsks(ratings, weights, 68).positionAndSize, -2.3);
  });

  test('best at a spot: the four others with the best overall there, slot order on ties', () => {
    const byId = new Map([1, 2, 3, 4, 5, 6, 7].map((id) => [id, player('PG', [50 + (id % 3), 0, 0, 0, 0], flat(50))]));
    const card = { order: [1, 2, 3, 4, 5, 6, 7], minutes: [40, 40, 40, 40, 40, 0, 0] };
    assert.deepEqual(
      bestAt(card, byId, 2, 0).map((e) => e.id),
      [5, 1, 4, 7],
    );
  });
});
