// The rows of a player's career table: one per season line, then a "Career" line over all of
// them; and the rows of his rating history, with the change from the first point to the last.
import type { ProfileSeason, RatingPoint, SeasonClass } from '../../api/index.ts';
import type { SeasonLine } from '../../api/team.ts';
import type { SortValue } from '../../kit/DataTable.tsx';

// The members that add up over seasons; the box plus-minus figures are rates and are weighted
// by minutes instead.
const SUMMED = [
  'g', 'gs', 'min', 'fgm', 'fga', 'tpm', 'tpa', 'ftm', 'fta', 'orb', 'drb', 'ast', 'stl', 'blk',
  'tov', 'pf', 'pts', 'pm', 'dfga', 'dfgm', 'dsaved', 'ws', 'ows', 'dws',
] as const satisfies ReadonlyArray<keyof SeasonLine>;
const WEIGHTED = ['obpm', 'dbpm', 'bpm'] as const satisfies ReadonlyArray<keyof SeasonLine>;

export function careerLine(lines: readonly SeasonLine[]): SeasonLine {
  const first = lines[0];
  const total = {
    player_id: first?.player_id ?? 0,
    name: first?.name ?? '',
    position: '',
  } as SeasonLine;
  for (const key of SUMMED) total[key] = lines.reduce((sum, l) => sum + (l[key] ?? 0), 0);
  const minutes = total.min ?? 0;
  for (const key of WEIGHTED) {
    total[key] = minutes > 0 ? lines.reduce((sum, l) => sum + (l[key] ?? 0) * (l.min ?? 0), 0) / minutes : 0;
  }
  return total;
}

export interface CareerRow {
  key: string;
  career: boolean;
  year: number | null;
  programId: number | null;
  school: string;
  class: SeasonClass | null;
  stats: SeasonLine;
}

export function careerRows(seasons: readonly ProfileSeason[]): CareerRow[] {
  const rows: CareerRow[] = seasons.map((s, i) => ({
    key: `${s.year}-${s.program_id}-${i}`,
    career: false,
    year: s.year,
    programId: s.program_id,
    school: s.school,
    class: s.class,
    stats: s.stats,
  }));
  if (seasons.length > 1) {
    rows.push({
      key: 'career',
      career: true,
      year: null,
      programId: null,
      school: '',
      class: null,
      stats: careerLine(seasons.map((s) => s.stats)),
    });
  }
  return rows;
}

// A sort value that keeps the pinned row (the total) at the bottom in either direction: the
// table reverses the order for a descending sort, so the pinned row takes the lowest value then
// and the highest otherwise.
export function pinLast<R>(
  value: (row: R) => SortValue,
  pinned: (row: R) => boolean,
  desc: boolean,
): (row: R) => SortValue {
  return (row) => {
    if (!pinned(row)) return value(row);
    return desc ? -Infinity : Infinity;
  };
}

// Numbers and texts compare differently, so a text column pins with the lowest and highest text.
export function pinLastText<R>(
  value: (row: R) => SortValue,
  pinned: (row: R) => boolean,
  desc: boolean,
): (row: R) => SortValue {
  return (row) => {
    if (!pinned(row)) return value(row);
    return desc ? '' : '\uffff';
  };
}

export interface HistoryRow {
  key: string;
  change: boolean;
  year: number | null;
  // Empty for "--".
  class: string;
  ovr: number | null;
  ratings: (number | null)[];
}

export function historyRows(points: readonly RatingPoint[]): HistoryRow[] {
  const rows: HistoryRow[] = points.map((p, i) => ({
    key: `${p.year}-${i}`,
    change: false,
    year: p.year,
    class: p.class === '--' ? '' : p.class,
    ovr: p.ovr,
    ratings: p.ratings,
  }));
  const first = points[0];
  const last = points[points.length - 1];
  if (points.length > 1 && first && last) {
    const diff = (a: number | null | undefined, b: number | null | undefined) =>
      a === null || a === undefined || b === null || b === undefined ? null : b - a;
    rows.push({
      key: 'change',
      change: true,
      year: null,
      class: '',
      ovr: diff(first.ovr, last.ovr),
      ratings: Array.from({ length: Math.max(first.ratings.length, last.ratings.length) }, (_, i) =>
        diff(first.ratings[i], last.ratings[i]),
      ),
    });
  }
  return rows;
}
