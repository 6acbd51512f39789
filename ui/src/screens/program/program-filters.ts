// The program list's filters: conference, prestige band and a search over school, nickname and
// place.
import type { ProgramCard } from '../../api/index.ts';
import { EN_DASH } from '../../kit/index.ts';

export type PrestigeBand = 'all' | 'elite' | 'contender' | 'build';

export const PRESTIGE_BANDS: ReadonlyArray<{ value: PrestigeBand; label: string; title: string; holds: (p: number) => boolean }> = [
  { value: 'all', label: 'All', title: 'Every program', holds: () => true },
  { value: 'elite', label: 'Elite', title: 'Prestige 80+', holds: (p) => p >= 80 },
  { value: 'contender', label: 'Contender', title: `Prestige 60${EN_DASH}79`, holds: (p) => p >= 60 && p < 80 },
  { value: 'build', label: 'Build', title: 'Prestige under 60', holds: (p) => p < 60 },
];

export function matchesSearch(p: ProgramCard, query: string): boolean {
  const q = query.trim().toLowerCase();
  return q === '' || `${p.school} ${p.nickname} ${p.city} ${p.state}`.toLowerCase().includes(q);
}

export function filterPrograms(programs: readonly ProgramCard[], conference: string, band: PrestigeBand, query: string): ProgramCard[] {
  const holds = PRESTIGE_BANDS.find((b) => b.value === band)?.holds ?? (() => true);
  return programs.filter((p) => (conference === '' || p.conference === conference) && holds(p.prestige) && matchesSearch(p, query));
}

const collator = new Intl.Collator(undefined, { numeric: true });

// Every conference with its number of programs, by abbreviation with numbers in natural order.
export function conferenceCounts(programs: readonly ProgramCard[]): Array<[string, number]> {
  const counts = new Map<string, number>();
  for (const p of programs) counts.set(p.conference, (counts.get(p.conference) ?? 0) + 1);
  return [...counts].sort((a, b) => collator.compare(a[0], b[0]));
}

export const programCount = (n: number) => `${n} ${n === 1 ? 'program' : 'programs'}`;
