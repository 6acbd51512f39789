// The figures of the staff and finances page: the slider ranges and their marks, what the split
// leaves in reserves, the facilities' effect texts, the season lines with their net, and the
// money axis of the by-season charts.
import type { Budget, BudgetHistoryRow, BudgetView, FacilityEffect, FacilityKind, FacilityRow, StaffCoach } from '../../api/index.ts';
import { formatMoney, MINUS } from '../../kit/format.ts';

export const MAX_ASSISTANTS = 5;
export const BUDGET_STEP = 25_000;
// The forecast follows the sliders quickly; the store waits for them to settle.
export const FORECAST_MS = 60;
export const STORE_MS = 400;
export const MARKET_SHOWN = 60;

export interface Split {
  development: number;
  recruiting: number;
}

export interface SliderRange {
  max: number;
  marks: Array<{ at: number; label: string }>;
}

// Development runs to $2M, or further when more is already saved; its top mark names the saved
// amount once that passes $1M.
export function developmentRange(saved: number): SliderRange {
  const top = Math.max(1_000_000, saved);
  return {
    max: Math.max(2_000_000, saved),
    marks: [
      { at: 0, label: '$0' },
      { at: 500_000, label: '$500K' },
      { at: top, label: saved > 1_000_000 ? formatMoney(saved) : '$1M' },
    ],
  };
}

export function recruitingRange(saved: number): SliderRange {
  const top = Math.max(600_000, saved);
  return {
    max: Math.max(1_000_000, saved),
    marks: [
      { at: 0, label: '$0' },
      { at: 300_000, label: '$300K' },
      { at: top, label: formatMoney(top) },
    ],
  };
}

export function savedSplit(page: BudgetView): Split {
  return { development: page.current?.development ?? 0, recruiting: page.current?.recruiting ?? 0 };
}

export const sameSplit = (a: Split, b: Split) => a.development === b.development && a.recruiting === b.recruiting;

// Where the sliders stand once an answer replaces the page: back at the saved split, except
// after a store (they stay where the coach left them) and after a reload that arrives while the
// split is unsaved.
export type AnswerKind = 'budget' | 'store' | 'action';

export function splitAfter(kind: AnswerKind, was: BudgetView | null, sliders: Split, next: BudgetView): Split {
  const unsaved = was !== null && !sameSplit(sliders, savedSplit(was));
  if (kind === 'store' || (kind === 'budget' && unsaved)) return sliders;
  return savedSplit(next);
}

// The reserves once the proposed split replaces the saved one; below 0 the split is never sent.
export function reservesAfter(reserves: number, proposed: Split, saved: Split): number {
  return reserves - (proposed.development + proposed.recruiting - saved.development - saved.recruiting);
}

// "1 open spot", "2 open spots".
export const countText = (n: number, one: string, many: string): string => `${n} ${n === 1 ? one : many}`;

// What the recruiting budget buys each week, under its slider.
export function recruitingBonusText(pitches: number, scouts: number): string {
  return `+${countText(pitches, 'pitch', 'pitches')} · +${countText(scouts, 'scouting', 'scoutings')} a week`;
}

// What the programs section's action reads.
export function programsAction(reserves: number, proposed: Split, saved: Split): { text: string; short: boolean } {
  const left = reservesAfter(reserves, proposed, saved);
  if (left < 0) return { text: `Short ${formatMoney(-left)}`, short: true };
  return { text: `${formatMoney(proposed.development + proposed.recruiting)} a year`, short: false };
}

// The cash bar: the proposed spending, the projects and a previewed cost, sized against the
// reserves before any of it, then what is left.
export interface CashSegment {
  key: string;
  label: string;
  amount: number;
  pending?: boolean;
}

export interface CashBar {
  segments: CashSegment[];
  left: number;
  scale: number;
  afterBooks: number;
}

export function cashBar(page: BudgetView, proposed: Split, preview: { label: string; cost: number } | null): CashBar {
  const saved = savedSplit(page);
  const projects = page.current?.projects ?? 0;
  const afterBooks = page.reserves + saved.development + saved.recruiting + projects;
  const left = reservesAfter(page.reserves, proposed, saved) - (preview?.cost ?? 0);
  const segments: CashSegment[] = [
    { key: 'development', label: 'Development', amount: proposed.development },
    { key: 'recruiting', label: 'Recruiting', amount: proposed.recruiting },
    { key: 'projects', label: 'Facility projects', amount: projects },
    ...(preview ? [{ key: 'preview', label: preview.label, amount: preview.cost, pending: true }] : []),
  ].filter((s) => s.amount > 0);
  const used = segments.reduce((a, s) => a + s.amount, 0);
  return { segments, left, scale: Math.max(afterBooks, used, 1), afterBooks };
}

// Season lines, in their order, with the keys of the books.
export const REVENUE_LINES: ReadonlyArray<readonly [keyof Budget, string]> = [
  ['conference', 'Conference distribution'],
  ['tickets', 'Tickets'],
  ['postseason', 'Postseason'],
  ['boosters', 'Boosters'],
  ['donors', 'Small donors'],
  ['camps', 'Camps and sponsorships'],
  ['university', 'University support'],
];

export const COST_LINES: ReadonlyArray<readonly [keyof Budget, string]> = [
  ['salaries', 'Staff salaries'],
  ['scholarships', 'Scholarships'],
  ['upkeep', 'Facility upkeep'],
  ['travel', 'Travel'],
  ['operations', 'Game operations'],
  ['exit_fee', 'Conference exit fee'],
];

const sumLines = (books: Budget, lines: ReadonlyArray<readonly [keyof Budget, string]>) =>
  lines.reduce((a, [key]) => a + (books[key] as number), 0);

export const revenueOf = (books: Budget) => sumLines(books, REVENUE_LINES);
export const costsOf = (books: Budget) => sumLines(books, COST_LINES);
export const netOf = (books: Budget) => revenueOf(books) - costsOf(books);

export const payroll = (staff: readonly StaffCoach[]) => staff.reduce((a, c) => a + c.salary, 0);
export const assistants = (staff: readonly StaffCoach[]) => staff.filter((c) => c.role === 'assistant').length;

// The market as shown: its first coaches by recruiting, best first.
export function marketShown(market: readonly StaffCoach[]): StaffCoach[] {
  return [...market].sort((a, b) => b.recruiting - a.recruiting).slice(0, MARKET_SHOWN);
}

// Facilities

export const FACILITY_TIPS: Readonly<Record<FacilityKind, string>> = {
  arena: 'Seats. Crowds beyond them are turned away.',
  locker_room: 'Recruit interest +3 a level.',
  practice: 'Scoring, handle, and passing growth. Level 2 is standard; each level is 8%.',
  performance: 'Rebounding, defense, athleticism, and stamina growth. Level 2 is standard; each level is 8%.',
  upgrades: 'Scoreboard, suites, and courtside. +$2 a ticket a level.',
};

const CONDITION_BADGES: Readonly<Record<FacilityRow['condition'], string | null>> = { new: 'New', good: null, dated: 'Dated', worn: 'Worn' };

export function conditionBadge(f: FacilityRow): { text: string; tip: string; tone: 'good' | 'bad' } | null {
  const text = CONDITION_BADGES[f.condition];
  if (f.level <= 0 || !text) return null;
  if (f.condition === 'new') return { text, tone: 'good', tip: f.kind === 'arena' ? 'Draws 10% bigger crowds' : 'Opened within three seasons' };
  return { text, tone: 'bad', tip: f.kind === 'arena' ? 'Draws smaller crowds' : `Plays at level ${f.effective}` };
}

export function growthText(g: number): string {
  const n = Math.round((g - 1) * 100);
  if (n === 0) return 'standard';
  return n > 0 ? `+${n}%` : `${MINUS}${-n}%`;
}

export function effectText(kind: FacilityKind, effect: FacilityEffect): string | null {
  if (effect.growth !== null) return `${kind === 'practice' ? 'Skill' : 'Body and defense'} ${growthText(effect.growth)} growth`;
  if (effect.appeal !== null) return `+${effect.appeal} with every recruit`;
  if (effect.ticket !== null) return `+$${effect.ticket.toFixed(2)} a ticket`;
  return null;
}

const count = (n: number) => n.toLocaleString('en-US');
const seasons = (n: number) => `${n} ${n === 1 ? 'season' : 'seasons'}`;

// What the next level would do.
export function nextEffectText(f: FacilityRow): string | null {
  const next = f.next;
  if (!next) return null;
  const payback = next.payback_seasons !== null ? ` · pays back in ${seasons(next.payback_seasons)}` : '';
  if (f.kind === 'arena') {
    if (next.new_fans === null) return null;
    if (next.new_fans <= 0) return 'No new seats would sell at today\u2019s crowds';
    return `Sells ${count(next.new_fans)} more a game${payback}`;
  }
  const text = effectText(f.kind, next.effect);
  if (text === null) return null;
  return f.kind === 'upgrades' ? `${text}${payback}` : text;
}

// The facility's "Now" cell: its main figure, then its facts joined by " · "; the decay
// warning is marked bad.
export function nowParts(f: FacilityRow, books: Budget | null): { main: string; facts: Array<{ text: string; bad?: boolean }> } {
  const main = f.kind === 'arena' && f.capacity !== null ? `${count(f.capacity)} seats` : (effectText(f.kind, f.effect) ?? '\u2014');
  const facts: Array<{ text: string; bad?: boolean }> = [];
  if (f.kind === 'arena' && books && books.home_games > 0) {
    facts.push({ text: `${count(books.fans)} a game` });
    if (books.demand > books.fans) facts.push({ text: `${count(books.demand - books.fans)} turned away` });
  }
  if (f.earned !== null) facts.push({ text: `${formatMoney(f.earned)} last season` });
  if (f.payback) {
    if (f.payback.paid_year !== null) facts.push({ text: `Paid back ${f.payback.paid_year}` });
    else facts.push({ text: `${formatMoney(Math.max(0, f.payback.returned))} of ${formatMoney(f.payback.cost)} back` });
  }
  if (f.decay_year !== null) facts.push({ text: `Level ${f.level - 1} in ${f.decay_year}`, bad: true });
  return { main, facts };
}

// The facilities a build could start on now.
export function affordable(facilities: readonly FacilityRow[], reserves: number): number {
  return facilities.filter((f) => f.next !== null && f.building === null && f.next.cost <= reserves).length;
}

export function facilitiesAction(facilities: readonly FacilityRow[], reserves: number): string {
  const n = affordable(facilities, reserves);
  const head = n > 0 ? `${n} affordable` : 'Nothing affordable';
  return `${head} · ${formatMoney(reserves)} ${n > 0 ? 'to spend' : 'left'}`;
}

// The level a build under way reaches, else the next one.
export const buildLevel = (f: FacilityRow) => f.building?.[0] ?? f.level + 1;

// Charts

const STEPS = [100_000, 250_000, 500_000, 1_000_000, 2_000_000, 2_500_000, 5_000_000, 10_000_000, 20_000_000, 25_000_000, 50_000_000];

// Ticks from 0 by the first step that fits the largest value in four, to the first tick at or
// above it; mirrored below 0 when the chart has a negative side.
export function moneyTicks(largest: number, mirrored: boolean): number[] {
  const step = STEPS.find((s) => largest / s <= 4) ?? 100_000_000;
  const up: number[] = [0];
  while (up[up.length - 1]! < largest) up.push(up[up.length - 1]! + step);
  if (!mirrored) return up;
  return [...up.slice(1).reverse().map((t) => -t), ...up];
}

export function tickLabel(v: number): string {
  const n = Math.abs(v);
  const sign = v < 0 ? MINUS : '';
  if (n === 0) return '$0';
  if (n >= 1_000_000) return `${sign}$${Number((n / 1_000_000).toFixed(1))}M`;
  return `${sign}$${Math.round(n / 1_000)}K`;
}

export const seasonLabel = (year: number) => `'${String(year % 100).padStart(2, '0')}`;

export interface SeasonBar {
  label: string;
  parts: number[];
  negatives: number[];
  rows: Array<readonly [string, string]>;
}

export const REVENUE_SERIES = ['Tickets and postseason', 'Boosters and donors', 'Conference and camps', 'University'] as const;
export const COST_SERIES = ['Salaries', 'Scholarships', 'Upkeep', 'Travel', 'Operations', 'Exit fee'] as const;

// One stacked bar per season; the exit fee series only when some season paid one.
export function seasonBars(history: readonly BudgetHistoryRow[]): { bars: SeasonBar[]; exitFee: boolean; ticks: number[] } {
  const exitFee = history.some((b) => b.exit_fee > 0);
  const bars = history.map((b) => {
    const costs = [b.salaries, b.scholarships, b.upkeep, b.travel, b.operations, ...(exitFee ? [b.exit_fee] : [])];
    return {
      label: seasonLabel(b.year),
      parts: [b.tickets + b.postseason, b.boosters + b.donors, b.conference + b.camps, b.university],
      negatives: costs,
      rows: [
        ['Net profit', formatMoney(netOf(b), { sign: true })],
        ['Reserves after', formatMoney(b.reserves)],
      ] as Array<readonly [string, string]>,
    };
  });
  const largest = Math.max(0, ...history.map((b) => Math.max(revenueOf(b), costsOf(b))));
  return { bars, exitFee, ticks: moneyTicks(largest, true) };
}
