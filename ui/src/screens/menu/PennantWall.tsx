// The user's honours from every save, hung as felt pennants behind the menu.
import { useId } from 'react';

import type { Pennant } from '../../api/index.ts';
import { layoutPennants, PENNANT_SIZES, pennantTitle, roomAt, WALL_WIDTH, type PlacedPennant } from './pennants.ts';

const FELT = '#3a3f44';
const TRIM = '#f2efe6';

// Text is measured roughly by its size; a line wider than its room is squeezed to fit.
const approxWidth = (text: string, size: number) => text.length * size * 0.56;

function Line({ text, x, y, size, room, weight }: { text: string; x: number; y: number; size: number; room: number; weight?: number }) {
  const squeeze = approxWidth(text, size) > room;
  return (
    <text
      x={x}
      y={y}
      fontSize={size}
      fontWeight={weight}
      {...(squeeze ? { textLength: room, lengthAdjust: 'spacingAndGlyphs' } : {})}
    >
      {text}
    </text>
  );
}

function PennantShape({ placed }: { placed: PlacedPennant }) {
  const { pennant, x, y, w, h, tilt } = placed;
  const felt = pennant.primary_color ?? FELT;
  const trim = pennant.secondary_color ?? TRIM;
  const band = h / 4;
  const small = Math.max(11, h * 0.1);
  const yearSize = h * 0.4;
  const tx = band + 10;
  const yearY = h * 0.5;
  const titleY = h * 0.66;
  const schoolY = titleY + small * 1.2;
  return (
    <g className="pennant" transform={`translate(${x} ${y}) rotate(${tilt} 0 ${h / 2})`}>
      <path d={`M${band} 0 L${w} ${h / 2} L${band} ${h} Z`} style={{ fill: felt }} />
      <path
        d={`M${band + 6} 6 L${w - 18} ${h / 2} L${band + 6} ${h - 6}`}
        style={{ fill: 'none', stroke: trim, strokeWidth: 1.5, strokeDasharray: '4 3' }}
      />
      <rect x={0} y={0} width={band} height={h} style={{ fill: trim }} />
      <circle cx={band / 2} cy={h * 0.18} r={3} className="pin" />
      <circle cx={band / 2} cy={h * 0.82} r={3} className="pin" />
      <g style={{ fill: trim }}>
        <Line text={String(pennant.year)} x={tx} y={yearY} size={yearSize} weight={800} room={roomAt(w, h, band, yearY - yearSize / 2)} />
        <Line text={pennantTitle(pennant)} x={tx} y={titleY} size={small} weight={700} room={roomAt(w, h, band, titleY)} />
        <Line text={pennant.school} x={tx} y={schoolY} size={small} room={roomAt(w, h, band, schoolY)} />
      </g>
    </g>
  );
}

export function PennantWall({ pennants }: { pennants: readonly Pennant[] }) {
  const id = useId().replace(/[^a-zA-Z0-9_-]/g, '');
  const { placed, height } = layoutPennants(pennants);
  const empty = PENNANT_SIZES.conference;
  return (
    <svg
      className="menu-art pennant-wall"
      viewBox={`0 0 ${WALL_WIDTH} ${height}`}
      preserveAspectRatio="xMaxYMin meet"
      aria-hidden="true"
      data-pennants={pennants.length}
    >
      <defs>
        <linearGradient id={`${id}-fade`} x1="0" x2="1" y1="0" y2="0">
          <stop offset="0" stopColor="#fff" stopOpacity={0.3} />
          <stop offset="0.35" stopColor="#fff" stopOpacity={1} />
        </linearGradient>
        <mask id={`${id}-mask`}>
          <rect x={0} y={0} width={WALL_WIDTH} height={height} fill={`url(#${id}-fade)`} />
        </mask>
      </defs>
      <g mask={`url(#${id}-mask)`}>
        {placed.map((p, i) => (
          <PennantShape key={i} placed={p} />
        ))}
        {placed.length === 0 && (
          <path
            className="pennant-empty"
            transform={`translate(${752 - empty.w} 88)`}
            d={`M0 0 L${empty.w} ${empty.h / 2} L0 ${empty.h} Z`}
          />
        )}
      </g>
    </svg>
  );
}
