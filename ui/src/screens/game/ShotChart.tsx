// One side's shots on a half court: made shots filled, misses crossed, and made-attempted by set.
//
// Props (for the Game Day view):
//   view   the current GameDayView (the schools)
//   side   0 for the away team, 1 for the home team
//   plays  the plays shown so far
import type { CSSProperties } from 'react';

import type { GameDayView, Play } from '../../api/game_day.ts';
import { useSchool } from '../../kit/index.ts';
import { HALF_COURT_MARKS } from './court-lines.ts';
import { setRows, SHOT_H, SHOT_W, shotLabel, shotMarks } from './shot-chart.ts';

export interface ShotChartProps {
  view: GameDayView;
  side: 0 | 1;
  plays: readonly Play[];
}

export function ShotChart({ view, side, plays }: ShotChartProps) {
  const school = useSchool(view.teams[side].program_id);
  const marks = shotMarks(plays, side);
  const sets = setRows(plays, side);
  return (
    <div className="shot-chart" style={school?.vars as CSSProperties | undefined}>
      <svg className="shot-court" viewBox={`0 0 ${SHOT_W} ${SHOT_H}`} role="img" aria-label={shotLabel(view.teams[side].school, marks)}>
        <rect className="court-surface" x="0" y="0" width={SHOT_W} height={SHOT_H} />
        <g className="court-lines">
          <rect x="1" y="1" width={SHOT_W - 2} height={SHOT_H - 2} />
          {HALF_COURT_MARKS.map((m, k) =>
            m.kind === 'path' ? <path key={k} d={m.d} /> : <rect key={k} className="court-board" x={m.x} y={m.y} width={m.w} height={m.h} />,
          )}
        </g>
        {marks.map((m) =>
          m.made ? (
            <circle key={m.index} className="shot made" cx={m.x} cy={m.y} r="7" />
          ) : (
            <path key={m.index} className="shot missed" d={`M${m.x - 6} ${m.y - 6}L${m.x + 6} ${m.y + 6}M${m.x - 6} ${m.y + 6}L${m.x + 6} ${m.y - 6}`} />
          ),
        )}
      </svg>
      {sets.length > 0 && (
        <dl className="shot-sets">
          {sets.map((s) => (
            <div key={s.label}>
              <dt>{s.label}</dt>
              <dd className="num">{s.text}</dd>
            </div>
          ))}
        </dl>
      )}
    </div>
  );
}
