// The league's memory under seven tabs: the timeline of champions, the all-time ledger, one
// program's history, the hometown map, the mountains of legends, the record book and the awards.
import { useState, type ReactNode } from 'react';

import { commandClient } from '../../api/index.ts';
import type { RecordsMeta } from '../../api/index.ts';
import { LoadFailed, PageHeader, SegmentedControl, Select, useViewData } from '../../kit/index.ts';
import { conferenceIdByAbbrev, useRecordsMeta } from './records-meta.ts';
import { AwardsByYear } from './AwardsByYear.tsx';
import { HometownsTab, programOptions } from './HometownsTab.tsx';
import { LeagueTimeline } from './LeagueTimeline.tsx';
import { LegendsPage } from './LegendsPage.tsx';
import { ProgramHistory } from './ProgramHistory.tsx';
import { ProgramLedger } from './ProgramLedger.tsx';
import { RecordBook } from './RecordBook.tsx';

export interface HistoryPageProps {
  programId: number;
  conference: string | null;
  eyebrow: string;
  actions: ReactNode;
  version: number;
}

type Tab = 'timeline' | 'programs' | 'program' | 'hometowns' | 'rushmore' | 'records' | 'awards';

const TABS: { value: Tab; label: string }[] = [
  { value: 'timeline', label: 'Timeline' },
  { value: 'programs', label: 'League' },
  { value: 'program', label: 'Program History' },
  { value: 'hometowns', label: 'Hometowns' },
  { value: 'rushmore', label: 'Rushmore' },
  { value: 'records', label: 'Record Book' },
  { value: 'awards', label: 'Awards' },
];

export function HistoryPage({ programId, conference, eyebrow, actions, version }: HistoryPageProps) {
  const [tab, setTab] = useState<Tab>('timeline');
  const meta = useRecordsMeta(version);
  return (
    <>
      <PageHeader eyebrow={eyebrow} title="History">
        <SegmentedControl label="History view" options={TABS} value={tab} onChange={setTab} />
        {actions}
      </PageHeader>
      <div className="history-body">
        {meta.meta ? (
          <HistoryTab tab={tab} meta={meta.meta} programId={programId} confId={conferenceIdByAbbrev(meta.meta, conference)} version={version} />
        ) : (
          <LoadFailed error={meta.error} retry={meta.retry} />
        )}
      </div>
    </>
  );
}

function HistoryTab({ tab, meta, programId, confId, version }: { tab: Tab; meta: RecordsMeta; programId: number; confId: number | null; version: number }) {
  switch (tab) {
    case 'timeline':
      return <TimelineTab meta={meta} programId={programId} confId={confId} version={version} />;
    case 'programs':
      return <ProgramLedger meta={meta} programId={programId} version={version} />;
    case 'program':
      return <ProgramHistoryTab meta={meta} programId={programId} version={version} />;
    case 'hometowns':
      return <HometownsTab meta={meta} programId={programId} version={version} />;
    case 'rushmore':
      return <LegendsPage meta={meta} programId={programId} confId={confId} version={version} />;
    case 'records':
      return <RecordBook meta={meta} programId={programId} confId={confId} version={version} mode="records" />;
    case 'awards':
      return <AwardsByYear key={meta.award_years[0] ?? 0} meta={meta} programId={programId} confId={confId} version={version} />;
  }
}

function TimelineTab({ meta, programId, confId, version }: { meta: RecordsMeta; programId: number; confId: number | null; version: number }) {
  const years = useViewData(() => commandClient.historyTimeline(), [], { scope: String(version) });
  if (!years.data) return <LoadFailed error={years.error} retry={years.reload} />;
  return <LeagueTimeline years={years.data} meta={meta} confId={confId} programId={programId} version={version} />;
}

export function ProgramHistoryTab({ meta, programId, version }: { meta: RecordsMeta; programId: number; version: number }) {
  const [program, setProgram] = useState(programId);
  const school = meta.programs.find((p) => p.id === program)?.school ?? '';
  return (
    <div className="stack">
      <div className="toolbar">
        <Select label="Program" search width={240} value={program} options={programOptions(meta, programId)} onChange={setProgram} />
      </div>
      <ProgramHistory key={program} programId={program} school={school} version={version} />
    </div>
  );
}
