// The board's verdict on the user's season: score against expectation, the mandate, the class he
// signed, job security and the coach points it earned; the invitations for his program and the
// offers of other jobs, taken from here (one must be taken after a firing); and the league's
// coaching carousel beside it.
import { useState } from 'react';

import { commandClient, type EvaluationView, type InviteOption, type JobOffer } from '../../api/index.ts';
import { ErrorLine, PageHeader, Section, Skeleton, StatTile, TileGrid, useAction, useToast, useViewData } from '../../kit/index.ts';
import { CoachPoints, SecurityMeter } from '../../shell/MandateCard.tsx';
import type { CoachSkillsView } from '../../shell/mandate-labels.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { CoachingCarousel, InviteCards, OfferCards } from './EvaluationChances.tsx';
import {
  gradeParts,
  mandateSub,
  mandateValue,
  offersTitle,
  recruitingTile,
  securityTile,
  showInvites,
  signedTenth,
  verdictBand,
  whole,
} from './evaluation-model.ts';

export interface EvaluationPageProps extends ViewProps {
  coach: CoachSkillsView | null;
  onSpent: (coach: CoachSkillsView) => void;
}

function Verdict({ e }: { e: EvaluationView }) {
  const band = verdictBand(e);
  return (
    <section className={`rv-card verdict-band ${band.tone ?? 'plain'}`} aria-label="Verdict">
      <span className="eyebrow">{`${e.year} · ${e.school} · Season ${e.seasons}`}</span>
      <span className="verdict">{band.headline}</span>
      <span className="verdict-sentence">{band.sentence}</span>
    </section>
  );
}

function Tiles({ e }: { e: EvaluationView }) {
  const band = verdictBand({ ...e, moved_to: null, fired: false });
  const recruiting = recruitingTile(e);
  const security = securityTile(e);
  return (
    <TileGrid columns={4}>
      <StatTile
        label="Season score"
        value={`${whole(e.score)} / ${whole(e.expectation)}`}
        numeric
        sub={e.grade === null ? undefined : <span className={band.tone}>{`${signedTenth(e.grade)} grade`}</span>}
      />
      <StatTile label="Mandate" value={mandateValue(e)} sub={mandateSub(e)} />
      <StatTile
        label="Recruiting"
        value={recruiting.value}
        sub={
          <>
            {recruiting.sub}
            {recruiting.grade && (
              <>
                {' · '}
                <span className={recruiting.grade.tone}>{recruiting.grade.text}</span>
              </>
            )}
          </>
        }
      />
      <StatTile
        label="Job security"
        value={<span className={security.tone}>{security.value}</span>}
        sub={<span className={security.subTone}>{security.sub}</span>}
      />
    </TileGrid>
  );
}

function JobSecurity({ e }: { e: EvaluationView }) {
  const grades = gradeParts(e.grades);
  return (
    <Section label="Job security">
      <SecurityMeter value={e.security} before={e.security_before} />
      <p className="eval-grades">
        Last four grades, newest weighted most:{' '}
        {grades.map((g, i) => (
          <span key={i}>
            {i > 0 && ' · '}
            <span className={`num ${g.tone ?? ''}`}>{g.text}</span>
          </span>
        ))}
        {!e.firing && ' · Firing is off in this save.'}
      </p>
    </Section>
  );
}

export function EvaluationPage({ eyebrow, actions, version, onState, coach, onSpent }: EvaluationPageProps) {
  const state = useViewData(commandClient.evaluation, [version]);
  const action = useAction(onState);
  const toast = useToast();
  const [busy, setBusy] = useState<{ kind: 'offer' | 'invite'; id: number } | null>(null);

  const header = (
    <PageHeader eyebrow={eyebrow} title="Evaluation">
      {actions}
    </PageHeader>
  );
  const e = state.data;
  if (!e) {
    return (
      <>
        {header}
        <ErrorLine error={state.error} />
        <Skeleton />
      </>
    );
  }

  const take = async (offer: JobOffer) => {
    setBusy({ kind: 'offer', id: offer.program_id });
    const next = await action.run(() => commandClient.acceptOffer(offer.program_id), (s) => s);
    setBusy(null);
    if (next) toast({ title: `Hired by ${offer.school}`, body: `${offer.conference} · Prestige ${offer.prestige}`, tone: 'good' });
  };
  const join = async (invite: InviteOption) => {
    setBusy({ kind: 'invite', id: invite.conference_id });
    const next = await action.run(() => commandClient.acceptInvite(invite.conference_id), (s) => s);
    setBusy(null);
    if (next) toast({ title: `Joined the ${invite.abbrev}`, body: `${invite.swap_school} moves to the ${e.invites.from}`, tone: 'good' });
  };

  const skills = coach ?? e.coach;
  const inFlight = busy !== null || action.busy;
  return (
    <>
      {header}
      <ErrorLine error={state.error ?? action.error} />
      <div className="evaluation">
        <div className="evaluation-main">
          <Verdict e={e} />
          <Tiles e={e} />
          <JobSecurity e={e} />
          <Section
            label="Coach ratings"
            actions={e.points > 0 ? <span className="good">{`+${e.points} points earned`}</span> : <span className="faint">No points earned</span>}
          >
            <CoachPoints coach={skills} onSpent={onSpent} />
          </Section>
          {showInvites(e) && (
            <InviteCards
              invites={e.invites}
              moved={e.moved_to !== null}
              busy={inFlight}
              onJoin={(i) => void join(i)}
            />
          )}
          <OfferCards
            title={offersTitle(e)}
            offers={e.offers}
            current={e.school}
            busy={inFlight}
            busyId={busy?.kind === 'offer' ? busy.id : null}
            onTake={(o) => void take(o)}
          />
        </div>
        <aside className="evaluation-side">
          <CoachingCarousel changes={e.carousel} />
        </aside>
      </div>
    </>
  );
}
