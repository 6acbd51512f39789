// The face genome: every feature of a portrait, drawn from the seed's stream in a fixed order.
import { fnv1a, mulberry32, weightedPick, type Draw } from './random.ts';

export const SKIN_TONES = ['#f3d5c0', '#efc6a6', '#e3b48f', '#d49e76', '#c28659', '#a56d45', '#8a5636', '#6e4229', '#56331f'] as const;
const SKIN_WEIGHTS = [8, 13, 15, 14, 12, 11, 11, 9, 7];
export const HAIR_COLORS = ['#17120f', '#2b1d15', '#46301f', '#6a472b', '#9b7346', '#c59b61', '#8a3a1c'] as const;
export const IRIS_COLORS = ['#2a1a10', '#4a2c17', '#6b5130', '#4d6a3a', '#48708f', '#6f8aa0'] as const;

export type HairStyle = 'shaved' | 'buzz' | 'crop' | 'fade' | 'curly' | 'afro' | 'cornrows' | 'locs' | 'flow';

export interface StyleShape {
  side: number;
  up: number;
  scalp: number;
  fade: boolean;
  bump: number;
  recede: number;
  sideburn: boolean;
}

export const HAIR_STYLES: ReadonlyArray<readonly [HairStyle, StyleShape]> = [
  ['shaved', { side: 0.4, up: 0.4, scalp: 0.8, fade: false, bump: 0, recede: 1, sideburn: false }],
  ['buzz', { side: 0.8, up: 1, scalp: 0.42, fade: false, bump: 0, recede: 1, sideburn: true }],
  ['crop', { side: 2.2, up: 5, scalp: 0, fade: false, bump: 0, recede: 1, sideburn: true }],
  ['fade', { side: 1, up: 6.5, scalp: 0, fade: true, bump: 0, recede: 0.6, sideburn: false }],
  ['curly', { side: 3.5, up: 8.5, scalp: 0, fade: true, bump: 1.6, recede: 0.3, sideburn: true }],
  ['afro', { side: 11, up: 12.5, scalp: 0, fade: false, bump: 2.2, recede: 0.2, sideburn: true }],
  ['cornrows', { side: 1.4, up: 1.6, scalp: 0, fade: false, bump: 0, recede: 0.3, sideburn: false }],
  ['locs', { side: 3, up: 4.5, scalp: 0, fade: false, bump: 0, recede: 0.3, sideburn: true }],
  ['flow', { side: 3.5, up: 6, scalp: 0, fade: false, bump: 0, recede: 0.6, sideburn: true }],
];

export type Beard = 'stubble' | 'mustache' | 'goatee' | 'full';
export type Expression = 'neutral' | 'smirk' | 'grin' | 'stoic' | 'squint';

export interface Face {
  skin: number;
  hairColor: number;
  iris: number;
  hair: HairStyle;
  head: number;
  skull: number;
  jaw: number;
  chin: number;
  chinWidth: number;
  eyeHeight: number;
  eyeGap: number;
  eyeShape: number;
  browThick: number;
  browTilt: number;
  browArch: number;
  noseWidth: number;
  noseLength: number;
  mouthWidth: number;
  lips: number;
  smile: number;
  build: number;
  hairline: number;
  temples: number;
  sideburns: number;
  beardiness: number;
  beard: Beard;
  freckles: boolean;
  expression: Expression;
  tilt: number;
  turn: number;
  glint: number;
  headband: boolean;
  bandColor: boolean;
}

const BEARDS: readonly Beard[] = ['stubble', 'mustache', 'goatee', 'full'];
const EXPRESSIONS: readonly Expression[] = ['neutral', 'smirk', 'grin', 'stoic', 'squint'];

// The order of the draws is part of every face: changing it changes every player's look.
export function faceFromDraws(u: Draw): Face {
  // 1-4. skin, then hair colour, iris and style by how dark the skin is
  const skin = weightedPick(u, SKIN_WEIGHTS);
  const dark = skin >= 5;
  const mid = skin === 3 || skin === 4;
  const hairColor = weightedPick(
    u,
    dark ? [70, 26, 4, 0, 0, 0, 0] : mid ? [30, 38, 20, 8, 3, 0, 1] : [6, 22, 26, 20, 12, 8, 6],
  );
  const iris = weightedPick(u, skin >= 3 ? [55, 40, 5, 0, 0, 0] : [10, 28, 16, 14, 20, 12]);
  const style = weightedPick(
    u,
    dark ? [7, 18, 8, 22, 13, 6, 9, 15, 2] : mid ? [5, 16, 18, 18, 13, 3, 4, 7, 16] : [3, 15, 32, 14, 10, 0, 0, 1, 25],
  );
  // 5. the head's proportions
  const head = u();
  const skull = u();
  const jaw = u();
  const chin = u();
  const chinWidth = u();
  const eyeHeight = u();
  const eyeGap = u();
  const eyeShape = u();
  const browThick = u();
  const browTilt = u();
  const browArch = u();
  // 6. nose, mouth and build
  const noseWidth = dark ? 0.35 + 0.65 * u() : 0.8 * u();
  const noseLength = u();
  const mouthWidth = u();
  const lips = dark ? 0.4 + 0.6 * u() : 0.7 * u();
  const smile = u();
  const build = u();
  // 7-8. hairline and beard
  const hairline = u();
  const temples = u();
  const sideburns = u();
  const beardiness = u();
  const beard = BEARDS[weightedPick(u, [46, 8, 22, 24])]!;
  // 9. freckles draw only for the lightest skins; darker skins consume nothing here
  const freckles = skin <= 2 ? u() < 0.14 : false;
  // 10-12. expression, pose and gear
  const expression = EXPRESSIONS[weightedPick(u, [34, 20, 18, 16, 12])]!;
  const tilt = u();
  const turn = u();
  const glint = u();
  const headband = u() < 0.08;
  const bandColor = u() < 0.5;
  return {
    skin,
    hairColor,
    iris,
    hair: HAIR_STYLES[style]![0],
    head,
    skull,
    jaw,
    chin,
    chinWidth,
    eyeHeight,
    eyeGap,
    eyeShape,
    browThick,
    browTilt,
    browArch,
    noseWidth,
    noseLength,
    mouthWidth,
    lips,
    smile,
    build,
    hairline,
    temples,
    sideburns,
    beardiness,
    beard,
    freckles,
    expression,
    tilt,
    turn,
    glint,
    headband,
    bandColor,
  };
}

export function faceFromSeed(seed: string): Face {
  return faceFromDraws(mulberry32(fnv1a(seed)));
}

export interface PortraitPerson {
  id: number;
  first_name: string;
  last_name: string;
  hometown: string;
  home_state: string;
}

export function portraitSeed(p: PortraitPerson): string {
  return `${p.id}|${p.first_name} ${p.last_name}|${p.hometown}, ${p.home_state}`;
}

// How old a player looks, from his class: 0 for a player arriving, 4 for a senior or anyone else.
export function ageStep(cls: string | null | undefined): number {
  const steps: Record<string, number> = { IN: 0, FR: 1, SO: 2, JR: 3, SR: 4 };
  const step = cls ? steps[cls] : undefined;
  return step ?? 4;
}

export function chestMark(school: string): string {
  if (/^[A-Z&]{2,3}$/.test(school)) return school;
  const capital = /[A-Z]/.exec(school);
  if (capital) return capital[0];
  return school.charAt(0).toUpperCase();
}
