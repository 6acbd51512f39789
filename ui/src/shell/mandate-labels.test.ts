import assert from 'node:assert/strict';
import { test } from 'node:test';

import { effectLine, firingLine, goalLong, goalShort, securityZone, SECURITY_LABELS, type CoachEffects } from './mandate-labels.ts';

test('security zones at their edges', () => {
  const cases: Array<[number, string]> = [
    [0, 'On the Brink'],
    [14, 'On the Brink'],
    [15, 'Hot Seat'],
    [34, 'Hot Seat'],
    [35, 'Stable'],
    [59, 'Stable'],
    [60, 'Secure'],
    [100, 'Secure'],
  ];
  for (const [value, label] of cases) assert.equal(SECURITY_LABELS[securityZone(value)][0], label, String(value));
});

test('goals, long and short, and the firing line', () => {
  assert.equal(goalLong({ kind: 'net', net: 25 }), 'Finish in the NET top 25');
  assert.equal(goalShort({ kind: 'net', net: 25 }), 'NET top 25');
  assert.equal(goalLong({ kind: 'final_four', net: 4 }), 'Reach the National Semifinals');
  assert.equal(goalShort({ kind: 'tournament', net: 40 }), 'National Tournament');
  assert.equal(firingLine({ firing: false, grace: 2, seasons: 1 }), 'Firing off');
  assert.equal(firingLine({ firing: true, grace: 1, seasons: 2 }), 'Protected this season');
  assert.equal(firingLine({ firing: true, grace: 0, seasons: 4 }), 'Season 4');
});

const effects = (pitches: number, budget: number, scouts: number, picks: number, next: CoachEffects['next']): CoachEffects => ({
  pitches,
  budget,
  scouts,
  picks,
  next,
});

test('effect lines mark what rises and name the next step', () => {
  const text = (parts: ReturnType<typeof effectLine>) => parts.map((p) => (p.up ? `[${p.text}]` : p.text)).join('');
  const now = effects(1, 26, 1, 1, [34, 50, 25]);
  const then = effects(2, 26, 2, 1, [68, null, 25]);
  assert.equal(text(effectLine('recruiting', now, then)), '[2 pitches a week] · 26-point budget · next pitch at 68');
  assert.equal(text(effectLine('scouting', now, then)), '[2 scoutings a week]');
  assert.equal(text(effectLine('development', now, then)), '1 training pick · player growth · next pick at 25');
  assert.equal(text(effectLine('scouting', now, now)), '1 scouting a week · next scouting at 50');
});
