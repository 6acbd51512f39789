import assert from 'node:assert/strict';
import { test } from 'node:test';

import { oddsText } from './odds-text.ts';

test('odds text: settled ends, the near ends and rounding between them', () => {
  const cases: ReadonlyArray<readonly [number, string]> = [
    [0, '—'],
    [-0.2, '—'],
    [Number.NaN, '—'],
    [1e-9, '<1%'],
    [0.0049, '<1%'],
    [0.005, '1%'],
    [0.0149, '1%'],
    [0.015, '2%'],
    [0.5, '50%'],
    [0.125, '13%'],
    [0.985, '99%'],
    [0.9949, '99%'],
    [0.995, '>99%'],
    [0.99999, '>99%'],
    [1, '100%'],
    [1.2, '100%'],
  ];
  for (const [p, want] of cases) assert.equal(oddsText(p), want, `oddsText(${p})`);
});
