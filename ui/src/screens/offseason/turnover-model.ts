// The roster turnover's figures: who leaves and how, the open slots, the training picks and
// their toasts, the legacy marks of leavers, and the pro draft of a year.
import type { DraftEntry } from '../../api/records.ts';
import type { LegendRecord } from '../../api/legends.ts';
import type { ProfileSeason } from '../../api/players.ts';
import type { RosterPlayer, TrainingPicks } from '../../api/index.ts';
import { formatDraftPick, formatPerGame, formatSigned, MINUS } from '../../kit/format.ts';
import { sortRows } from '../../kit/DataTable.tsx';
import { positionRank } from '../players/roster-model.ts';

export const ROSTER_LIMIT = 15;

// The training picks' rating labels, in rating order, as the game stores them.
export const TRAINING_LABELS = [
  'Finishing',
  'Post',
  'Mid-Range',
  'Three',
  'Free Throw',
  'Handle',
  'Passing',
  'IQ',
  'Off Reb',
  'Def Reb',
  'Perimeter D',
  'Interior D',
  'Athleticism',
  'Stamina',
] as const;


// Departures

type Leaver = Pick<RosterPlayer, 'class' | 'draft'>;

export const isLeaving = (p: Leaver) => p.class === 'SR' || p.draft?.early === true;

export function openSlots(returning: number): number {
  return Math.max(0, ROSTER_LIMIT - returning);
}

export function leavingText(p: Leaver): string | null {
  if (p.draft?.early) return `Draft · ${formatDraftPick(p.draft.pick)}`;
  if (p.class !== 'SR') return null;
  return p.draft && p.draft.pick !== null ? `Graduating · ${formatDraftPick(p.draft.pick)}` : 'Graduating';
}

// Picks first in order, then the drafted without a pick, then the rest.
export function leavingSort(p: Leaver): number {
  if (p.draft && p.draft.pick !== null) return p.draft.pick;
  return p.draft ? 1_000 : 2_000;
}

export function panelStatus(p: Leaver): string {
  return p.draft?.early ? `Declared for the draft · ${formatDraftPick(p.draft.pick)}` : 'Graduating';
}

export interface LegacyMark {
  score: number;
  rank: number;
}

export function legacyMarks(candidates: readonly LegendRecord[]): Map<number, LegacyMark> {
  return new Map(candidates.map((c, i) => [c.player_id, { score: Math.round((c.score ?? 0) * 100), rank: i + 1 }]));
}

export interface CareerLine {
  seasons: number;
  tiles: Array<readonly [string, string]>;
}

// His college seasons summed: counts, per-game figures and win shares.
export function careerLine(seasons: readonly ProfileSeason[]): CareerLine | null {
  if (seasons.length === 0) return null;
  const sum = (f: (s: ProfileSeason['stats']) => number) => seasons.reduce((a, s) => a + f(s.stats), 0);
  const g = sum((s) => s.g);
  const pts = sum((s) => s.pts);
  return {
    seasons: seasons.length,
    tiles: [
      ['Games', String(g)],
      ['Points', String(pts)],
      ['PPG', formatPerGame(pts, g)],
      ['RPG', formatPerGame(sum((s) => s.orb + s.drb), g)],
      ['APG', formatPerGame(sum((s) => s.ast), g)],
      ['WS', sum((s) => s.ws ?? 0).toFixed(1)],
    ],
  };
}

// Training

export function signedGain(gain: number): string {
  return gain < 0 ? `${MINUS}${-gain}` : `+${gain}`;
}

export function trainToast(label: string, gain: number, name: string): { title: string; body: string; tone?: 'good' } {
  return gain > 0 ? { title: `${label} ${signedGain(gain)}`, body: name, tone: 'good' } : { title: `${label} ${signedGain(gain)}`, body: name };
}

export type TrainingPick = TrainingPicks['picks'][number];

export function picksOf(training: TrainingPicks, playerId: number): TrainingPick[] {
  return training.picks.filter((p) => p.player_id === playerId);
}

export const ratingIndex = (label: string) => TRAINING_LABELS.indexOf(label as (typeof TRAINING_LABELS)[number]);

export function trainingTiles(training: TrainingPicks, players: number): Array<{ label: string; value: string; sub?: string }> {
  const gained = training.picks.reduce((a, p) => a + p.gain, 0);
  const trained = new Set(training.picks.map((p) => p.player_id)).size;
  return [
    { label: 'Picks left', value: String(Math.max(0, training.max - training.used)), sub: `of ${training.max}` },
    { label: 'Players trained', value: String(trained), sub: `of ${players}` },
    { label: 'Points gained', value: formatSigned(gained) },
    { label: 'Per pick', value: training.used > 0 ? (gained / training.used).toFixed(1) : '\u2014' },
  ];
}

export function trainButton(left: number, chosen: number | null): string {
  if (left <= 0) return 'No Picks Left';
  if (chosen === null) return 'Pick a Rating';
  return `Train ${TRAINING_LABELS[chosen]}`;
}

// The draft

export type DraftRound = 'first' | 'second' | 'undrafted';

export function draftRound(row: Pick<DraftEntry, 'pick'>): DraftRound {
  if (row.pick === null) return 'undrafted';
  return row.pick <= 30 ? 'first' : 'second';
}

export function draftYears(rows: readonly DraftEntry[]): number[] {
  return [...new Set(rows.map((r) => r.year))].sort((a, b) => a - b);
}

export function defaultDraftYear(years: readonly number[], current: number): number | null {
  if (years.includes(current)) return current;
  return years.length ? years[years.length - 1]! : null;
}

export function draftClass(seasons: number): string {
  return ['FR', 'SO', 'JR'][seasons - 1] ?? 'SR';
}

export const lastWord = (name: string) => name.trim().split(/\s+/).pop() ?? '';

export function draftTiles(rows: readonly DraftEntry[], programId: number): { drafted: number; early: number; yours: number; most: string } {
  const drafted = rows.filter((r) => r.pick !== null);
  const bySchool = new Map<string, number>();
  for (const r of drafted) bySchool.set(r.school, (bySchool.get(r.school) ?? 0) + 1);
  const top = [...bySchool].sort((a, b) => b[1] - a[1] || a[0].localeCompare(b[0]))[0];
  return {
    drafted: drafted.length,
    early: rows.filter((r) => r.early).length,
    yours: drafted.filter((r) => r.program_id === programId).length,
    most: top ? `${top[0]} · ${top[1]}` : '\u2014',
  };
}

// The chosen player while he is listed, else the first in the table's default order.
export function chosenOrFirst<P extends { id: number; position: string }>(listed: readonly P[], chosenId: number | null): P | null {
  const chosen = listed.find((p) => p.id === chosenId);
  if (chosen) return chosen;
  return sortRows(listed, (p) => positionRank(p.position), false)[0] ?? null;
}
