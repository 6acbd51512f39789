// Where a floating card goes next to its anchor: below when it fits above the bottom margin,
// else above, and always 12 px inside the window.

export interface Box {
  left: number;
  top: number;
  bottom: number;
}

export function placeCard(anchor: Box, width: number, height: number, vw: number, vh: number): { left: number; top: number } {
  const below = anchor.bottom + 8;
  const top = below + height <= vh - 12 ? below : anchor.top - 8 - height;
  return {
    left: Math.min(Math.max(anchor.left, 12), vw - width - 12),
    top: Math.min(Math.max(top, 12), vh - height - 12),
  };
}

export function cardWidth(preferred: number, vw: number): number {
  return Math.min(preferred, vw - 24);
}
