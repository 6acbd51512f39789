// The rating chip: a shown rating in its heat band, a scouting range, or a hidden value.
import { displayRating, formatRange, ratingBand } from './format.ts';

export interface RatingProps {
  value?: number | readonly [number, number] | null;
  size?: 'lg';
  off?: boolean;
  raw?: boolean;
}

export function Rating({ value, size, off, raw }: RatingProps) {
  const shown = (v: number) => (raw ? v : displayRating(v));
  const cls = (rest: string) => `rating${size === 'lg' ? ' rating-lg' : ''} ${rest}`;
  if (value === undefined || value === null) return <span className={cls('hidden')}>—</span>;
  if (typeof value === 'number') {
    if (off) return <span className={cls('off')}>{shown(value)}</span>;
    return <span className={cls(ratingBand(value))}>{shown(value)}</span>;
  }
  const [lo, hi] = value;
  const wide = hi - lo > 5 ? ' wide' : '';
  return <span className={cls(`range ${ratingBand((lo + hi) / 2)}${wide}`)}>{formatRange(shown(lo), shown(hi))}</span>;
}
