// The chances a season review brings: invitations to a conference for the user's program and
// offers of another job, each taken with a confirmation; and the league's coaching changes.
import type { ReactNode } from 'react';

import type { CarouselChange, InviteOption, InviteView, JobOffer } from '../../api/index.ts';
import { ConferenceLink, ConfirmButton, Delta, displayRating, EmptyState, formatMoney, ProgramLink, Section, useSchool } from '../../kit/index.ts';
import { DEPARTURE_LABELS } from '../../shell/mandate-labels.ts';
import { CoachLink } from '../history/CoachPageProvider.tsx';
import { exitFeeText, inviteBand, lastSeasonText, noInvitesText, openingText } from './evaluation-model.ts';

function Settled({ status, yes }: { status: 'accepted' | 'declined' | 'open'; yes: string }) {
  return status === 'accepted' ? <span className="rv-chip good">{yes}</span> : <span className="rv-chip">Declined</span>;
}

function Fact({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="offer-fact">
      <span className="eyebrow">{label}</span>
      <span>{children}</span>
    </div>
  );
}

function InviteCard({ invite, from, open, onJoin }: { invite: InviteOption; from: string; open: boolean; onJoin: () => void }) {
  return (
    <article className="offer-card invite" aria-label={invite.abbrev}>
      <div className="offer-band">
        <span className="offer-band-line">{inviteBand(invite)}</span>
        <span className="offer-title">
          <ConferenceLink conference={invite.abbrev} conferenceId={invite.conference_id} />
        </span>
        <span className="offer-sub">{invite.name}</span>
      </div>
      <div className="offer-facts">
        <Fact label="Payout">
          <span className="num">{formatMoney(invite.payout)}</span> <Delta value={invite.payout - invite.current_payout} asMoney />
        </Fact>
        <Fact label="Travel">
          <span className="num">{formatMoney(invite.travel)}</span> <Delta value={invite.travel - invite.current_travel} asMoney invert />
        </Fact>
        <Fact label="Exit fee">
          <span className="num">{exitFeeText(invite.exit_fee)}</span>
        </Fact>
        <Fact label="Swap">
          <ProgramLink id={invite.swap_id}>{invite.swap_school}</ProgramLink> to {from}
        </Fact>
      </div>
      <div className="offer-foot">
        <ConferenceLink conference={invite.abbrev} conferenceId={invite.conference_id}>
          Conference page
        </ConferenceLink>
        {invite.status === 'open' && open ? (
          <ConfirmButton size="sm" confirm={`Leave the ${from} for the ${invite.abbrev}`} onConfirm={onJoin}>
            Join
          </ConfirmButton>
        ) : (
          <Settled status={invite.status} yes="Joined" />
        )}
      </div>
    </article>
  );
}

export function InviteCards({
  invites,
  moved,
  busy,
  onJoin,
}: {
  invites: InviteView;
  // The user took another job this off-season: his old program's invitations are no longer his.
  moved: boolean;
  // A join or a job acceptance is in flight: no invitation can be joined until it answers.
  busy: boolean;
  onJoin: (invite: InviteOption) => void;
}) {
  return (
    <Section label="Conference invites" count={invites.invites.length}>
      {invites.invites.length === 0 ? (
        <EmptyState title={noInvitesText(invites)} />
      ) : (
        <div className="offers">
          {invites.invites.map((i) => (
            <InviteCard key={i.conference_id} invite={i} from={invites.from} open={!moved && !busy} onJoin={() => onJoin(i)} />
          ))}
        </div>
      )}
    </Section>
  );
}

function OfferCard({ offer, current, busy, disabled, onTake }: { offer: JobOffer; current: string; busy: boolean; disabled: boolean; onTake: () => void }) {
  const school = useSchool(offer.program_id);
  return (
    <article className="offer-card" aria-label={offer.school} style={school?.vars}>
      <div className="offer-band">
        <span className="offer-band-line">
          <ConferenceLink conference={offer.conference} />
        </span>
        <span className="offer-title">{offer.school}</span>
        <span className="offer-sub">{offer.nickname}</span>
      </div>
      <div className="offer-facts">
        <Fact label="Prestige">
          <span className="num">{offer.prestige}</span>
        </Fact>
        <Fact label="Team OVR">
          <span className="num">{displayRating(offer.team_ovr)}</span>
        </Fact>
        <Fact label="Last season">
          <span className="num">{lastSeasonText(offer)}</span>
        </Fact>
        <Fact label="Opening">{openingText(offer)}</Fact>
      </div>
      <div className="offer-foot">
        <ProgramLink id={offer.program_id}>Team page</ProgramLink>
        {offer.status === 'open' ? (
          <ConfirmButton size="sm" confirm={`Leave ${current} for ${offer.school}`} onConfirm={onTake} busy={busy} disabled={disabled}>
            Take Job
          </ConfirmButton>
        ) : (
          <Settled status={offer.status} yes="Accepted" />
        )}
      </div>
    </article>
  );
}

export function OfferCards({
  title,
  offers,
  current,
  busy,
  busyId,
  onTake,
}: {
  title: string;
  offers: readonly JobOffer[];
  current: string;
  busy: boolean;
  busyId: number | null;
  onTake: (offer: JobOffer) => void;
}) {
  return (
    <Section label={title} count={offers.length}>
      {offers.length === 0 ? (
        <EmptyState title="No offers." />
      ) : (
        <div className="offers">
          {offers.map((o) => (
            <OfferCard
              key={o.program_id}
              offer={o}
              current={current}
              busy={busyId === o.program_id}
              disabled={busy}
              onTake={() => onTake(o)}
            />
          ))}
        </div>
      )}
    </Section>
  );
}

export function CoachingCarousel({ changes }: { changes: readonly CarouselChange[] }) {
  return (
    <Section label="Coaching carousel" count={changes.length}>
      {changes.length === 0 ? (
        <span className="faint">No changes</span>
      ) : (
        <ul className="carousel">
          {changes.map((c) => (
            <li key={`${c.program_id}-${c.coach_id}`} className={c.yours ? 'mine' : undefined}>
              <span className="carousel-who">
                <ProgramLink id={c.program_id}>{c.school}</ProgramLink>
                <span className="faint">
                  <CoachLink id={c.coach_id}>{c.coach}</CoachLink> · {`${c.seasons} ${c.seasons === 1 ? 'season' : 'seasons'}`}
                </span>
              </span>
              <span className="num faint" title="Prestige">
                {c.prestige}
              </span>
              <span className={c.departure === 'fired' ? 'bad' : undefined}>{DEPARTURE_LABELS[c.departure]}</span>
            </li>
          ))}
        </ul>
      )}
    </Section>
  );
}
