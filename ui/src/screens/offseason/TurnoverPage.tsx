// The roster turnover's two pages: who is leaving (seniors and early draft entrants, with their
// pick and their place among the school's legends), and the returning players the coach may cut.
import { useState } from 'react';

import { commandClient, type RosterPlayer } from '../../api/index.ts';
import {
  DataTable,
  DetailPane,
  EmptyState,
  MiniBar,
  PageHeader,
  Skeleton,
  StatTile,
  TileGrid,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { ROSTER_COLUMNS } from '../players/roster-columns.tsx';
import { CutPanel } from './CutPanel.tsx';
import { DeparturePanel } from './DeparturePanel.tsx';
import { chosenOrFirst, isLeaving, legacyMarks, leavingSort, leavingText, openSlots, type LegacyMark } from './turnover-model.ts';

export type TurnoverMode = 'departures' | 'cuts';

const base = (key: string) => ROSTER_COLUMNS.find((c) => c.key === key)!;

const NOTES: Readonly<Record<TurnoverMode, string>> = {
  departures: 'Seniors graduate and early entrants leave for the draft. Next, review your returning players before recruiting.',
  cuts: 'Cuts are optional and permanent. Each cut opens another roster slot for recruiting.',
};

const LEAVING: Column<RosterPlayer> = {
  key: 'leaving',
  label: 'Leaving',
  render: (p) => <span title={p.draft?.early ? 'Declared for the draft' : undefined}>{leavingText(p)}</span>,
  sort: leavingSort,
};

function legacyColumn(marks: ReadonlyMap<number, LegacyMark>): Column<RosterPlayer> {
  return {
    key: 'legacy',
    label: 'Legacy',
    title: 'Mount Rushmore score: 60% win shares, 30% awards, 10% team success, against the school\u2019s best',
    render: (p) => {
      const m = marks.get(p.id);
      if (!m) return <span className="muted">—</span>;
      return (
        <span className="legacy-cell">
          <MiniBar value={m.score} width={48} />
          <span className="num">{m.score}</span>
          <span className="muted num" title="All-time rank at this school">
            #{m.rank}
          </span>
        </span>
      );
    },
    sort: (p) => marks.get(p.id)?.score ?? null,
  };
}

export function TurnoverPage({ mode, eyebrow, actions, version, roster, onChanged, onBusy }: ViewProps & { mode: TurnoverMode }) {
  const [clicked, setClicked] = useState<number | null>(null);
  // A failure only drops the legacy column.
  const candidates = useViewData(mode === 'departures' ? () => commandClient.rushmoreCandidates() : null, [mode, version]);
  const marks = candidates.data && candidates.error === undefined ? legacyMarks(candidates.data) : null;

  const players = roster?.players ?? [];
  const leaving = players.filter(isLeaving);
  const returning = players.filter((p) => !isLeaving(p));
  const listed = mode === 'departures' ? leaving : returning;
  const selected = chosenOrFirst(listed, clicked);

  const columns: Column<RosterPlayer>[] = [
    base('pos'),
    base('name'),
    base('yr'),
    ...(mode === 'departures' ? [LEAVING] : []),
    base('ovr'),
    base('pot'),
    ...(mode === 'departures' && marks ? [legacyColumn(marks)] : []),
  ];

  return (
    <>
      <PageHeader eyebrow={eyebrow} title={mode === 'departures' ? 'Departing Players' : 'Cut Players'}>
        {actions}
      </PageHeader>
      {roster === null ? (
        <Skeleton />
      ) : (
        <div className="view-split roster-layout">
          <div className="roster-main">
            <TileGrid columns={3} dense>
              <StatTile label="Departing" value={leaving.length} numeric />
              <StatTile label="Returning" value={returning.length} numeric />
              <StatTile label="Open Slots" value={openSlots(returning.length)} numeric />
            </TileGrid>
            <p className="muted turnover-note">{NOTES[mode]}</p>
            {listed.length > 0 && (
              <DataTable
                key={mode}
                className="turnover-table"
                columns={columns}
                rows={listed}
                rowKey={(p) => p.id}
                defaultSort={{ key: 'pos', desc: false }}
                selectedKey={selected?.id ?? null}
                onSelect={(p) => setClicked(p.id)}
                focusOnSelect
              />
            )}
          </div>
          {!selected ? (
            <DetailPane>
              <EmptyState title={mode === 'departures' ? 'No departing players' : 'No returning players'} />
            </DetailPane>
          ) : mode === 'departures' ? (
            <DeparturePanel player={selected} program={roster.program} version={version} />
          ) : (
            <CutPanel key={selected.id} player={selected} program={roster.program} onChanged={onChanged} onBusy={onBusy} />
          )}
        </div>
      )}
    </>
  );
}
