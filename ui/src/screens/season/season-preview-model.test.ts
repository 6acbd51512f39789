import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import type { PreviewProjection } from '../../api/odds.ts';
import { atLeastLine, bettingLine, erf, hoveredWins, normalCdf, oddsRows, unitChange, winCurve } from './season-preview-model.ts';

const M = '\u2212';

test('betting lines: favourites, long shots, the even band, the rounding steps and the caps', () => {
  const cases: ReadonlyArray<readonly [number | null, string]> = [
    [0.75, `${M}300`],
    [0.5, 'EVEN'],
    [0.505, 'EVEN'], // 102 rounds to 100
    [0.49, '+105'], // 104.1 on the step of 5
    [0.2, '+400'],
    [0.62, `${M}165`], // 163.2 on the step of 5
    [0.8, `${M}400`],
    [0.7, `${M}230`], // 233.3 on the step of 10
    [0.1, '+900'],
    [0.03, '+3200'], // 3233 on the step of 100
    [0.012, '+8250'], // 8233 on the step of 250
    [0.0004, '+50000'],
    [0.9999, `${M}10000`],
    [1, `${M}10000`],
    [0, 'OTB'],
    [-0.1, 'OTB'],
    [null, 'OTB'],
    [Number.NaN, 'OTB'],
  ];
  for (const [p, want] of cases) assert.equal(bettingLine(p), want, `bettingLine(${p})`);
});

test('the normal distribution: erf is odd, the tail is right below zero', () => {
  for (const x of [0.3, 1, 2.5]) assert.ok(Math.abs(erf(-x) + erf(x)) < 1e-12, `erf(${x})`);
  assert.ok(Math.abs(erf(1) - 0.8427) < 1e-4);
  assert.ok(Math.abs(normalCdf(0) - 0.5) < 1e-9);
  assert.ok(Math.abs(normalCdf(-1.96) - 0.025) < 1e-3, 'the lower tail uses the odd symmetry');
  assert.ok(Math.abs(normalCdf(1.96) - 0.975) < 1e-3);
});

describe('the win-total curve', () => {
  test('spread, range, reading and the hovered line', () => {
    // Everything on 18 wins: the spread is floored at 2.
    const counts = Array.from({ length: 31 }, (_, i) => (i === 18 ? 1 : 0));
    const curve = winCurve(18.3, counts, 14)!;
    assert.equal(curve.spread, 2);
    assert.equal(curve.lo, 12); // floor(min(12.3, 12))
    assert.equal(curve.hi, 25); // ceil(max(24.3, 16))
    assert.equal(curve.reading, '18 wins projected · likely 16\u201320');
    assert.equal(curve.label, 'Projected 18 wins, likely 16 to 20');
    assert.equal(curve.area.match(/L/g)!.length, 62, '61 points and the closing corner');
    assert.ok(curve.area.startsWith('M0.00,120 L0.00,'));
    assert.ok(curve.area.endsWith('L100.00,120 Z'));
    assert.equal(hoveredWins(curve, -0.3), 12);
    assert.equal(hoveredWins(curve, 2), 25);
    assert.equal(hoveredWins(curve, 0.5), 19); // 18.5 rounds up
  });

  test('the line of at least n wins follows the curve', () => {
    const counts = Array.from({ length: 31 }, () => 1);
    const curve = winCurve(18.3, counts, null)!;
    const s = curve.spread;
    assert.ok(s > 2);
    const hand = { ...curve, spread: 2.5 };
    assert.equal(atLeastLine(hand, 20), bettingLine(1 - normalCdf(0.48)));
    assert.equal(atLeastLine(hand, 20), '+220'); // 1 − Φ(0.48) ≈ 0.3156: 216.9 on the step of 10
    assert.equal(atLeastLine(hand, 10), `${M}10000`);
  });

  test('nothing drawn without a projection or a range of no width', () => {
    assert.equal(winCurve(null, [1, 2], null), null);
    assert.equal(winCurve(0, [1], null), null, 'a single count entry leaves lo = hi = 0');
    assert.equal(winCurve(3, [], null), null);
    const allZero = winCurve(2, [0, 0, 0, 0, 0, 0, 0], null)!;
    assert.equal(allZero.spread, 2, 'no seasons counted: the floor, not a division by zero');
  });
});

test('odds rows follow the rules: the conference tournament line and the regional semifinals', () => {
  const p = { conf_title: 0.5, conf_tournament: 0.2, field: 0.75, top_seed: 0, sweet_sixteen: 0.1, final_four: 0.03, champion: null } as PreviewProjection;
  const keys = (rules: { field: number; conference_tournaments: 'all' | 'top_eight' | 'none' }) => oddsRows(p, rules).map((r) => r.key);
  assert.deepEqual(keys({ field: 68, conference_tournaments: 'all' }), ['conf_title', 'conf_tournament', 'field', 'top_seed', 'sweet_sixteen', 'final_four', 'champion']);
  assert.deepEqual(keys({ field: 16, conference_tournaments: 'none' }), ['conf_title', 'field', 'top_seed', 'sweet_sixteen', 'final_four', 'champion']);
  const rows = oddsRows(p, { field: 32, conference_tournaments: 'top_eight' });
  assert.deepEqual(
    rows.map((r) => [r.label, r.line]),
    [
      ['Conference title', 'EVEN'],
      ['Conference tournament', '+400'],
      ['National Tournament field', `${M}300`],
      ['1 seed', 'OTB'],
      ['Regional Semifinals', '+900'],
      ['National Semifinals', '+3200'],
      ['National title', 'OTB'],
    ],
  );
  assert.equal(rows[2]!.tooltip, 'Made the field of 32');
});

test('units against last year', () => {
  const cases: ReadonlyArray<readonly [number | null, number | null, string | null, string | undefined]> = [
    [50.44, 50, 'Even with last year', undefined],
    [49.56, 50, 'Even with last year', undefined],
    [50.46, 50, '+0.5 from last year', 'good'],
    [47.2, 50, `${M}2.8 from last year`, 'bad'],
    [50, null, null, undefined],
    [null, 50, null, undefined],
  ];
  for (const [v, last, text, tone] of cases) {
    const got = unitChange(v, last);
    assert.equal(got?.text ?? null, text, `${v} vs ${last}`);
    assert.equal(got?.tone, tone);
  }
});
