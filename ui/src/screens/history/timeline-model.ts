// The league's champions summed up for the timeline's tiles, and a conference's seasons for its
// history's.
import type { ConferenceYear, TimelineYear } from '../../api/history.ts';

export interface TimelineTotals {
  seasons: number;
  champions: number;
  most: { school: string; titles: number } | null;
  yours: number;
  repeats: number;
}

// Seasons come newest first; "most titles" breaks a tie by whose first title comes first in that
// list, and a repeat is a season whose champion also won the entry after it.
export function timelineTotals(years: readonly TimelineYear[], programId: number): TimelineTotals {
  const titles = new Map<number, { school: string; titles: number; first: number }>();
  years.forEach((y, i) => {
    const c = y.champion;
    if (!c) return;
    const held = titles.get(c.program_id);
    if (held) held.titles += 1;
    else titles.set(c.program_id, { school: c.school, titles: 1, first: i });
  });
  let most: TimelineTotals['most'] = null;
  let mostFirst = Infinity;
  for (const t of titles.values()) {
    if (!most || t.titles > most.titles || (t.titles === most.titles && t.first < mostFirst)) {
      most = { school: t.school, titles: t.titles };
      mostFirst = t.first;
    }
  }
  let repeats = 0;
  for (let i = 0; i + 1 < years.length; i += 1) {
    const a = years[i]?.champion;
    const b = years[i + 1]?.champion;
    if (a && b && a.program_id === b.program_id) repeats += 1;
  }
  return {
    seasons: years.length,
    champions: titles.size,
    most,
    yours: titles.get(programId)?.titles ?? 0,
    repeats,
  };
}

const SEMIFINALS = new Set(['final_four', 'finals', 'champion']);

export interface ConferenceTotals {
  seasons: number;
  bids: number;
  titles: number;
  semifinals: number;
}

export function conferenceTotals(years: readonly ConferenceYear[]): ConferenceTotals {
  return {
    seasons: years.length,
    bids: years.reduce((n, y) => n + y.bids, 0),
    titles: years.filter((y) => y.deepest?.finish === 'champion').length,
    semifinals: years.filter((y) => y.deepest !== null && SEMIFINALS.has(y.deepest.finish)).length,
  };
}
