// The figures of a box score: the header's eyebrow, the line score's columns, which team shows
// first, the summed totals of a list of lines and the cells of the box table.
import type { BoxCounts } from '../../api/game_day.ts';
import type { BoxScore, BoxScoreLine } from '../../api/season_views.ts';
import { formatRatio, formatSigned, stageLabel } from '../../kit/index.ts';

// A line of the box table: a player's, or a side's totals.
export type BoxRow = BoxScoreLine;

// The marker id of a totals row: no player has it.
export const TOTALS_ID = -1;

const COUNTED = ['sec', 'fgm', 'fga', 'tpm', 'tpa', 'ftm', 'fta', 'orb', 'drb', 'ast', 'stl', 'blk', 'tov', 'pf', 'pts'] as const;

// Every counting member summed; plus-minus has no meaning for a team's sum and stays 0.
export function sumBoxLines(lines: readonly (BoxCounts & { sec: number })[]): BoxRow {
  const total: BoxRow = {
    player_id: TOTALS_ID,
    name: 'Totals',
    position: '',
    started: false,
    sec: 0,
    fgm: 0,
    fga: 0,
    tpm: 0,
    tpa: 0,
    ftm: 0,
    fta: 0,
    orb: 0,
    drb: 0,
    ast: 0,
    stl: 0,
    blk: 0,
    tov: 0,
    pf: 0,
    pts: 0,
    pm: 0,
  };
  for (const line of lines) for (const k of COUNTED) total[k] += line[k];
  return total;
}

// 1, 2, then OT, 2OT, 3OT ...
export function periodLabel(index: number): string {
  if (index < 2) return String(index + 1);
  return index === 2 ? 'OT' : `${index - 1}OT`;
}

// At least the two halves, then as many overtimes as either side has entries for.
export function periodCount(teams: readonly { periods: readonly number[] }[]): number {
  return Math.max(2, ...teams.map((t) => t.periods.length));
}

export function boxEyebrow(box: Pick<BoxScore, 'stage' | 'week' | 'weekday' | 'teams'>): string {
  const stage = box.stage === 'regular' ? `Week ${box.week}` : (stageLabel[box.stage] ?? box.stage);
  const overtimes = periodCount(box.teams) - 2;
  const final = overtimes === 0 ? 'Final' : `Final / ${overtimes > 1 ? overtimes : ''}OT`;
  return `${stage} · ${box.weekday} · ${final}`;
}

// The side shown first: the home team when it is the given program, else the away team.
export function firstSide(teams: readonly { program_id: number }[], programId: number | null | undefined): number {
  return programId !== null && programId !== undefined && teams[1]?.program_id === programId ? 1 : 0;
}

// The side the user picked, while that program plays in the shown game; else the first side.
export function shownSide(teams: readonly { program_id: number }[], chosen: number | null, programId: number | null | undefined): number {
  const at = chosen === null ? -1 : teams.findIndex((t) => t.program_id === chosen);
  return at >= 0 ? at : firstSide(teams, programId);
}

// The side with fewer points than the higher score; none after a tie.
export function loserSide(teams: readonly { points: number }[]): number | null {
  const [a, b] = teams;
  if (!a || !b || a.points === b.points) return null;
  return a.points < b.points ? 0 : 1;
}

export function scoreLabel(teams: readonly { school: string; points: number }[]): string {
  return teams.map((t) => `${t.school} ${t.points}`).join(', ');
}

export interface BoxColumnSpec {
  key: string;
  label: string;
  title: string;
  // The cell's text; the totals row leaves minutes and plus-minus empty.
  text: (line: BoxRow, total: boolean) => string;
}

const count = (key: keyof BoxCounts) => (l: BoxRow) => String(l[key]);

// The figure columns after the player's name.
export const BOX_COLUMNS: readonly BoxColumnSpec[] = [
  { key: 'min', label: 'MIN', title: 'Minutes', text: (l, total) => (total ? '' : String(Math.round(l.sec / 60))) },
  { key: 'pts', label: 'PTS', title: 'Points', text: count('pts') },
  { key: 'fgm', label: 'FGM', title: 'Field goals made', text: count('fgm') },
  { key: 'fga', label: 'FGA', title: 'Field goals attempted', text: count('fga') },
  { key: 'fgp', label: 'FG%', title: 'Field goal pct', text: (l) => formatRatio(l.fgm, l.fga) },
  { key: 'tpm', label: '3PM', title: 'Threes made', text: count('tpm') },
  { key: 'tpa', label: '3PA', title: 'Threes attempted', text: count('tpa') },
  { key: 'tpp', label: '3P%', title: 'Three-point pct', text: (l) => formatRatio(l.tpm, l.tpa) },
  { key: 'ftm', label: 'FTM', title: 'Free throws made', text: count('ftm') },
  { key: 'fta', label: 'FTA', title: 'Free throws attempted', text: count('fta') },
  { key: 'ftp', label: 'FT%', title: 'Free throw pct', text: (l) => formatRatio(l.ftm, l.fta) },
  { key: 'orb', label: 'ORB', title: 'Offensive rebounds', text: count('orb') },
  { key: 'drb', label: 'DRB', title: 'Defensive rebounds', text: count('drb') },
  { key: 'reb', label: 'REB', title: 'Rebounds', text: (l) => String(l.orb + l.drb) },
  { key: 'ast', label: 'AST', title: 'Assists', text: count('ast') },
  { key: 'stl', label: 'STL', title: 'Steals', text: count('stl') },
  { key: 'blk', label: 'BLK', title: 'Blocks', text: count('blk') },
  { key: 'tov', label: 'TOV', title: 'Turnovers', text: count('tov') },
  { key: 'pf', label: 'PF', title: 'Personal fouls', text: count('pf') },
  { key: 'pm', label: '+/\u2212', title: 'Plus-minus', text: (l, total) => (total ? '' : formatSigned(l.pm)) },
];
