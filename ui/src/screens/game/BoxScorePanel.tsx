// One played game in a side panel or dialog: the final score, the line score and one team's box.
import { useState } from 'react';

import { commandClient } from '../../api/index.ts';
import type { BoxScore, BoxScoreTeam } from '../../api/season_views.ts';
import {
  Button,
  DetailPane,
  KeyValues,
  Loaded,
  ProgramLink,
  SchoolDot,
  SegmentedControl,
  useSchool,
  useViewData,
} from '../../kit/index.ts';
import { BoxTable } from './BoxTable.tsx';
import { LineScore } from './LineScore.tsx';
import { boxEyebrow, loserSide, scoreLabel, shownSide } from './box-score-model.ts';

export interface BoxScorePanelProps {
  gameId: number;
  // The shell's version: the panel asks again when the save changes.
  version?: number;
  // The team to show first, when it plays in the game.
  programId?: number | null;
  onClose?: () => void;
}

export function BoxScorePanel({ gameId, version, programId, onClose }: BoxScorePanelProps) {
  const box = useViewData(() => commandClient.boxScore(gameId), [gameId, version]);
  // The user's pick, as a program, survives reloads and a change of game.
  const [chosen, setChosen] = useState<number | null>(null);
  const foot = onClose ? <Button onClick={onClose}>Close</Button> : undefined;

  // A request for another game shows nothing of the game before.
  const data = box.data && box.data.id === gameId ? box.data : undefined;
  return (
    <DetailPane foot={foot}>
      <div className="box-panel" data-box-panel={gameId}>
        <Loaded state={{ data, error: box.error }} rows={6} laterError="instead">
          {(data) => <BoxScoreBody data={data} chosen={chosen} programId={programId} onChoose={setChosen} />}
        </Loaded>
      </div>
    </DetailPane>
  );
}

function BoxScoreBody({
  data,
  chosen,
  programId,
  onChoose,
}: {
  data: BoxScore;
  chosen: number | null;
  programId?: number | null;
  onChoose: (id: number) => void;
}) {
  const side = shownSide(data.teams, chosen, programId);
  const team = data.teams[side]!;
  const loser = loserSide(data.teams);
  return (
    <>
      <div className="box-head">
        <span className="eyebrow">{boxEyebrow(data)}</span>
        <div className="box-final" role="group" aria-label={scoreLabel(data.teams)}>
          {data.teams.map((t, i) => (
            <ScoreSide key={i} team={t} loser={loser === i} />
          ))}
        </div>
      </div>
      <LineScore box={data} />
      <SegmentedControl
        label="Team"
        size="sm"
        options={data.teams.map((t) => ({ value: t.program_id, label: t.school, title: t.school, lead: <SchoolDot id={t.program_id} /> }))}
        value={team.program_id}
        onChange={onChoose}
      />
      <BoxTable lines={team.players} totals={team.totals} />
      <KeyValues items={[['Possessions', <span className="num">{team.possessions}</span>]]} />
    </>
  );
}

function ScoreSide({ team, loser }: { team: BoxScoreTeam; loser: boolean }) {
  const school = useSchool(team.program_id);
  return (
    <div
      className={loser ? 'box-final-side loser' : 'box-final-side'}
      style={school?.vars}
    >
      <span className="box-final-school">
        <ProgramLink id={team.program_id} bare>
          {team.school}
        </ProgramLink>
      </span>
      <span className="box-final-points num">{team.points}</span>
    </div>
  );
}
