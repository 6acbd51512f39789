// The coaching career in figures: records, grades and verdicts as the career page, the coach
// dialog and the grade chart write them.
import type { CareerStop, EvaluatedSeason, Finish } from '../../api/index.ts';
import { finishLabel, MINUS } from '../../kit/index.ts';
import { VERDICT_LABELS, type Tone } from '../../shell/mandate-labels.ts';

// ".625"; "—" before any game.
export function winPct(w: number, l: number): string {
  const games = w + l;
  if (games === 0) return '—';
  return (w / games).toFixed(3).replace(/^0/, '');
}

// A grade as a whole number with its sign: "0", "+8", "−3".
export function formatGrade(grade: number): string {
  const n = Math.round(grade);
  if (n === 0) return '0';
  return n > 0 ? `+${n}` : `${MINUS}${-n}`;
}

export function finishText(finish: Finish | string): string {
  return finish === 'none' ? 'Missed field' : (finishLabel[finish] ?? '');
}

export interface Chip {
  text: string;
  tone: Tone;
}

export function verdictChip(s: Pick<EvaluatedSeason, 'fired' | 'verdict' | 'grade'>): Chip {
  const grade = formatGrade(s.grade ?? 0);
  if (s.fired) return { text: `Fired ${grade}`, tone: 'bad' };
  const [label, tone] = VERDICT_LABELS[s.verdict];
  return { text: `${label} ${grade}`, tone };
}

export interface StopTotals {
  w: number;
  l: number;
  tournaments: number;
  finalFours: number;
  titles: number;
}

export function stopTotals(stops: readonly CareerStop[]): StopTotals {
  const t = { w: 0, l: 0, tournaments: 0, finalFours: 0, titles: 0 };
  for (const s of stops) {
    t.w += s.w;
    t.l += s.l;
    t.tournaments += s.tournaments;
    t.finalFours += s.final_fours;
    t.titles += s.titles;
  }
  return t;
}

export const plural = (n: number, one: string, many = `${one}s`) => `${n} ${n === 1 ? one : many}`;

// The season with the highest grade; among equal grades the newest.
export function bestSeason<S extends { year: number; grade: number | null }>(seasons: readonly S[]): S | null {
  let best: S | null = null;
  for (const s of seasons) {
    if (s.grade === null) continue;
    if (!best || s.grade > (best.grade ?? 0) || (s.grade === best.grade && s.year > best.year)) best = s;
  }
  return best;
}

// The grade chart's geometry: the plot from x 40 to width − 72 and y 26 to 150.
export const CHART_HEIGHT = 176;
export const PLOT_TOP = 26;
export const PLOT_BOTTOM = 150;
export const PLOT_LEFT = 40;
export const PLOT_RIGHT_GAP = 72;

export function gradeScale(grades: readonly number[]): number {
  const largest = grades.reduce((m, g) => Math.max(m, Math.abs(g)), 0);
  return Math.max(15, Math.ceil(largest / 5) * 5);
}

export function gradeY(grade: number, scale: number): number {
  const g = Math.max(-scale, Math.min(scale, grade));
  return PLOT_TOP + ((scale - g) / (2 * scale)) * (PLOT_BOTTOM - PLOT_TOP);
}

// Which bars carry a year label: every k-th, counted back from the last so the last is labelled.
export function yearLabelled(count: number, plotWidth: number): (i: number) => boolean {
  const k = Math.ceil(count / Math.max(1, Math.floor(plotWidth / 40)));
  const step = Math.max(1, k);
  return (i) => (count - 1 - i) % step === 0;
}

export const shortYear = (year: number) => `\u2019${String(year % 100).padStart(2, '0')}`;

export const gradeSummary = (seasons: readonly { year: number; grade: number | null }[]) =>
  `Grade by season: ${seasons.map((s) => `${s.year} ${formatGrade(s.grade ?? 0)}`).join(', ')}`;
