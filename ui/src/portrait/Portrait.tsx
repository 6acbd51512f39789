// A player's face as a small vector drawing, from his genome, his school's colours and his age.
import { useId } from 'react';

import { ageStep, chestMark, faceFromSeed, portraitSeed, type Face, type PortraitPerson } from './face.ts';
import { paletteOf } from './colors.ts';
import {
  curveOn,
  expressionOf,
  faceOutline,
  geometry,
  hairCap,
  hasBeard,
  smoothClosed,
  turnShift,
  type Geometry,
  type Pt,
} from './geometry.ts';

export interface PortraitProps {
  face: Face;
  colors?: { primary: string; secondary: string } | null;
  mark?: string;
  year?: number;
  size?: number;
  crop?: 'bust' | 'head';
  backdrop?: boolean;
  detail?: 'simple' | 'full';
  className?: string;
  title?: string;
}

const CROPS = { bust: '22 36 156 156', head: '38 40 124 124' } as const;

const n2 = (v: number) => Math.round(v * 100) / 100;
const pt = (p: Pt) => `${n2(p[0])} ${n2(p[1])}`;
const MIRROR = 'matrix(-1 0 0 1 200 0)';

export function Portrait({
  face,
  colors,
  mark,
  year = 2,
  size = 120,
  crop = 'bust',
  backdrop = false,
  detail,
  className,
  title,
}: PortraitProps) {
  const uid = `pt${useId().replace(/[^a-zA-Z0-9_-]/g, '')}`;
  const id = (name: string) => `${uid}-${name}`;
  const url = (name: string) => `url(#${id(name)})`;
  const simple = (detail ?? (size <= 48 ? 'simple' : 'full')) === 'simple';
  const full = !simple;
  const sw = (base: number) => (simple ? base * 1.5 : base);

  const g = geometry(face, year, simple);
  const ex = expressionOf(face);
  const pal = paletteOf(face, colors ?? undefined, g.style.scalp);
  const outline = smoothClosed(faceOutline(g));
  const beard = hasBeard(face, year);
  const cap = hairCap(g, face.temples);
  const capFill = g.style.fade ? url('fade') : g.style.scalp > 0 ? pal.scalp : pal.hair;
  const capPath = `M${pt(cap.outer[0]!)}${curveOn(cap.outer)}L${pt(cap.inner[0]!)}${curveOn(cap.inner)}Z`;
  const [cx, cy, cw] = crop === 'bust' ? [22, 36, 156] : [38, 40, 124];
  const text = mark ?? '';

  return (
    <svg
      className={className ? `portrait ${className}` : 'portrait'}
      width={size}
      height={size}
      viewBox={CROPS[crop]}
      role={title ? 'img' : undefined}
      aria-label={title}
      aria-hidden={title ? undefined : true}
    >
      <defs>
        <radialGradient id={id('plate')} cx="50%" cy="33%" r="75%">
          <stop offset="0" stopColor={mixWhite(pal.plate, 0.1)} />
          <stop offset="1" stopColor={mixBlack(pal.plate, 0.62)} />
        </radialGradient>
        <radialGradient id={id('flare')}>
          <stop offset="0" stopColor="#fff" stopOpacity="0.22" />
          <stop offset="1" stopColor="#fff" stopOpacity="0" />
        </radialGradient>
        <linearGradient id={id('light')} x1="0" x2="1" y1="0" y2="0">
          <stop offset="0" stopColor="#fff" stopOpacity="0.12" />
          <stop offset="0.45" stopColor="#fff" stopOpacity="0" />
          <stop offset="1" stopColor={pal.shade} stopOpacity="0.5" />
        </linearGradient>
        <linearGradient id={id('fade')} x1="0" x2="0" y1={g.top - g.style.up} y2="97" gradientUnits="userSpaceOnUse">
          <stop offset="0" stopColor={pal.scalp} />
          <stop offset="0.42" stopColor={pal.scalp} />
          <stop offset="0.72" stopColor={pal.fadeMid} />
          <stop offset="1" stopColor={pal.fadeLow} />
        </linearGradient>
        <linearGradient id={id('beard')} x1="0" x2="0" y1="0" y2="1">
          <stop offset="0" stopColor={mixWhite(pal.hair, 0.12)} />
          <stop offset="1" stopColor={pal.darkHair} />
        </linearGradient>
        {full && (
          <>
            <pattern id={id('stubble')} width="2.2" height="2.2" patternUnits="userSpaceOnUse">
              <circle cx="0.6" cy="0.7" r="0.35" fill={pal.darkHair} />
              <circle cx="1.7" cy="1.6" r="0.3" fill={pal.darkHair} />
            </pattern>
            <filter id={id('soft')} x="-20%" y="-20%" width="140%" height="140%">
              <feGaussianBlur stdDeviation="2" />
            </filter>
          </>
        )}
      </defs>

      {/* 1. the backdrop */}
      {backdrop && (
        <g>
          <rect x={cx} y={cy} width={cw} height={cw} fill={url('plate')} />
          <circle cx={cx + 8} cy={cy + 8} r={cw * 0.35} fill={url('flare')} />
          <circle cx={cx + cw - 8} cy={cy + 8} r={cw * 0.35} fill={url('flare')} />
          <ellipse cx="100" cy="204" rx={g.shoulderW} ry="16" fill="#000" opacity="0.35" />
        </g>
      )}

      {/* 2. the back hair, tilted with the head */}
      <g transform={`rotate(${n2(g.lean)} 100 150)`}>{backHair(face, g, pal.hair, pal.darkHair)}</g>

      {/* 3. the neck, its throat shadow and the chin's shadow */}
      <path
        d={`M${pt([100 - g.neckW, g.jawY - 8])}L${pt([100 - g.neckW - 1, g.collarY + 8])}L${pt([
          100 + g.neckW + 1,
          g.collarY + 8,
        ])}L${pt([100 + g.neckW, g.jawY - 8])}Z`}
        fill={pal.skin}
      />
      <ellipse cx="100" cy={n2(g.chinY + 7)} rx={n2(g.neckW * 0.8)} ry="6" fill={pal.shade} opacity="0.45" />
      <path
        d={outline}
        transform={`rotate(${n2(g.lean)} 100 150) translate(0 5)`}
        fill={pal.deepShade}
        opacity="0.35"
        filter={full ? url('soft') : undefined}
      />

      {/* 4. shoulders, jersey, trim and the chest mark */}
      {torso(g, pal)}
      {full && text && (
        <text
          x="100"
          y={g.collarY + 26}
          textAnchor="middle"
          fontSize="10"
          fontWeight="800"
          fill={pal.trim}
          fontFamily="Archivo Variable, system-ui, sans-serif"
        >
          {text}
        </text>
      )}

      {/* 5. the head, rotated by the lean */}
      <g transform={`rotate(${n2(g.lean)} 100 150)`}>
        <g transform={`translate(${n2(-g.dx * 0.6)} 0)`}>
          {[false, true].map((right) => (
            <g key={String(right)} transform={right ? MIRROR : undefined}>
              <ellipse cx={n2(g.earX)} cy={g.earY} rx="6.2" ry="10.5" fill={right ? pal.shade : pal.skin} />
              {full && <ellipse cx={n2(g.earX + 0.8)} cy={g.earY} rx="3" ry="6.5" fill={pal.deepShade} opacity="0.35" />}
            </g>
          ))}
        </g>
        <path d={outline} fill={pal.skin} />
        <path d={outline} fill={url('light')} />
        {full && face.freckles && freckles(g, pal.freckle)}
        {beard && beardArea(face, g, pal, full, url)}
        <path d={capPath} fill={capFill} />
        {g.style.bump > 0 && bumps(cap.outer, g.style.bump, capFill)}
        {full && hairTexture(face, g, pal.darkHair)}
        {g.style.scalp === 0 && (
          <ellipse cx={n2(100 - g.w * 0.3)} cy={n2(g.top + 6 - g.style.up * 0.6)} rx={n2(g.w * 0.45)} ry="5" fill="#fff" opacity="0.08" />
        )}
        <g transform={`translate(${n2(g.dx)} 0)`}>
          {[false, true].map((right) => (
            <g key={String(right)} transform={right ? MIRROR : undefined}>
              {eye(face, g, pal, full, sw)}
              {brow(g, pal.brows)}
            </g>
          ))}
          {nose(g, pal, full, sw)}
          {mouth(face.lips, g, ex, pal, full, sw)}
          {beard && (face.beard === 'mustache' || face.beard === 'goatee' || face.beard === 'full') && (
            <path
              d={`M${pt([100 - g.mouthW - 1, g.mouthY - 0.5])}Q${pt([100, g.mouthY - 7])} ${pt([100 + g.mouthW + 1, g.mouthY - 0.5])}Q${pt([
                100,
                g.mouthY - 3,
              ])} ${pt([100 - g.mouthW - 1, g.mouthY - 0.5])}Z`}
              fill={pal.hair}
            />
          )}
          {beard && face.beard === 'goatee' && (
            <path
              d={`M${pt([100 - g.chinW * 0.9, g.mouthY + 4])}Q${pt([100, g.mouthY + 2])} ${pt([100 + g.chinW * 0.9, g.mouthY + 4])}L${pt([
                100 + g.chinW * 0.6,
                g.chinY - 1,
              ])}Q${pt([100, g.chinY + 2])} ${pt([100 - g.chinW * 0.6, g.chinY - 1])}Z`}
              fill={pal.hair}
            />
          )}
        </g>
        {face.headband && (
          <path
            d={`M${pt([100 - g.w - 1, g.hairlineY + 9])}Q${pt([100, g.hairlineY - 1])} ${pt([100 + g.w + 1, g.hairlineY + 9])}L${pt([
              100 + g.w + 1,
              g.hairlineY + 16,
            ])}Q${pt([100, g.hairlineY + 6])} ${pt([100 - g.w - 1, g.hairlineY + 16])}Z`}
            fill={pal.headband}
          />
        )}
      </g>
    </svg>
  );
}

function mixWhite(hex: string, t: number): string {
  return mixTo(hex, 255, t);
}
function mixBlack(hex: string, t: number): string {
  return mixTo(hex, 0, t);
}
function mixTo(hex: string, to: number, t: number): string {
  const n = parseInt(hex.slice(1), 16);
  const ch = [(n >> 16) & 255, (n >> 8) & 255, n & 255].map((c) => Math.round(c + (to - c) * t));
  return `#${ch.map((c) => c.toString(16).padStart(2, '0')).join('')}`;
}

function backHair(face: Face, g: Geometry, hair: string, dark: string) {
  if (face.hair === 'flow') {
    const side = (s: number): string => {
      const x0 = 100 + s * (g.w + g.style.side);
      const x1 = 100 + s * (g.w - 4);
      return `M${pt([x0, 92])}Q${pt([x0 + s * 2, 130])} ${pt([x0 - s * 2, 150])}L${pt([x1, 146])}Q${pt([x1, 120])} ${pt([x1, 96])}Z`;
    };
    return (
      <>
        <path d={side(-1)} fill={hair} />
        <path d={side(1)} fill={dark} />
      </>
    );
  }
  if (face.hair === 'locs') {
    return (
      <>
        {[-1, 1].flatMap((s) =>
          [0, 1, 2, 3, 4].map((i) => (
            <line
              key={`${s}-${i}`}
              x1={n2(100 + s * (g.w + g.style.side - i * 2.4))}
              y1={n2(92 + i * 2)}
              x2={n2(100 + s * (g.w + g.style.side - i * 2.2 + 1))}
              y2={n2(138 + i * 3)}
              stroke={s > 0 ? dark : hair}
              strokeWidth="4.2"
              strokeLinecap="round"
            />
          )),
        )}
      </>
    );
  }
  return null;
}

function torso(g: Geometry, pal: ReturnType<typeof paletteOf>) {
  const c = g.collarY;
  const sh = g.shoulderW;
  const arm = (s: number): [Pt, Pt] => [
    [100 + s * sh * 0.7, 204],
    [100 + s * (g.neckW + 11), c],
  ];
  const [l1, s1] = arm(-1);
  const [l2, s2] = arm(1);
  const n1: Pt = [100 - g.neckW + 1, c];
  const n2p: Pt = [100 + g.neckW - 1, c];
  const neckline = `M${pt(n1)}Q${pt([100, c + 22])} ${pt(n2p)}`;
  const armhole = (l: Pt, s: Pt, dir: number) => `M${pt(l)}C${pt([l[0], 184])} ${pt([s[0] + dir * 8, c + 6])} ${pt(s)}`;
  return (
    <g>
      <path
        d={`M${pt([100 - sh, 204])}C${pt([100 - sh, 178])} ${pt([100 - g.neckW - 16, c - 2])} ${pt([100 - g.neckW, c - 3])}L${pt([
          100 + g.neckW,
          c - 3,
        ])}C${pt([100 + g.neckW + 16, c - 2])} ${pt([100 + sh, 178])} ${pt([100 + sh, 204])}Z`}
        fill={pal.skin}
      />
      <path d={`M${pt([100 + g.neckW + 6, c - 2])}C${pt([100 + sh * 0.8, 170])} ${pt([100 + sh, 182])} ${pt([100 + sh, 204])}L${pt([100 + sh * 0.6, 204])}Z`} fill={pal.shade} opacity="0.35" />
      <path
        d={`M${pt(l1)}C${pt([l1[0], 184])} ${pt([s1[0] - 8, c + 6])} ${pt(s1)}L${pt(n1)}Q${pt([100, c + 22])} ${pt(n2p)}L${pt(s2)}C${pt([
          s2[0] + 8,
          c + 6,
        ])} ${pt([l2[0], 184])} ${pt(l2)}Z`}
        fill={pal.jersey}
      />
      <path d={`M${pt(l1)}C${pt([l1[0], 190])} ${pt([l1[0] + 4, 186])} ${pt([l1[0] + 8, 204])}Z`} fill={pal.panel} />
      <path d={`M${pt(l2)}C${pt([l2[0], 190])} ${pt([l2[0] - 4, 186])} ${pt([l2[0] - 8, 204])}Z`} fill={pal.panel} />
      <path d={neckline} fill="none" stroke={pal.trim} strokeWidth="4" strokeLinecap="round" />
      <path d={armhole(l1, s1, -1)} fill="none" stroke={pal.trim} strokeWidth="4" strokeLinecap="round" />
      <path d={armhole(l2, s2, 1)} fill="none" stroke={pal.trim} strokeWidth="4" strokeLinecap="round" />
    </g>
  );
}

function freckles(g: Geometry, color: string) {
  const spots: Pt[] = [
    [-19, 114],
    [-16, 117],
    [-22, 118],
    [-13, 115],
    [-18, 120],
    [-10, 118],
  ];
  return (
    <g fill={color} opacity="0.28">
      {spots.flatMap(([x, y], i) => [
        <circle key={`l${i}`} cx={n2(100 + x + turnShift(g, y))} cy={y} r="0.8" />,
        <circle key={`r${i}`} cx={n2(100 - x + turnShift(g, y))} cy={y} r="0.8" />,
      ])}
    </g>
  );
}

function beardArea(face: Face, g: Geometry, pal: ReturnType<typeof paletteOf>, full: boolean, url: (n: string) => string) {
  const left: Pt[] = [
    [100 - g.w * 0.42, g.noseY + 3],
    [100 - g.cheekW + 2, 110],
    [100 - g.cheekW + 1, 119],
    [100 - g.jawW + 0.5, g.jawY],
    [100 - g.chinW, g.chinY - 2.5],
  ];
  const ring: Pt[] = [[100, g.noseY + 5], ...left.map(([x, y]) => [200 - x, y] as Pt), [100, g.chinY + 1.2], ...left.slice().reverse()];
  const d = smoothClosed(ring.map(([x, y]) => [x + turnShift(g, y), y]));
  if (face.beard === 'full') {
    return (
      <g>
        <path d={d} fill={url('beard')} />
        {full &&
          [-14, -7, 0, 7, 14].map((x) => (
            <path
              key={x}
              d={`M${pt([100 + x + turnShift(g, 138), g.jawY])}l${n2(x * 0.08)} 7`}
              stroke={pal.darkHair}
              strokeWidth="0.6"
              opacity="0.6"
            />
          ))}
      </g>
    );
  }
  const strength = face.beard === 'stubble' ? 1 : 0.6;
  return (
    <g>
      <path d={d} fill={pal.darkHair} opacity={n2(0.22 * strength)} />
      {full && <path d={d} fill={url('stubble')} opacity={n2(0.7 * strength)} />}
    </g>
  );
}

function bumps(outer: readonly Pt[], bump: number, fill: string) {
  // A scalloped edge: coils along the cap's outline, pushed out by the style's bump.
  const r = 2.4 + bump * 1.4;
  const spots: Pt[] = [];
  for (let i = 0; i < outer.length - 1; i++) {
    const [a, b] = [outer[i]!, outer[i + 1]!];
    for (const t of [0, 0.5]) spots.push([a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t - bump * 0.6]);
  }
  return (
    <g fill={fill}>
      {spots.map(([x, y], i) => (
        <circle key={i} cx={n2(x)} cy={n2(y)} r={n2(r)} />
      ))}
    </g>
  );
}

function hairTexture(face: Face, g: Geometry, dark: string) {
  const top = g.top - g.style.up;
  const strokes = (d: string, width = 0.7, opacity = 0.5) => (
    <path d={d} fill="none" stroke={dark} strokeWidth={width} strokeLinecap="round" opacity={opacity} />
  );
  switch (face.hair) {
    case 'crop': {
      let d = '';
      for (let x = -g.w * 0.7; x <= g.w * 0.7; x += 5) d += `M${pt([100 + x, g.hairlineY - 2])}l${n2(x * 0.05)} -5`;
      return strokes(d);
    }
    case 'flow': {
      const px = g.partRight ? 100 + g.w * 0.35 : 100 - g.w * 0.35;
      let d = `M${pt([px, g.hairlineY])}Q${pt([px, (top + g.hairlineY) / 2])} ${pt([px + (g.partRight ? -3 : 3), top + 3])}`;
      for (let i = 1; i <= 4; i++) d += `M${pt([px + (g.partRight ? -i * 5 : i * 5), g.hairlineY + 2])}q${g.partRight ? -4 : 4} -8 ${g.partRight ? -2 : 2} -16`;
      return strokes(d, 0.8, 0.55);
    }
    case 'cornrows': {
      let d = '';
      for (let x = -g.w * 0.75; x <= g.w * 0.75; x += 6) d += `M${pt([100 + x, g.hairlineY])}Q${pt([100 + x * 1.1, (top + g.hairlineY) / 2])} ${pt([100 + x * 0.9, top + 2])}`;
      return strokes(d, 1.1, 0.6);
    }
    case 'locs': {
      let d = '';
      for (let x = -g.w * 0.8; x <= g.w * 0.8; x += 4.5) d += `M${pt([100 + x, top + 4])}L${pt([100 + x * 1.08, g.hairlineY])}`;
      return strokes(d, 1, 0.45);
    }
    case 'curly':
    case 'afro': {
      const coils: Pt[] = [];
      for (let y = top + 5; y < g.hairlineY - 2; y += 6)
        for (let x = -g.w + 4; x <= g.w - 4; x += 7) coils.push([100 + x + ((y / 6) % 2) * 3, y]);
      return (
        <g fill="none" stroke={dark} strokeWidth="0.7" opacity="0.5">
          {coils.map(([x, y], i) => (
            <circle key={i} cx={n2(x)} cy={n2(y)} r="1.6" />
          ))}
        </g>
      );
    }
    default:
      return null;
  }
}

function eye(face: Face, g: Geometry, pal: ReturnType<typeof paletteOf>, full: boolean, sw: (n: number) => number) {
  const x = 100 - g.eyeX;
  const y = g.eyeY;
  const r = Math.min(g.eyeH * 0.95, 2.7);
  return (
    <g>
      <ellipse cx={n2(x)} cy={n2(y)} rx={n2(g.eyeW)} ry={n2(g.eyeH)} fill={pal.sclera} />
      <circle cx={n2(x)} cy={n2(y)} r={n2(r)} fill={pal.iris} />
      <circle cx={n2(x)} cy={n2(y)} r={n2(r * 0.45)} fill={pal.pupil} />
      {full && <circle cx={n2(x + 0.8 - face.glint * 0.6)} cy={n2(y - r * 0.4)} r="0.55" fill="#fff" />}
      <path
        d={`M${pt([x - g.eyeW - 0.4, y + 0.3])}Q${pt([x, y - g.eyeH * 1.9])} ${pt([x + g.eyeW + 0.4, y + 0.3])}`}
        fill="none"
        stroke={pal.lashes}
        strokeWidth={n2(sw(1.1))}
        strokeLinecap="round"
      />
      {g.hooded && (
        <path
          d={`M${pt([x - g.eyeW, y - 0.2])}Q${pt([x, y - g.eyeH * 2.2])} ${pt([x + g.eyeW, y - 0.2])}Q${pt([x, y - g.eyeH * 0.9])} ${pt([
            x - g.eyeW,
            y - 0.2,
          ])}Z`}
          fill={pal.shade}
          opacity="0.6"
        />
      )}
      {full && (
        <path
          d={`M${pt([x - g.eyeW * 0.7, y + g.eyeH + 0.8])}Q${pt([x, y + g.eyeH + 1.6])} ${pt([x + g.eyeW * 0.7, y + g.eyeH + 0.8])}`}
          fill="none"
          stroke={pal.shade}
          strokeWidth="0.5"
          opacity="0.6"
        />
      )}
    </g>
  );
}

function brow(g: Geometry, color: string) {
  const outer = 100 - g.eyeX - g.eyeW - 1.2;
  const inner = 100 - g.eyeX + g.eyeW - 0.4;
  // Tilt lowers the inner end: a frown reads as a tilt towards the nose.
  const d = `M${pt([outer, g.browY + 0.6])}Q${pt([(outer + inner) / 2, g.browY - 1.4])} ${pt([inner, g.browY + g.browTilt])}`;
  return <path d={d} fill="none" stroke={color} strokeWidth={n2(g.browThick)} strokeLinecap="round" />;
}

function nose(g: Geometry, pal: ReturnType<typeof paletteOf>, full: boolean, sw: (n: number) => number) {
  return (
    <g>
      {full && (
        <path
          d={`M${pt([101.5, g.eyeY + 2])}Q${pt([103, g.noseY - 8])} ${pt([100 + g.noseW * 0.55, g.noseY - 2.5])}`}
          fill="none"
          stroke={pal.shade}
          strokeWidth="0.9"
          opacity="0.45"
        />
      )}
      <path
        d={`M${pt([100 - g.noseW, g.noseY - 1.5])}Q${pt([100, g.noseY + 2.5])} ${pt([100 + g.noseW, g.noseY - 1.5])}`}
        fill="none"
        stroke={pal.shade}
        strokeWidth={n2(sw(1.4))}
        strokeLinecap="round"
      />
      {full && (
        <>
          <ellipse cx={n2(100 - g.noseW * 0.45)} cy={n2(g.noseY - 0.6)} rx="1.3" ry="0.8" fill={pal.deepShade} opacity="0.7" />
          <ellipse cx={n2(100 + g.noseW * 0.45)} cy={n2(g.noseY - 0.6)} rx="1.3" ry="0.8" fill={pal.deepShade} opacity="0.7" />
        </>
      )}
    </g>
  );
}

function mouth(lips: number, g: Geometry, ex: ReturnType<typeof expressionOf>, pal: ReturnType<typeof paletteOf>, full: boolean, sw: (n: number) => number) {
  const y = g.mouthY;
  const l: Pt = [100 - g.mouthW, y - ex.lift[0]];
  const r: Pt = [100 + g.mouthW, y - ex.lift[1]];
  const lipH = 1.5 + 3 * lips;
  const lower = `Q${pt([100, y + lipH + 2.5])} ${pt(l)}`;
  const crease = (s: number, p: Pt) => (
    <path
      key={s}
      d={`M${pt([p[0] + s * 2, p[1] - 3])}q${s * 1.6} 2.5 0 5`}
      fill="none"
      stroke={pal.shade}
      strokeWidth={n2(sw(0.8))}
      strokeLinecap="round"
    />
  );
  return (
    <g>
      {ex.open ? (
        <>
          <path d={`M${pt(l)}Q${pt([100, y + 0.5])} ${pt(r)}Q${pt([100, y + 7])} ${pt(l)}Z`} fill={pal.deepShade} />
          <path d={`M${pt([l[0] + 1.5, l[1] + 0.4])}Q${pt([100, y + 1])} ${pt([r[0] - 1.5, r[1] + 0.4])}Q${pt([100, y + 3.2])} ${pt([l[0] + 1.5, l[1] + 0.4])}Z`} fill="#f5f1ea" />
        </>
      ) : (
        <path d={`M${pt(l)}Q${pt([100, y + 0.8])} ${pt(r)}${lower}Z`} fill={pal.lip} />
      )}
      <path
        d={`M${pt(l)}Q${pt([100, y + (ex.open ? 0.5 : 1)])} ${pt(r)}`}
        fill="none"
        stroke={pal.deepShade}
        strokeWidth={n2(sw(full ? 0.9 : 1.1))}
        strokeLinecap="round"
      />
      {ex.creases[0] && crease(-1, l)}
      {ex.creases[1] && crease(1, r)}
    </g>
  );
}

// What a portrait reads of a roster answer: its program and its players.
export interface RosterRecordForPortrait {
  program: { school: string; colors: { primary: string; secondary: string } | null };
  players: ReadonlyArray<PortraitPerson & { class?: string | null }>;
}

// A roster player's portrait in his program's colours, with its backdrop and a title to name it.
export function RosterPortrait({
  roster,
  id,
  size = 48,
  className,
  year,
  crop,
}: {
  roster: RosterRecordForPortrait;
  id: number;
  size?: number;
  className?: string;
  year?: number;
  crop?: 'bust' | 'head';
}) {
  const player = roster.players.find((p) => p.id === id);
  if (!player) return null;
  return (
    <Portrait
      face={faceFromSeed(portraitSeed(player))}
      colors={roster.program.colors}
      mark={chestMark(roster.program.school)}
      year={year ?? ageStep(player.class)}
      size={size}
      crop={crop}
      backdrop
      className={className}
      title={`${player.first_name} ${player.last_name} portrait`}
    />
  );
}
