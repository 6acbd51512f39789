// A program's schedule as its table shows it: each game's result and the running record.
import type { ScheduleGame } from '../../api/index.ts';
import { stageLabel } from '../../kit/index.ts';

export interface ScheduleRow extends ScheduleGame {
  won: boolean | null; // null until played
  record: string; // "<w>-<l>" after a played game, empty for one still to play
}

export function isPlayed(g: Pick<ScheduleGame, 'points_for' | 'points_against'>): boolean {
  return g.points_for !== null && g.points_against !== null;
}

export function scheduleRows(games: readonly ScheduleGame[]): ScheduleRow[] {
  let w = 0;
  let l = 0;
  return games.map((g) => {
    if (!isPlayed(g)) return { ...g, won: null, record: '' };
    const won = g.points_for! > g.points_against!;
    if (won) w++;
    else l++;
    return { ...g, won, record: `${w}-${l}` };
  });
}

export function weekText(g: Pick<ScheduleGame, 'stage' | 'week'>): string {
  return g.stage === 'regular' ? String(g.week) : (stageLabel[g.stage] ?? g.stage);
}

export function resultText(r: Pick<ScheduleRow, 'won' | 'points_for' | 'points_against'>): string {
  if (r.won === null) return '';
  return `${r.won ? 'W' : 'L'} ${r.points_for}-${r.points_against}`;
}

// The box score shown when the user has picked none: the last game played.
export function lastPlayedId(rows: readonly ScheduleRow[]): number | null {
  for (let i = rows.length - 1; i >= 0; i--) if (rows[i]!.won !== null) return rows[i]!.id;
  return null;
}

// The row the pane follows: the one picked while it is played, else the last game played.
export function shownGameId(rows: readonly ScheduleRow[], picked: number | null): number | null {
  const row = picked === null ? undefined : rows.find((r) => r.id === picked);
  return row && row.won !== null ? row.id : lastPlayedId(rows);
}

