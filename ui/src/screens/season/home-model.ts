// The home page's figures: records and streaks, the point-differential bars, the NET sparkline,
// the mandate track, the conference window, the NET lists and the last game's standouts.
import type { BoxScoreLine, NetMove, ScheduleGame, StarterCard, StandingsRow } from '../../api/index.ts';
import { formatSigned, stageLabel } from '../../kit/index.ts';
import { isPlayed } from './standings-model.ts';

type Game = Pick<ScheduleGame, 'week' | 'weekday' | 'stage'>;
type Scored = Pick<ScheduleGame, 'points_for' | 'points_against'>;

export const won = (g: Scored) => g.points_for! > g.points_against!;

export function gameLabel(g: Game): string {
  return g.stage === 'regular' ? `Wk ${g.week} · ${g.weekday}` : `${stageLabel[g.stage] ?? g.stage} · ${g.weekday}`;
}

export function recordOf(row: Pick<StandingsRow, 'w' | 'l'> | undefined): string {
  return row ? `${row.w}-${row.l}` : '0-0';
}

// "<w>-<l> · <cw>-<cl> conf · NET <rank>", the parts a program has.
export function recordLine(row: Pick<StandingsRow, 'w' | 'l' | 'conf_w' | 'conf_l' | 'net_rank'> | undefined): string {
  if (!row) return '0-0';
  const parts = [`${row.w}-${row.l}`];
  if (row.conf_w + row.conf_l > 0) parts.push(`${row.conf_w}-${row.conf_l} conf`);
  if (row.net_rank !== null) parts.push(`NET ${row.net_rank}`);
  return parts.join(' · ');
}

export interface Form {
  last: string; // "<w>-<l> in last <n>"
  streak: number; // +k won k in a row, −k lost
}

export function formOf(games: readonly ScheduleGame[]): Form | null {
  const played = games.filter(isPlayed);
  if (played.length === 0) return null;
  const recent = played.slice(-10);
  const w = recent.filter(won).length;
  const lastWon = won(played[played.length - 1]!);
  let k = 0;
  for (let i = played.length - 1; i >= 0 && won(played[i]!) === lastWon; i--) k++;
  return { last: `${w}-${recent.length - w} in last ${recent.length}`, streak: lastWon ? k : -k };
}

export interface DiffBar {
  height: number; // percent of half the chart
  up: boolean;
  title: string;
}

export function diffBars(games: readonly ScheduleGame[]): { bars: DiffBar[]; total: number } {
  const played = games.filter(isPlayed);
  const diffs = played.map((g) => g.points_for! - g.points_against!);
  const largest = diffs.reduce((m, d) => Math.max(m, Math.abs(d)), 0);
  const bars = played.map((g, i) => ({
    height: Math.max(8, largest > 0 ? (Math.abs(diffs[i]!) / largest) * 100 : 0),
    up: won(g),
    title: `${gameLabel(g)} ${g.home ? 'vs' : 'at'} ${g.opponent}: ${g.points_for}-${g.points_against}`,
  }));
  return { bars, total: diffs.reduce((s, d) => s + d, 0) };
}

export const signedTotal = (n: number) => formatSigned(n);

// Points of the 120 × 44 NET sparkline, the best rank on top.
export function sparkline(ranks: readonly number[]): Array<[number, number]> {
  const n = ranks.length;
  if (n === 0) return [];
  const lo = Math.min(...ranks);
  const hi = Math.max(...ranks);
  return ranks.map((r, i) => [n === 1 ? 115 : 5 + (i * 110) / (n - 1), hi === lo ? 22 : 5 + ((r - lo) / (hi - lo)) * 34]);
}

// The share of the log-scaled NET range a rank covers; an unranked program fills none.
export function mandateFill(net: number | null, programs: number): number {
  if (net === null || net < 1) return 0;
  const f = (1 - Math.log(net) / Math.log(Math.max(2, programs))) * 100;
  return Math.min(100, Math.max(0, f));
}

// The bar of a national rank against the ranked field, never thinner than 4 %.
export function rankBar(national: number, teams: number): number {
  return Math.max(4, Math.round(((teams - national + 1) / teams) * 100));
}

export type WindowEntry = { index: number } | { gap: true };

// Every row in small tables or when the user is missing; else the top four and five around him.
export function conferenceWindow(size: number, userIndex: number): WindowEntry[] {
  const all = Array.from({ length: size }, (_, index) => ({ index }));
  if (size <= 9 || userIndex < 0) return all;
  const start = Math.max(0, Math.min(userIndex - 2, size - 5));
  const picked = [...new Set([0, 1, 2, 3, ...Array.from({ length: 5 }, (_, k) => start + k)])].sort((a, b) => a - b);
  const out: WindowEntry[] = [];
  picked.forEach((index, k) => {
    if (k > 0 && index !== picked[k - 1]! + 1) out.push({ gap: true });
    out.push({ index });
  });
  return out;
}

export const moveOf = (m: Pick<NetMove, 'rank' | 'prior'>) => m.prior - m.rank;

export type NetList = 'top' | 'risers' | 'fallers';

export function netList(moves: readonly NetMove[], list: NetList): NetMove[] {
  const rows = [...moves];
  if (list === 'top') return rows.sort((a, b) => a.rank - b.rank).slice(0, 10);
  if (list === 'risers')
    return rows
      .filter((m) => moveOf(m) > 0)
      .sort((a, b) => moveOf(b) - moveOf(a) || a.rank - b.rank)
      .slice(0, 5);
  return rows
    .filter((m) => moveOf(m) < 0)
    .sort((a, b) => moveOf(a) - moveOf(b) || b.rank - a.rank)
    .slice(0, 5);
}

type Line = Pick<BoxScoreLine, 'player_id' | 'pts' | 'orb' | 'drb' | 'ast' | 'stl' | 'blk' | 'tov' | 'fga' | 'fgm'>;

const starScore = (l: Line) => l.pts + 1.2 * (l.orb + l.drb) + 1.5 * l.ast + 2 * (l.stl + l.blk) - l.tov - 0.7 * (l.fga - l.fgm);
const defenseScore = (l: Line) => 2 * (l.stl + l.blk) + l.drb;

function best<L>(lines: readonly L[], score: (l: L) => number): L | undefined {
  let top: L | undefined;
  for (const l of lines) if (top === undefined || score(l) > score(top)) top = l;
  return top;
}

// The first found wins ties; the defender is one of the others.
export function standouts<L extends Line>(lines: readonly L[]): { star?: L; defense?: L } {
  const star = best(lines, starScore);
  const defense = best(
    lines.filter((l) => l !== star),
    defenseScore,
  );
  return { star, defense };
}

export function boxLineText(l: Pick<BoxScoreLine, 'pts' | 'fgm' | 'fga' | 'orb' | 'drb' | 'ast' | 'stl' | 'blk'>): string {
  const parts = [`${l.pts} PTS`, `${l.fgm}-${l.fga} FG`];
  const counts: Array<[number, string]> = [
    [l.orb + l.drb, 'REB'],
    [l.ast, 'AST'],
    [l.stl, 'STL'],
    [l.blk, 'BLK'],
  ];
  for (const [n, label] of counts) if (n > 0) parts.push(`${n} ${label}`);
  return parts.join(', ');
}

export function starterLine(p: Pick<StarterCard, 'g' | 'pts' | 'reb' | 'ast'>): string {
  if (p.g === 0) return '—';
  return [p.pts, p.reb, p.ast].map((v) => (v / p.g).toFixed(1)).join(' / ');
}

// The regular-season record of a program's played games at home or on the road.
export function venueRecord(games: readonly ScheduleGame[], home: boolean): string {
  const played = games.filter((g) => g.stage === 'regular' && isPlayed(g) && g.home === home && !g.neutral);
  const w = played.filter(won).length;
  return `${w}-${played.length - w}`;
}

export function weekEyebrow(g: Pick<ScheduleGame, 'week' | 'stage' | 'conference'>, count: number): string {
  const head = g.stage === 'regular' ? `Week ${g.week} · ${count} ${count === 1 ? 'game' : 'games'}` : (stageLabel[g.stage] ?? g.stage);
  return g.conference ? `${head} · Conference` : head;
}
