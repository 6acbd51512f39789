// A season's verdict with its grade, in the verdict's tone.
import type { Chip } from './coach-career.ts';

export function VerdictChip({ chip }: { chip: Chip }) {
  return <span className={chip.tone ? `verdict-chip ${chip.tone}` : 'verdict-chip'}>{chip.text}</span>;
}
