// The portrait's own random stream: a 32-bit FNV-1a hash of the seed text starts a Mulberry32
// generator, so one text always gives one face, on any machine and in any session.

export function fnv1a(text: string): number {
  let h = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    h ^= text.charCodeAt(i); // UTF-16 code units, as the text is stored
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return h >>> 0;
}

export type Draw = () => number;

export function mulberry32(seed: number): Draw {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// One draw scaled by the total, walked down the weights; rounding that leaves nothing picks the last.
export function weightedPick(draw: Draw, weights: readonly number[]): number {
  let rest = draw() * weights.reduce((a, b) => a + b, 0);
  for (let i = 0; i < weights.length; i++) {
    rest -= weights[i]!;
    if (rest < 0) return i;
  }
  return weights.length - 1;
}
