// Periods and game time: the two halves are periods 1 and 2, overtimes 3 and up.
import { formatClock } from '../../kit/format.ts';

export const HALF_SECONDS = 1200;
export const OVERTIME_SECONDS = 300;
export const REGULATION_SECONDS = 2 * HALF_SECONDS;

// "1st half", "2nd half", "OT", then "OT 2", "OT 3".
export function periodName(period: number): string {
  if (period <= 1) return '1st half';
  if (period === 2) return '2nd half';
  if (period === 3) return 'OT';
  return `OT ${period - 2}`;
}

// The short form of the reports: "1st", "2nd", and "OT" for any overtime.
export function periodShort(period: number): string {
  if (period <= 1) return '1st';
  if (period === 2) return '2nd';
  return 'OT';
}

// A line-score column: "1", "2", "OT", then "OT2", "OT3".
export function periodColumn(period: number): string {
  if (period <= 2) return String(period);
  if (period === 3) return 'OT';
  return `OT${period - 2}`;
}

// Seconds since the tip for a period and the seconds left in it.
export function gameTime(period: number, clock: number): number {
  if (period <= 1) return HALF_SECONDS - clock;
  if (period === 2) return REGULATION_SECONDS - clock;
  return REGULATION_SECONDS + OVERTIME_SECONDS * (period - 3) + OVERTIME_SECONDS - clock;
}

// The clock of a play; a play without one reads as the period's end.
export function clockText(clock: number | null): string {
  return formatClock(clock ?? 0);
}
