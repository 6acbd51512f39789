// The five team properties derived from a school's two colours so that text, marks and the
// accent stay readable on the dark page whatever the school chose.
import type { CSSProperties } from 'react';

export interface SchoolColors {
  primary: string;
  secondary: string;
}

// A style of its own: the five properties go on an element as they are.
export interface TeamColorVars extends CSSProperties {
  '--team': string;
  '--team-ink': string;
  '--team-mark': string;
  '--team-accent': string;
  '--team-accent-ink': string;
}

type Rgb = readonly [number, number, number];

const PAGE: Rgb = [20, 23, 24];
const WHITE: Rgb = [255, 255, 255];
const INK_BLACK: Rgb = [20, 18, 14];
const CREAM: Rgb = [242, 236, 224];
const ORANGE: Rgb = [240, 165, 110];
// What an unreadable colour text stands for: the theme's own defaults.
const FALLBACK_PRIMARY: Rgb = [0x34, 0x50, 0x6b];
const FALLBACK_SECONDARY: Rgb = [0xc6, 0xa1, 0x5b];

export function parseHex(text: string): Rgb | null {
  const m = /^#?([0-9a-f]{3}|[0-9a-f]{6})$/i.exec(text.trim());
  if (!m) return null;
  let hex = m[1]!;
  if (hex.length === 3) hex = [...hex].map((c) => c + c).join('');
  const n = parseInt(hex, 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

export function toHex(c: Rgb): string {
  return `#${c.map((v) => Math.round(Math.min(255, Math.max(0, v))).toString(16).padStart(2, '0')).join('')}`;
}

export function luminance(c: Rgb): number {
  const lin = (v: number) => {
    const s = v / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2]);
}

export function contrast(a: Rgb, b: Rgb): number {
  const la = luminance(a);
  const lb = luminance(b);
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

function mix(a: Rgb, b: Rgb, t: number): Rgb {
  return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t];
}

function isGrey(c: Rgb): boolean {
  return Math.max(...c) - Math.min(...c) < 40;
}

function hueSat(c: Rgb): { hue: number; sat: number } {
  const [r, g, b] = c;
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  const delta = max - min;
  let hue = 0;
  if (delta > 0) {
    if (max === r) hue = 60 * ((((g - b) / delta) % 6 + 6) % 6);
    else if (max === g) hue = 60 * ((b - r) / delta + 2);
    else hue = 60 * ((r - g) / delta + 4);
  }
  return { hue, sat: delta / 255 };
}

const ORANGE_HUE = hueSat(ORANGE).hue;

function isOrangeLike(c: Rgb): boolean {
  const { hue, sat } = hueSat(c);
  const apart = Math.abs(hue - ORANGE_HUE);
  return sat > 0.5 && Math.min(apart, 360 - apart) <= 12;
}

function isBlueLike(c: Rgb): boolean {
  const { hue, sat } = hueSat(c);
  return sat > 0.25 && hue >= 185 && hue <= 235;
}

function lighten(c: Rgb, target: number): Rgb {
  // Whole steps of 0.05 counted as integers, so the last step lands exactly on white.
  for (let step = 0; step <= 20; step++) {
    const mixed = mix(c, WHITE, step / 20);
    if (contrast(mixed, PAGE) >= target || step === 20) return mixed;
  }
  return WHITE;
}

function ink(c: Rgb): Rgb {
  return contrast(c, WHITE) >= contrast(c, INK_BLACK) ? WHITE : INK_BLACK;
}

function derive(primary: Rgb, secondary: Rgb): TeamColorVars {
  // A near-black sidebar would read as a hole in the page: lift it a little.
  const team = luminance(primary) < 0.012 ? mix(primary, WHITE, 0.14) : primary;

  let accent: Rgb;
  if (!isGrey(secondary) && contrast(secondary, PAGE) >= 3) accent = secondary;
  else if (isGrey(primary)) accent = contrast(secondary, PAGE) >= 3 ? secondary : WHITE;
  else accent = lighten(primary, 3.2);

  // Orange is the colour of "bad" everywhere, so it cannot be the accent.
  if (isOrangeLike(accent)) {
    accent = CREAM;
    for (const candidate of [secondary, primary]) {
      if (isGrey(candidate)) continue;
      const lifted = lighten(candidate, 3.2);
      if (!isOrangeLike(lifted) && !isBlueLike(lifted)) {
        accent = lifted;
        break;
      }
    }
  }

  const teamInk = ink(team);
  return {
    '--team': toHex(team),
    '--team-ink': toHex(teamInk),
    '--team-mark': toHex(contrast(secondary, team) >= 3 ? secondary : teamInk),
    '--team-accent': toHex(accent),
    '--team-accent-ink': toHex(ink(accent)),
  };
}

export type Lab = readonly [number, number, number];

// CIELAB (D65 white) of an sRGB colour.
export function labOf(c: Rgb): Lab {
  const lin = (v: number) => {
    const s = v / 255;
    return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  const [r, g, b] = [lin(c[0]), lin(c[1]), lin(c[2])];
  const x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const f = (t: number) => (t > 216 / 24389 ? Math.cbrt(t) : ((24389 / 27) * t + 16) / 116);
  return [116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))];
}

const rad = (deg: number) => (deg * Math.PI) / 180;
const hueOf = (b: number, a: number) => {
  const h = (Math.atan2(b, a) * 180) / Math.PI;
  return h < 0 ? h + 360 : h;
};

// The CIEDE2000 colour difference (ΔE00). Plain distance in Lab overstates how far apart two
// saturated reds look and understates dark colours; this measure corrects for lightness, chroma
// and hue, which is what telling two schools' dots apart on the court comes down to.
export function deltaE2000(lab1: Lab, lab2: Lab): number {
  const [l1, a1, b1] = lab1;
  const [l2, a2, b2] = lab2;
  const c7 = ((Math.hypot(a1, b1) + Math.hypot(a2, b2)) / 2) ** 7;
  const g = 0.5 * (1 - Math.sqrt(c7 / (c7 + 25 ** 7)));
  const a1p = (1 + g) * a1;
  const a2p = (1 + g) * a2;
  const c1 = Math.hypot(a1p, b1);
  const c2 = Math.hypot(a2p, b2);
  const h1 = hueOf(b1, a1p);
  const h2 = hueOf(b2, a2p);
  const grey = c1 * c2 === 0;
  let dh = 0;
  if (!grey) dh = Math.abs(h2 - h1) <= 180 ? h2 - h1 : h2 - h1 > 180 ? h2 - h1 - 360 : h2 - h1 + 360;
  const dHue = 2 * Math.sqrt(c1 * c2) * Math.sin(rad(dh / 2));
  const lMean = (l1 + l2) / 2;
  const cMean = (c1 + c2) / 2;
  let hMean = h1 + h2;
  if (!grey) hMean = Math.abs(h1 - h2) <= 180 ? (h1 + h2) / 2 : h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  const t =
    1 - 0.17 * Math.cos(rad(hMean - 30)) + 0.24 * Math.cos(rad(2 * hMean)) + 0.32 * Math.cos(rad(3 * hMean + 6)) - 0.2 * Math.cos(rad(4 * hMean - 63));
  const sl = 1 + (0.015 * (lMean - 50) ** 2) / Math.sqrt(20 + (lMean - 50) ** 2);
  const sc = 1 + 0.045 * cMean;
  const sh = 1 + 0.015 * cMean * t;
  const cMean7 = cMean ** 7;
  const rt = -Math.sin(rad(60 * Math.exp(-(((hMean - 275) / 25) ** 2)))) * 2 * Math.sqrt(cMean7 / (cMean7 + 25 ** 7));
  const dl = (l2 - l1) / sl;
  const dc = (c2 - c1) / sc;
  const dhs = dHue / sh;
  return Math.sqrt(dl * dl + dc * dc + dhs * dhs + rt * dc * dhs);
}

// ΔE00 between two colour texts; an unreadable text stands for the theme's default primary.
export function colorDistance(a: string, b: string): number {
  return deltaE2000(labOf(parseHex(a) ?? FALLBACK_PRIMARY), labOf(parseHex(b) ?? FALLBACK_PRIMARY));
}

const cache = new Map<string, TeamColorVars>();

export function teamColorVars(primary: string, secondary: string): TeamColorVars {
  const key = `${primary}/${secondary}`;
  let vars = cache.get(key);
  if (!vars) {
    vars = derive(parseHex(primary) ?? FALLBACK_PRIMARY, parseHex(secondary) ?? FALLBACK_SECONDARY);
    cache.set(key, vars);
  }
  return vars;
}
