// The preseason position board: every player's overall at all five positions, who would be
// better elsewhere, the depth at each position, and a move with one press.
import { useEffect, useState } from 'react';

import { commandClient, type Position, type PositionBoardEntry } from '../../api/index.ts';
import {
  DataTable,
  DetailPane,
  displayRating,
  EmptyState,
  ErrorLine,
  GradeBadge,
  Loaded,
  PageHeader,
  POSITIONS,
  PositionTag,
  useAction,
  useToast,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { classRank, positionRank } from '../players/roster-model.ts';
import { PositionsPanel } from './PositionsPanel.tsx';
import { bestHint, depth, moveToast, movedCount, ovrAt } from './positions-model.ts';

function changeCell(r: PositionBoardEntry) {
  if (r.listed !== r.original)
    return (
      <span className="pos-moved">
        {r.original} → <strong>{r.listed}</strong>
      </span>
    );
  const hint = bestHint(r);
  if (!hint) return null;
  return (
    <span className="pos-hint" title={`${displayRating(ovrAt(r, hint))} at ${hint}, ${displayRating(ovrAt(r, r.listed))} at ${r.listed}`}>
      Best at {hint}
    </span>
  );
}

const COLUMNS: Column<PositionBoardEntry>[] = [
  { key: 'pos', label: 'Pos', width: 48, render: (r) => <PositionTag pos={r.listed} quiet />, sort: (r) => positionRank(r.listed) },
  {
    key: 'name',
    label: 'Name',
    render: (r) => (
      <strong className="name">
        <PlayerLink id={r.id}>{r.name}</PlayerLink>
      </strong>
    ),
    sort: (r) => r.name,
  },
  { key: 'yr', label: 'Yr', render: (r) => <span className="muted">{r.class}</span>, sort: (r) => classRank(r.class) },
  { key: 'pot', label: 'Pot', title: 'Potential', hide: 2, render: (r) => <GradeBadge grade={r.potential || null} />, sort: (r) => r.potential },
  {
    key: 'change',
    label: 'Change',
    render: changeCell,
    // The moved first, then the hinted, then the rest.
    sort: (r) => (r.listed !== r.original ? 0 : bestHint(r) ? 1 : 2),
  },
  ...POSITIONS.map(
    (pos): Column<PositionBoardEntry> => ({
      key: pos,
      label: pos,
      title: `OVR at ${pos}`,
      align: 'right',
      render: (r) => <span className={r.listed === pos ? 'rating-plain num' : 'rating-plain num faint'}>{displayRating(ovrAt(r, pos))}</span>,
      sort: (r) => ovrAt(r, pos),
    }),
  ),
];

export function PositionsPage({ eyebrow, actions, version, roster, onChanged }: ViewProps) {
  const loaded = useViewData(commandClient.positionBoard, [version]);
  const [board, setBoard] = useState<PositionBoardEntry[] | null>(null);
  const [selectedId, setSelectedId] = useState<number | null>(null);
  const action = useAction();
  const toast = useToast();
  useEffect(() => {
    if (loaded.data) setBoard(loaded.data);
  }, [loaded.data]);

  const move = async (row: PositionBoardEntry, pos: Position) => {
    const next = await action.run(() => commandClient.relistPlayer(row.id, pos));
    if (!next) return;
    setBoard(next);
    toast(moveToast(next.find((r) => r.id === row.id) ?? row, pos));
    onChanged();
  };

  const header = <PageHeader eyebrow={eyebrow} title="Positions">{actions}</PageHeader>;
  if (!board) {
    return (
      <>
        {header}
        <Loaded state={loaded}>{() => null}</Loaded>
      </>
    );
  }
  const selected = board.find((r) => r.id === selectedId) ?? board[0] ?? null;
  const moved = movedCount(board);
  const player = selected ? (roster?.players.find((p) => p.id === selected.id) ?? null) : null;

  return (
    <>
      {header}
      <ErrorLine error={loaded.error ?? action.error} />
      <div className="view-split positions-layout">
        <div className="positions-main">
          <div className="pos-depth">
            {depth(board).map((d) => (
              <span key={d.pos} className={d.thin ? 'pos-depth-item thin' : 'pos-depth-item'} title={d.thin ? `Thin at ${d.pos}` : undefined}>
                <span className="eyebrow">{d.pos}</span> <span className="num">{d.count}</span>
              </span>
            ))}
            <span className="pos-moves muted">{moved === 0 ? 'No changes' : `${moved} moved`}</span>
          </div>
          <DataTable
            className="positions-table"
            compact
            columns={COLUMNS}
            rows={board}
            rowKey={(r) => r.id}
            defaultSort={{ key: 'pos', desc: false }}
            selectedKey={selected?.id ?? null}
            onSelect={(r) => setSelectedId(r.id)}
            focusOnSelect
          />
        </div>
        {selected ? (
          <PositionsPanel row={selected} player={player} program={roster?.program ?? null} busy={action.busy} onMove={(pos) => void move(selected, pos)} />
        ) : (
          <DetailPane>
            <EmptyState title="No players" />
          </DetailPane>
        )}
      </div>
    </>
  );
}
