/**
 * How a probability reads in an odds column. A certain outcome is "100%" and an impossible one a dash;
 * anything short of either never rounds onto it, so "<1%" and ">99%" keep the long shot and the near
 * lock apart from the settled cases.
 */
export function oddsText(p: number): string {
  if (!Number.isFinite(p) || p <= 0) return '—';
  if (p >= 1) return '100%';
  if (p < 0.005) return '<1%';
  if (p >= 0.995) return '>99%';
  // The small nudge keeps halves such as .985 (98.49999… in binary) rounding up as written.
  return `${Math.round(p * 100 + 1e-9)}%`;
}
