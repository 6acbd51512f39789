// The rotation card as the editor works on it: the bench kept in order of minutes, the checks a
// card must pass before it saves, Fit to 200, swaps, and the figures the board and the player
// panel show about a card.
import type { Card, RotationPlayer } from '../../api/index.ts';
import { POSITIONS } from '../../kit/labels.ts';

export const GAME_MINUTES = 200;
export const MAX_MINUTES = 40;
export const STARTERS = 5;
// A rating whose weight at a spot is below this counts little there.
export const LITTLE_WEIGHT = 6;
// Weight bars are full at this weight.
export const FULL_WEIGHT = 15;

// The bench (slots 6 on) re-ordered by minutes, most first, ties keeping their order; the
// starters stay where they are. Minutes missing at the end of the list count as 0.
export function normaliseCard(card: Card): Card {
  const minutes = card.order.map((_, i) => card.minutes[i] ?? 0);
  const bench = card.order
    .slice(STARTERS)
    .map((id, i) => ({ id, m: minutes[STARTERS + i]!, i }))
    .sort((a, b) => b.m - a.m || a.i - b.i);
  return {
    order: [...card.order.slice(0, STARTERS), ...bench.map((b) => b.id)],
    minutes: [...minutes.slice(0, STARTERS), ...bench.map((b) => b.m)],
  };
}

// A card taken in from the game: every rostered player it leaves out joins the end of the bench
// with no minutes, so he can be given some or swapped in.
export function takeCard(card: Card, players: readonly Pick<RotationPlayer, 'player_id'>[]): Card {
  const missing = players.map((p) => p.player_id).filter((id) => !card.order.includes(id));
  return normaliseCard({
    order: [...card.order, ...missing],
    minutes: [...card.order.map((_, i) => card.minutes[i] ?? 0), ...missing.map(() => 0)],
  });
}

export const cardTotal = (card: Card): number => card.minutes.reduce((a, m) => a + m, 0);

export const cardValid = (card: Card): boolean => card.order.length >= STARTERS && cardTotal(card) === GAME_MINUTES;

export function sameCard(a: Card, b: Card): boolean {
  return (
    a.order.length === b.order.length &&
    a.minutes.length === b.minutes.length &&
    a.order.every((id, i) => id === b.order[i]) &&
    a.minutes.every((m, i) => m === b.minutes[i])
  );
}

export const clampMinutes = (m: number): number => Math.min(MAX_MINUTES, Math.max(0, Math.round(m)));

export function setMinutes(card: Card, slot: number, minutes: number): Card {
  return normaliseCard({ order: card.order, minutes: card.minutes.map((m, i) => (i === slot ? clampMinutes(minutes) : m)) });
}

// The two players change places; the minutes stay with the slots.
export function swapSlots(card: Card, a: number, b: number): Card {
  const order = [...card.order];
  [order[a], order[b]] = [order[b]!, order[a]!];
  return normaliseCard({ order, minutes: card.minutes });
}

// Scales every player who has minutes to a total of 200, none above 40: the slots whose share
// reaches the cap take 40 and leave the rest to share what is left, until no share reaches it;
// then each takes the whole part of his share and the minutes left over go one by one to the
// largest fractions (slot order on ties).
export function fitMinutes(minutes: readonly number[]): number[] {
  const out = minutes.map(() => 0);
  let open = minutes.map((m, i) => ({ m, i })).filter((s) => s.m > 0);
  let budget = GAME_MINUTES;
  for (;;) {
    const sum = open.reduce((a, s) => a + s.m, 0);
    if (sum === 0) return out;
    const capped = open.filter((s) => (s.m * budget) / sum >= MAX_MINUTES);
    if (capped.length === 0) {
      const shares = open.map((s) => ({ i: s.i, share: (s.m * budget) / sum }));
      for (const s of shares) out[s.i] = Math.floor(s.share);
      let left = budget - shares.reduce((a, s) => a + Math.floor(s.share), 0);
      const byFraction = [...shares].sort((x, y) => y.share - Math.floor(y.share) - (x.share - Math.floor(x.share)) || x.i - y.i);
      for (const s of byFraction) {
        if (left <= 0) break;
        if (out[s.i]! >= MAX_MINUTES) continue;
        out[s.i]! += 1;
        left -= 1;
      }
      return out;
    }
    for (const s of capped) out[s.i] = MAX_MINUTES;
    budget -= MAX_MINUTES * capped.length;
    open = open.filter((s) => !capped.includes(s));
  }
}

export const fitCard = (card: Card): Card => normaliseCard({ order: card.order, minutes: fitMinutes(card.minutes) });

// Slots 1-5 play their own position, a bench player his listed one.
export function spotOf(slot: number, listed: string): number {
  if (slot < STARTERS) return slot;
  const at = (POSITIONS as readonly string[]).indexOf(listed);
  return at < 0 ? 0 : at;
}

export type SlotKind = 'starter' | 'bench' | 'out';

export interface SlotInfo {
  kind: SlotKind;
  // PG ... C, "B<n>" or "—".
  label: string;
  // "Starting PG", "Bench 2", "Out of rotation".
  text: string;
}

export function slotInfos(card: Card): SlotInfo[] {
  let bench = 0;
  return card.order.map((_, i) => {
    if (i < STARTERS) return { kind: 'starter', label: POSITIONS[i]!, text: `Starting ${POSITIONS[i]!}` };
    if ((card.minutes[i] ?? 0) > 0) {
      bench += 1;
      return { kind: 'bench', label: `B${bench}`, text: `Bench ${bench}` };
    }
    return { kind: 'out', label: '\u2014', text: 'Out of rotation' };
  });
}

// The minutes line's words after "<total> / 200".
export function minutesNote(card: Card): string {
  const total = cardTotal(card);
  if (total < GAME_MINUTES) return `${GAME_MINUTES - total} left`;
  if (total > GAME_MINUTES) return `${total - GAME_MINUTES} over`;
  const starters = card.minutes.slice(0, STARTERS).reduce((a, m) => a + m, 0);
  return `Starters ${starters} · Bench ${total - starters}`;
}

export interface ProfileRow {
  ovr: number;
  ratings: number[];
}

type BoardPlayer = Pick<RotationPlayer, 'listed' | 'ovr_at' | 'ratings'>;

const ovrAtSlot = (slot: number, p: BoardPlayer): number => p.ovr_at[spotOf(slot, p.listed)] ?? 0;

function weighted(entries: readonly { p: BoardPlayer; w: number; ovr: number }[]): ProfileRow {
  const total = entries.reduce((a, e) => a + e.w, 0);
  const mean = (f: (e: (typeof entries)[number]) => number) => (total > 0 ? Math.round(entries.reduce((a, e) => a + e.w * f(e), 0) / total) : 0);
  return { ovr: mean((e) => e.ovr), ratings: Array.from({ length: 14 }, (_, r) => mean((e) => e.p.ratings[r] ?? 0)) };
}

// Each rating over the five starters, and their overalls at their spots.
export function fiveAverage(card: Card, byId: ReadonlyMap<number, BoardPlayer>): ProfileRow {
  const entries = card.order.slice(0, STARTERS).flatMap((id, slot) => {
    const p = byId.get(id);
    return p ? [{ p, w: 1, ovr: ovrAtSlot(slot, p) }] : [];
  });
  return weighted(entries);
}

// Each rating and the overall at the spot over everybody, weighted by minutes.
export function minutesAverage(card: Card, byId: ReadonlyMap<number, BoardPlayer>): ProfileRow {
  const entries = card.order.flatMap((id, slot) => {
    const p = byId.get(id);
    return p ? [{ p, w: card.minutes[slot] ?? 0, ovr: ovrAtSlot(slot, p) }] : [];
  });
  return weighted(entries);
}

export interface Ask {
  rating: number;
  weight: number;
  value: number;
  contribution: number;
}

// What a spot asks of a player: his ratings, heaviest weight first, each with what it adds to
// (or takes from) a middling 50; and what his position and size take off when the ratings alone
// would promise at least a point more than his overall there.
export function spotAsks(ratings: readonly number[], weights: readonly number[], ovr: number): { asks: Ask[]; positionAndSize: number | null } {
  const asks = ratings
    .map((value, rating) => {
      const weight = weights[rating] ?? 0;
      return { rating, weight, value, contribution: (weight * (value - 50)) / 100 };
    })
    .sort((a, b) => b.weight - a.weight || a.rating - b.rating);
  const promised = 50 + asks.reduce((a, x) => a + x.contribution, 0);
  const gap = Math.round((promised - ovr) * 10) / 10;
  return { asks, positionAndSize: gap >= 1 ? -gap : null };
}

// The four other players with the best overall at a spot, best first (slot order on ties).
export function bestAt(card: Card, byId: ReadonlyMap<number, BoardPlayer>, selected: number, spot: number): { slot: number; id: number; ovr: number }[] {
  return card.order
    .map((id, slot) => ({ slot, id, ovr: byId.get(id)?.ovr_at[spot] ?? 0 }))
    .filter((e) => e.id !== selected && byId.has(e.id))
    .sort((a, b) => b.ovr - a.ovr || a.slot - b.slot)
    .slice(0, 4);
}

// "Finn Parker" -> "Parker": the name after the first space.
export function lastName(name: string): string {
  const at = name.indexOf(' ');
  return at < 0 ? name : name.slice(at + 1);
}
