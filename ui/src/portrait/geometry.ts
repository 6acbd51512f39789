// Where each feature of a face sits, in the 200-unit drawing space with the face centred on x = 100.
import { HAIR_STYLES, type Face, type StyleShape } from './face.ts';

export type Pt = readonly [number, number];

const CROWN = 97;
const BEARD_AGE = [0.06, 0.1, 0.18, 0.28, 0.38];

export interface Expressive {
  squeeze: number;
  browDrop: number;
  browTiltExtra: number;
  lift: readonly [number, number];
  open: boolean;
  creases: readonly [boolean, boolean];
}

export function expressionOf(face: Face): Expressive {
  const e = face.expression;
  const squeeze = e === 'squint' ? 0.32 : e === 'grin' ? 0.25 : 0;
  const browDrop = e === 'stoic' || e === 'squint' ? 1 : e === 'grin' ? -0.6 : 0;
  const browTiltExtra = e === 'squint' ? 0.9 : e === 'stoic' ? 0.5 : 0;
  let lift: readonly [number, number];
  if (e === 'grin') lift = [2.4, 2.4];
  else if (e === 'smirk') lift = face.smile > 0.5 ? [1.9, 0.1] : [0.1, 1.9];
  else if (e === 'stoic') lift = [-0.2, -0.2];
  else {
    const l = Math.min(1.1, Math.max(-0.25, (face.smile - 0.35) * 1.6));
    lift = [l, l];
  }
  const creases: readonly [boolean, boolean] =
    e === 'grin' ? [true, true] : e === 'smirk' ? [lift[0] > lift[1], lift[1] > lift[0]] : [false, false];
  return { squeeze, browDrop, browTiltExtra, lift, open: e === 'grin', creases };
}

export function hasBeard(face: Face, year: number): boolean {
  return face.beardiness < BEARD_AGE[Math.min(4, Math.max(0, Math.round(year)))]!;
}

export interface Geometry {
  youth: number;
  w: number;
  top: number; // y of the top of the skull
  cheekW: number;
  jawW: number;
  jawY: number;
  chinW: number;
  chinY: number;
  dx: number;
  lean: number;
  eyeY: number;
  eyeX: number;
  eyeW: number;
  eyeH: number;
  hooded: boolean;
  browY: number;
  browThick: number;
  browTilt: number;
  noseY: number;
  noseW: number;
  mouthY: number;
  mouthW: number;
  neckW: number;
  shoulderW: number;
  collarY: number;
  earX: number;
  earY: number;
  hairlineY: number;
  style: StyleShape;
  partRight: boolean;
  sideburnY: number;
}

export function geometry(face: Face, year: number, simple: boolean): Geometry {
  const youth = (5 - year) / 5;
  const w = 30 + 6 * face.head;
  const jawW = 20 + 8 * face.jaw + 3 * (face.build - 0.5);
  const chinY = 148 + 7 * face.chin + 0.8 * (year - 2.5);
  const eyeY = 103 + 3 * face.eyeHeight;
  const ex = expressionOf(face);
  const noseY = 120 + 4.5 * face.noseLength;
  const style = HAIR_STYLES.find(([name]) => name === face.hair)![1];
  return {
    youth,
    w,
    top: CROWN - (52 - 4 * face.skull),
    cheekW: w - 1 + 1.2 * youth,
    jawW,
    jawY: 134 + 2 * face.chin,
    chinW: 6.5 + 6 * face.chinWidth,
    chinY,
    dx: 4 * (face.turn - 0.5),
    lean: 6 * (face.tilt - 0.5),
    eyeY,
    eyeX: 12 + 3.5 * face.eyeGap,
    eyeW: 5.6 + 1.3 * face.eyeShape,
    eyeH: (2.4 + 1.6 * (1 - face.eyeShape)) * (1 - ex.squeeze),
    hooded: face.eyeShape > 0.75,
    browY: eyeY - (8.5 + 1.2 * face.browArch) + ex.browDrop,
    browThick: 1.8 + 2 * face.browThick + (simple ? 0.8 : 0),
    browTilt: 2.4 * (face.browTilt - 0.35) + ex.browTiltExtra,
    noseY,
    noseW: 4.5 + 4.5 * face.noseWidth,
    mouthY: Math.min(noseY + 11.5, chinY - 12.5),
    mouthW: 7.5 + 4.5 * face.mouthWidth,
    neckW: 0.55 * jawW + 6 + 4 * face.build + 0.4 * year,
    shoulderW: 78 + 12 * face.build,
    collarY: 164,
    earX: 100 - w + 0.4,
    earY: 106,
    hairlineY: 70 + 7 * face.hairline,
    style,
    partRight: face.hairline > 0.5,
    sideburnY: style.sideburn ? CROWN + 3 + 8 * face.sideburns : CROWN - 4,
  };
}

const mirror = (p: Pt): Pt => [200 - p[0], p[1]];
const fmt = (n: number) => (Math.round(n * 100) / 100).toString();

// One Catmull-Rom piece from p1 to p2 as a cubic Bezier: control points a sixth of the
// neighbours' difference away.
function segment(p0: Pt, p1: Pt, p2: Pt, p3: Pt): string {
  const c1: Pt = [p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6];
  const c2: Pt = [p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6];
  return `C${fmt(c1[0])} ${fmt(c1[1])} ${fmt(c2[0])} ${fmt(c2[1])} ${fmt(p2[0])} ${fmt(p2[1])}`;
}

// A closed Catmull-Rom curve through the points, as cubic Bezier segments.
export function smoothClosed(points: readonly Pt[]): string {
  const n = points.length;
  const at = (i: number) => points[((i % n) + n) % n]!;
  let d = `M${fmt(at(0)[0])} ${fmt(at(0)[1])}`;
  for (let i = 0; i < n; i++) d += segment(at(i - 1), at(i), at(i + 1), at(i + 2));
  return `${d}Z`;
}

// An open smooth curve through the points, continuing a path that already stands at points[0].
export function curveOn(points: readonly Pt[]): string {
  const n = points.length;
  const at = (i: number) => points[Math.min(n - 1, Math.max(0, i))]!;
  let d = '';
  for (let i = 0; i < n - 1; i++) d += segment(at(i - 1), at(i), at(i + 1), at(i + 2));
  return d;
}

// The left half of the outline from the chin up, then mirrored: the lower face turns with dx.
export function faceOutline(g: Geometry): Pt[] {
  const topH = 97 - g.top;
  const left: Pt[] = [
    [100 - g.chinW * 0.45, g.chinY - 0.6],
    [100 - g.chinW, g.chinY - 2.5],
    [100 - (g.chinW + g.jawW) / 2, (g.chinY + g.jawY) / 2 + 1],
    [100 - g.jawW, g.jawY],
    [100 - (g.cheekW + g.jawW) / 2 - 1.5, 127],
    [100 - g.cheekW, 116],
    [100 - g.w + 0.3, 106],
    [100 - g.w, 92],
    [100 - g.w * 0.86, 97 - topH * 0.62],
    [100 - g.w * 0.52, 97 - topH * 0.93],
  ];
  // Chin, up the left side, the top, down the right side.
  const ring: Pt[] = [[100, g.chinY], ...left, [100, g.top], ...left.map(mirror).reverse()];
  return ring.map(([x, y]) => [x + turnShift(g, y), y]);
}

export function turnShift(g: Geometry, y: number): number {
  if (y <= 105) return 0;
  return (g.dx / 2) * Math.min(1, (y - 105) / (150 - 105));
}

// The hair cap: out by the style's side growth, up by its top growth, down to the sideburns,
// with its lower edge along the hairline receding at the temples.
export function hairCap(g: Geometry, temples: number): { outer: Pt[]; inner: Pt[] } {
  const s = g.style;
  const topH = 97 - g.top;
  const side = s.side;
  const up = s.up;
  const outerLeft: Pt[] = [
    [100 - g.w - side * 0.55, g.sideburnY],
    [100 - g.w - side, 92],
    [100 - (g.w + side) * 0.9, 97 - topH * 0.6 - up * 0.5],
    [100 - (g.w + side) * 0.55, 97 - topH * 0.93 - up * 0.9],
  ];
  const outer: Pt[] = [...outerLeft, [100, g.top - up], ...outerLeft.map(mirror).reverse()];
  const recede = temples * s.recede * 9;
  const innerRight: Pt[] = [
    [100 + g.w - 1.5, g.sideburnY],
    [100 + g.w - 2, 92],
    [100 + g.w * 0.72, g.hairlineY + 6 + recede],
    [100 + g.w * 0.35, g.hairlineY + 1],
  ];
  let inner: Pt[] = [...innerRight, [100, g.hairlineY], ...innerRight.map(mirror).reverse()];
  // A flowing style is swept over the forehead to the side of its parting.
  if (g.style === HAIR_STYLES[8]![1]) {
    const sweep = g.partRight ? 7 : -7;
    inner = inner.map(([x, y]) => (Math.abs(x - 100) < g.w * 0.5 ? [x + sweep, y + 2] : [x, y]));
  }
  return { outer, inner };
}
