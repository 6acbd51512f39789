// The scoreboard's logic: a card's head, the filters of the toolbar and the final in the pane.
import type { NationalGame, Weekday } from '../../api/index.ts';

export function isFinal(g: Pick<NationalGame, 'home_pts' | 'away_pts'>): boolean {
  return g.home_pts !== null && g.away_pts !== null;
}

export function cardHead(g: Pick<NationalGame, 'home_pts' | 'away_pts' | 'overtimes' | 'weekday'>): string {
  if (!isFinal(g)) return g.weekday;
  if (g.overtimes <= 0) return 'Final';
  return g.overtimes === 1 ? 'Final/OT' : `Final/${g.overtimes}OT`;
}

// The side that won a final, or null for a game still to play.
export function winnerId(g: Pick<NationalGame, 'home_pts' | 'away_pts' | 'home_id' | 'away_id'>): number | null {
  if (g.home_pts === null || g.away_pts === null) return null;
  return g.home_pts > g.away_pts ? g.home_id : g.away_id;
}

export const ALL = 'all';

// "All" and each weekday of the week that has games, in the order of the days.
export function dayChoices(games: readonly NationalGame[]): Array<typeof ALL | Weekday> {
  const days = new Map<Weekday, number>();
  for (const g of games) {
    const at = days.get(g.weekday);
    if (at === undefined || g.day < at) days.set(g.weekday, g.day);
  }
  return [ALL, ...[...days].sort((a, b) => a[1] - b[1]).map(([d]) => d)];
}

export interface GameFilter {
  day: typeof ALL | Weekday;
  conference: number | null; // a conference id; null for all
  search: string;
}

export function filterGames(games: readonly NationalGame[], f: GameFilter, conferenceOf: ReadonlyMap<number, number>): NationalGame[] {
  const needle = f.search.trim().toLowerCase();
  return games.filter(
    (g) =>
      (f.day === ALL || g.weekday === f.day) &&
      (f.conference === null || conferenceOf.get(g.home_id) === f.conference || conferenceOf.get(g.away_id) === f.conference) &&
      (needle === '' || g.home.toLowerCase().includes(needle) || g.away.toLowerCase().includes(needle)),
  );
}

// The final in the pane: the one chosen while it is shown, else one of the user's, else the first.
export function paneGame(shown: readonly NationalGame[], chosen: number | null, userId: number): NationalGame | null {
  const finals = shown.filter(isFinal);
  return (
    finals.find((g) => g.id === chosen) ??
    finals.find((g) => g.home_id === userId || g.away_id === userId) ??
    finals[0] ??
    null
  );
}

export function countText(n: number): string {
  return n === 1 ? '1 game' : `${n} games`;
}

// The week list boxes of the scoreboard and the conference page: "Week 1" … "Week 15", in order.
export const WEEK_OPTIONS = Array.from({ length: 15 }, (_, i) => ({ value: i + 1, label: `Week ${i + 1}` }));
