// The shot chart as marks: one side's shots with a zone on a half court of 500 x 470, at their
// spot or, without one, at a scatter drawn from a generator seeded by the shot itself.
import type { Play } from '../../api/game_day.ts';

export const SHOT_W = 500;
export const SHOT_H = 470;

export interface ShotMark {
  index: number;
  x: number;
  y: number;
  made: boolean;
}

export function scatterSeed(play: Play, index: number): number {
  return (play.period * 7919 + Math.round((play.clock ?? 0) * 10) * 104729 + (play.player ?? 0) * 31 + index * 17) >>> 0;
}

// n <- n x 1664525 + 1013904223 mod 2^32.
export function lcgNext(n: number): number {
  return (Math.imul(n, 1664525) + 1013904223) >>> 0;
}

const SCATTER = {
  three: { spread: 2.9, from: 245, range: 40 },
  mid: { spread: 2.6, from: 95, range: 120 },
  rim: { spread: 2.2, from: 8, range: 50 },
} as const;

export function scatterSpot(play: Play, index: number): [number, number] {
  const zone = SCATTER[play.zone ?? 'rim'];
  const first = lcgNext(scatterSeed(play, index));
  const second = lcgNext(first);
  const angle = (first / 2 ** 32 - 0.5) * zone.spread;
  const distance = zone.from + zone.range * (second / 2 ** 32);
  return [250 + distance * Math.sin(angle), 52 + distance * Math.cos(angle)];
}

export function shotMarks(plays: readonly Play[], side: number): ShotMark[] {
  const marks: ShotMark[] = [];
  plays.forEach((p, index) => {
    if (p.kind !== 'shot' || p.team !== side || p.zone === null) return;
    const [x, y] = p.spot ? [p.spot[0] * 10, p.spot[1] * 10] : scatterSpot(p, index);
    marks.push({ index, x, y, made: p.made });
  });
  return marks;
}

const SETS = [
  ['transition', 'Transition'],
  ['pick_and_roll', 'Pick and roll'],
  ['roll', 'Roll'],
  ['kick_out', 'Kick-out'],
  ['post_up', 'Post-up'],
  ['isolation', 'Isolation'],
  ['spot_up', 'Spot-up'],
  ['putback', 'Putback'],
] as const;

// "made-attempted" per set, the most attempted first.
export function setRows(plays: readonly Play[], side: number): Array<{ label: string; text: string }> {
  const rows = SETS.map(([set, label]) => {
    const shots = plays.filter((p) => p.kind === 'shot' && p.team === side && p.zone !== null && p.set === set);
    return { label, made: shots.filter((p) => p.made).length, attempts: shots.length };
  }).filter((r) => r.attempts > 0);
  rows.sort((a, b) => b.attempts - a.attempts);
  return rows.map((r) => ({ label: r.label, text: `${r.made}-${r.attempts}` }));
}

export function shotLabel(school: string, marks: readonly ShotMark[]): string {
  return `${school} shot chart: ${marks.filter((m) => m.made).length} of ${marks.length}`;
}
