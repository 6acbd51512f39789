// The win-probability chart: the home side's chance at the tip and after each play shown, the area
// to the middle in the home colours above and the away colours below.
//
// Props (for the Game Day view):
//   view   the current GameDayView (its `win` entries and the schools)
//   plays  the plays shown so far (the list up to the staged play while one is staged)
import { useId, useState, type CSSProperties } from 'react';

import type { GameDayView, Play } from '../../api/game_day.ts';
import { useSchool, useWidth } from '../../kit/index.ts';
import { nearestPoint, percent, WIN_HEIGHT, winGeometry, winLabel, winPoints, winTip } from './win-chart.ts';

export interface WinChartProps {
  view: GameDayView;
  plays: readonly Play[];
}

export function WinChart({ view, plays }: WinChartProps) {
  const [box, width] = useWidth(640);
  const [hover, setHover] = useState<number | null>(null);
  const clip = useId().replace(/:/g, '');
  const away = useSchool(view.teams[0].program_id);
  const home = useSchool(view.teams[1].program_id);
  const schools: [string, string] = [view.teams[0].school, view.teams[1].school];
  const points = winPoints(view.state.win, plays);
  const lastPeriod = plays.length ? plays[plays.length - 1]!.period : view.state.period;
  const g = winGeometry(points, lastPeriod, width);
  const chance = points.length ? points[points.length - 1]!.p : 0.5;
  const shown = hover !== null && hover < points.length ? hover : null;
  const tip = shown !== null ? winTip(shown, points, plays, schools[1]) : null;
  return (
    <div className="win-chart" ref={box}>
      <div className="chart-legend">
        <span className="win-home" style={home?.vars as CSSProperties | undefined}>
          <span className="key" />
          {schools[1]} {percent(chance)}%
        </span>
        <span className="win-away" style={away?.vars as CSSProperties | undefined}>
          <span className="key" />
          {schools[0]} {percent(1 - chance)}%
        </span>
      </div>
      <svg
        className="chart"
        width={width}
        height={WIN_HEIGHT}
        role="img"
        aria-label={winLabel(chance, schools)}
        onPointerMove={(e) => {
          const rect = e.currentTarget.getBoundingClientRect();
          setHover(nearestPoint(g.xs, ((e.clientX - rect.left) / (rect.width || 1)) * width));
        }}
        onPointerLeave={() => setHover(null)}
      >
        <defs>
          <clipPath id={`${clip}-top`}>
            <rect x={0} y={0} width={width} height={g.mid} />
          </clipPath>
          <clipPath id={`${clip}-bottom`}>
            <rect x={0} y={g.mid} width={width} height={WIN_HEIGHT - g.mid} />
          </clipPath>
        </defs>
        <rect className="plate" x={g.x0} y={g.y0} width={g.x1 - g.x0} height={g.y1 - g.y0} />
        {g.area && (
          <>
            <path className="win-area home" d={g.area} clipPath={`url(#${clip}-top)`} style={home?.vars as CSSProperties | undefined} />
            <path className="win-area away" d={g.area} clipPath={`url(#${clip}-bottom)`} style={away?.vars as CSSProperties | undefined} />
          </>
        )}
        <line className="mid-line" x1={g.x0} x2={g.x1} y1={g.mid} y2={g.mid} />
        {g.dashes.map((x) => (
          <line key={x} className="win-period" x1={x} x2={x} y1={g.y0} y2={g.y1} />
        ))}
        <path className="line" d={g.line} />
        {g.sideLabels.map((l, k) => (
          <text key={k} className="axis" x={g.x1 + 6} y={l.y + 4}>
            {l.text}
          </text>
        ))}
        {g.periodLabels.map((l) => (
          <text key={l.text} className="axis" x={l.x} y={WIN_HEIGHT - 8} textAnchor="middle">
            {l.text}
          </text>
        ))}
        {shown !== null && (
          <g>
            <line className="guide" x1={g.xs[shown]} x2={g.xs[shown]} y1={g.y0} y2={g.y1} />
            <circle className="dot" cx={g.xs[shown]} cy={g.ys[shown]} r="4" />
          </g>
        )}
      </svg>
      {tip && shown !== null && (
        <div className="trend-tip win-tip" style={{ left: g.xs[shown], top: g.ys[shown] }}>
          <div>{tip.when}</div>
          <b className="num">{tip.score}</b>
          <div className="muted">{tip.chance}</div>
        </div>
      )}
    </div>
  );
}
