// Court geometry: half-court feet (x across 0-50, y out from the attacked baseline) and the
// full floor of 940 x 500 units that the court is drawn in.
import type { Play } from '../../api/game_day.ts';
import type { Board } from './court-board.ts';
import { HOOP } from './narration.ts';

export type Pt = readonly [number, number];

export const FLOOR_W = 940;
export const FLOOR_H = 500;

// Offence spots by court order, and the zone's spots by the defenders' order.
export const OFFENCE_BASE: readonly Pt[] = [
  [25, 28],
  [7, 20],
  [43, 20],
  [45.5, 5],
  [17, 8],
];
export const ZONE_SPOTS: readonly Pt[] = [
  [19, 19],
  [31, 19],
  [10, 9],
  [40, 9],
  [25, 6.5],
];
export const TRANSITION_MIDDLE: Pt = [25, 20];
export const MARK_SPOT: Pt = [14, 2.5];

export const dist = (a: Pt, b: Pt) => Math.hypot(a[0] - b[0], a[1] - b[1]);
export const lerp = (a: Pt, b: Pt, f: number): Pt => [a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f];
// Moving a point towards the hoop by f; a negative f moves it away.
export const towardHoop = (p: Pt, f: number): Pt => lerp(p, HOOP, f);

export const isOffensiveFoul = (play: Play) => play.offensive || play.foul === 'offensive';

// The side on offence while the play happens.
export function offenceSide(play: Play | null, board: Board): number {
  if (!play) return board.ball;
  switch (play.kind) {
    case 'shot':
    case 'free_throw':
    case 'turnover':
    case 'jump':
      return play.team;
    case 'rebound':
      return play.offensive ? play.team : 1 - play.team;
    case 'foul':
      return isOffensiveFoul(play) ? play.team : 1 - play.team;
    default:
      return board.ball;
  }
}

// In the first half the away side attacks the left basket; from the second half on the home side.
export function attacksLeft(period: number, side: number): boolean {
  return period <= 1 ? side === 0 : side === 1;
}

export function toFloor(p: Pt, left: boolean): Pt {
  return left ? [10 * p[1], 10 * p[0]] : [FLOOR_W - 10 * p[1], FLOOR_H - 10 * p[0]];
}

// The hoop the offence attacks, on the floor.
export function hoopOnFloor(left: boolean): Pt {
  return toFloor(HOOP, left);
}

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

// Where a player's last name goes: 28 units out from his marker, away from the hoop for the
// offence and towards it for the defence, straight below near the hoop; kept on the floor.
export function labelSpot(at: Pt, hoop: Pt, offence: boolean): Pt {
  const d = dist(at, hoop);
  let x = at[0];
  let y = at[1] + 28;
  if (d >= 40) {
    const k = (offence ? 28 : -28) / d;
    x = at[0] + (at[0] - hoop[0]) * k;
    y = at[1] + (at[1] - hoop[1]) * k;
  }
  return [clamp(x, 35, 905), clamp(y, 16, 492)];
}

// Frames share the play's time equally: the delay before each, and the eased move between them.
export function frameTimes(count: number, duration: number): { delays: number[]; transition: number } {
  if (count <= 1 || duration <= 0) return { delays: [0], transition: 0 };
  const share = duration / count;
  return { delays: Array.from({ length: count }, (_, k) => k * share), transition: 0.9 * share };
}
