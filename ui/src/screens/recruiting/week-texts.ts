// The texts of the week's dialogs: the report that opens each new week and the staff's
// "Week results".
import type { AutoWeekReport, TargetMove, WeekReport } from '../../api/index.ts';
import { plural, PITCH_WEEKS } from './recruiting-model.ts';

export function reportEyebrow(week: number): string {
  return week === PITCH_WEEKS ? `Week ${PITCH_WEEKS} · Lists locked` : `Week ${week} report`;
}

export function reportHeading(r: Pick<WeekReport, 'targets' | 'leading_after' | 'leading_before'>): { text: string; change: string | null; up: boolean } {
  if (r.targets === 0) return { text: 'No targets', change: null, up: false };
  const d = r.leading_after - r.leading_before;
  return {
    text: `Leading ${r.leading_after} of ${plural(r.targets, 'target', 'targets')}`,
    change: d > 0 ? `▲${d}` : d < 0 ? `▼${-d}` : null,
    up: d > 0,
  };
}

export function nextWeekLabel(week: number): string {
  return week >= PITCH_WEEKS ? 'Signing Day' : `Week ${week + 1}`;
}

export interface MoveGroup {
  label: string;
  moves: TargetMove[];
}

// A target's race as it moved over the week, grouped in the order the report tells them.
export function moveGroups(moves: readonly TargetMove[]): MoveGroup[] {
  const groups: [string, (m: TargetMove) => boolean][] = [
    ['Lost the lead', (m) => m.before === 1 && m.after > 1],
    ['Took the lead', (m) => m.before > 1 && m.after === 1],
    ['Slipped', (m) => m.before > 1 && m.after > m.before],
    ['Moved up', (m) => m.after > 1 && m.after < m.before],
    ['Traded places', (m) => m.after > 1 && m.after === m.before],
  ];
  return groups.map(([label, test]) => ({ label, moves: moves.filter(test) })).filter((g) => g.moves.length > 0);
}

export function leadCounts(moves: readonly TargetMove[]): { taken: number; lost: number } {
  return {
    taken: moves.filter((m) => m.before > 1 && m.after === 1).length,
    lost: moves.filter((m) => m.before === 1 && m.after > 1).length,
  };
}

// "Dogwood +2" for the first school that passed him and how many more did, or "Passed 3".
export function passText(m: TargetMove): string | null {
  const first = m.passed_by[0];
  if (first) return m.passed_by.length > 1 ? `${first.school} +${m.passed_by.length - 1}` : first.school;
  return m.passed > 0 ? `Passed ${m.passed}` : null;
}

// When each group's heading and each line appear: lines step by at most 120 ms, the first at
// 200 ms, each group adding its lines and a 150 ms pause.
export function reportDelays(groups: readonly MoveGroup[]): { head: number; lines: number[] }[] {
  const count = groups.reduce((s, g) => s + g.moves.length, 0);
  const step = Math.min(120, 1600 / Math.max(1, count));
  let at = 200;
  return groups.map((g) => {
    const head = at;
    const lines = g.moves.map((_, i) => head + i * step);
    at += g.moves.length * step + 150;
    return { head, lines };
  });
}

export function resultTiles(r: AutoWeekReport): { pitches: number; interest: number; movedUp: number; scouted: number } {
  return {
    pitches: r.pitches.length,
    interest: r.pitches.reduce((s, p) => s + p.gain, 0),
    movedUp: r.pitches.filter((p) => p.after < p.before).length,
    scouted: r.scouted.length,
  };
}

export function scoutedLine(r: AutoWeekReport): string {
  return r.scouted.map((s) => `${s.name} (${s.position}, ${s.stars}★)`).join(' · ');
}
