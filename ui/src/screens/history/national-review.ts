// The national review's figures: the order of schools, the semifinal teams, the biggest
// prestige moves, the table's filters and its per-game and sort values.
import type { SeasonRow } from '../../api/index.ts';
import { applyNaming, FINISH_ORDER, finishLabel, formatSigned } from '../../kit/index.ts';

type Row = Pick<SeasonRow, 'school' | 'finish' | 'net_rank'>;

export function finishRank(finish: string): number {
  return Math.max(0, (FINISH_ORDER as readonly string[]).indexOf(finish));
}

const SEMIS = finishRank('final_four');
const FIELD = finishRank('first_four');
const bySchool = new Intl.Collator(undefined, { numeric: true, sensitivity: 'base' });

// Deeper finish first, then the better NET rank (unranked last), then the school's name.
export function compareReview(a: Row, b: Row): number {
  return (
    finishRank(b.finish) - finishRank(a.finish) ||
    (a.net_rank ?? Number.MAX_SAFE_INTEGER) - (b.net_rank ?? Number.MAX_SAFE_INTEGER) ||
    bySchool.compare(a.school, b.school)
  );
}

export function reviewOrder<R extends Row>(rows: readonly R[]): R[] {
  return [...rows].sort(compareReview);
}

export function semifinalists<R extends Row>(rows: readonly R[]): { row: R; label: string }[] {
  return reviewOrder(rows)
    .filter((r) => finishRank(r.finish) >= SEMIS)
    .map((row) => ({
      row,
      label: row.finish === 'champion' ? 'Champion' : row.finish === 'finals' ? 'Runner-up' : applyNaming('National Semifinals'),
    }));
}

export const prestigeChange = (r: Pick<SeasonRow, 'prestige_before' | 'prestige_after'>) => r.prestige_after - r.prestige_before;

// The three largest rises (or falls), ties in the review's order.
export function prestigeMovers<R extends Row & Pick<SeasonRow, 'prestige_before' | 'prestige_after'>>(rows: readonly R[], way: 'gains' | 'drops'): R[] {
  const sign = way === 'gains' ? 1 : -1;
  return reviewOrder(rows)
    .filter((r) => sign * prestigeChange(r) > 0)
    .sort((a, b) => sign * (prestigeChange(b) - prestigeChange(a)))
    .slice(0, 3);
}

export interface ReviewFilters {
  query: string;
  conference: string; // 'all' or an abbreviation
  finish: string; // 'all', 'tournament', 'semis' or a finish
}

export const REVIEW_START: ReviewFilters = { query: '', conference: 'all', finish: 'all' };

export function reviewFiltered(f: ReviewFilters): boolean {
  return f.query.trim() !== '' || f.conference !== 'all' || f.finish !== 'all';
}

export function finishOptions(): { value: string; label: string }[] {
  return [
    { value: 'all', label: 'All finishes' },
    { value: 'tournament', label: applyNaming('National tournament') },
    { value: 'semis', label: applyNaming('National Semifinals teams') },
    ...[...FINISH_ORDER].reverse().map((f) => ({ value: f, label: f === 'none' ? 'Missed field' : (finishLabel[f] ?? f) })),
  ];
}

export function conferenceOptions(rows: readonly Pick<SeasonRow, 'conference'>[]): { value: string; label: string }[] {
  const list = [...new Set(rows.map((r) => r.conference))].sort(bySchool.compare);
  return [{ value: 'all', label: 'All conferences' }, ...list.map((c) => ({ value: c, label: c }))];
}

export function filterReview<R extends Row & Pick<SeasonRow, 'conference'>>(rows: readonly R[], f: ReviewFilters): R[] {
  const q = f.query.trim().toLowerCase();
  return rows.filter((r) => {
    const rank = finishRank(r.finish);
    const finish =
      f.finish === 'all' || (f.finish === 'tournament' ? rank >= FIELD : f.finish === 'semis' ? rank >= SEMIS : r.finish === f.finish);
    return finish && (f.conference === 'all' || r.conference === f.conference) && (q === '' || r.school.toLowerCase().includes(q));
  });
}

export const games = (r: Pick<SeasonRow, 'w' | 'l'>) => Math.max(1, r.w + r.l);
export const winShare = (w: number, l: number) => w / Math.max(1, w + l);
export const perGame = (points: number, r: Pick<SeasonRow, 'w' | 'l'>) => points / games(r);

// "+7" for a positive difference; the plain number (with the minus sign) otherwise.
export function diffText(diff: number): string {
  return diff > 0 ? `+${diff}` : formatSigned(diff);
}
