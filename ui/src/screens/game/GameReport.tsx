// The halftime or final report: line score, each side's leaders, the game-flow line and, at the
// end, the turning points.
//
// Props (for the Game Day view):
//   view   the current GameDayView; "Final" when its game is over, else "Halftime"
import type { CSSProperties } from 'react';

import type { GameDayView } from '../../api/game_day.ts';
import { ProgramLink, SchoolDot, Section, useSchool } from '../../kit/index.ts';
import { flowLine, reportLineScore, teamLeaders, turningPoints, type LineScoreRow } from './game-report.ts';

export interface GameReportProps {
  view: GameDayView;
}

export function GameReport({ view }: GameReportProps) {
  const final = view.state.over;
  const score = reportLineScore(view, final);
  const schools: [string, string] = [view.teams[0].school, view.teams[1].school];
  const turning = final ? turningPoints(view) : [];
  return (
    <Section label={final ? 'Final' : 'Halftime'}>
      <div className="game-report">
        <table className="linescore report-linescore">
          <thead>
            <tr>
              <th className="al-left" scope="col" aria-label="Team" />
              {score.columns.map((c) => (
                <th key={c} scope="col">
                  {c}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {([0, 1] as const).map((side) => (
              <ReportRow key={side} view={view} side={side} row={score.rows[side]} />
            ))}
          </tbody>
        </table>
        <div className="report-leaders">
          {([0, 1] as const).map((side) => (
            <div key={side}>
              <div className="report-school">
                <SchoolDot id={view.teams[side].program_id} /> {view.teams[side].school}
              </div>
              {teamLeaders(view.state.teams[side].lines, view.players).map((l) => (
                <div key={l} className="leader">
                  {l}
                </div>
              ))}
            </div>
          ))}
        </div>
        <div className="report-flow muted">{flowLine(view.state.plays, schools)}</div>
        {final && turning.length > 0 && (
          <div className="turning-points">
            <div className="eyebrow">Turning points</div>
            <ol>
              {turning.map((t) => (
                <li key={t.index}>
                  <span className="when num">{t.when}</span>
                  <span className="text">{t.text}</span>
                  <span className="swing num">
                    <SchoolDot id={view.teams[t.side].program_id} /> {t.swing}
                  </span>
                </li>
              ))}
            </ol>
          </div>
        )}
      </div>
    </Section>
  );
}

function ReportRow({ view, side, row }: { view: GameDayView; side: 0 | 1; row: LineScoreRow }) {
  const school = useSchool(view.teams[side].program_id);
  return (
    <tr style={school?.vars as CSSProperties | undefined}>
      <th scope="row" className="al-left">
        <ProgramLink id={view.teams[side].program_id} bare>
          {view.teams[side].school}
        </ProgramLink>
      </th>
      {row.periods.map((p, k) => (
        <td key={k} className="num">
          {p ?? ''}
        </td>
      ))}
      <td className="num ls-total">{row.total}</td>
    </tr>
  );
}
