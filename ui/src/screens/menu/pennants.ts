// The pennant wall's layout: sizes by honour, rows laid right to left on an 800-wide canvas,
// the small fixed tilt of each, and the titles they carry.
import type { Pennant } from '../../api/index.ts';

export const WALL_WIDTH = 800;
const RIGHT = 752;
const LEFT = 48;
const TOP = 48;
const GAP = 28;
const ROW_GAP = 30;

export const PENNANT_SIZES: Readonly<Record<Pennant['kind'], { w: number; h: number }>> = {
  national: { w: 380, h: 124 },
  final_four: { w: 330, h: 104 },
  tournament: { w: 310, h: 88 },
  conference: { w: 310, h: 88 },
};

export interface PlacedPennant {
  pennant: Pennant;
  x: number;
  y: number;
  w: number;
  h: number;
  tilt: number; // degrees, about the header
}

export function layoutPennants(pennants: readonly Pennant[]): { placed: PlacedPennant[]; height: number } {
  const placed: PlacedPennant[] = [];
  let right = RIGHT;
  let y = TOP;
  let rowHeight = 0;
  let rowCount = 0;
  pennants.forEach((pennant, n) => {
    const { w, h } = PENNANT_SIZES[pennant.kind];
    if (right - w < LEFT && rowCount > 0) {
      y += rowHeight + ROW_GAP;
      right = RIGHT;
      rowHeight = 0;
      rowCount = 0;
    }
    placed.push({ pennant, x: right - w, y, w, h, tilt: (((n * 37) % 7) - 3) * 0.7 });
    right -= w + GAP;
    rowHeight = Math.max(rowHeight, h);
    rowCount += 1;
  });
  const bottom = placed.length > 0 ? y + rowHeight : 0;
  return { placed, height: Math.max(760, bottom + 48) };
}

export function pennantTitle(p: Pennant): string {
  switch (p.kind) {
    case 'national':
      return 'National Champions';
    case 'final_four':
      return p.series_name;
    case 'tournament':
      return `${p.conference ?? 'Conference'} Tournament`;
    case 'conference':
      return `${p.conference ?? 'Conference'} Champions`;
  }
}

// The room a line has inside the felt triangle at height y (from the top) of a pennant whose
// header band ends at x = band: the triangle narrows linearly to its tip at mid-height.
export function roomAt(w: number, h: number, band: number, y: number, pad = 10): number {
  const half = h / 2;
  return Math.max(0, (w - band) * (1 - Math.abs(y - half) / half) - pad * 2);
}
