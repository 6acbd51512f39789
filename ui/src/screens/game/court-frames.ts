// Staging a play: a short list of frames with the ten players, the ball, and the shot's flight
// and result. Every position follows from the play and the board, so a play always moves the same.
import type { GameDayView, Play } from '../../api/game_day.ts';
import type { Board } from './court-board.ts';
import { HOOP, playHash, SALT } from './narration.ts';
import {
  dist,
  isOffensiveFoul,
  lerp,
  MARK_SPOT,
  OFFENCE_BASE,
  offenceSide,
  towardHoop,
  TRANSITION_MIDDLE,
  ZONE_SPOTS,
  type Pt,
} from './court-spots.ts';

export interface Mark {
  text: string;
  at: Pt;
  good: boolean;
}

export interface Frame {
  // Positions by side (away, home), each in its court order, in the offence's half-court feet.
  players: [Pt[], Pt[]];
  ball: Pt;
  flight?: readonly [Pt, Pt];
  mark?: Mark;
}

export interface Staging {
  offence: number;
  frames: Frame[];
  // The shooter of a shot, marked active.
  active: number | null;
}

type Guard = 'man' | 'zone' | 'transition';

type Side = 0 | 1;

interface Ctx {
  offence: Side;
  defence: Side;
  men: number[]; // for each defender, the index of the offence player he guards
  zone: boolean;
}

const BESIDE: Pt = [1.6, -0.6];
const beside = (p: Pt): Pt => [p[0] + BESIDE[0], p[1] + BESIDE[1]];

// Each defender's man: the one `guarding` names when he is on the court, else the player of the
// same order; every defender takes his own order when that leaves a man unguarded.
export function defenderMen(view: GameDayView, board: Board, offence: Side): number[] {
  const defence: Side = offence === 0 ? 1 : 0;
  const live = view.state.teams[defence];
  const offIds = board.court[offence].map((c) => c.id);
  const men = board.court[defence].map((d, k) => {
    const at = live.court.findIndex((c) => c.id === d.id);
    const man = at >= 0 ? live.guarding[at] : undefined;
    const index = man === undefined ? -1 : offIds.indexOf(man);
    return index >= 0 ? index : k;
  });
  return new Set(men).size < 5 ? [0, 1, 2, 3, 4] : men;
}

function guardSpots(ctx: Ctx, offence: readonly Pt[], guard: Guard): Pt[] {
  return ZONE_SPOTS.map((zoneSpot, k) => {
    const man = offence[ctx.men[k] ?? k] ?? offence[k]!;
    if (guard === 'transition') return lerp(man, TRANSITION_MIDDLE, 0.5);
    if (guard === 'zone') return zoneSpot;
    return towardHoop(man, Math.min(0.5, 5 / Math.max(1, dist(man, HOOP))));
  });
}

function frame(ctx: Ctx, offence: Pt[], defence: Pt[], ball: Pt, extra: Partial<Frame> = {}): Frame {
  const players: [Pt[], Pt[]] = ctx.offence === 0 ? [offence, defence] : [defence, offence];
  return { players, ball, ...extra };
}

// A frame where the defence guards the given offence positions the usual way.
function guarded(ctx: Ctx, offence: Pt[], ball: Pt, guard?: Guard, extra: Partial<Frame> = {}): Frame {
  return frame(ctx, offence, guardSpots(ctx, offence, guard ?? (ctx.zone ? 'zone' : 'man')), ball, extra);
}

const base = (): Pt[] => OFFENCE_BASE.map((p) => [p[0], p[1]] as Pt);
const orderOf = (board: Board, side: Side, id: number | null, fallback = 0): number => {
  const i = id === null ? -1 : board.court[side].findIndex((c) => c.id === id);
  return i >= 0 ? i : fallback;
};
// The k-th player unless he is the one to avoid, then the other choice.
const firstOther = (a: number, b: number, avoid: number) => (a === avoid ? b : a);

function jumpFrames(play: Play): Frame[] {
  const others: Pt[] = [
    [13, 43],
    [37, 43],
    [13, 51],
    [37, 51],
  ];
  const team = (side: number): Pt[] => [
    ...others.map((p, k): Pt => (side === 1 ? [p[0], p[1] + (k % 2 === 0 ? 1.5 : -1.5)] : p)),
    side === 0 ? [25, 45.5] : [25, 48.5],
  ];
  const players: [Pt[], Pt[]] = [team(0), team(1)];
  return [
    { players, ball: [25, 47] },
    { players, ball: beside(players[play.team === 1 ? 1 : 0][4]!) },
  ];
}

function freeThrowFrames(ctx: Ctx, board: Board, play: Play): Frame[] {
  const mates: Pt[] = [
    [31.5, 11],
    [18.5, 11],
    [33, 28],
    [17, 28],
  ];
  const shooter = orderOf(board, ctx.offence, play.player);
  let m = 0;
  const offence = OFFENCE_BASE.map((_, k): Pt => (k === shooter ? [25, 19] : mates[m++]!));
  const defence: Pt[] = [
    [31.5, 7.5],
    [18.5, 7.5],
    [31.5, 14.5],
    [18.5, 14.5],
    [25, 25],
  ];
  const start: Pt = [25, 18];
  const mark: Mark = { text: play.made ? '+1' : 'MISS', at: MARK_SPOT, good: play.made };
  return [frame(ctx, offence, defence, start), frame(ctx, offence, defence, HOOP, { flight: [start, HOOP], mark })];
}

function reboundFrames(ctx: Ctx, board: Board, play: Play): Frame[] {
  const landing: Pt = [playHash(play, SALT.reboundLanding) % 2 === 0 ? 21 : 29, 9];
  const side = playHash(play, SALT.reboundBounce) % 2 === 0 ? -1 : 1;
  const bounce: Pt = [HOOP[0] + 2.5 * side, HOOP[1] + 2];
  const offence = base().map((p, k) => towardHoop(p, 0.35 + 0.05 * k));
  const defence = guardSpots(ctx, offence, ctx.zone ? 'zone' : 'man');
  const rebSide = play.offensive ? ctx.offence : ctx.defence;
  const order = orderOf(board, rebSide, play.player);
  (play.offensive ? offence : defence)[order] = landing;
  return [frame(ctx, offence, defence, bounce), frame(ctx, offence, defence, landing)];
}

function turnoverFrames(ctx: Ctx, board: Board, play: Play): Frame[] {
  const offence = base();
  const handler = offence[orderOf(board, ctx.offence, play.player)]!;
  const first = guarded(ctx, offence, beside(handler));
  if (play.other !== null) {
    const defence = guardSpots(ctx, offence, ctx.zone ? 'zone' : 'man');
    const at = towardHoop(handler, -0.15);
    defence[orderOf(board, ctx.defence, play.other)] = at;
    return [first, frame(ctx, offence, defence, at, { mark: { text: 'STEAL', at: MARK_SPOT, good: false } })];
  }
  const out = play.turnover === 'bad_pass' || play.turnover === 'lost_ball';
  const ball: Pt = out ? [handler[0] < 25 ? -1.5 : 51.5, handler[1]] : beside(handler);
  return [first, guarded(ctx, offence, ball, undefined, { mark: { text: 'TO', at: MARK_SPOT, good: false } })];
}

function foulFrames(ctx: Ctx, board: Board, play: Play): Frame[] {
  const offence = base();
  const fouled = offence[orderOf(board, ctx.offence, isOffensiveFoul(play) ? play.player : play.other)]!;
  return [guarded(ctx, offence, beside(fouled), undefined, { mark: { text: 'FOUL', at: MARK_SPOT, good: false } })];
}

function shotTarget(play: Play): Pt {
  if (play.spot) return [play.spot[0], play.spot[1]];
  return play.zone === 'three' ? [25, 29] : play.zone === 'mid' ? [25, 19] : [25, 8];
}

// The set's moves before the shot, ending with the shooter at the target.
function setFrames(ctx: Ctx, board: Board, play: Play, shooter: number, target: Pt): Frame[] {
  const s = target[0] < 25 ? -1 : 1;
  const off = base();
  const setup = play.setup === null ? -1 : board.court[ctx.offence].findIndex((c) => c.id === play.setup);
  const assister = play.made && play.other !== null ? board.court[ctx.offence].findIndex((c) => c.id === play.other) : -1;
  const at = (positions: Pt[], k: number, p: Pt) => {
    const next = positions.slice();
    next[k] = p;
    return next;
  };
  switch (play.set) {
    case 'pick_and_roll': {
      const screener = setup >= 0 ? setup : firstOther(4, 3, shooter);
      const start = off[shooter]!;
      const a = at(off, screener, [start[0] + 2 * s, start[1] - 2.5]);
      const drive = lerp(start, target, 0.85);
      const b = at(at(off, screener, [25 - 5 * s, 10]), shooter, drive);
      const c = at(b, shooter, target);
      return [guarded(ctx, a, beside(start)), guarded(ctx, b, beside(drive)), guarded(ctx, c, target)];
    }
    case 'roll': {
      const handler = setup >= 0 ? setup : firstOther(0, 1, shooter);
      const h = off[handler]!;
      const a = at(off, shooter, [h[0] + (h[0] < 25 ? 2 : -2), h[1] - 1]);
      const b = at(at(off, handler, [25 - 8 * s, 19]), shooter, target);
      return [guarded(ctx, a, beside(h)), guarded(ctx, b, target)];
    }
    case 'kick_out': {
      const driver = setup >= 0 ? setup : firstOther(0, 1, shooter);
      const d = off[driver]!;
      const drive: Pt = [25 + (d[0] < 25 ? -3 : 3), 12];
      const b = at(off, driver, drive);
      const drawn = guardSpots(ctx, b, ctx.zone ? 'zone' : 'man').map((p) => lerp(p, drive, 0.35));
      const c = at(b, shooter, target);
      return [guarded(ctx, off, beside(d)), frame(ctx, b, drawn, beside(drive)), guarded(ctx, c, target)];
    }
    case 'post_up': {
      const passer = assister >= 0 ? assister : setup >= 0 ? setup : firstOther(1, 0, shooter);
      const post: Pt = [25 + 6.5 * s, 8];
      const feed: Pt = [25 + 17 * s, 20];
      const a = at(at(off, passer, feed), shooter, post);
      return [guarded(ctx, a, beside(feed)), guarded(ctx, a, post), guarded(ctx, at(a, shooter, target), target)];
    }
    case 'isolation': {
      const cleared = off.map((p, k): Pt => (k === shooter ? p : lerp(p, [p[0] < 25 ? 0 : 50, 0], 0.45)));
      return [guarded(ctx, cleared, beside(off[shooter]!)), guarded(ctx, at(cleared, shooter, target), target)];
    }
    case 'transition': {
      const run = off.map((_, k): Pt => [8 + 8.5 * k, k % 2 === 0 ? 62 : 68]);
      const fill = off.map((_, k): Pt => (k === shooter ? target : [6 + 9.5 * k, 24 + 5 * (k % 3)]));
      return [guarded(ctx, run, beside(run[shooter]!), 'transition'), guarded(ctx, fill, target, 'transition')];
    }
    case 'putback':
      return [guarded(ctx, at(off, shooter, target), target)];
    default: {
      const passer = firstOther(0, 1, shooter);
      const a = at(off, shooter, target);
      const frames = [guarded(ctx, a, beside(a[passer]!))];
      if (assister >= 0 && assister !== passer && assister !== shooter) frames.push(guarded(ctx, a, beside(a[assister]!)));
      frames.push(guarded(ctx, a, target));
      return frames;
    }
  }
}

function shotFrames(ctx: Ctx, board: Board, play: Play): Frame[] {
  const shooter = orderOf(board, ctx.offence, play.player);
  const target = shotTarget(play);
  const frames = setFrames(ctx, board, play, shooter, target);
  const last = frames[frames.length - 1]!;
  const guard: Guard = play.set === 'transition' ? 'transition' : ctx.zone ? 'zone' : 'man';
  const offence = last.players[ctx.offence].slice();
  // The release: the ball leaves his hands.
  frames.push(guarded(ctx, offence, towardHoop(target, 0.08), guard));
  const defence = guardSpots(ctx, offence, guard);
  if (play.defender !== null) {
    const k = board.court[ctx.defence].findIndex((c) => c.id === play.defender);
    if (k >= 0) defence[k] = towardHoop(target, Math.min(0.5, 2.2 / Math.max(1, dist(target, HOOP))));
  }
  const blocked = !play.made && play.other !== null;
  if (blocked) {
    const k = board.court[ctx.defence].findIndex((c) => c.id === play.other);
    if (k >= 0) defence[k] = towardHoop(target, 0.15);
  }
  const text = play.made ? (play.zone === 'three' ? '+3' : '+2') : blocked ? 'BLOCK' : 'MISS';
  frames.push(
    frame(ctx, offence, defence, blocked ? towardHoop(target, 0.2) : HOOP, {
      flight: [target, HOOP],
      mark: { text, at: MARK_SPOT, good: play.made },
    }),
  );
  return frames;
}

// The frames of a play on the board after it; without a play, the board at rest.
export function stagePlay(view: GameDayView, board: Board, play: Play | null): Staging {
  const offence: Side = offenceSide(play, board) === 1 ? 1 : 0;
  const defence: Side = offence === 0 ? 1 : 0;
  const ctx: Ctx = {
    offence,
    defence,
    men: defenderMen(view, board, offence),
    zone: ['zone', 'trap'].includes(view.state.teams[defence].strategy.defense),
  };
  const rest = (): Frame[] => {
    const off = base();
    return [guarded(ctx, off, beside(off[0]!))];
  };
  if (!play) return { offence, frames: rest(), active: null };
  switch (play.kind) {
    case 'jump':
      return { offence, frames: jumpFrames(play), active: null };
    case 'free_throw':
      return { offence, frames: freeThrowFrames(ctx, board, play), active: null };
    case 'rebound':
      return { offence, frames: reboundFrames(ctx, board, play), active: null };
    case 'turnover':
      return { offence, frames: turnoverFrames(ctx, board, play), active: null };
    case 'foul':
      return { offence, frames: foulFrames(ctx, board, play), active: null };
    case 'shot':
      return { offence, frames: shotFrames(ctx, board, play), active: play.player };
    default:
      return { offence, frames: rest(), active: null };
  }
}
