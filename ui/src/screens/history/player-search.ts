// The player ratings search: which rated players a scope and the filters keep, and the orders
// of its text columns.
import type { RatingsTableRow, RecordScope } from '../../api/index.ts';

export const CLASS_ORDER = ['IN', 'FR', 'SO', 'JR', 'SR', '--'] as const;
export const POSITION_ORDER = ['PG', 'SG', 'SF', 'PF', 'C'] as const;

export const CLASS_OPTIONS: ReadonlyArray<{ value: string; label: string }> = [
  { value: 'all', label: 'All classes' },
  { value: 'IN', label: 'Incoming' },
  { value: 'FR', label: 'Freshman' },
  { value: 'SO', label: 'Sophomore' },
  { value: 'JR', label: 'Junior' },
  { value: 'SR', label: 'Senior' },
  { value: '--', label: 'Unclassified' },
];

export const POSITION_OPTIONS: ReadonlyArray<{ value: string; label: string }> = [
  { value: 'all', label: 'All positions' },
  ...POSITION_ORDER.map((p) => ({ value: p, label: p })),
];

export interface RatingFilters {
  query: string;
  position: string; // 'all' or a position
  cls: string; // 'all' or a class label
}

export const RATING_START: RatingFilters = { query: '', position: 'all', cls: 'all' };

export function ratingFiltered(f: RatingFilters): boolean {
  return f.query.trim() !== '' || f.position !== 'all' || f.cls !== 'all';
}

export function inScope(p: Pick<RatingsTableRow, 'program_id' | 'conference_id'>, scope: RecordScope): boolean {
  if (scope.kind === 'conference') return p.conference_id === scope.id;
  if (scope.kind === 'program') return p.program_id === scope.id;
  return true;
}

export function ratedPlayers(players: readonly RatingsTableRow[], scope: RecordScope, f: RatingFilters): RatingsTableRow[] {
  const q = f.query.trim().toLowerCase();
  return players.filter(
    (p) =>
      inScope(p, scope) &&
      (f.position === 'all' || p.position === f.position) &&
      (f.cls === 'all' || p.class === f.cls) &&
      (q === '' || `${p.first_name} ${p.last_name} ${p.school} ${p.conference}`.toLowerCase().includes(q)),
  );
}

export const nameSort = (p: Pick<RatingsTableRow, 'first_name' | 'last_name'>) => `${p.last_name} ${p.first_name}`;
export const classSort = (p: Pick<RatingsTableRow, 'class'>) => CLASS_ORDER.indexOf(p.class);
export const positionSort = (p: Pick<RatingsTableRow, 'position'>) => POSITION_ORDER.indexOf(p.position);
