// Where a program's players come from, as the hometown map draws it: towns and their circles,
// the summary figures, the states that send the most players, and the map's zoom and pan.
import type { HometownMap, HometownPlayer } from '../../api/index.ts';
import { EN_DASH } from '../../kit/index.ts';

export const VIEW_W = 975;
export const VIEW_H = 610;
export const MIN_SCALE = 1;
export const MAX_SCALE = 12;

export type Point = readonly [number, number];
export type Project = (lon: number, lat: number) => Point | null;

export interface Town {
  key: string;
  name: string;
  state: string;
  miles: number;
  x: number;
  y: number;
  r: number;
  players: HometownPlayer[];
}

export function townRadius(players: number): number {
  return Math.min(18, 4 + 3.2 * Math.sqrt(Math.max(0, players - 1)));
}

// Players of one hometown and state make one town; a town the projection cannot place is left
// out. Most players first.
export function groupTowns(players: readonly HometownPlayer[], project: Project): Town[] {
  const towns = new Map<string, Town>();
  for (const p of players) {
    const key = `${p.hometown}|${p.home_state}`;
    const held = towns.get(key);
    if (held) {
      held.players.push(p);
      continue;
    }
    const at = project(p.lon, p.lat);
    if (!at) continue;
    towns.set(key, { key, name: p.hometown, state: p.home_state, miles: p.miles, x: at[0], y: at[1], r: 0, players: [p] });
  }
  const list = [...towns.values()];
  for (const t of list) t.r = townRadius(t.players.length);
  return list.sort((a, b) => b.players.length - a.players.length);
}

const miles = (n: number) => Math.round(n).toLocaleString('en-US');
export const milesText = (n: number) => `${miles(n)} mi`;
const share = (count: number, n: number) => (n === 0 ? EN_DASH : `${Math.round((count / n) * 100)}%`);

export interface Summary {
  players: number;
  states: number;
  inState: { share: string; count: number; state: string };
  near: { share: string; count: number };
  median: string;
  farthest: string;
}

export function hometownSummary(data: Pick<HometownMap, 'campus'>, players: readonly HometownPlayer[]): Summary {
  const n = players.length;
  const distances = players.map((p) => p.miles).sort((a, b) => a - b);
  const inState = players.filter((p) => p.home_state === data.campus.state).length;
  const near = players.filter((p) => p.miles <= 250).length;
  return {
    players: n,
    states: new Set(players.map((p) => p.home_state)).size,
    inState: { share: share(inState, n), count: inState, state: data.campus.state },
    near: { share: share(near, n), count: near },
    median: n === 0 ? EN_DASH : milesText(distances[Math.floor(n / 2)] ?? 0),
    farthest: n === 0 ? EN_DASH : milesText(distances[n - 1] ?? 0),
  };
}

// Players counted by home state: most first, then by state code.
export function stateCounts(players: readonly HometownPlayer[]): { state: string; count: number }[] {
  const counts = new Map<string, number>();
  for (const p of players) counts.set(p.home_state, (counts.get(p.home_state) ?? 0) + 1);
  return [...counts.entries()]
    .map(([state, count]) => ({ state, count }))
    .sort((a, b) => b.count - a.count || (a.state < b.state ? -1 : a.state > b.state ? 1 : 0));
}

// A player's years with the program as the tips read them.
export function yearsText(p: Pick<HometownPlayer, 'current' | 'first_year' | 'last_year'>): string {
  if (p.first_year === null) return p.current ? 'Now' : '';
  const last = p.last_year ?? p.first_year;
  if (last === p.first_year) return String(p.first_year);
  return `${p.first_year}${EN_DASH}${String(last % 100).padStart(2, '0')}`;
}

export type Span = 'all' | 'last10' | 'last5' | 'roster';

// The players a span of the history tab shows; the latest award year is the newest season.
export function spanPlayers(players: readonly HometownPlayer[], span: Span, latestAwardYear: number | null | undefined): HometownPlayer[] {
  if (span === 'roster') return players.filter((p) => p.current);
  if (span === 'all' || latestAwardYear === null || latestAwardYear === undefined) return [...players];
  const from = latestAwardYear - (span === 'last10' ? 10 : 5) + 1;
  return players.filter((p) => p.current || (p.last_year !== null && p.last_year >= from));
}

export interface MapView {
  k: number;
  x: number;
  y: number;
}

export const WHOLE_MAP: MapView = { k: 1, x: 0, y: 0 };

// The map always covers the viewport.
export function clampView(v: MapView): MapView {
  const k = Math.min(MAX_SCALE, Math.max(MIN_SCALE, v.k));
  return {
    k,
    x: Math.min(0, Math.max(VIEW_W - VIEW_W * k, v.x)),
    y: Math.min(0, Math.max(VIEW_H - VIEW_H * k, v.y)),
  };
}

// Zooming by f about the viewport point p keeps p where it is (until the clamp stops it).
export function zoomAbout(v: MapView, f: number, p: Point): MapView {
  const k = Math.min(MAX_SCALE, Math.max(MIN_SCALE, v.k * f));
  return clampView({ k, x: p[0] - ((p[0] - v.x) * k) / v.k, y: p[1] - ((p[1] - v.y) * k) / v.k });
}

export const wheelFactor = (deltaY: number) => Math.exp(-0.0025 * deltaY);

// The view that fits a state's towns: at most scale 6, their extent's centre in the middle.
export function focusView(towns: readonly Pick<Town, 'x' | 'y'>[]): MapView {
  if (towns.length === 0) return WHOLE_MAP;
  const xs = towns.map((t) => t.x);
  const ys = towns.map((t) => t.y);
  const [x0, x1, y0, y1] = [Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)];
  const k = Math.min(6, 855 / Math.max(1, x1 - x0), 490 / Math.max(1, y1 - y0));
  const cx = (x0 + x1) / 2;
  const cy = (y0 + y1) / 2;
  return clampView({ k, x: VIEW_W / 2 - cx * k, y: VIEW_H / 2 - cy * k });
}

export const onScreen = (t: Pick<Town, 'x' | 'y'>, v: MapView): Point => [t.x * v.k + v.x, t.y * v.k + v.y];

// The town under the pointer (in viewport units): within its radius plus 5 pixels of the
// screen, the nearest relative to its size. Radii are screen pixels, so a town reads the same on
// a small map or zoomed in; `unitsPerPixel` is 975 over the drawn width.
export function hitTown<T extends Pick<Town, 'x' | 'y' | 'r'>>(towns: readonly T[], v: MapView, pointer: Point, unitsPerPixel: number): T | null {
  let best: T | null = null;
  let bestScore = Infinity;
  for (const t of towns) {
    const [sx, sy] = onScreen(t, v);
    const px = Math.hypot(sx - pointer[0], sy - pointer[1]) / unitsPerPixel;
    if (px > t.r + 5) continue;
    const score = px / t.r;
    if (score < bestScore) {
      best = t;
      bestScore = score;
    }
  }
  return best;
}

export interface TipPlace {
  left: number;
  top: number;
  side: 'right' | 'left';
  vertical: 'middle' | 'below' | 'above';
}

// Where a town's tip sits, in fractions of the map's box: right of the town (left beyond 62% of
// the width), centred beside it, or below it in the top quarter and above it in the bottom one;
// none while the town is out of sight.
export function tipPlace(at: Point): TipPlace | null {
  const fx = at[0] / VIEW_W;
  const fy = at[1] / VIEW_H;
  if (fx < 0 || fx > 1 || fy < 0 || fy > 1) return null;
  return {
    left: fx,
    top: fy,
    side: fx > 0.62 ? 'left' : 'right',
    vertical: fy < 0.25 ? 'below' : fy > 0.75 ? 'above' : 'middle',
  };
}
