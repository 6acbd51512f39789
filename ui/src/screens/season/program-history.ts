// The program's completed seasons summed up for the history tab's tiles.
import type { SeasonRow } from '../../api/odds.ts';

export interface HistoryTotals {
  w: number;
  l: number;
  tournaments: number;
  semifinals: number;
  confTitles: number;
  titles: number;
}

const SEMIFINALS = new Set(['final_four', 'finals', 'champion']);

export function historyTotals(seasons: readonly Pick<SeasonRow, 'w' | 'l' | 'finish' | 'conf_rank'>[]): HistoryTotals {
  const count = (test: (s: (typeof seasons)[number]) => boolean) => seasons.filter(test).length;
  return {
    w: seasons.reduce((n, s) => n + s.w, 0),
    l: seasons.reduce((n, s) => n + s.l, 0),
    tournaments: count((s) => s.finish !== 'none' && s.finish !== 'conference'),
    semifinals: count((s) => SEMIFINALS.has(s.finish)),
    confTitles: count((s) => s.conf_rank === 1),
    titles: count((s) => s.finish === 'champion'),
  };
}

export function pointsPerGame(points: number, s: Pick<SeasonRow, 'w' | 'l'>): number | null {
  const games = s.w + s.l;
  return games > 0 ? points / games : null;
}
