// One program's history: its mountain, its seasons with their coach and recruiting class, the
// trend of its wins, NET rank and prestige, its honours and trophy case, and its players taken
// in the pro draft.
import { useState } from 'react';

import { commandClient } from '../../api/index.ts';
import type { SeasonRow } from '../../api/odds.ts';
import {
  DataTable,
  EmptyState,
  LoadFailed,
  Section,
  SegmentedControl,
  StatTile,
  TileGrid,
  TrendChart,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import { CoachLink } from './CoachPageProvider.tsx';
import { DraftHistory } from './DraftHistory.tsx';
import { ProgramHonors } from './ProgramHonors.tsx';
import { ProgramMountain } from './ProgramMountain.tsx';
import { REVIEW_COLUMNS } from './NationalReview.tsx';
import { historyTotals, netDomain, netTicks, prestigeNote, steps, winsDomain } from './program-history.ts';

const COLUMNS: Column<SeasonRow>[] = [
  { key: 'year', label: 'Year', render: (s) => <strong className="num">{s.year}</strong>, sort: (s) => s.year },
  ...REVIEW_COLUMNS.filter((c) => c.key !== 'school' && c.key !== 'conference'),
  {
    key: 'coach',
    label: 'Coach',
    render: (s) => (s.coach_id !== null && s.coach ? <CoachLink id={s.coach_id}>{s.coach}</CoachLink> : (s.coach ?? '—')),
    sort: (s) => s.coach ?? '',
  },
  {
    key: 'class',
    label: 'Class Rank',
    title: 'National recruiting class rank for signees in this year',
    align: 'right',
    render: (s) => <span className="num">{s.class_rank ?? '—'}</span>,
    sort: (s) => (s.class_rank === null ? -1e9 : -s.class_rank),
  },
];

export function ProgramHistory({ programId, school, version }: { programId: number; school: string; version: number }) {
  const seasons = useViewData(() => commandClient.programHistory(programId), [], { scope: `${programId}:${version}` });
  const rows = seasons.data;
  return (
    <div className="program-history stack">
      <ProgramMountain programId={programId} school={school} version={version} />
      {rows === undefined ? (
        <LoadFailed error={seasons.error} retry={seasons.reload} />
      ) : rows.length === 0 ? (
        <EmptyState title="No completed seasons" />
      ) : (
        <>
          <HistoryTiles rows={rows} />
          <DataTable className="program-history-table" compact columns={COLUMNS} rows={rows} rowKey={(s) => s.year} defaultSort={{ key: 'year', desc: true }} />
          <ProgramTrend seasons={rows} />
          <ProgramHonors programId={programId} version={version} />
          <DraftHistory programId={programId} version={version} />
        </>
      )}
    </div>
  );
}

function HistoryTiles({ rows }: { rows: readonly SeasonRow[] }) {
  const t = historyTotals(rows);
  return (
    <TileGrid columns={5}>
      <StatTile label="Record" value={`${t.w}-${t.l}`} numeric />
      <StatTile label="Tournaments" value={t.tournaments} numeric />
      <StatTile label="National Semifinals" value={t.semifinals} numeric />
      <StatTile label="Conf titles" value={t.confTitles} numeric />
      <StatTile label="Titles" value={t.titles} tone="team" numeric />
    </TileGrid>
  );
}

type Metric = 'w' | 'net' | 'prestige';

export function ProgramTrend({ seasons }: { seasons: readonly SeasonRow[] }) {
  const [metric, setMetric] = useState<Metric>('w');
  const rows = [...seasons].sort((a, b) => a.year - b.year);
  const record = (s: SeasonRow) => `${s.w}-${s.l}`;
  const chart = () => {
    if (metric === 'w') {
      const domain = winsDomain(rows);
      return (
        <TrendChart
          name="Wins"
          domain={domain}
          ticks={steps(0, domain[1], 10)}
          points={rows.map((s) => ({ label: String(s.year), value: s.w, note: record(s) }))}
        />
      );
    }
    if (metric === 'net') {
      const domain = netDomain(rows);
      return (
        <TrendChart
          name="NET rank"
          domain={domain}
          invert
          ticks={netTicks(domain[1])}
          points={rows.map((s) => ({ label: String(s.year), value: s.net_rank, note: record(s) }))}
        />
      );
    }
    return (
      <TrendChart
        name="Prestige"
        domain={[0, 100]}
        ticks={steps(0, 100, 25)}
        points={rows.map((s) => ({ label: String(s.year), value: s.prestige_after, note: prestigeNote(s.prestige_after - s.prestige_before) }))}
      />
    );
  };
  return (
    <Section
      label="Trend"
      actions={
        <SegmentedControl
          label="Trend metric"
          size="sm"
          options={[
            { value: 'w', label: 'W' },
            { value: 'net', label: 'NET' },
            { value: 'prestige', label: 'Prestige' },
          ]}
          value={metric}
          onChange={setMetric}
        />
      }
    >
      {chart()}
    </Section>
  );
}
