// The standings page's figures: odds texts, games behind, the race marks of a row, NET moves,
// point-differential bars and the remaining conference games of a program.
import { oddsText as chanceText } from './odds-text.ts';
import type { ConferenceStandings, ScheduleGame, StandingsRow } from '../../api/index.ts';
import { formatOrdinal, formatSigned } from '../../kit/index.ts';

export const DASH = '—';

// Probabilities near the ends read as bounds, so a near-certain team never shows "100%".
// A missing chance reads as none.
export function oddsText(value: number | null | undefined): string {
  return chanceText(value ?? 0);
}

export interface ConfRecord {
  conf_w: number;
  conf_l: number;
}

// Half a game per win or loss of difference against the leader.
export function gamesBehind(leader: ConfRecord, row: ConfRecord): number {
  return (leader.conf_w - row.conf_w + (row.conf_l - leader.conf_l)) / 2;
}

export function gamesBehindText(gb: number): string {
  return gb <= 0 ? DASH : String(gb);
}

// The tournament cut: a line only when some but not all make it.
export function cutPlace(conf: Pick<ConferenceStandings, 'berths' | 'rows'>): number {
  return conf.berths > 0 && conf.berths < conf.rows.length ? conf.berths : 0;
}

export type RowMark = 'mine' | 'out' | 'cut' | 'up' | 'down';

export function rowMarks(place: number, size: number, conf: Pick<ConferenceStandings, 'berths' | 'rows' | 'up' | 'down'>, row: StandingsRow, programId: number): RowMark[] {
  const marks: RowMark[] = [];
  if (row.program_id === programId) marks.push('mine');
  if (row.berth === 'out') marks.push('out');
  const cut = cutPlace(conf);
  if (cut > 0 && place === cut) marks.push('cut');
  if (place <= conf.up) marks.push('up');
  if (conf.down > 0 && place > size - conf.down) marks.push('down');
  return marks;
}

// prior − rank: positive is a rise.
export function netMove(rank: number | null, prior: number | null): number {
  return rank === null || prior === null ? 0 : prior - rank;
}

export function recordText(w: number, l: number): string {
  return `${w}-${l}`;
}

export function streakText(streak: number): { text: string; tone?: 'good' | 'bad' } {
  if (streak > 0) return { text: `W${streak}`, tone: 'good' };
  if (streak < 0) return { text: `L${-streak}`, tone: 'bad' };
  return { text: DASH };
}

export function last10Text(last10: [number, number]): string {
  return last10[0] + last10[1] === 0 ? DASH : recordText(last10[0], last10[1]);
}

// The bar of a differential from the middle of its cell: up to half the cell each way.
export function diffBar(diff: number, largest: number): { width: number; side: 'left' | 'right' } {
  const width = largest > 0 ? (Math.abs(diff) / largest) * 50 : 0;
  return { width, side: diff < 0 ? 'left' : 'right' };
}

export function largestDiff(rows: readonly StandingsRow[]): number {
  return rows.reduce((m, r) => Math.max(m, Math.abs(r.points_for - r.points_against)), 0);
}

// Whole-point change of a chance against opening day, as the two shown percentages differ.
export function oddsChange(now: number | null, opening: number | null): number {
  return Math.round((now ?? 0) * 100) - Math.round((opening ?? 0) * 100);
}

export function netValueText(net: number, rank: number): string {
  return `${formatSigned(net, 1)} · ${formatOrdinal(rank)}`;
}

export function powerText(rating: number, rank: number): string {
  return `${formatSigned(rating, 2)} · ${formatOrdinal(rank)}`;
}

export interface RemainingLine {
  week: number;
  home: boolean;
  opponent_id: number;
  opponent: string;
  games: number;
}

// Unplayed regular-season conference games; back-to-back meetings of one week and venue merge.
export function remainingConferenceGames(games: readonly ScheduleGame[]): RemainingLine[] {
  const lines: RemainingLine[] = [];
  for (const g of games) {
    if (g.stage !== 'regular' || !g.conference || g.points_for !== null || g.points_against !== null) continue;
    const last = lines[lines.length - 1];
    if (last && last.week === g.week && last.opponent_id === g.opponent_id && last.home === g.home) last.games += 1;
    else lines.push({ week: g.week, home: g.home, opponent_id: g.opponent_id, opponent: g.opponent, games: 1 });
  }
  return lines;
}

export interface FormChip {
  won: boolean;
  title: string;
}

export const isPlayed = (g: Pick<ScheduleGame, 'points_for' | 'points_against'>) => g.points_for !== null && g.points_against !== null;

// The last ten played games, oldest first.
export function lastTen(games: readonly ScheduleGame[]): FormChip[] {
  return games
    .filter(isPlayed)
    .slice(-10)
    .map((g) => {
      const won = g.points_for! > g.points_against!;
      return { won, title: `${won ? 'W' : 'L'} ${g.points_for}-${g.points_against} ${g.home ? 'vs' : 'at'} ${g.opponent}` };
    });
}

// The chosen program when it is in the table, else the user's, else the first row.
export function selectedRow(rows: readonly StandingsRow[], chosen: number | null, programId: number): StandingsRow | undefined {
  return rows.find((r) => r.program_id === chosen) ?? rows.find((r) => r.program_id === programId) ?? rows[0];
}

// The user's conference when he is in one, else the first.
export function defaultConference(conferences: readonly ConferenceStandings[], programId: number): ConferenceStandings | undefined {
  return conferences.find((c) => c.rows.some((r) => r.program_id === programId)) ?? conferences[0];
}
