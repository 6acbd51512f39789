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
