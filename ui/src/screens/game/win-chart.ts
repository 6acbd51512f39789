// The win-probability chart as marks: one point at the tip and one after each play shown, on an
// axis of game time that grows with each overtime.
import type { Play } from '../../api/game_day.ts';
import { clockText, gameTime, HALF_SECONDS, OVERTIME_SECONDS, periodName, REGULATION_SECONDS } from './game-time.ts';

export const WIN_HEIGHT = 150;
const MARGIN = 8;
const RIGHT = 44;
const AXIS_LABELS = 16;

export interface WinPoint {
  t: number; // game time in seconds
  p: number; // the home side's chance
}

// As many points as there are entries, at most one more than the plays shown.
export function winPoints(win: readonly number[], plays: readonly Play[]): WinPoint[] {
  const count = Math.min(win.length, plays.length + 1);
  return Array.from({ length: count }, (_, k) => {
    const play = k === 0 ? null : plays[k - 1]!;
    return { t: play ? gameTime(play.period, play.clock ?? 0) : 0, p: win[k]! };
  });
}

export function axisEnd(lastPeriod: number): number {
  return Math.max(REGULATION_SECONDS, REGULATION_SECONDS + OVERTIME_SECONDS * (lastPeriod - 2));
}

export interface WinGeometry {
  x0: number;
  x1: number;
  y0: number;
  y1: number;
  mid: number;
  xs: number[];
  ys: number[];
  line: string;
  // The closed shape between the line and the middle.
  area: string;
  dashes: number[];
  periodLabels: Array<{ x: number; text: string }>;
  sideLabels: Array<{ y: number; text: string }>;
}

const r2 = (v: number) => Math.round(v * 100) / 100;

export function winGeometry(points: readonly WinPoint[], lastPeriod: number, width: number): WinGeometry {
  const end = axisEnd(lastPeriod);
  const x0 = MARGIN;
  const x1 = Math.max(x0 + 1, width - RIGHT);
  const y0 = MARGIN;
  const y1 = WIN_HEIGHT - MARGIN - AXIS_LABELS;
  const mid = (y0 + y1) / 2;
  const x = (t: number) => r2(x0 + ((x1 - x0) * Math.min(end, Math.max(0, t))) / end);
  const y = (p: number) => r2(y1 - (y1 - y0) * Math.min(1, Math.max(0, p)));
  const xs = points.map((pt) => x(pt.t));
  const ys = points.map((pt) => y(pt.p));
  const line = xs.map((px, k) => `${k === 0 ? 'M' : 'L'}${px} ${ys[k]}`).join('');
  const area = xs.length ? `${line}L${xs[xs.length - 1]} ${mid}L${xs[0]} ${mid}Z` : '';
  const dashes = [HALF_SECONDS, REGULATION_SECONDS];
  for (let t = REGULATION_SECONDS + OVERTIME_SECONDS; t < end; t += OVERTIME_SECONDS) dashes.push(t);
  const periodLabels = [
    { x: x(HALF_SECONDS / 2), text: '1st' },
    { x: x(HALF_SECONDS * 1.5), text: '2nd' },
  ];
  if (end > REGULATION_SECONDS) periodLabels.push({ x: x((REGULATION_SECONDS + end) / 2), text: 'OT' });
  return {
    x0,
    x1,
    y0,
    y1,
    mid,
    xs,
    ys,
    line,
    area,
    dashes: dashes.map(x),
    periodLabels,
    sideLabels: [
      { y: y0, text: '100' },
      { y: mid, text: '50' },
      { y: y1, text: '100' },
    ],
  };
}

// The point nearest to a horizontal position; the later one on ties.
export function nearestPoint(xs: readonly number[], px: number): number | null {
  let best: number | null = null;
  xs.forEach((x, k) => {
    if (best === null || Math.abs(x - px) <= Math.abs(xs[best]! - px)) best = k;
  });
  return best;
}

export const percent = (p: number) => Math.round(p * 100);

export interface WinTip {
  when: string;
  score: string;
  chance: string;
}

export function winTip(k: number, points: readonly WinPoint[], plays: readonly Play[], homeSchool: string): WinTip {
  const play = k === 0 ? null : plays[k - 1];
  return {
    when: play ? `${periodName(play.period)} · ${clockText(play.clock)}` : 'Tip',
    score: play ? `${play.score[0]}-${play.score[1]}` : '0-0',
    chance: `${homeSchool} ${percent(points[k]?.p ?? 0.5)}%`,
  };
}

export function winLabel(p: number, schools: readonly [string, string]): string {
  return `Win probability: ${schools[1]} ${percent(p)}%, ${schools[0]} ${percent(1 - p)}%`;
}
