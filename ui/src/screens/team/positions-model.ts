// The position board's rules: where a player would be better, how deep each position is, who
// has moved, and what each position button and move toast says.
import type { Position, PositionBoardEntry } from '../../api/index.ts';
import { displayRating, formatSigned } from '../../kit/format.ts';
import { POSITIONS } from '../../kit/labels.ts';

type Row = Pick<PositionBoardEntry, 'listed' | 'original' | 'ovr_at'>;

// A hint is shown only from this much better.
export const HINT_MARGIN = 3;
// A position fewer players than this are listed at is thin.
export const THIN_BELOW = 2;
// A position this far below his listed overall is faded on his buttons.
export const FADE_BELOW = 8;

export const ovrAt = (row: Pick<Row, 'ovr_at'>, pos: string): number => row.ovr_at[(POSITIONS as readonly string[]).indexOf(pos)] ?? 0;

// The first position, PG to C, strictly better than every one before it (starting from the
// listed one); shown only when it is another position and at least 3 better than the listed.
export function bestHint(row: Row): Position | null {
  let best: Position = row.listed;
  let bestOvr = ovrAt(row, row.listed);
  for (const pos of POSITIONS) {
    const o = ovrAt(row, pos);
    if (o > bestOvr) {
      best = pos;
      bestOvr = o;
    }
  }
  return best !== row.listed && bestOvr - ovrAt(row, row.listed) >= HINT_MARGIN ? best : null;
}

export function depth(rows: readonly Pick<Row, 'listed'>[]): { pos: Position; count: number; thin: boolean }[] {
  return POSITIONS.map((pos) => {
    const count = rows.filter((r) => r.listed === pos).length;
    return { pos, count, thin: count < THIN_BELOW };
  });
}

export const movedCount = (rows: readonly Row[]): number => rows.filter((r) => r.listed !== r.original).length;

// The note under a position button: the current and original positions by name, otherwise the
// difference to his listed overall ("+4", "−6"), nothing when equal.
export function buttonNote(row: Row, pos: Position): string {
  if (pos === row.listed) return 'Listed';
  if (pos === row.original) return 'Original';
  const d = ovrAt(row, pos) - ovrAt(row, row.listed);
  return d === 0 ? '' : formatSigned(d);
}

export const buttonFaded = (row: Row, pos: Position): boolean => ovrAt(row, pos) < ovrAt(row, row.listed) - FADE_BELOW;

// The toast after a move, from the board as it came back.
export function moveToast(row: Pick<PositionBoardEntry, 'name' | 'original' | 'ovr_at'>, pos: Position): { title: string; body: string } {
  return {
    title: pos === row.original ? `Back to ${pos}` : `Moved to ${pos}`,
    body: `${row.name} · ${displayRating(ovrAt(row, pos))} OVR there`,
  };
}
