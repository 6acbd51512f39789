// What the program page works out from its answers: where the program stands, its recent and
// coming games, its leaders and the lines its roster table adds from the season's statistics.
import type { ConferenceStandings, RosterPlayer, StandingsRow } from '../../api/index.ts';
import type { ScheduleGame } from '../../api/season_views.ts';
import type { SeasonLine } from '../../api/team.ts';
import { formatPerGame } from '../../kit/format.ts';

export type ProgramTab = 'overview' | 'roster' | 'stats' | 'schedule' | 'rivalries' | 'history';

export const PROGRAM_TABS: ReadonlyArray<{ value: ProgramTab; label: string }> = [
  { value: 'overview', label: 'Overview' },
  { value: 'roster', label: 'Roster' },
  { value: 'stats', label: 'Stats' },
  { value: 'schedule', label: 'Schedule' },
  { value: 'rivalries', label: 'Rivalries' },
  { value: 'history', label: 'Program History' },
];

export function locationText(city: string | null | undefined, state: string | null | undefined): string {
  return [city, state].filter((part) => part !== null && part !== undefined && part !== '').join(', ');
}

export interface Standing {
  entry: ConferenceStandings;
  row: StandingsRow;
  place: number;
}

export function findStanding(standings: readonly ConferenceStandings[], programId: number): Standing | null {
  for (const entry of standings) {
    const at = entry.rows.findIndex((r) => r.program_id === programId);
    if (at >= 0) return { entry, row: entry.rows[at]!, place: at + 1 };
  }
  return null;
}

// The conference's full name when the standings know it, else the abbreviation itself.
export function conferenceName(standings: readonly ConferenceStandings[], abbrev: string): string {
  return standings.find((c) => c.abbrev === abbrev)?.name ?? abbrev;
}

export type PlayedGame = ScheduleGame & { points_for: number; points_against: number };

export const isPlayed = (g: ScheduleGame): g is PlayedGame => g.points_for !== null && g.points_against !== null;

// Newest first.
export function recentResults(schedule: readonly ScheduleGame[], count = 5): PlayedGame[] {
  return schedule.filter(isPlayed).reverse().slice(0, count);
}

export function nextUp(schedule: readonly ScheduleGame[], count = 4): ScheduleGame[] {
  return schedule.filter((g) => !isPlayed(g)).slice(0, count);
}

export function latestPlayed(schedule: readonly ScheduleGame[]): PlayedGame | null {
  return recentResults(schedule, 1)[0] ?? null;
}

// The game the pane shows: the chosen one while it is played, else the latest played game.
export function paneGame(schedule: readonly ScheduleGame[], chosen: number | null): PlayedGame | null {
  const game = schedule.find((g) => g.id === chosen);
  return game && isPlayed(game) ? game : latestPlayed(schedule);
}

export const gameWhen = (g: Pick<ScheduleGame, 'week' | 'weekday'>): string => `Wk ${g.week} · ${g.weekday}`;
export const vsAt = (g: Pick<ScheduleGame, 'home'>): string => (g.home ? 'vs' : 'at');

export function resultLine(g: PlayedGame): { mark: 'W' | 'L'; text: string } {
  const mark = g.points_for > g.points_against ? 'W' : 'L';
  return { mark, text: `${mark} ${g.points_for}-${g.points_against}` };
}

type Counted = Pick<SeasonLine, 'player_id' | 'name' | 'g' | 'pts' | 'orb' | 'drb' | 'ast' | 'blk'>;

export const perGameValue = (total: number, games: number): number => (games > 0 ? total / games : 0);

// The five players with games highest by a per-game figure; ties keep the answer's order.
export function leaders<L extends Counted>(lines: readonly L[], total: (l: L) => number, count = 5): L[] {
  return lines
    .filter((l) => l.g > 0)
    .map((l, i) => ({ l, i, v: perGameValue(total(l), l.g) }))
    .sort((a, b) => b.v - a.v || a.i - b.i)
    .slice(0, count)
    .map((e) => e.l);
}

export const rebounds = (l: Pick<SeasonLine, 'orb' | 'drb'>): number => l.orb + l.drb;

export function scoringLine(l: Counted): string {
  return `${formatPerGame(l.pts, l.g)} PPG · ${formatPerGame(l.ast, l.g)} APG`;
}

export function reboundingLine(l: Counted): string {
  return `${formatPerGame(rebounds(l), l.g)} RPG · ${formatPerGame(l.blk, l.g)} BPG`;
}

// A roster row with the season's games and points, zero for a player without a line.
export type RosterRow = RosterPlayer & { g: number; pts: number };

export function rosterRows(players: readonly RosterPlayer[], lines: readonly Pick<SeasonLine, 'player_id' | 'g' | 'pts'>[]): RosterRow[] {
  const byId = new Map(lines.map((l) => [l.player_id, l]));
  return players.map((p) => {
    const line = byId.get(p.id);
    return { ...p, g: line?.g ?? 0, pts: line?.pts ?? 0 };
  });
}
