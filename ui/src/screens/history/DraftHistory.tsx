// A program's players taken in the pro draft, with when each left school.
import { commandClient } from '../../api/index.ts';
import type { DraftEntry } from '../../api/index.ts';
import { DataTable, formatDraftPick, Section, useViewData, type Column } from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { leftText } from './program-history.ts';

const COLUMNS: Column<DraftEntry>[] = [
  { key: 'year', label: 'Year', render: (d) => <span className="num">{d.year}</span>, sort: (d) => d.year },
  { key: 'pick', label: 'Pick', render: (d) => formatDraftPick(d.pick), sort: (d) => -(d.pick ?? 999) },
  { key: 'player', label: 'Player', render: (d) => <PlayerLink id={d.player_id}>{d.name}</PlayerLink>, sort: (d) => d.name },
  { key: 'pos', label: 'Pos', render: (d) => <span className="muted">{d.position}</span> },
  { key: 'left', label: 'Left', title: 'When he left school', render: (d) => leftText(d) },
];

export function DraftHistory({ programId, version }: { programId: number; version: number }) {
  const draft = useViewData(() => commandClient.draftHistory(programId), [], { scope: `${programId}:${version}` });
  const rows = draft.data ?? [];
  if (rows.length === 0) return null;
  return (
    <Section label="Pros" count={rows.filter((d) => d.pick !== null).length}>
      <DataTable className="draft-history" compact columns={COLUMNS} rows={rows} rowKey={(d) => `${d.year}-${d.player_id}`} />
    </Section>
  );
}
