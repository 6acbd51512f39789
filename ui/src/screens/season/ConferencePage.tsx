// The page of one conference: its members, race, scoreboard, leaders, history and awards.
import { useContext } from 'react';

import { commandClient } from '../../api/index.ts';
import { EmptyState, ErrorRetry, Loaded, PageHeader, SegmentedControl, Select, ShellLinksContext, useViewData } from '../../kit/index.ts';
import { viewWeek } from '../../shell/navigation.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { AwardsByYear } from '../history/AwardsByYear.tsx';
import { ConferenceHistory } from '../history/ConferenceHistory.tsx';
import { conferenceIdByAbbrev } from '../history/records-meta.ts';
import { ConferenceLeaders } from './ConferenceLeaders.tsx';
import { ConferenceOverview } from './ConferenceOverview.tsx';
import { ConferencePrograms } from './ConferencePrograms.tsx';
import { ConferenceScoreboard } from './ConferenceScoreboard.tsx';
import { ConferenceStandingsTable } from './ConferenceStandingsTable.tsx';
import { CONFERENCE_TABS, conferenceEntry, conferenceTab, members } from './conference-model.ts';

async function loadConference() {
  const [standings, programs, meta] = await Promise.all([commandClient.standings(), commandClient.listPrograms(), commandClient.recordsMeta()]);
  return { standings, programs, meta };
}
type ConferenceData = Awaited<ReturnType<typeof loadConference>>;

export function ConferencePage(props: ViewProps) {
  const { version, actions, game, place, onTab, programId } = props;
  const { openConference } = useContext(ShellLinksContext);
  const loaded = useViewData(loadConference, [version]);
  const data = loaded.data;
  const tab = conferenceTab(place.tab);

  const userConference = data ? data.standings.find((c) => c.rows.some((r) => r.program_id === programId))?.abbrev : undefined;
  const abbrev = place.conference ?? props.roster?.program.conference ?? userConference ?? '';
  const entry = data ? conferenceEntry(data.standings, data.meta, abbrev) : null;
  const list = data && entry ? members(entry, data.programs) : [];
  const options = (data?.meta.conferences ?? []).map((c) => ({ value: c.abbrev, label: c.name, sub: c.abbrev === userConference ? 'Yours' : undefined }));

  const body = (data: ConferenceData) => {
    if (!entry) return <EmptyState title="Conference unavailable" />;
    const memberless = list.length === 0 && (tab === 'overview' || tab === 'standings' || tab === 'programs');
    if (memberless) return <EmptyState title="No member programs this season" />;
    switch (tab) {
      case 'overview':
        return <ConferenceOverview entry={entry} list={list} standings={data.standings} userProgram={programId} onTab={onTab} />;
      case 'standings':
        return <ConferenceStandingsTable entry={entry} userProgram={programId} />;
      case 'programs':
        return <ConferencePrograms list={list} userProgram={programId} />;
      case 'scoreboard':
        return (
          <div className="view-split program-layout">
            <ConferenceScoreboard
              key={entry.abbrev}
              members={new Set(list.map((m) => m.program.id))}
              startWeek={viewWeek(game)}
              userProgram={programId}
              version={version}
            />
          </div>
        );
      case 'leaders':
        return (
          <ConferenceLeaders
            key={entry.conference_id}
            meta={data.meta}
            conferenceId={entry.conference_id}
            programId={programId}
            userConference={conferenceIdByAbbrev(data.meta, userConference)}
            version={version}
          />
        );
      case 'history':
        return <ConferenceHistory key={entry.conference_id} conference={entry.conference_id} programId={programId} version={version} summary />;
      case 'awards':
        return (
          <AwardsByYear key={entry.conference_id} meta={data.meta} programId={programId} confId={entry.conference_id} version={version} fixedConference />
        );
    }
  };

  return (
    <>
      <PageHeader eyebrow={`${game.year} · Conference`} title={entry?.name ?? abbrev}>
        <SegmentedControl label="Conference view" options={CONFERENCE_TABS} value={tab} onChange={onTab} size="sm" />
        {data && (
          <Select
            label="Conference"
            options={options}
            value={entry ? entry.abbrev : null}
            onChange={(a) => openConference?.({ abbrev: a })}
            width={250}
          />
        )}
        {actions}
      </PageHeader>
      <div className="conference-body">
        <Loaded
          state={loaded}
          laterError="none"
          failed={(error) => <ErrorRetry className="conference-failed" error={error} retry={loaded.reload} label="Retry conference" />}
        >
          {body}
        </Loaded>
      </div>
    </>
  );
}
