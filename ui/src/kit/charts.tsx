// The four charts of the kit, drawn as SVG, each with a label that reads its data.
import { useLayoutEffect, useRef, useState, type ReactNode } from 'react';

import { displayRating, formatSigned } from './format.ts';

const r1 = (v: number) => Math.round(v * 10) / 10;

// Labels thinned to every k-th point so that each has `per` pixels; the last is always kept.
export function thinLabels(count: number, plotWidth: number, per: number): (i: number) => boolean {
  const fit = Math.max(1, Math.floor(plotWidth / per));
  const k = Math.max(1, Math.ceil(count / fit));
  return (i) => i === count - 1 || i % k === 0;
}

// The live width of a chart's box, for charts that fill their container.
export function useWidth(fallback: number): [React.RefObject<HTMLDivElement | null>, number] {
  const ref = useRef<HTMLDivElement>(null);
  const [width, setWidth] = useState(fallback);
  useLayoutEffect(() => {
    const el = ref.current;
    if (!el) return;
    const measure = () => setWidth(el.clientWidth || fallback);
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(el);
    return () => observer.disconnect();
  }, [fallback]);
  return [ref, width];
}

// Tick lines across the plot with their labels at the left.
function Ticks({ ticks, x0, x1, y, format }: { ticks: readonly number[]; x0: number; x1: number; y: (v: number) => number; format: (v: number) => string }) {
  return (
    <>
      {ticks.map((t) => (
        <g key={t}>
          <line className="grid-line" x1={x0} x2={x1} y1={y(t)} y2={y(t)} />
          <text className="axis" x={x0 - 6} y={y(t) + 4} textAnchor="end">
            {format(t)}
          </text>
        </g>
      ))}
    </>
  );
}

export function OvrChart({
  points,
  width = 332,
  height = 96,
}: {
  points: ReadonlyArray<{ label: string; value: number }>;
  width?: number;
  height?: number;
}) {
  const plotH = height - 18;
  const top = 14;
  const slot = width / Math.max(1, points.length);
  const barW = Math.min(28, slot * 0.6);
  const y = (v: number) => plotH - ((Math.min(80, Math.max(20, v)) - 20) / 60) * (plotH - top);
  const label = `OVR by season: ${points.map((p) => displayRating(p.value)).join(', ')}`;
  return (
    <svg className="chart ovr-chart" width={width} height={height} viewBox={`0 0 ${width} ${height}`} role="img" aria-label={label}>
      <rect className="plate" x="0" y="0" width={width} height={plotH} rx="4" />
      <line className="mid-line" x1="0" x2={width} y1={y(50)} y2={y(50)} />
      {points.map((p, i) => {
        const x = slot * i + (slot - barW) / 2;
        const yy = y(p.value);
        return (
          <g key={`${p.label}-${i}`}>
            <rect className={i === points.length - 1 ? 'bar last' : 'bar'} x={x} y={yy} width={barW} height={plotH - yy} rx="2" />
            <text x={x + barW / 2} y={yy - 3} textAnchor="middle">
              {displayRating(p.value)}
            </text>
            <text className="axis" x={x + barW / 2} y={height - 4} textAnchor="middle">
              {p.label}
            </text>
          </g>
        );
      })}
    </svg>
  );
}

export function WaterfallChart({
  steps,
  total,
  width = 332,
  height = 170,
}: {
  steps: ReadonlyArray<{ label: string; value: number }>;
  total: { label: string; value: number };
  width?: number;
  height?: number;
}) {
  // Each bar runs from the sum before it to the sum after it; the first and the total from 0.
  const bars: Array<{ label: string; value: number; from: number; to: number; kind: string }> = [];
  let sum = 0;
  steps.forEach((s, i) => {
    const from = i === 0 ? 0 : sum;
    sum = i === 0 ? s.value : sum + s.value;
    bars.push({ label: s.label, value: s.value, from, to: sum, kind: i === 0 ? 'base' : s.value >= 0 ? 'up' : 'down' });
  });
  bars.push({ label: total.label, value: total.value, from: 0, to: total.value, kind: 'total' });
  const ends = bars.flatMap((b) => [b.from, b.to]);
  const lo = Math.min(0, ...ends);
  const hi = Math.max(1, ...ends);
  const top = 16;
  const bottom = height - 20;
  const y = (v: number) => bottom - ((v - lo) / (hi - lo)) * (bottom - top);
  const slot = width / bars.length;
  const barW = Math.min(30, slot * 0.7);
  const label = bars.map((b) => `${b.label} ${formatSigned(b.value, 1)}`).join(', ');
  return (
    <svg className="chart waterfall" width={width} height={height} viewBox={`0 0 ${width} ${height}`} role="img" aria-label={label}>
      <line className="grid-line" x1="0" x2={width} y1={y(0)} y2={y(0)} />
      {bars.map((b, i) => {
        const x = slot * i + (slot - barW) / 2;
        const y1 = y(Math.max(b.from, b.to));
        const y2 = y(Math.min(b.from, b.to));
        const next = bars[i + 1];
        const text = b.kind === 'base' || b.kind === 'total' ? b.value.toFixed(1) : formatSigned(b.value, 1);
        return (
          <g key={`${b.label}-${i}`}>
            <rect className={`bar ${b.kind}`} x={x} y={y1} width={barW} height={Math.max(1, y2 - y1)} />
            {next && next.kind !== 'total' && (
              <line className="link" x1={x + barW} x2={slot * (i + 1) + (slot - barW) / 2} y1={y(b.to)} y2={y(b.to)} />
            )}
            <text x={x + barW / 2} y={y1 - 3} textAnchor="middle">
              {text}
            </text>
            <text className="axis" x={x + barW / 2} y={height - 5} textAnchor="middle">
              {b.label}
            </text>
          </g>
        );
      })}
    </svg>
  );
}

export interface TrendPoint {
  label: string;
  value: number | null | undefined;
  note?: string;
}

export function TrendChart({
  points,
  domain,
  invert,
  ticks = [],
  name,
  height = 200,
  format = (v: number) => String(r1(v)),
  tickFormat = format,
}: {
  points: readonly TrendPoint[];
  domain: readonly [number, number];
  invert?: boolean;
  ticks?: readonly number[];
  name: string;
  height?: number;
  format?: (v: number) => string;
  tickFormat?: (v: number) => string;
}) {
  const [box, width] = useWidth(480);
  const [hover, setHover] = useState<number | null>(null);
  const x0 = 48;
  const x1 = Math.max(x0 + 1, width - 32);
  const y0 = 24;
  const y1 = height - 28;
  const [lo, hi] = domain;
  const x = (i: number) => (points.length <= 1 ? (x0 + x1) / 2 : x0 + ((x1 - x0) * i) / (points.length - 1));
  const y = (v: number) => {
    const f = (Math.min(hi, Math.max(lo, v)) - lo) / (hi - lo || 1);
    return invert ? y0 + f * (y1 - y0) : y1 - f * (y1 - y0);
  };
  const keep = thinLabels(points.length, x1 - x0, 48);
  let d = '';
  let pen = false;
  points.forEach((p, i) => {
    if (p.value === null || p.value === undefined) {
      pen = false;
      return;
    }
    d += `${pen ? 'L' : 'M'}${x(i)} ${y(p.value)}`;
    pen = true;
  });
  const label = `${name} by season: ${points
    .map((p) => `${p.label} ${p.value === null || p.value === undefined ? 'none' : format(p.value)}`)
    .join(', ')}`;
  const hovered = hover !== null ? points[hover] : undefined;
  return (
    <div className="trend" ref={box}>
      <svg
        className="chart"
        width={width}
        height={height}
        role="img"
        aria-label={label}
        onPointerMove={(e) => {
          const left = e.currentTarget.getBoundingClientRect().left;
          const px = ((e.clientX - left) / (e.currentTarget.getBoundingClientRect().width || 1)) * width;
          let best = 0;
          points.forEach((_, i) => {
            if (Math.abs(x(i) - px) < Math.abs(x(best) - px)) best = i;
          });
          setHover(points.length ? best : null);
        }}
        onPointerLeave={() => setHover(null)}
      >
        <Ticks ticks={ticks} x0={x0} x1={x1} y={y} format={tickFormat} />
        <path className="line" d={d} />
        {points.map((p, i) =>
          p.value === null || p.value === undefined ? null : <circle key={i} className="dot" cx={x(i)} cy={y(p.value)} r="3.5" />,
        )}
        {points.map((p, i) =>
          keep(i) ? (
            <text key={`l${i}`} className="axis" x={x(i)} y={height - 8} textAnchor="middle">
              {p.label}
            </text>
          ) : null,
        )}
        {hovered && hover !== null && (
          <g>
            <line className="guide" x1={x(hover)} x2={x(hover)} y1={y0} y2={y1} />
            {hovered.value !== null && hovered.value !== undefined && (
              <circle className="dot" cx={x(hover)} cy={y(hovered.value)} r="5" />
            )}
          </g>
        )}
      </svg>
      {hovered && hover !== null && (
        <div
          className="trend-tip"
          style={{ left: x(hover), top: hovered.value === null || hovered.value === undefined ? y0 : y(hovered.value) }}
        >
          <div>{hovered.label}</div>
          <b className="num">{hovered.value === null || hovered.value === undefined ? '--' : format(hovered.value)}</b>
          {hovered.note && <div className="muted">{hovered.note}</div>}
        </div>
      )}
    </div>
  );
}

export interface StackSeries {
  name: string;
  color: string;
}

export interface StackPoint {
  label: string;
  parts: readonly number[];
  negatives: readonly number[];
  rows?: ReadonlyArray<readonly [string, string]>;
}

const sumOf = (xs: readonly number[]) => xs.reduce((a, b) => a + b, 0);

export function StackedBarChart({
  series,
  negatives,
  points,
  negativeName,
  ticks = [],
  name,
  height = 240,
  format = (v: number) => String(Math.round(v)),
  tickFormat = format,
}: {
  series: readonly StackSeries[];
  negatives: readonly StackSeries[];
  points: readonly StackPoint[];
  negativeName: string;
  ticks?: readonly number[];
  name: string;
  height?: number;
  format?: (v: number) => string;
  tickFormat?: (v: number) => string;
}) {
  const [box, width] = useWidth(640);
  const [hover, setHover] = useState<{ bar: number; part: string | null } | null>(null);
  const x0 = 56;
  const x1 = Math.max(x0 + 1, width - 172);
  const y0 = 16;
  const y1 = height - 28;
  const hi = Math.max(1, ...points.map((p) => sumOf(p.parts)), ...ticks);
  const lo = Math.min(0, ...points.map((p) => -sumOf(p.negatives)), ...ticks);
  const y = (v: number) => y1 - ((v - lo) / (hi - lo)) * (y1 - y0);
  const slot = (x1 - x0) / Math.max(1, points.length);
  const barW = Math.min(36, slot * 0.56);
  const barX = (i: number) => x0 + slot * i + (slot - barW) / 2;
  const keep = thinLabels(points.length, x1 - x0, 44);

  const label = `${name} and ${negativeName} by season: ${points
    .map((p) => `${p.label}: revenue ${format(sumOf(p.parts))}, ${negativeName} ${format(sumOf(p.negatives))}`)
    .join(', ')}`;

  const lastIndex = points.length - 1;
  const last = points[lastIndex];
  const sideLabels: Array<{ y: number; text: string }> = [];
  if (last) {
    let base = 0;
    last.parts.forEach((v, k) => {
      const h = y(base) - y(base + v);
      if (h >= 14) sideLabels.push({ y: (y(base) + y(base + v)) / 2, text: series[k]?.name ?? '' });
      base += v;
    });
    sideLabels.push({ y: y(-sumOf(last.negatives)) - 2, text: `${negativeName} ${format(sumOf(last.negatives))}` });
    // Keep the labels at least 14 px apart, pushing downwards.
    sideLabels.sort((a, b) => a.y - b.y);
    for (let i = 1; i < sideLabels.length; i++) sideLabels[i]!.y = Math.max(sideLabels[i]!.y, sideLabels[i - 1]!.y + 14);
  }

  const bar = (p: StackPoint, i: number): ReactNode[] => {
    const out: ReactNode[] = [];
    let base = 0;
    const topPart = p.parts.reduce((t, v, k) => (v > 0 ? k : t), -1);
    p.parts.forEach((v, k) => {
      if (v <= 0) return;
      const yTop = y(base + v);
      const h = y(base) - yTop;
      const name = series[k]?.name ?? '';
      const dim = hover?.bar === i && hover.part !== null && hover.part !== name;
      const rad = k === topPart ? Math.min(4, h, barW / 2) : 0;
      out.push(
        <path
          key={`p${k}`}
          className={dim ? 'part dim' : 'part'}
          fill={series[k]?.color}
          d={`M${barX(i)} ${y(base)}V${yTop + rad}Q${barX(i)} ${yTop} ${barX(i) + rad} ${yTop}H${barX(i) + barW - rad}Q${barX(i) + barW} ${yTop} ${barX(i) + barW} ${yTop + rad}V${y(base)}Z`}
          onPointerEnter={() => setHover({ bar: i, part: name })}
        />,
      );
      base += v;
    });
    let under = 0;
    p.negatives.forEach((v, k) => {
      if (v <= 0) return;
      const name = negatives[k]?.name ?? '';
      const dim = hover?.bar === i && hover.part !== null && hover.part !== name;
      out.push(
        <rect
          key={`n${k}`}
          className={dim ? 'part dim' : 'part'}
          fill={negatives[k]?.color}
          x={barX(i)}
          y={y(-under)}
          width={barW}
          height={y(-under - v) - y(-under)}
          onPointerEnter={() => setHover({ bar: i, part: name })}
        />,
      );
      under += v;
    });
    return out;
  };

  const tipPoint = hover ? points[hover.bar] : undefined;
  const tipRight = hover ? barX(hover.bar) - 230 - 8 < 0 : false;
  return (
    <div className="trend stack" ref={box}>
      <svg className="chart" width={width} height={height} role="img" aria-label={label} onPointerLeave={() => setHover(null)}>
        <Ticks ticks={ticks} x0={x0} x1={x1} y={y} format={tickFormat} />
        {points.map((p, i) => (
          <g key={`${p.label}-${i}`} onPointerEnter={() => setHover((h) => (h?.bar === i ? h : { bar: i, part: null }))}>
            {hover?.bar === i && <rect className="slot-hover" x={x0 + slot * i} y={y0} width={slot} height={y1 - y0} />}
            <rect x={x0 + slot * i} y={y0} width={slot} height={y1 - y0} fill="transparent" />
            {bar(p, i)}
            {keep(i) && (
              <text className="axis" x={barX(i) + barW / 2} y={height - 8} textAnchor="middle">
                {p.label}
              </text>
            )}
          </g>
        ))}
        <line className="grid-line" x1={x0} x2={x1} y1={y(0)} y2={y(0)} />
        {last &&
          sideLabels.map((l, i) => (
            <text key={i} x={barX(lastIndex) + barW + 8} y={l.y + 4}>
              {l.text}
            </text>
          ))}
      </svg>
      <div className="chart-legend">
        {[...series, ...negatives].map((s) => (
          <span key={s.name}>
            <span className="key" style={{ background: s.color }} />
            {s.name}
          </span>
        ))}
      </div>
      {tipPoint && hover && (
        <div
          className={tipRight ? 'stack-tip right' : 'stack-tip left'}
          style={{ left: tipRight ? barX(hover.bar) + barW + 10 : barX(hover.bar) - 230 - 10, top: y0, width: 230 }}
        >
          <b>{tipPoint.label}</b>
          {series
            .map((s, k) => ({ s, v: tipPoint.parts[k] ?? 0 }))
            .reverse()
            .map(({ s, v }) => (
              <div key={s.name} className={hover.part === s.name ? 'row hot' : 'row'}>
                <span>{s.name}</span>
                <span className="num">{format(v)}</span>
              </div>
            ))}
          {negatives.map((s, k) => (
            <div key={s.name} className={hover.part === s.name ? 'row hot' : 'row'}>
              <span>{s.name}</span>
              <span className="num">{format(tipPoint.negatives[k] ?? 0)}</span>
            </div>
          ))}
          <div className="row">
            <span>{negativeName}</span>
            <span className="num">{format(sumOf(tipPoint.negatives))}</span>
          </div>
          {tipPoint.rows?.map(([k, v]) => (
            <div key={k} className="row">
              <span>{k}</span>
              <span className="num">{v}</span>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
