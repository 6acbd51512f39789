// The colours of one portrait, from its genome and its school.
import { HAIR_COLORS, IRIS_COLORS, SKIN_TONES, type Face } from './face.ts';
import { parseHex, toHex } from '../kit/team-colors.ts';

export function mixHex(a: string, b: string, t: number): string {
  const x = parseHex(a) ?? [0, 0, 0];
  const y = parseHex(b) ?? [0, 0, 0];
  return toHex([x[0] + (y[0] - x[0]) * t, x[1] + (y[1] - x[1]) * t, x[2] + (y[2] - x[2]) * t]);
}

function brightness(hex: string): number {
  const [r, g, b] = parseHex(hex) ?? [0, 0, 0];
  return (0.299 * r + 0.587 * g + 0.114 * b) / 255;
}

export interface Palette {
  skin: string;
  shade: string;
  deepShade: string;
  lip: string;
  hair: string;
  darkHair: string;
  brows: string;
  lashes: string;
  scalp: string;
  fadeMid: string;
  fadeLow: string;
  iris: string;
  sclera: string;
  pupil: string;
  trim: string;
  plate: string;
  headband: string;
  jersey: string;
  panel: string;
  freckle: string;
}

export function paletteOf(face: Face, colors?: { primary: string; secondary: string }, scalpMix = 0): Palette {
  const skin = SKIN_TONES[face.skin]!;
  const shadeBy = face.skin >= 6 ? 0.2 : 0.3;
  const hair = HAIR_COLORS[face.hairColor]!;
  const primary = colors?.primary ?? '#3a4046';
  const secondary = colors?.secondary ?? '#c9ced3';
  const trim = brightness(primary) > 0.8 ? secondary : primary;
  return {
    skin,
    shade: mixHex(skin, '#3a1a0e', shadeBy),
    deepShade: mixHex(skin, '#2a120a', shadeBy + 0.2),
    lip: mixHex(skin, '#7a2f2a', face.skin >= 5 ? 0.22 : 0.3),
    hair,
    darkHair: mixHex(hair, '#000000', 0.4),
    brows: face.hairColor >= 4 ? mixHex(hair, '#2b1d15', 0.45) : hair,
    lashes: mixHex(hair, '#120c0a', 0.6),
    scalp: mixHex(hair, skin, scalpMix),
    fadeMid: mixHex(hair, skin, 0.55),
    fadeLow: mixHex(hair, skin, 0.75),
    iris: IRIS_COLORS[face.iris]!,
    sclera: mixHex('#f2ece6', skin, 0.14),
    pupil: '#0d0a09',
    trim,
    plate: brightness(primary) > 0.7 ? secondary : primary,
    headband: face.bandColor && colors ? trim : '#f4f5f6',
    jersey: '#eef0f1',
    panel: '#c9ced4',
    freckle: '#8a4a2a',
  };
}
