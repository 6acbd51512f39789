// Which of a week's games the conference scoreboard shows and which final goes to its pane.
import type { NationalGame } from '../../api/season_views.ts';

export const WEEKDAY_NAMES: Readonly<Record<string, string>> = {
  Mon: 'Monday',
  Tue: 'Tuesday',
  Wed: 'Wednesday',
  Thu: 'Thursday',
  Fri: 'Friday',
  Sat: 'Saturday',
  Sun: 'Sunday',
};

export const isFinal = (g: Pick<NationalGame, 'home_pts' | 'away_pts'>): boolean => g.home_pts !== null && g.away_pts !== null;

export function memberGames(games: readonly NationalGame[], members: ReadonlySet<number>): NationalGame[] {
  return games.filter((g) => members.has(g.home_id) || members.has(g.away_id));
}

// The days that have member games, in day order.
export function dayOptions(games: readonly NationalGame[]): { value: number; label: string }[] {
  const days = new Map<number, string>();
  for (const g of [...games].sort((a, b) => a.day - b.day)) if (!days.has(g.day)) days.set(g.day, WEEKDAY_NAMES[g.weekday] ?? g.weekday);
  return [...days].map(([value, label]) => ({ value, label }));
}

export function gamesInView(games: readonly NationalGame[], day: number | null, conferenceOnly: boolean): NationalGame[] {
  return games.filter((g) => (day === null || g.day === day) && (!conferenceOnly || g.conference));
}

// The chosen final while shown, else a final of the user's program, else the first final.
export function paneFinal(shown: readonly NationalGame[], chosen: number | null, userProgram: number): NationalGame | null {
  const finals = shown.filter(isFinal);
  return (
    finals.find((g) => g.id === chosen) ??
    finals.find((g) => g.home_id === userProgram || g.away_id === userProgram) ??
    finals[0] ??
    null
  );
}
