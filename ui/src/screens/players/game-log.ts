// This season's game log: games numbered from the first, listed newest first, then a season row
// with the record and the summed lines. A long log shows only its latest games until asked.
import type { BoxCounts } from '../../api/game_day.ts';
import type { GameLogEntry } from '../../api/players.ts';

export type LogLine = BoxCounts & { sec: number };

export type GameLogRow =
  | { kind: 'game'; key: string; number: number; game: GameLogEntry; line: LogLine }
  | { kind: 'season'; key: 'season'; record: string; line: LogLine };

const COUNTED = [
  'sec', 'fgm', 'fga', 'tpm', 'tpa', 'ftm', 'fta', 'orb', 'drb', 'ast', 'stl', 'blk', 'tov', 'pf', 'pts', 'pm',
] as const satisfies ReadonlyArray<keyof LogLine>;

// Above this many games only the latest few are shown at first.
export const LONG_LOG = 8;
export const LATEST_SHOWN = 6;

export function won(g: Pick<GameLogEntry, 'points_for' | 'points_against'>): boolean {
  return g.points_for > g.points_against;
}

export function sumLines(lines: readonly LogLine[]): LogLine {
  const total = {} as LogLine;
  for (const key of COUNTED) total[key] = lines.reduce((sum, l) => sum + l[key], 0);
  return total;
}

// Games come oldest first; the rows are newest first with the season row last.
export function gameLogRows(games: readonly GameLogEntry[]): GameLogRow[] {
  const rows: GameLogRow[] = games.map((game, i) => ({
    kind: 'game',
    key: `${game.game_id}-${i}`,
    number: i + 1,
    game,
    line: game.line,
  }));
  rows.reverse();
  const wins = games.filter(won).length;
  rows.push({
    kind: 'season',
    key: 'season',
    record: `${wins}-${games.length - wins}`,
    line: sumLines(games.map((g) => g.line)),
  });
  return rows;
}

// What the log shows, and the label of the button that switches between the two forms (none
// when the whole log is short enough to show at once).
export function shownLog(rows: readonly GameLogRow[], showAll: boolean): { rows: GameLogRow[]; toggle: string | null } {
  const games = rows.filter((r) => r.kind === 'game');
  if (games.length <= LONG_LOG) return { rows: [...rows], toggle: null };
  if (showAll) return { rows: [...rows], toggle: 'Show latest only' };
  const season = rows.filter((r) => r.kind === 'season');
  return { rows: [...games.slice(0, LATEST_SHOWN), ...season], toggle: `Show all ${games.length} games` };
}
