// The class rankings' figures: each program's signees, the hero's lines and the user's place in
// his conference.
import type { ClassRankingRow, RecruitRow } from '../../api/index.ts';

export function signeesOf(recruits: readonly RecruitRow[], school: string): RecruitRow[] {
  return recruits.filter((r) => r.signed_with === school).sort((a, b) => a.national_rank - b.national_rank);
}

export function heroLine(c: Pick<ClassRankingRow, 'signees' | 'points' | 'avg_stars'>): string {
  return `${c.signees} signees · ${c.points} pts · ${c.avg_stars.toFixed(1)}★ avg`;
}

const STAR_KEYS = ['five', 'four', 'three', 'two', 'one'] as const;

// "5★ 2", "4★ 3" … for each level that has signees.
export function starBreakdown(c: Pick<ClassRankingRow, (typeof STAR_KEYS)[number]>): string[] {
  return STAR_KEYS.map((k, i) => [5 - i, c[k]] as const)
    .filter(([, n]) => n > 0)
    .map(([stars, n]) => `${stars}★ ${n}`);
}

export const starCount = (c: ClassRankingRow, stars: 1 | 2 | 3 | 4 | 5): number => c[STAR_KEYS[5 - stars]!];

// The user's place among his conference's classes, in the list's order.
export function conferencePlace(list: readonly ClassRankingRow[], programId: number): { place: number; of: number } | null {
  const mine = list.find((c) => c.program_id === programId);
  if (!mine) return null;
  const peers = list.filter((c) => c.conference === mine.conference);
  return { place: peers.indexOf(mine) + 1, of: peers.length };
}

export const anySignees = (list: readonly ClassRankingRow[]) => list.some((c) => c.signees > 0);
