// Points by period for both teams, each row in its school's colours.
import { ProgramLink, useSchool } from '../../kit/index.ts';
import { periodCount, periodLabel } from './box-score-model.ts';

export interface LineScoreTeam {
  program_id: number;
  school: string;
  points: number;
  periods: readonly number[];
}

export function LineScore({ box }: { box: { teams: readonly LineScoreTeam[] } }) {
  const periods = periodCount(box.teams);
  const labels = Array.from({ length: periods }, (_, i) => periodLabel(i));
  return (
    <table className="linescore box-linescore">
      <thead>
        <tr>
          <th className="al-left" scope="col" aria-label="Team" />
          {labels.map((l) => (
            <th key={l} scope="col">
              {l}
            </th>
          ))}
          <th scope="col">T</th>
        </tr>
      </thead>
      <tbody>
        {box.teams.map((t, side) => (
          <LineScoreRow key={side} team={t} periods={periods} />
        ))}
      </tbody>
    </table>
  );
}

function LineScoreRow({ team, periods }: { team: LineScoreTeam; periods: number }) {
  const school = useSchool(team.program_id);
  return (
    <tr className="box-team-row" style={school?.vars}>
      <th className="al-left" scope="row">
        <ProgramLink id={team.program_id}>{team.school}</ProgramLink>
      </th>
      {Array.from({ length: periods }, (_, i) => (
        <td key={i}>{team.periods[i] ?? ''}</td>
      ))}
      <td className="ls-total">{team.points}</td>
    </tr>
  );
}
