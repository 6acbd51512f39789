// One step of the ceremony on stage: the finalists of an award (players or coaches), the winner
// marked once announced, or a team award's list.
import type { ReactNode } from 'react';

import type { AwardCeremony } from '../../api/history.ts';
import { AwardList } from '../history/AwardCards.tsx';
import { AwardWinnerCard, CoachAwardCard } from './AwardWinnerCard.tsx';
import { coachStage, playerStage, teamPicks, type CeremonyStep } from './ceremony-model.ts';

export interface StageProps {
  ceremony: AwardCeremony;
  step: CeremonyStep;
  revealed: boolean;
  programId: number;
  conference: string;
}

function Finalists({ count, revealed, children }: { count: number; revealed: boolean; children: ReactNode }) {
  return (
    <>
      <span className="award-stage-count">{revealed || count === 1 ? 'Winner' : `${count} finalists`}</span>
      <div className="award-finalists">{children}</div>
    </>
  );
}

export function CeremonyStage({ ceremony, step, revealed, programId, conference }: StageProps) {
  const group = step.conferenceId === null ? 'National' : conference;
  const head = (
    <div className="award-stage-head">
      <span className="eyebrow">{group}</span>
      <h2 className="award-stage-title">{step.label}</h2>
    </div>
  );

  if (step.shape === 'team') {
    const picks = teamPicks(ceremony, step.kind as Exclude<typeof step.kind, 'coach_of_year'>, step.conferenceId);
    return (
      <section className="award-stage team" aria-label={`${group} · ${step.label}`}>
        {head}
        <AwardList awards={picks} teams={step.kind === 'all_american' ? 3 : 1} programId={programId} title={step.label} />
      </section>
    );
  }

  // A single candidate is the winner at once.
  if (step.shape === 'coach') {
    const stage = coachStage(ceremony, step.conferenceId);
    const shown = revealed || stage.candidates.length === 1;
    return (
      <section className="award-stage" aria-label={`${group} · ${step.label}`}>
        {head}
        {stage.candidates.length === 0 ? (
          <p className="faint">Not awarded</p>
        ) : (
          <Finalists count={stage.candidates.length} revealed={revealed}>
            {stage.candidates.map((c, i) => (
              <CoachAwardCard
                key={c.coach_id}
                coach={c}
                label="Finalist"
                state={{ index: i, winner: shown && c.rank === 1, out: shown && c.rank !== 1, mine: c.program_id === programId, revealed: shown }}
              />
            ))}
          </Finalists>
        )}
      </section>
    );
  }

  const stage = playerStage(ceremony, step);
  const shown = revealed || stage.candidates.length === 1;
  const winnerId = stage.winner?.player_id;
  return (
    <section className="award-stage" aria-label={`${group} · ${step.label}`}>
      {head}
      {stage.candidates.length === 0 || !stage.winner ? (
        <p className="faint">Not awarded</p>
      ) : (
        <Finalists count={stage.candidates.length} revealed={revealed}>
          {stage.candidates.map((c, i) => (
            <AwardWinnerCard
              key={c.player_id}
              entry={c}
              label="Finalist"
              state={{ index: i, winner: shown && c.player_id === winnerId, out: shown && c.player_id !== winnerId, mine: c.program_id === programId, revealed: shown }}
            />
          ))}
        </Finalists>
      )}
    </section>
  );
}
