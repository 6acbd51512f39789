// The team comparison: the two sides' figures side by side, the better value in bold.
//
// Props (for the Game Day view):
//   view   the current GameDayView (the schools and both sides' box lines)
//   plays  the plays shown so far (points in the paint, second chance, off turnovers, fast break)
import type { GameDayView, Play } from '../../api/game_day.ts';
import { SchoolDot } from '../../kit/index.ts';
import { comparisonRows, teamFigures } from './team-figures.ts';

export interface TeamComparisonProps {
  view: GameDayView;
  plays: readonly Play[];
}

export function TeamComparison({ view, plays }: TeamComparisonProps) {
  const [a, h] = view.state.teams;
  const rows = comparisonRows(teamFigures([a.lines, h.lines], plays));
  const cell = (better: 0 | 1 | null, side: 0 | 1) => (better === side ? 'num better' : 'num muted');
  return (
    <table className="team-comparison">
      <thead>
        <tr>
          <th scope="col">
            <SchoolDot id={view.teams[0].program_id} /> {view.teams[0].school}
          </th>
          <th scope="col" aria-label="Figure" />
          <th scope="col">
            <SchoolDot id={view.teams[1].program_id} /> {view.teams[1].school}
          </th>
        </tr>
      </thead>
      <tbody>
        {rows.map((r) => (
          <tr key={r.label}>
            <td className={cell(r.better, 0)}>{r.away}</td>
            <th scope="row">{r.label}</th>
            <td className={cell(r.better, 1)}>{r.home}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
