// The recruiting page's rules: the calendar, need levels, the board's filters, segments and
// order, the week's budget, the week bar's texts and which recruit the panel shows.
import type { Position, RecruitingState, RecruitRow, StaffPitchRow } from '../../api/index.ts';
import { gradeRank, POSITIONS } from '../../kit/index.ts';

export const PITCH_WEEKS = 4;
export const SIGNING_WEEK = 5;
export const DONE_WEEK = 6;
export const BOARD_LIMIT = 400;
// A gain bar is full at this much interest.
export const GAIN_FULL = 40;

export const isPitchingWeek = (week: number) => week >= 1 && week <= PITCH_WEEKS;

export function plural(n: number, one: string, many: string): string {
  return `${n.toLocaleString('en-US')} ${n === 1 ? one : many}`;
}

export type NeedLevel = 'high' | 'med' | 'low';

export function needLevel(need: number | null): NeedLevel {
  if (need !== null && need >= 0.7) return 'high';
  if (need !== null && need >= 0.35) return 'med';
  return 'low';
}

export const NEED_TEXT: Record<NeedLevel, string> = { high: 'High', med: 'Med', low: 'Low' };

// Potential grades in order, A+ highest; an unknown grade below every known one.
export function potentialOrder(grade: string | null): number {
  return grade ? gradeRank(grade) : -1;
}

export function midEstimate(ovr: { lo: number; hi: number } | null): number | null {
  return ovr ? (ovr.lo + ovr.hi) / 2 : null;
}

export function gainShare(gained: number): number {
  return Math.min(100, Math.max(0, (gained / GAIN_FULL) * 100));
}

// The board's filters, remembered per save for the whole run of the program.
export interface BoardFilters {
  positions: Position[];
  stars: 'all' | '5' | '4' | '3' | '2' | '1';
  rank: number;
  miles: number;
  need: 'all' | 'high' | 'med';
  search: string;
}

export const DEFAULT_FILTERS: BoardFilters = { positions: [], stars: 'all', rank: 0, miles: 0, need: 'all', search: '' };

const filterMemory = new Map<string, BoardFilters>();

export function rememberedFilters(saveId: string): BoardFilters {
  return filterMemory.get(saveId) ?? DEFAULT_FILTERS;
}

export function rememberFilters(saveId: string, filters: BoardFilters): void {
  filterMemory.set(saveId, filters);
}

export function filtersDiffer(f: BoardFilters): boolean {
  return (
    f.positions.length > 0 || f.stars !== DEFAULT_FILTERS.stars || f.rank !== 0 || f.miles !== 0 || f.need !== 'all' || f.search !== ''
  );
}

// Pressing every position is the same as pressing none.
export function togglePosition(set: readonly Position[], pos: Position): Position[] {
  const next = set.includes(pos) ? set.filter((p) => p !== pos) : [...set, pos];
  return next.length === POSITIONS.length ? [] : POSITIONS.filter((p) => next.includes(p));
}

export const RANK_LIMITS = [3, 10, 25, 50, 100] as const;
export const MILE_LIMITS = [100, 250, 500, 1000] as const;

export const linePlace = (r: RecruitRow) => r.line?.place ?? 9999;

export function passesFilters(r: RecruitRow, f: BoardFilters, week: number): boolean {
  if (f.positions.length > 0 && !f.positions.includes(r.position)) return false;
  if (f.stars !== 'all' && r.stars !== Number(f.stars)) return false;
  if (f.rank > 0 && (week === SIGNING_WEEK ? linePlace(r) : r.rank) > f.rank) return false;
  if (f.miles > 0 && r.miles > f.miles) return false;
  const level = needLevel(r.need);
  if (f.need === 'high' && level !== 'high') return false;
  if (f.need === 'med' && level === 'low') return false;
  const q = f.search.trim().toLowerCase();
  if (q !== '' && !`${r.first_name} ${r.last_name} ${r.hometown} ${r.home_state}`.toLowerCase().includes(q)) return false;
  return true;
}

export type BoardSegment = 'all' | 'scouted' | 'unscouted' | 'pitched' | 'unsigned' | 'targets' | 'signed';

export function boardSegments(week: number): { value: BoardSegment; label: string }[] {
  if (week === SIGNING_WEEK)
    return [
      { value: 'unsigned', label: 'Unsigned' },
      { value: 'targets', label: 'Targets' },
      { value: 'signed', label: 'Signed' },
    ];
  if (week >= DONE_WEEK)
    return [
      { value: 'signed', label: 'Signed' },
      { value: 'unsigned', label: 'Unsigned' },
    ];
  return [
    { value: 'all', label: 'All' },
    { value: 'scouted', label: 'Scouted' },
    { value: 'unscouted', label: 'Unscouted' },
    { value: 'pitched', label: 'Pitched' },
  ];
}

export const defaultSegment = (week: number): BoardSegment => boardSegments(week)[0]!.value;

export function inSegment(r: RecruitRow, segment: BoardSegment, school: string): boolean {
  const unsigned = r.signed_with === null;
  switch (segment) {
    case 'all':
    case 'unsigned':
      return unsigned;
    case 'scouted':
      return unsigned && r.scouted;
    case 'unscouted':
      return unsigned && !r.scouted;
    case 'pitched':
      return unsigned && r.pitches > 0;
    case 'targets':
      return unsigned && r.target;
    case 'signed':
      return r.signed_with === school;
  }
}

// Stars first, then (on Signing Day) the place in his line, then the user's rank with him.
export function sortBoard(rows: readonly RecruitRow[], week: number): RecruitRow[] {
  return [...rows].sort(
    (a, b) => b.stars - a.stars || (week === SIGNING_WEEK ? linePlace(a) - linePlace(b) : 0) || a.rank - b.rank,
  );
}

export function boardCountText(n: number): string {
  return n > BOARD_LIMIT ? `Top ${BOARD_LIMIT} of ${n.toLocaleString('en-US')}` : plural(n, 'recruit', 'recruits');
}

export interface Board {
  rows: RecruitRow[];
  counts: Record<string, number>;
  total: number;
}

export function buildBoard(all: readonly RecruitRow[], filters: BoardFilters, segment: BoardSegment, week: number, school: string): Board {
  const passing = all.filter((r) => passesFilters(r, filters, week));
  const counts: Record<string, number> = {};
  for (const s of boardSegments(week)) counts[s.value] = passing.filter((r) => inSegment(r, s.value, school)).length;
  const rows = sortBoard(
    passing.filter((r) => inSegment(r, segment, school)),
    week,
  );
  return { rows, counts, total: rows.length };
}

// Unsigned targets, those not yet pitched this week first.
export function sortTargets(rows: readonly RecruitRow[]): RecruitRow[] {
  return rows
    .filter((r) => r.target && r.signed_with === null)
    .sort((a, b) => Number(a.pitched_this_week) - Number(b.pitched_this_week) || b.stars - a.stars || a.rank - b.rank);
}

// The next target to pitch after one closes: later in the list, wrapping round.
export function nextTarget(targets: readonly RecruitRow[], after: number): RecruitRow | null {
  const at = targets.findIndex((r) => r.id === after);
  for (let i = 1; i <= targets.length; i++) {
    const r = targets[(Math.max(at, 0) + i) % targets.length]!;
    if (r.id !== after && !r.pitched_this_week) return r;
  }
  return null;
}

// Coaches with the best recruiters first.
export function coachOrder(coaches: readonly StaffPitchRow[]): StaffPitchRow[] {
  return [...coaches].sort((a, b) => b.recruiting - a.recruiting);
}

export const coachLeft = (c: StaffPitchRow) => Math.max(0, c.max - c.used);

export function budgetLeft(state: RecruitingState): { pitches: number; pitchesMax: number; scouts: number } {
  return {
    pitches: state.coaches.reduce((s, c) => s + coachLeft(c), 0),
    pitchesMax: state.coaches.reduce((s, c) => s + c.max, 0),
    scouts: Math.max(0, state.scouts_max - state.scouts_used),
  };
}

// What the shell weighs before it ends the week.
export function unusedActions(state: RecruitingState | undefined, week: number): { pitches: number; scouts: number } {
  if (!state || state.week !== week || !isPitchingWeek(week)) return { pitches: 0, scouts: 0 };
  const left = budgetLeft(state);
  return { pitches: left.pitches, scouts: left.scouts };
}

export interface WeekBar {
  eyebrow: string;
  heading: string;
  leads: number;
  meter: { value: number; max: number; past: number };
}

export function weekBar(rows: readonly RecruitRow[], week: number, openSpots: number): WeekBar {
  const targets = rows.filter((r) => r.target && r.signed_with === null);
  const pitched = targets.filter((r) => r.pitched_this_week).length;
  const leads = targets.filter((r) => r.rank === 1).length;
  const t = targets.length;
  return {
    eyebrow: `Week ${week} of ${PITCH_WEEKS}${t > 0 ? ` · Pitched ${pitched} of ${t} this week` : ''}`,
    heading: t > 0 ? `Leading ${leads} of ${plural(t, 'target', 'targets')}` : 'No targets',
    leads,
    meter: { value: Math.min(leads, openSpots), max: Math.max(1, openSpots), past: Math.max(0, leads - openSpots) },
  };
}

// "Wk 1: pitched · Wk 2: busted · Wk 3: –"
export function weeksTitle(weeks: readonly number[]): string {
  return weeks.map((w, i) => `Wk ${i + 1}: ${w === 1 ? 'pitched' : w === 2 ? 'busted' : '–'}`).join(' · ');
}

export function gainedTitle(r: Pick<RecruitRow, 'pitches' | 'busts'>): string {
  return `${plural(r.pitches, 'pitch', 'pitches')}${r.busts > 0 ? `, ${r.busts} busted` : ''}`;
}

// The recruit the panel shows: the one last chosen while he is listed (or, until signing ends,
// still unsigned), else the first listed; on Signing Day the first lead or waiting recruit.
export function pickSelection(
  chosen: number | null,
  visible: readonly RecruitRow[],
  all: readonly RecruitRow[],
  week: number,
  fallbacks: readonly (readonly RecruitRow[])[],
): RecruitRow | null {
  if (chosen !== null) {
    const shown = visible.find((r) => r.id === chosen);
    if (shown) return shown;
    if (week <= SIGNING_WEEK) {
      const unsigned = all.find((r) => r.id === chosen && r.signed_with === null);
      if (unsigned) return unsigned;
    }
  }
  if (visible[0]) return visible[0];
  for (const list of fallbacks) if (list[0]) return list[0];
  return null;
}

export type Reveal = 'up' | 'down' | 'even';

export function revealDirection(before: number | null, after: number | null): Reveal {
  if (before === null || after === null) return 'even';
  if (after - before >= 2) return 'up';
  if (before - after >= 2) return 'down';
  return 'even';
}

// Whether the week report should open: the page keeps, per save, the last year and week it
// showed, and opens the report when the week rises within the year to a week from 2 to 5.
const shownWeeks = new Map<string, { year: number; week: number }>();

export function weekRose(saveId: string, year: number, week: number): boolean {
  const last = shownWeeks.get(saveId);
  shownWeeks.set(saveId, { year, week });
  return last !== undefined && last.year === year && week > last.week && week >= 2 && week <= SIGNING_WEEK;
}
