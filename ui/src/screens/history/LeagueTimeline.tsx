// The league year by year: each season's national champion, runner-up, title game score, NET
// number one and national player awards; or, switched to a conference, that conference's history.
import { useState } from 'react';

import type { AwardEntry, TimelineYear } from '../../api/history.ts';
import type { RecordsMeta } from '../../api/index.ts';
import {
  applyNaming,
  ConferenceLink,
  DataTable,
  EmptyState,
  ProgramLink,
  SegmentedControl,
  Select,
  StatTile,
  TileGrid,
  type Column,
} from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { plural } from './coach-career.ts';
import { ConferenceHistory } from './ConferenceHistory.tsx';
import { SchoolCell } from './SchoolCell.tsx';
import { timelineTotals } from './timeline-model.ts';

export interface LeagueTimelineProps {
  years: readonly TimelineYear[];
  meta: RecordsMeta;
  confId: number | null;
  programId: number;
  version: number;
}

type Scope = 'national' | 'conference';

function award(y: TimelineYear, kind: AwardEntry['kind']): AwardEntry | undefined {
  return y.awards.find((a) => a.kind === kind && a.conference_id === null);
}

function AwardCell({ entry }: { entry: AwardEntry | undefined }) {
  if (!entry) return <>—</>;
  return (
    <span className="timeline-award">
      <PlayerLink id={entry.player_id}>{entry.name}</PlayerLink>
      <span className="faint">
        <ProgramLink id={entry.program_id} bare>
          {entry.school}
        </ProgramLink>
      </span>
    </span>
  );
}

function columns(programId: number): Column<TimelineYear>[] {
  return [
    { key: 'year', label: 'Year', render: (y) => <strong className="num">{y.year}</strong>, sort: (y) => y.year },
    {
      key: 'champion',
      label: 'Champion',
      render: (y) =>
        y.champion ? (
          <span className="timeline-champion">
            <strong>
              <SchoolCell id={y.champion.program_id} school={y.champion.school} mine={y.champion.program_id === programId} />
            </strong>{' '}
            <span className="faint num">{`${y.champion.w}-${y.champion.l}`}</span>
          </span>
        ) : (
          '—'
        ),
    },
    {
      key: 'runner',
      label: 'Runner-up',
      render: (y) =>
        y.runner_up ? <SchoolCell id={y.runner_up.program_id} school={y.runner_up.school} mine={y.runner_up.program_id === programId} /> : '—',
    },
    { key: 'final', label: 'Final', title: 'Title game score', render: (y) => <span className="num">{y.final_score ?? '—'}</span> },
    {
      key: 'net',
      label: 'NET No. 1',
      hide: 2,
      render: (y) => (y.net_top ? <SchoolCell id={y.net_top.program_id} school={y.net_top.school} mine={y.net_top.program_id === programId} /> : '—'),
    },
    { key: 'poy', label: applyNaming('Player of the Year'), hide: 1, render: (y) => <AwardCell entry={award(y, 'player_of_year')} /> },
    {
      key: 'dpoy',
      label: applyNaming('Defensive Player of the Year'),
      hide: 1,
      render: (y) => <AwardCell entry={award(y, 'defensive_player_of_year')} />,
    },
  ];
}

export function LeagueTimeline({ years, meta, confId, programId, version }: LeagueTimelineProps) {
  const [scope, setScope] = useState<Scope>('national');
  const [conference, setConference] = useState<number | null>(confId ?? meta.conferences[0]?.id ?? null);
  const shown = meta.conferences.find((c) => c.id === conference);
  return (
    <div className="timeline stack">
      <div className="toolbar">
        <SegmentedControl
          label="Champions scope"
          options={[
            { value: 'national', label: 'National' },
            { value: 'conference', label: 'Conference' },
          ]}
          value={scope}
          onChange={setScope}
        />
        {scope === 'conference' && (
          <>
            <Select
              label="Conference"
              width={260}
              value={conference}
              options={meta.conferences.map((c) => ({ value: c.id, label: c.name, sub: c.id === confId ? 'Yours' : undefined }))}
              onChange={setConference}
            />
            {shown && <ConferenceLink conferenceId={shown.id}>Conference page</ConferenceLink>}
          </>
        )}
      </div>
      {scope === 'conference' ? (
        conference !== null && <ConferenceHistory key={conference} conference={conference} programId={programId} version={version} />
      ) : years.length === 0 ? (
        <EmptyState title="No completed seasons" />
      ) : (
        <NationalTimeline years={years} programId={programId} />
      )}
    </div>
  );
}

function NationalTimeline({ years, programId }: { years: readonly TimelineYear[]; programId: number }) {
  const t = timelineTotals(years, programId);
  return (
    <>
      <TileGrid columns={4}>
        <StatTile label="Seasons" value={t.seasons} numeric />
        <StatTile label="Different champions" value={t.champions} numeric />
        <StatTile label="Most titles" value={t.most ? t.most.titles : 0} sub={t.most?.school} numeric />
        <StatTile
          label="Your titles"
          value={t.yours}
          tone="team"
          sub={t.repeats > 0 ? `${plural(t.repeats, 'repeat title')} league-wide` : undefined}
          numeric
        />
      </TileGrid>
      <DataTable
        className="timeline-table"
        compact
        columns={columns(programId)}
        rows={years}
        rowKey={(y) => y.year}
        rowClass={(y) => (y.champion?.program_id === programId ? 'mine-row' : undefined)}
      />
    </>
  );
}
