// The pitch card game's arithmetic: card names, bust chances, the budget's forecast and cells,
// and where the program would stand in the recruit's ranking if it banked now.
import type { CardRange, Pitch, PitchCard } from '../../api/index.ts';
import { EN_DASH, formatOrdinal } from '../../kit/index.ts';

// Cards are named by how much of the budget they take on average, cheapest first.
const CARD_NAMES = ['Phone Call', 'Film Session', 'Campus Visit', 'Home Visit', 'Official Visit'] as const;
// A dealt card's mean cost is its central cost, which the deal draws from 6 to 14; the names share
// that range in equal steps of 1.6, so that every name turns up. Worked on the summed ends, which
// are whole, to keep the step edges exact.
const MEAN_COST_LOW = 6;
const MEAN_COST_HIGH = 14;

export function cardName(card: PitchCard): string {
  const sum = card.cost.min + card.cost.max;
  const step = Math.floor(((sum - 2 * MEAN_COST_LOW) * CARD_NAMES.length) / (2 * (MEAN_COST_HIGH - MEAN_COST_LOW)));
  return CARD_NAMES[Math.min(CARD_NAMES.length - 1, Math.max(0, step))]!;
}

export function rangeText(r: CardRange): string {
  return r.min === r.max ? String(r.min) : `${r.min}${EN_DASH}${r.max}`;
}

// Each cost in the range is equally likely; the costs above what is left bust.
export function bustChance(left: number, cost: CardRange): number {
  if (cost.min > left) return 1;
  if (cost.max <= left) return 0;
  return (cost.max - left) / (cost.max - cost.min + 1);
}

export type BustTone = 'safe' | 'risky' | 'bust';

export function bustLabel(chance: number): { text: string; tone: BustTone } {
  if (chance <= 0) return { text: 'Safe', tone: 'safe' };
  if (chance >= 1) return { text: 'Busts', tone: 'bust' };
  return { text: `${Math.round(chance * 100)}%`, tone: 'risky' };
}

// What the budget would read after the previewed card.
export function forecastText(remaining: number, preview: CardRange): { text: string; bad: boolean } {
  const { min: lo, max: hi } = preview;
  if (lo > remaining) return { text: 'busts', bad: true };
  if (hi <= remaining) return { text: `${remaining - hi}${EN_DASH}${remaining - lo} left`, bad: false };
  return { text: `${Math.max(0, remaining - hi)}${EN_DASH}${remaining - lo} left, or bust`, bad: true };
}

export type BudgetCell = 'spent' | 'spent just' | 'sure' | 'maybe' | 'plain' | 'over' | 'over just';

export const MAX_OVERFLOW_CELLS = 8;

// One cell per budget point, then the overflow cells of a bust or of a preview that could bust.
export function budgetCells(pitch: Pick<Pitch, 'budget' | 'remaining' | 'plays'>, preview: CardRange | null): BudgetCell[] {
  const { budget, remaining } = pitch;
  const last = pitch.plays[pitch.plays.length - 1];
  const spent = budget - Math.max(0, remaining);
  const spentBefore = budget - Math.max(0, remaining + (last?.cost ?? 0));
  const cells: BudgetCell[] = [];
  for (let i = 0; i < budget; i++) {
    if (i < spent) cells.push(i >= spentBefore ? 'spent just' : 'spent');
    else if (preview && i < spent + preview.min) cells.push('sure');
    else if (preview && i < spent + preview.max) cells.push('maybe');
    else cells.push('plain');
  }
  const overflow = preview ? Math.max(0, preview.max - remaining) : Math.max(0, -remaining);
  const kind: BudgetCell = !preview && remaining < 0 ? 'over just' : 'over';
  for (let i = 0; i < Math.min(MAX_OVERFLOW_CELLS, overflow); i++) cells.push(kind);
  return cells;
}

export interface StandingLine {
  program_id: number;
  school: string;
  total: number;
}

export interface PitchSnapshot {
  interest: number;
  rank: number;
  lines: StandingLine[];
}

export interface LadderRow {
  place: number;
  school: string;
  program_id: number | null;
  total: number;
  you: boolean;
  passed: boolean;
}

export interface Projection {
  total: number;
  // Null when the program would stand outside the listed schools ("Outside top 10").
  rank: number | null;
  next: { school: string; need: number } | null;
  lead: { school: string; by: number } | null;
  passed: number;
  ladder: LadderRow[];
}

const LISTED = 10;

export function projectStanding(snapshot: PitchSnapshot, programId: number, gained: number, busted: boolean): Projection {
  const total = snapshot.interest + (busted ? 0 : gained);
  const others = snapshot.lines.filter((l) => l.program_id !== programId).sort((a, b) => b.total - a.total);
  const above = others.filter((o) => o.total >= total);
  const lowest = others.length > 0 ? others[others.length - 1]!.total : -Infinity;
  const known = snapshot.rank <= LISTED || others.length < LISTED || total > lowest;
  const rank = known ? above.length + 1 : null;
  const nextSchool = above[above.length - 1];
  const below = others.find((o) => o.total < total);
  const passedSchools = others.filter((o) => o.total >= snapshot.interest && o.total < total);
  const passed = new Set(passedSchools.map((o) => o.program_id));
  const ladder: LadderRow[] = [];
  if (rank !== null) {
    // Stable: on a tie the other school stays ahead of "You".
    const rows = [...above, null, ...others.filter((o) => o.total < total)];
    rows.forEach((o, i) =>
      ladder.push(
        o === null
          ? { place: i + 1, school: 'You', program_id: programId, total, you: true, passed: false }
          : { place: i + 1, school: o.school, program_id: o.program_id, total: o.total, you: false, passed: passed.has(o.program_id) },
      ),
    );
  }
  return {
    total,
    rank,
    next: nextSchool ? { school: nextSchool.school, need: nextSchool.total - total + 1 } : null,
    lead: above.length === 0 && below ? { school: below.school, by: total - below.total } : null,
    passed: passedSchools.length,
    ladder,
  };
}

// The rows of the finished pitch's ladder: from the school just above "You" to one row past the
// last school passed.
export function ladderWindow(p: Projection): LadderRow[] {
  const you = p.ladder.findIndex((r) => r.you);
  if (you < 0) return [];
  return p.ladder.slice(Math.max(0, you - 1), you + p.passed + 2);
}

// The standing line of an open pitch.
export function standingText(p: Projection, startRank: number): { rank: string; better: boolean; note: string | null } {
  if (p.rank === null) return { rank: 'Outside top 10', better: false, note: null };
  const better = p.rank < startRank;
  const rank = better ? `${formatOrdinal(startRank)} → ${formatOrdinal(p.rank)}` : formatOrdinal(p.rank);
  const note = p.lead ? `Leads ${p.lead.school} by ${p.lead.by}` : p.next ? `+${p.next.need} to pass ${p.next.school}` : null;
  return { rank, better, note };
}

// The result panel's climb line of a banked or exhausted pitch.
export function climbText(p: Projection, startRank: number): { text: string; up: number | null } {
  if (p.rank === null) return { text: 'Outside top 10', up: null };
  if (p.rank < startRank) return { text: `Up to ${formatOrdinal(p.rank)}`, up: startRank - p.rank };
  return { text: `Holds ${formatOrdinal(p.rank)}`, up: null };
}

export function lastPlayText(pitch: Pick<Pitch, 'plays'>): string {
  const last = pitch.plays[pitch.plays.length - 1];
  return last ? `${cardName(last.card)} +${last.effect} for ${last.cost}` : 'Pick a card';
}

// The interest a finished pitch adds.
export function finalGain(pitch: Pick<Pitch, 'result' | 'gained'>): number {
  return pitch.result ?? pitch.gained;
}

// The receipt left in the recruit's panel once a finished pitch closes.
export interface PitchReceipt {
  kind: 'pitch';
  recruitId: number;
  gain: number;
  busted: boolean;
  spent: number;
  budget: number;
  from: number;
  coach: string;
  left: number;
}

export function pitchReceipt(pitch: Pitch, startRank: number, coach: string, left: number): PitchReceipt {
  const busted = pitch.status === 'busted';
  return {
    kind: 'pitch',
    recruitId: pitch.recruit_id,
    gain: busted ? pitch.gained : finalGain(pitch),
    busted,
    spent: pitch.budget - Math.max(0, pitch.remaining),
    budget: pitch.budget,
    from: startRank,
    coach,
    left,
  };
}

// The count-ups' curve: fast at first, settling on the target.
export function easeOutCubic(t: number): number {
  const c = Math.min(1, Math.max(0, t));
  return 1 - (1 - c) ** 3;
}

export function countUpValue(from: number, to: number, elapsed: number, duration: number): number {
  if (duration <= 0) return to;
  return Math.round(from + (to - from) * easeOutCubic(elapsed / duration));
}
