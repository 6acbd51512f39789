// The figures of the development report: each player's gain, the factor cells in points or as
// multipliers, the summary tiles, the position filters and the detail's formula line.
import type { DevelopmentReport, DevelopmentReportRow, GrowthBreakdown } from '../../api/index.ts';
import { displayRating, formatMoney, formatSigned, RATING_LABELS } from '../../kit/index.ts';

export type Units = 'points' | 'multipliers';
export type PositionGroup = 'all' | 'guards' | 'forwards' | 'centers';
export type FactorKey = 'staff' | 'budget' | 'facility' | 'play' | 'roll' | 'ceiling';
type Program = NonNullable<DevelopmentReport['program']>;

export const CLASS_NAMES: Readonly<Record<string, string>> = {
  IN: 'Incoming',
  FR: 'Freshman',
  SO: 'Sophomore',
  JR: 'Junior',
  SR: 'Senior',
};

export function className(cls: string): string {
  return CLASS_NAMES[cls] ?? '';
}

const tenth = (v: number) => Math.round(v * 10) / 10;

// The growth of his factors when it was recorded, else the change of his overall.
export function gainOf(row: DevelopmentReportRow): number {
  return row.factors?.gain ?? row.ovr_after - row.ovr_before;
}

export function anyFactors(players: readonly DevelopmentReportRow[]): boolean {
  return players.some((p) => p.factors !== null);
}

// The gain as the table and the tiles show it: tenths when factors were recorded, else whole.
export function gainShown(gain: number, withFactors: boolean): { value: number; digits: number } {
  return withFactors ? { value: tenth(gain), digits: 1 } : { value: Math.round(gain), digits: 0 };
}

export function multiplierText(m: number | null | undefined): string {
  return m == null || !Number.isFinite(m) ? '—' : `×${m.toFixed(2)}`;
}

// How much the ceiling scaled what the other factors had built.
export function ceilingMultiplier(f: GrowthBreakdown): number {
  const gain = f.gain ?? 0;
  const t = gain - (f.points.ceiling ?? 0);
  return t > 0 ? gain / t : 1;
}

export function groupOf(position: string): Exclude<PositionGroup, 'all'> | null {
  if (position === 'PG' || position === 'SG') return 'guards';
  if (position === 'SF' || position === 'PF') return 'forwards';
  if (position === 'C') return 'centers';
  return null;
}

export const POSITION_GROUPS: ReadonlyArray<{ value: PositionGroup; label: string }> = [
  { value: 'all', label: 'All' },
  { value: 'guards', label: 'Guards' },
  { value: 'forwards', label: 'Forwards' },
  { value: 'centers', label: 'Centers' },
];

export function groupCounts(players: readonly DevelopmentReportRow[]): Record<PositionGroup, number> {
  const counts: Record<PositionGroup, number> = { all: players.length, guards: 0, forwards: 0, centers: 0 };
  for (const p of players) {
    const g = groupOf(p.position);
    if (g) counts[g]++;
  }
  return counts;
}

// The players of the group, biggest gain first (ties keep the report's order).
export function filterPlayers(players: readonly DevelopmentReportRow[], group: PositionGroup): DevelopmentReportRow[] {
  const kept = group === 'all' ? [...players] : players.filter((p) => groupOf(p.position) === group);
  return kept
    .map((p, i) => ({ p, i, g: gainOf(p) }))
    .sort((a, b) => b.g - a.g || a.i - b.i)
    .map((e) => e.p);
}

// The chosen player while he is in the list, else the list's first.
export function selectedRow(rows: readonly DevelopmentReportRow[], chosen: number | null): DevelopmentReportRow | null {
  return rows.find((r) => r.player_id === chosen) ?? rows[0] ?? null;
}

export interface FactorColumn {
  key: FactorKey;
  label: string;
  group: 'Program' | 'Season';
  multiplier: (f: GrowthBreakdown) => number | null;
  caption?: (f: GrowthBreakdown) => string;
  // The program-wide multiplier shown under the heading, when the column has one.
  programSub?: (program: Program) => number | null;
  hide?: 1 | 2;
}

export const FACTOR_COLUMNS: readonly FactorColumn[] = [
  { key: 'staff', label: 'Staff', group: 'Program', multiplier: (f) => f.staff, programSub: (p) => p.staff, hide: 2 },
  { key: 'budget', label: 'Budget', group: 'Program', multiplier: (f) => f.budget, programSub: (p) => p.money, hide: 2 },
  {
    key: 'facility',
    label: 'Facility',
    group: 'Program',
    multiplier: (f) => f.facility,
    caption: (f) => `P${f.practice} · Perf ${f.performance}`,
  },
  { key: 'play', label: 'Play time', group: 'Season', multiplier: (f) => f.play },
  { key: 'roll', label: 'Roll', group: 'Season', multiplier: (f) => f.roll },
  { key: 'ceiling', label: 'Ceiling', group: 'Season', multiplier: ceilingMultiplier },
];

export function factorSub(column: FactorColumn, program: Program | null): string | undefined {
  return column.programSub && program ? multiplierText(column.programSub(program)) : undefined;
}

export type FactorCell =
  | { kind: 'empty' }
  | { kind: 'dash' }
  | { kind: 'bar'; value: number; scale: number; text?: string; caption?: string };

export function factorPoints(row: DevelopmentReportRow, key: FactorKey): number {
  return row.factors?.points[key] ?? 0;
}

export function factorCell(row: DevelopmentReportRow, column: FactorColumn, units: Units, program: Program | null): FactorCell {
  const f = row.factors;
  if (!f) return { kind: 'empty' };
  const points = f.points[column.key] ?? 0;
  if (column.key === 'ceiling' && Math.abs(points) < 0.05) return { kind: 'dash' };
  const m = column.multiplier(f);
  const caption = column.caption?.(f);
  const join = (...parts: Array<string | undefined>) => parts.filter(Boolean).join(' · ') || undefined;
  if (units === 'points') {
    const withSub = factorSub(column, program) !== undefined;
    return { kind: 'bar', value: points, scale: 2.5, caption: join(caption, withSub ? undefined : multiplierText(m)) };
  }
  return {
    kind: 'bar',
    value: m == null ? 0 : m - 1,
    scale: 0.3,
    text: multiplierText(m),
    caption: join(caption, formatSigned(tenth(points), 1)),
  };
}

export interface SummaryTile {
  label: string;
  value: string;
  sub?: string;
  // The player the tile names, for a link.
  player?: { id: number; name: string };
}

const sum = (xs: readonly number[]) => xs.reduce((a, b) => a + b, 0);

export function summaryTiles(players: readonly DevelopmentReportRow[]): SummaryTile[] {
  const withFactors = anyFactors(players);
  const gains = players.map(gainOf);
  const tiles: SummaryTile[] = [];
  if (players.length === 0) {
    tiles.push({ label: 'Average gain', value: '--' }, { label: 'Biggest gain', value: '--' });
  } else {
    const meanExpected = sum(players.map((p) => p.expected ?? 0)) / players.length;
    tiles.push({
      label: 'Average gain',
      value: formatSigned(tenth(sum(gains) / players.length), 1),
      sub: `Grades average +${meanExpected.toFixed(1)}`,
    });
    let best = 0;
    gains.forEach((g, i) => {
      if (g > gains[best]!) best = i;
    });
    const shown = gainShown(gains[best]!, withFactors);
    const top = players[best]!;
    tiles.push({
      label: 'Biggest gain',
      value: formatSigned(shown.value, shown.digits),
      sub: top.name,
      player: { id: top.player_id, name: top.name },
    });
  }
  if (withFactors) {
    const pts = players.map((p) => p.factors?.points);
    const added = sum(pts.map((p) => (p?.staff ?? 0) + (p?.budget ?? 0) + (p?.facility ?? 0)));
    const lost = sum(pts.map((p) => Math.min(0, p?.play ?? 0)));
    tiles.push(
      { label: 'Program added', value: formatSigned(tenth(added), 1), sub: 'OVR, whole roster' },
      { label: 'Lost to bench time', value: formatSigned(tenth(lost), 1), sub: 'OVR, whole roster' },
    );
  } else {
    tiles.push(
      { label: 'Improved', value: `${gains.filter((g) => g > 0).length} of ${players.length}` },
      { label: 'Players', value: String(players.length) },
    );
  }
  return tiles;
}

export type Tone = 'good' | 'bad' | 'muted';

export function multiplierTone(m: number | null | undefined): Tone {
  if (m == null || !Number.isFinite(m)) return 'muted';
  return m > 1.005 ? 'good' : m < 0.995 ? 'bad' : 'muted';
}

export function programTiles(program: Program): Array<{ label: string; value: string; tone: Tone }> {
  return [
    [`Staff · ${displayRating(program.staff_rating)}`, program.staff],
    [`Budget · ${formatMoney(program.budget)}`, program.money],
    [`Practice · L${program.practice.level}`, program.practice.multiplier],
    [`Performance · L${program.performance.level}`, program.performance.multiplier],
  ].map(([label, m]) => ({ label: label as string, value: multiplierText(m as number | null), tone: multiplierTone(m as number | null) }));
}

export const WATERFALL_STEPS: ReadonlyArray<{ key: keyof GrowthBreakdown['points']; label: string }> = [
  { key: 'grade', label: 'Grade' },
  { key: 'staff', label: 'Staff' },
  { key: 'budget', label: 'Budget' },
  { key: 'facility', label: 'Facility' },
  { key: 'play', label: 'Play' },
  { key: 'roll', label: 'Roll' },
  { key: 'ceiling', label: 'Ceiling' },
];

export function waterfall(f: GrowthBreakdown): { steps: Array<{ label: string; value: number }>; total: { label: string; value: number } } {
  return {
    steps: WATERFALL_STEPS.map((s) => ({ label: s.label, value: f.points[s.key] ?? 0 })),
    total: { label: 'Gain', value: f.gain ?? 0 },
  };
}

// The formula line as plain and bold pieces, in reading order.
export function formulaParts(row: DevelopmentReportRow, f: GrowthBreakdown): Array<{ text: string; bold?: boolean }> {
  const share = f.share == null ? '—' : (f.share * 100).toFixed(1);
  return [
    { text: `${(f.points.grade ?? 0).toFixed(1)} ${row.potential}` },
    { text: ' · ' },
    { text: multiplierText(f.staff), bold: true },
    { text: ' staff · ' },
    { text: multiplierText(f.budget), bold: true },
    { text: ' budget · ' },
    { text: multiplierText(f.facility), bold: true },
    { text: ` facilities (Practice L${f.practice}, Performance L${f.performance}) · ` },
    { text: multiplierText(f.play), bold: true },
    { text: ` play time (${share}% of team minutes) · ` },
    { text: multiplierText(f.roll), bold: true },
    { text: ' roll' },
  ];
}

export function ratingChanges(row: DevelopmentReportRow): Array<{ name: string; label: string; after: number; change: number }> {
  return row.ratings
    .filter((r) => r.after !== r.before)
    .map((r) => ({
      name: r.name,
      label: (RATING_LABELS as Readonly<Record<string, string>>)[r.name] ?? r.name,
      after: r.after,
      change: r.after - r.before,
    }));
}
