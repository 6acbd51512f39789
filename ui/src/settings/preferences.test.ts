import assert from 'node:assert/strict';
import { beforeEach, test } from 'node:test';

import { hintsOn, readGameDaySpeed, readUiScale, setHintsOn, steppedScale, takePhaseHint, UI_SCALE_KEY } from './preferences.ts';

const store = new Map<string, string>();
const g = globalThis as { localStorage?: unknown };

beforeEach(() => {
  store.clear();
  g.localStorage = {
    getItem: (k: string) => store.get(k) ?? null,
    setItem: (k: string, v: string) => void store.set(k, v),
    removeItem: (k: string) => void store.delete(k),
  };
});

test('the stored scale reads only as one of the four steps', () => {
  const cases: Array<[string | null, number]> = [
    [null, 1],
    ['0.9', 0.9],
    ['1.15', 1.15],
    ['1.3', 1.3],
    ['1.2', 1],
    ['', 1],
    ['big', 1],
  ];
  for (const [stored, expected] of cases) {
    if (stored === null) store.delete(UI_SCALE_KEY);
    else store.set(UI_SCALE_KEY, stored);
    assert.equal(readUiScale(), expected, String(stored));
  }
});

test('stepping the scale holds at the ends and 0 resets', () => {
  assert.equal(steppedScale(1, 1), 1.15);
  assert.equal(steppedScale(1.3, 1), 1.3);
  assert.equal(steppedScale(0.9, -1), 0.9);
  assert.equal(steppedScale(1.15, -1), 1);
  for (const s of [0.9, 1.15, 1.3]) assert.equal(steppedScale(s, 0), 1);
});

test('an unreadable storage gives the defaults', () => {
  g.localStorage = {
    getItem: () => {
      throw new Error('denied');
    },
    setItem: () => {
      throw new Error('denied');
    },
    removeItem: () => {
      throw new Error('denied');
    },
  };
  assert.equal(readUiScale(), 1);
  assert.equal(readGameDaySpeed(), 'normal');
  assert.equal(hintsOn(), true);
  setHintsOn(false);
});

test('a phase hint shows once; turning hints off and on shows it again', () => {
  assert.equal(takePhaseHint('preseason')?.title, 'Preseason');
  assert.equal(takePhaseHint('preseason'), null);
  assert.equal(takePhaseHint('recruiting'), null, 'a phase without a hint');
  setHintsOn(false);
  assert.equal(takePhaseHint('regular_season'), null);
  setHintsOn(true);
  assert.equal(takePhaseHint('preseason')?.body, "Set the lineup and spend your training picks. The staff sets the lineup if you don't.");
  assert.equal(takePhaseHint('regular_season')?.title, 'Regular season');
});
