// The leaderboards page's team table: which teams a search and a
// conference keep, and sort values that put the better figure first.
import type { TeamStatColumn, TeamStatRow } from '../../api/index.ts';

// Below every real figure, so a missing one sorts last on the first (descending) click.
const MISSING = -Number.MAX_VALUE;

export interface TeamFilters {
  query: string;
  conferenceId: number | null;
}

export function filtersSet(f: TeamFilters): boolean {
  return f.query.trim() !== '' || f.conferenceId !== null;
}

export function filterTeams(teams: readonly TeamStatRow[], f: TeamFilters): TeamStatRow[] {
  const q = f.query.trim().toLowerCase();
  return teams.filter(
    (t) => (f.conferenceId === null || t.conference_id === f.conferenceId) && (q === '' || `${t.school} ${t.conference}`.toLowerCase().includes(q)),
  );
}

// Lower-is-better figures are negated, so the better value is the larger and the first click
// (descending, as on every numeric column) lists the best first.
export function statSortValue(column: Pick<TeamStatColumn, 'lower'>, value: number | null | undefined): number {
  if (value === null || value === undefined || !Number.isFinite(value)) return MISSING;
  return column.lower ? -value : value;
}

export function teamCountText(n: number): string {
  return `${n.toLocaleString('en-US')} teams`;
}
