// The pro draft of a year: who went in each round, the early entrants nobody took, and the
// user's own players among them.
import { useState } from 'react';

import { commandClient, type DraftEntry } from '../../api/index.ts';
import {
  DataTable,
  EmptyState,
  LoadFailed,
  PageHeader,
  PositionTag,
  ProgramLink,
  SegmentedControl,
  StatTile,
  Stepper,
  TileGrid,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { defaultDraftYear, draftClass, draftRound, draftTiles, draftYears, lastWord, type DraftRound } from './turnover-model.ts';

const COLUMNS: Column<DraftEntry>[] = [
  { key: 'pick', label: 'Pick', align: 'right', width: 56, render: (r) => <span className="num">{r.pick ?? '—'}</span>, sort: (r) => r.pick ?? 1_000 },
  { key: 'pos', label: 'Pos', width: 48, render: (r) => <PositionTag pos={r.position} quiet />, sort: (r) => r.position },
  {
    key: 'player',
    label: 'Player',
    render: (r) => (
      <strong className="name">
        <PlayerLink id={r.player_id}>{r.name}</PlayerLink>
      </strong>
    ),
    sort: (r) => `${lastWord(r.name)} ${r.name}`,
  },
  { key: 'school', label: 'School', render: (r) => <ProgramLink id={r.program_id}>{r.school}</ProgramLink>, sort: (r) => r.school },
  { key: 'yr', label: 'Yr', render: (r) => <span className="muted">{draftClass(r.seasons)}</span>, sort: (r) => r.seasons },
  { key: 'entry', label: 'Entry', hide: 1, render: (r) => (r.early ? 'Early' : 'Senior'), sort: (r) => (r.early ? 0 : 1) },
];

const ROUNDS: ReadonlyArray<{ value: DraftRound; label: string; title?: string }> = [
  { value: 'first', label: '1st Round' },
  { value: 'second', label: '2nd Round' },
  { value: 'undrafted', label: 'Undrafted', title: 'Declared early and went unpicked' },
];

export function DraftPage({ eyebrow, actions, version, programId, game }: ViewProps) {
  const data = useViewData(() => commandClient.draftHistory(null), [], { scope: `${programId}:${version}` });
  const [picked, setPicked] = useState<number | null>(null);
  const [round, setRound] = useState<DraftRound>('first');

  const rows = data.data ?? [];
  const years = draftYears(rows);
  const year = picked !== null && years.includes(picked) ? picked : defaultDraftYear(years, game.year);
  const ofYear = rows.filter((r) => r.year === year);
  const inRound = ofYear.filter((r) => draftRound(r) === round);
  const tiles = draftTiles(ofYear, programId);

  return (
    <>
      <PageHeader eyebrow={eyebrow} title="Draft">
        {years.length > 1 && year !== null && <Stepper label="Draft" items={years} value={year} onChange={setPicked} />}
        {actions}
      </PageHeader>
      {data.data === undefined ? (
        <LoadFailed error={data.error} retry={data.reload} />
      ) : ofYear.length === 0 ? (
        <EmptyState title="No draft yet" />
      ) : (
        <div className="draft-page">
          <TileGrid columns={4} dense>
            <StatTile label="Drafted" value={tiles.drafted} numeric />
            <StatTile label="Early Entrants" value={tiles.early} numeric />
            <StatTile label="Your Picks" value={tiles.yours} numeric />
            <StatTile label="Most Picks" value={tiles.most} />
          </TileGrid>
          <SegmentedControl
            label="Round"
            options={ROUNDS.map((r) => ({ ...r, count: ofYear.filter((x) => draftRound(x) === r.value).length }))}
            value={round}
            onChange={setRound}
          />
          {inRound.length === 0 ? (
            <EmptyState title={round === 'undrafted' ? 'Nobody went undrafted' : 'No picks'} />
          ) : (
            <DataTable
              key={`${year}:${round}`}
              className="draft-table"
              columns={COLUMNS}
              rows={inRound}
              rowKey={(r) => r.player_id}
              defaultSort={{ key: 'pick', desc: false }}
              rowClass={(r) => (r.program_id === programId ? 'mine' : undefined)}
            />
          )}
        </div>
      )}
    </>
  );
}
