// One season's awards: the national winners and teams, then one conference's, with a season
// stepper and (unless the page is a conference's own) a conference choice.
import { useState } from 'react';

import type { AwardEntry } from '../../api/history.ts';
import { commandClient, type RecordsMeta } from '../../api/index.ts';
import { ConferenceLink, EmptyState, Loaded, Section, Select, Stepper, useViewData } from '../../kit/index.ts';
import { AwardCard, AwardList } from './AwardCards.tsx';
import { RetryLine } from './RetryLine.tsx';
import { AWARD_LABELS, awardsOf, SINGLE_AWARDS } from './award-texts.ts';

export interface AwardsByYearProps {
  meta: RecordsMeta;
  programId: number;
  confId: number | null;
  version: number;
  fixedConference?: boolean;
}

function SingleCards({ awards, conferenceId, programId }: { awards: readonly AwardEntry[]; conferenceId: number | null; programId: number }) {
  return (
    <div className="award-singles">
      {SINGLE_AWARDS.map((kind) => (
        <AwardCard key={kind} label={AWARD_LABELS[kind]} winner={awardsOf(awards, kind, conferenceId)[0]} programId={programId} />
      ))}
    </div>
  );
}

export function AwardsByYear({ meta, programId, confId, version, fixedConference = false }: AwardsByYearProps) {
  const years = meta.award_years;
  const [year, setYear] = useState<number | null>(years[0] ?? null);
  const [chosen, setConferenceId] = useState<number | null>(
    confId !== null && meta.conferences.some((c) => c.id === confId) ? confId : (meta.conferences[0]?.id ?? null),
  );
  // A conference's own page shows its conference whatever was chosen before.
  const conferenceId = fixedConference ? confId : chosen;
  const shownYear = year !== null && years.includes(year) ? year : (years[0] ?? null);
  // Another season's awards never stand under this season's stepper, nor its retry above them.
  const awards = useViewData(shownYear === null ? null : () => commandClient.awards(shownYear), [version], { scope: String(shownYear) });

  if (shownYear === null) return <EmptyState title="No awards yet" />;
  const conference = meta.conferences.find((c) => c.id === conferenceId);
  const name = conference?.name ?? 'Conference';
  const list = (all: readonly AwardEntry[], kind: AwardEntry['kind'], group: number | null, teams: number, title?: string) => (
    <AwardList awards={awardsOf(all, kind, group)} teams={teams} programId={programId} title={title} />
  );

  const body = (all: readonly AwardEntry[]) => {
    const own = conferenceId === null ? [] : all.filter((a) => a.conference_id === conferenceId);
    return (
      <>
        {!fixedConference && (
          <>
            <Section label="National">
              <SingleCards awards={all} conferenceId={null} programId={programId} />
            </Section>
            <Section label={AWARD_LABELS.all_american}>{list(all, 'all_american', null, 3)}</Section>
            <Section label={AWARD_LABELS.all_defense}>{list(all, 'all_defense', null, 1, AWARD_LABELS.all_defense)}</Section>
            <Section label={AWARD_LABELS.position_award}>{list(all, 'position_award', null, 1, AWARD_LABELS.position_award)}</Section>
          </>
        )}
        <Section
          label={name}
          actions={
            fixedConference ? undefined : (
              <Select
                label="Conference"
                width={240}
                value={conferenceId}
                options={meta.conferences.map((c) => ({ value: c.id, label: c.name, sub: c.id === confId ? 'Yours' : undefined }))}
                onChange={setConferenceId}
              />
            )
          }
        >
          {!fixedConference && conference && (
            <div className="award-conference-link">
              <ConferenceLink conference={conference.abbrev} conferenceId={conference.id}>
                Conference page
              </ConferenceLink>
            </div>
          )}
          {own.length === 0 ? (
            <EmptyState title="No conference awards this season" />
          ) : (
            <div className="award-conference">
              <SingleCards awards={own} conferenceId={conferenceId} programId={programId} />
              {list(own, 'all_conference', conferenceId, 1, `All-${name}`)}
              {list(own, 'all_defense', conferenceId, 1, `${name} ${AWARD_LABELS.all_defense}`)}
              {list(own, 'position_award', conferenceId, 1, `${name} ${AWARD_LABELS.position_award}`)}
            </div>
          )}
        </Section>
      </>
    );
  };

  return (
    <div className="awards-by-year">
      <div className="awards-toolbar">
        <Stepper label="Season" items={[...years].sort((a, b) => a - b)} value={shownYear} onChange={setYear} />
      </div>
      <Loaded state={awards} failed={(error) => <RetryLine error={error} retry={awards.reload} label="Retry awards" />}>
        {body}
      </Loaded>
    </div>
  );
}
