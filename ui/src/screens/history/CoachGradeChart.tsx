// The coach's season grades as bars about a zero line, with the AD's reference lines, a label at
// each change of program and a tip for the season pointed at.
import { useState } from 'react';

import type { EvaluatedSeason } from '../../api/index.ts';
import { MINUS, useWidth } from '../../kit/index.ts';
import {
  CHART_HEIGHT,
  formatGrade,
  gradeScale,
  gradeSummary,
  gradeY,
  PLOT_BOTTOM,
  PLOT_LEFT,
  PLOT_RIGHT_GAP,
  PLOT_TOP,
  shortYear,
  verdictChip,
  yearLabelled,
} from './coach-career.ts';
import { VerdictChip } from './VerdictChip.tsx';

const barTone = (s: EvaluatedSeason) =>
  s.fired ? 'bad' : s.verdict === 'exceeded' ? 'good' : s.verdict === 'met' ? 'faint' : 'bad';

// A bar from the zero line to its grade with its outer corners rounded.
function barPath(x: number, w: number, zero: number, end: number): string {
  const h = Math.abs(end - zero);
  const r = Math.min(4, w / 2, h);
  if (end < zero) {
    return `M${x} ${zero}V${end + r}Q${x} ${end} ${x + r} ${end}H${x + w - r}Q${x + w} ${end} ${x + w} ${end + r}V${zero}Z`;
  }
  return `M${x} ${zero}V${end - r}Q${x} ${end} ${x + r} ${end}H${x + w - r}Q${x + w} ${end} ${x + w} ${end - r}V${zero}Z`;
}

export function CoachGradeChart({ seasons }: { seasons: readonly EvaluatedSeason[] }) {
  const [box, width] = useWidth(640);
  const [hover, setHover] = useState<number | null>(null);
  const rows = [...seasons].sort((a, b) => a.year - b.year);
  const grades = rows.map((s) => s.grade ?? 0);
  const c = gradeScale(grades);
  const x0 = PLOT_LEFT;
  const x1 = Math.max(x0 + 1, width - PLOT_RIGHT_GAP);
  const plot = x1 - x0;
  const slot = plot / Math.max(rows.length, 12);
  const barW = Math.min(28, slot * 0.5);
  const zero = gradeY(0, c);
  const labelled = yearLabelled(rows.length, plot);
  const y = (g: number) => gradeY(g, c);
  const last = rows.length - 1;
  const shown = hover !== null ? rows[hover] : undefined;

  return (
    <div className="grade-chart" ref={box}>
      <svg
        className="chart"
        width={width}
        height={CHART_HEIGHT}
        role="img"
        aria-label={gradeSummary(rows)}
        onPointerMove={(e) => {
          const rect = e.currentTarget.getBoundingClientRect();
          const px = ((e.clientX - rect.left) / (rect.width || 1)) * width;
          const i = Math.floor((px - x0) / slot);
          setHover(i >= 0 && i < rows.length ? i : null);
        }}
        onPointerLeave={() => setHover(null)}
      >
        {hover !== null && <rect className="slot-hover" x={x0 + hover * slot} y={PLOT_TOP} width={slot} height={PLOT_BOTTOM - PLOT_TOP} />}
        {[
          [8, 'Exceeded'],
          [-12, 'Failed'],
        ].map(([g, name]) => (
          <g key={name}>
            <line className="grade-ref" x1={x0} x2={x1} y1={y(Number(g))} y2={y(Number(g))} />
            <text className="axis" x={x1 + 6} y={y(Number(g)) + 4}>
              {name}
            </text>
          </g>
        ))}
        <text className="axis" x={x0 - 6} y={y(c) + 4} textAnchor="end">
          +{c}
        </text>
        <text className="axis" x={x0 - 6} y={zero + 4} textAnchor="end">
          0
        </text>
        <text className="axis" x={x0 - 6} y={y(-c) + 4} textAnchor="end">
          {MINUS}
          {c}
        </text>
        {rows.map((s, i) => {
          const left = x0 + i * slot;
          const mid = left + slot / 2;
          const g = s.grade ?? 0;
          const newStop = i === 0 || s.program_id !== rows[i - 1]?.program_id;
          const bar =
            Math.abs(g) < 1 ? (
              <rect className={`grade-bar ${barTone(s)}`} x={mid - barW / 2} y={zero - 1} width={barW} height={2} />
            ) : (
              <path className={`grade-bar ${barTone(s)}`} d={barPath(mid - barW / 2, barW, zero, y(g))} />
            );
          return (
            <g key={s.year}>
              {newStop && i > 0 && <line className="grade-stop" x1={left} x2={left} y1={PLOT_TOP - 14} y2={PLOT_BOTTOM} />}
              {newStop && (
                <text className="grade-school" x={left + 3} y={12}>
                  {s.school}
                </text>
              )}
              {bar}
              {labelled(i) && (
                <text className="axis" x={mid} y={CHART_HEIGHT - 8} textAnchor="middle">
                  {shortYear(s.year)}
                </text>
              )}
              {i === last && (
                <text className="grade-last" x={mid} y={g < 0 ? Math.min(y(g) + 14, PLOT_BOTTOM + 8) : y(g) - 5} textAnchor="middle">
                  {formatGrade(g)}
                </text>
              )}
            </g>
          );
        })}
        <line className="grade-zero" x1={x0} x2={x1} y1={zero} y2={zero} />
      </svg>
      {shown && hover !== null && (
        <div className="trend-tip grade-tip" style={{ left: x0 + (hover + 0.5) * slot, top: y(Math.max(0, shown.grade ?? 0)) }}>
          <div>
            <b className="num">{shown.year}</b> · {shown.school}
          </div>
          <div className="num">{`${shown.w}-${shown.l}`}</div>
          <VerdictChip chip={verdictChip(shown)} />
        </div>
      )}
    </div>
  );
}
