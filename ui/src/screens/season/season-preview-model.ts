// The season preview's figures: odds written as betting lines, the win-total curve drawn from the
// simulated seasons' win counts, the odds that apply under the league's rules, and the units
// against last year.
import type { PreviewProjection } from '../../api/odds.ts';
import type { Rules } from '../../api/rules.ts';
import { regionRounds, regionSize } from '../../kit/bracket.ts';
import { EN_DASH, formatSigned, MINUS } from '../../kit/format.ts';
import { applyNaming } from '../../kit/naming.ts';

// Lines grow coarser as they grow: 5 below 200, 10 below 500, ... 1000 from 25000.
const LINE_STEPS: ReadonlyArray<readonly [number, number]> = [
  [200, 5],
  [500, 10],
  [1000, 25],
  [2000, 50],
  [5000, 100],
  [10000, 250],
  [25000, 500],
];

function roundLine(x: number): number {
  const step = LINE_STEPS.find(([below]) => x < below)?.[1] ?? 1000;
  return Math.round(x / step) * step;
}

// A probability as a betting line: favourites "−<x>" (what is staked to win 100), long shots
// "+<x>" (what 100 wins), a coin flip "EVEN", no chance at all "OTB" (off the board).
export function bettingLine(p: number | null | undefined): string {
  if (p === null || p === undefined || !(p > 0)) return 'OTB';
  const favourite = p >= 0.5;
  const x = favourite ? Math.min(roundLine((100 * p) / Math.max(1 - p, 1e-9)), 10000) : Math.min(roundLine((100 * (1 - p)) / p), 50000);
  if (x <= 100) return 'EVEN';
  return `${favourite ? MINUS : '+'}${x}`;
}

export function lineTone(line: string): 'fav' | 'otb' | undefined {
  if (line.startsWith(MINUS)) return 'fav';
  return line === 'OTB' ? 'otb' : undefined;
}

// erf by the five-term rational approximation, valid for x ≥ 0; odd symmetry gives the rest.
export function erf(x: number): number {
  if (x < 0) return -erf(-x);
  const t = 1 / (1 + 0.3275911 * x);
  const poly = t * (0.254829592 + t * (-0.284496736 + t * (1.421413741 + t * (-1.453152027 + t * 1.061405429))));
  return 1 - poly * Math.exp(-x * x);
}

// The standard normal distribution function.
export function normalCdf(z: number): number {
  return 0.5 * (1 + erf(z / Math.SQRT2));
}

export function recordText(w: number | null, l: number | null): string {
  if (w === null || l === null) return '—';
  return `${Math.round(w)}-${Math.round(l)}`;
}

const CURVE_POINTS = 61;
const BOX_W = 100;
const BOX_H = 120;
const PEAK = 112;

export interface WinCurve {
  mean: number;
  spread: number;
  lo: number;
  hi: number;
  likelyLo: number;
  likelyHi: number;
  // The whole curve and the band within one spread of the mean, as closed paths in the 100 × 120 box.
  area: string;
  band: string;
  x: (wins: number) => number;
  reading: string;
  label: string;
}

// The curve of the projected win total; null when nothing was projected or the range has no
// width to draw across.
export function winCurve(mean: number | null, counts: readonly (number | null)[], lastWins: number | null): WinCurve | null {
  if (mean === null || !Number.isFinite(mean) || counts.length === 0) return null;
  const c = counts.map((v) => (v !== null && Number.isFinite(v) ? v : 0));
  const total = c.reduce((a, b) => a + b, 0) || 1;
  const variance = c.reduce((sum, ci, i) => sum + ci * (i - mean) ** 2, 0) / total;
  const s = Math.max(Math.sqrt(variance), 2);
  const last = lastWins ?? null;
  const lo = Math.max(0, Math.floor(last === null ? mean - 3 * s : Math.min(mean - 3 * s, last - 2)));
  const hi = Math.min(c.length - 1, Math.ceil(last === null ? mean + 3 * s : Math.max(mean + 3 * s, last + 2)));
  if (!(hi > lo)) return null;
  const x = (w: number) => ((w - lo) / (hi - lo)) * BOX_W;
  const y = (w: number) => BOX_H - Math.exp(-((w - mean) ** 2) / (2 * s * s)) * PEAK;
  const path = (from: number, to: number) => {
    const pts: string[] = [];
    for (let k = 0; k < CURVE_POINTS; k++) {
      const w = from + ((to - from) * k) / (CURVE_POINTS - 1);
      pts.push(`${x(w).toFixed(2)},${y(w).toFixed(2)}`);
    }
    return `M${x(from).toFixed(2)},${BOX_H} L${pts.join(' L')} L${x(to).toFixed(2)},${BOX_H} Z`;
  };
  const n = Math.round(mean);
  const likelyLo = Math.max(lo, Math.round(mean - s));
  const likelyHi = Math.min(hi, Math.round(mean + s));
  return {
    mean,
    spread: s,
    lo,
    hi,
    likelyLo,
    likelyHi,
    area: path(lo, hi),
    band: path(Math.max(lo, mean - s), Math.min(hi, mean + s)),
    x,
    reading: `${n} wins projected · likely ${likelyLo}${EN_DASH}${likelyHi}`,
    label: `Projected ${n} wins, likely ${likelyLo} to ${likelyHi}`,
  };
}

// The win count under a pointer at `fraction` (0 to 1) across the plot, clamped to the range.
export function hoveredWins(curve: WinCurve, fraction: number): number {
  const w = Math.round(curve.lo + fraction * (curve.hi - curve.lo));
  return Math.min(curve.hi, Math.max(curve.lo, w));
}

// The line on winning at least n games, the curve standing in for the simulated seasons.
export function atLeastLine(curve: WinCurve, n: number): string {
  return bettingLine(1 - normalCdf((n - 0.5 - curve.mean) / curve.spread));
}

export type OddsKey = 'conf_title' | 'conf_tournament' | 'field' | 'top_seed' | 'sweet_sixteen' | 'final_four' | 'champion';

export interface OddsRow {
  key: OddsKey;
  label: string;
  tooltip: string;
  line: string;
}

// The achievements the league's rules make possible, each with its line.
export function oddsRows(projection: PreviewProjection, rules: Pick<Rules, 'field' | 'conference_tournaments'>): OddsRow[] {
  const rows: Array<[OddsKey, string, string, boolean]> = [
    ['conf_title', 'Conference title', 'Won or shared the regular-season title', true],
    ['conf_tournament', 'Conference tournament', 'Won the conference tournament', rules.conference_tournaments !== 'none'],
    ['field', 'National Tournament field', `Made the field of ${rules.field}`, true],
    ['top_seed', '1 seed', 'One of the four 1 seeds', true],
    ['sweet_sixteen', 'Regional Semifinals', 'Reached the Regional Semifinals', regionRounds(regionSize(rules.field)).includes('sweet_sixteen')],
    ['final_four', 'National Semifinals', 'Reached the National Semifinals', true],
    ['champion', 'National title', 'Won the Title Game', true],
  ];
  return rows
    .filter(([, , , shown]) => shown)
    .map(([key, label, tooltip]) => ({ key, label: applyNaming(label), tooltip: applyNaming(tooltip), line: bettingLine(projection[key]) }));
}

// A unit against last year: "Even with last year" inside half a point, else the signed change.
export function unitChange(value: number | null, last: number | null): { text: string; tone?: 'good' | 'bad' } | null {
  if (value === null || last === null) return null;
  const d = Math.round((value - last) * 10) / 10;
  if (Math.abs(d) < 0.5) return { text: 'Even with last year' };
  return { text: `${formatSigned(d, 1)} from last year`, tone: d > 0 ? 'good' : 'bad' };
}
