// The record book's boards: the categories in their order, a board's value in its format, and
// the rows a full board's filters keep.
import type { StatFormat } from '../../api/index.ts';
import { MINUS } from '../../kit/index.ts';

export const CATEGORIES = [
  'PPG', 'PTS', 'RPG', 'REB', 'APG', 'AST', 'SPG', 'STL', 'BPG', 'BLK', 'FG%', '3P%',
  'FT%', '3PM', 'ORB', 'AST/TO', 'eFG%', 'TS%', 'WS', 'BPM', 'OBPM', 'DBPM', 'DPS', 'Opp FG%',
] as const;

export const VOLUME_TITLES: Readonly<Record<string, string>> = {
  G: 'Games',
  MIN: 'Minutes',
  FGA: 'Field goals attempted',
  '3PA': 'Threes attempted',
  FTA: 'Free throws attempted',
  DFGA: 'Shots defended',
};

// avg: three decimals without the leading zero; dec1: one decimal; else the number as it is.
export function boardValueText(format: StatFormat | string, value: number | null | undefined): string {
  if (value === null || value === undefined || !Number.isFinite(value)) return '—';
  let text: string;
  if (format === 'avg') {
    text = Math.abs(value).toFixed(3);
    if (text.startsWith('0.')) text = text.slice(1);
  } else if (format === 'dec1') text = Math.abs(value).toFixed(1);
  else text = String(Math.abs(value));
  return value < 0 && Number(text) !== 0 ? `${MINUS}${text}` : text;
}

export type BoardSort = 'rank' | 'name' | 'school';

export interface BoardFilters {
  query: string;
  position: string; // 'all' or a position
  sort: BoardSort;
  mine: boolean;
}

export const BOARD_START: BoardFilters = { query: '', position: 'all', sort: 'rank', mine: false };

export function boardFiltered(f: BoardFilters): boolean {
  return f.query !== BOARD_START.query || f.position !== BOARD_START.position || f.sort !== BOARD_START.sort || f.mine !== BOARD_START.mine;
}

interface BoardRow {
  rank: number;
  name: string;
  school: string;
  years: string;
  position: string;
  program_id: number;
}

const byText = new Intl.Collator(undefined, { numeric: true, sensitivity: 'base' });

// The rows a board's filters keep, in the chosen order (ties by rank).
export function boardRows<R extends BoardRow>(rows: readonly R[], f: BoardFilters, programId: number): R[] {
  const q = f.query.trim().toLowerCase();
  const kept = rows.filter(
    (r) =>
      (!f.mine || r.program_id === programId) &&
      (f.position === 'all' || r.position === f.position) &&
      (q === '' || `${r.name} ${r.school} ${r.years}`.toLowerCase().includes(q)),
  );
  const key = f.sort === 'name' ? (r: R) => r.name : f.sort === 'school' ? (r: R) => r.school : null;
  return kept.sort((a, b) => (key ? byText.compare(key(a), key(b)) : 0) || a.rank - b.rank);
}

// The positions present, in position order, for the position filter.
export function boardPositions(rows: readonly { position: string }[]): string[] {
  const order = ['PG', 'SG', 'SF', 'PF', 'C'];
  const present = new Set(rows.map((r) => r.position));
  return [...order.filter((p) => present.has(p)), ...[...present].filter((p) => !order.includes(p)).sort()];
}

// Boards in the categories' order, whatever order they arrive in; a category this list does
// not know goes last.
export function inCategoryOrder<B extends { stat: string }>(boards: readonly B[]): B[] {
  const at = (b: B) => {
    const i = (CATEGORIES as readonly string[]).indexOf(b.stat);
    return i < 0 ? CATEGORIES.length : i;
  };
  return [...boards].sort((a, b) => at(a) - at(b));
}
