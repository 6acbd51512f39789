import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { Plan, Strategy } from '../../api/index.ts';
import {
  differenceTone,
  everyRoleAuto,
  normalisePlan,
  offStaff,
  roleSlot,
  SETTING_CARDS,
  settingValue,
  signedDifference,
  withSetting,
} from './strategy-model.ts';

const STAFF: Strategy = {
  tempo: 'normal',
  focus: 'balanced',
  defense: 'man',
  diet: 'balanced',
  movement: 'normal',
  glass: 'normal',
  sets: { pick_and_roll: 'normal', post_up: 'normal', isolation: 'normal', spot_up: 'normal' },
  coverage: 'hedge',
  help: 'normal',
  closeouts: 'normal',
  hands: 'normal',
  contact: 'normal',
  rules: { protect: 'normal', chase: 'normal', fouls: 'normal', rest: 'normal', garbage: 'normal' },
};

describe('signed differences', () => {
  const cases: [string, number, string][] = [
    ['pct', 0.0123, '+.012'],
    ['pct', -0.0456, '\u2212.046'],
    ['pct', 0.0004, '0'],
    ['pct', 1.25, '+1.250'],
    ['per', -0.04, '0'],
    ['per', 2.35, '+2.4'],
    ['per', -12.06, '\u221212.1'],
    ['share', 0.05, '+0.1'],
  ];
  for (const [kind, value, text] of cases) {
    test(`${kind} ${value} reads ${text}`, () => assert.equal(signedDifference(kind, value), text));
  }

  test('the tone: worse is up for lower-is-better figures, and a rounded zero is even', () => {
    assert.equal(differenceTone({ kind: 'per', lower: false }, 1.2), 'good');
    assert.equal(differenceTone({ kind: 'per', lower: true }, 1.2), 'bad');
    assert.equal(differenceTone({ kind: 'pct', lower: true }, -0.02), 'good');
    assert.equal(differenceTone({ kind: 'per', lower: false }, -0.04), 'even');
  });
});

describe('the plan', () => {
  test('roles are rebuilt in roster order: a newcomer gets Auto and Normal, a departed player is dropped', () => {
    const plan: Plan = {
      strategy: STAFF,
      roles: [
        { player_id: 9, role: 'post', freedom: 'green' },
        { player_id: 2, role: 'creator', freedom: 'limited' },
      ],
    };
    const players = [{ player_id: 2 }, { player_id: 3 }];
    assert.deepEqual(normalisePlan(plan, players).roles, [
      { player_id: 2, role: 'creator', freedom: 'limited' },
      { player_id: 3, role: 'auto', freedom: 'normal' },
    ]);
    assert.deepEqual(everyRoleAuto(normalisePlan(plan, players)).roles[0], { player_id: 2, role: 'auto', freedom: 'normal' });
  });

  test('settings read and write in place, nested ones too, and each card counts its departures', () => {
    const [offense, defense, sets, late] = SETTING_CARDS;
    const tempo = offense!.settings[0]!;
    const postUps = sets!.settings.find((s) => s.label === 'Post-ups')!;
    const mine = withSetting(withSetting(STAFF, tempo, 'run'), postUps, 'more');
    assert.equal(settingValue(mine, tempo), 'run');
    assert.equal(settingValue(mine, postUps), 'more');
    assert.equal(mine.sets.pick_and_roll, 'normal');
    assert.equal(STAFF.sets.post_up, 'normal', 'the staff plan is untouched');
    assert.deepEqual(
      [offense, defense, sets, late].map((c) => offStaff(c!, mine, STAFF)),
      [1, 0, 1, 0],
    );
    // Every setting's choices include the staff's value, so each dial shows his mark.
    for (const card of SETTING_CARDS)
      for (const s of card.settings) assert.ok(s.choices.some((c) => c.value === settingValue(STAFF, s)), s.label);
  });

  test('the roles board slots: starters by position, the bench from B1, no minutes a dash', () => {
    assert.equal(roleSlot({ slot: 'PG', minutes: 30 }, 0), 'PG');
    assert.equal(roleSlot({ slot: null, minutes: 20 }, 5), 'B1');
    assert.equal(roleSlot({ slot: null, minutes: 4 }, 7), 'B3');
    assert.equal(roleSlot({ slot: null, minutes: 0 }, 8), '\u2014');
  });
});
