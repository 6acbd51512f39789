// Tournament shapes for the rules form and the postseason views.
import { applyNaming } from './naming.ts';

const REGION_ROUNDS = ['first_round', 'second_round', 'sweet_sixteen', 'elite_eight'] as const;

export function regionSize(field: number): number {
  return Math.min(field, 64) / 4;
}

export function regionRounds(teams: number): string[] {
  const count = Math.log2(Math.max(2, teams));
  return REGION_ROUNDS.slice(REGION_ROUNDS.length - count);
}

export function fieldRounds(field: number): string[] {
  return [...(field > 64 ? ['first_four'] : []), ...regionRounds(regionSize(field)), 'final_four'];
}

export function fieldSummary(field: number): string {
  const parts = [
    ...(field > 64 ? [applyNaming('Opening Round')] : []),
    `4 regions of ${regionSize(field)}`,
    applyNaming('National Semifinals'),
  ];
  return parts.join(' → ');
}

export function seasonLength(holidayEvents: boolean): number {
  return holidayEvents ? 31 : 30;
}

// The places of a bracket of n teams: the next power of two, at least two.
export function bracketSize(teams: number): number {
  return 2 ** Math.ceil(Math.log2(Math.max(2, teams)));
}

// The seed on each line of a bracket of `size` lines, top to bottom: the back end's order, so
// that the slots drawn here are the slots it stores games under. Sixteen has its fixed order;
// other sizes double from [1], each seed s becoming s and its mirror 2 × length + 1 − s.
export function bracketSeedOrder(size: number): number[] {
  if (size === 16) return [1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15];
  let order = [1];
  while (order.length < size) {
    const len = order.length;
    order = order.flatMap((s) => [s, 2 * len + 1 - s]);
  }
  return order;
}
