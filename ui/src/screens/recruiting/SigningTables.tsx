// Signing Day's two lists: the recruits whose line starts with the user ("Your Leads", ticked to
// sign) and those still in play further down their lines ("Waiting On").
import type { RecruitRow } from '../../api/index.ts';
import { DataTable, EmptyState, GradeBadge, PositionTag, SchoolSwatch, Stars, type Column } from '../../kit/index.ts';
import { NeedCell, OvrCell, RecruitName, type RevealMark } from './board-columns.tsx';
import { LineChain } from './LineChain.tsx';
import { midEstimate, potentialOrder } from './recruiting-model.ts';

const shared = (reveal: RevealMark | null): Column<RecruitRow>[] => [
  { key: 'pos', label: 'Pos', render: (r) => <PositionTag pos={r.position} />, sort: (r) => r.position },
  { key: 'name', label: 'Recruit', render: (r) => <RecruitName row={r} />, sort: (r) => `${r.last_name} ${r.first_name}` },
  { key: 'stars', label: 'Stars', render: (r) => <Stars count={r.stars} />, sort: (r) => r.stars },
  { key: 'ovr', label: 'OVR', align: 'center', render: (r) => <OvrCell row={r} reveal={reveal} />, sort: (r) => midEstimate(r.ovr) ?? -1 },
  { key: 'pot', label: 'Pot', title: 'Potential', align: 'center', render: (r) => <GradeBadge grade={r.potential} />, sort: (r) => potentialOrder(r.potential) },
];

function SignCheck({ row, on, onToggle }: { row: RecruitRow; on: boolean; onToggle: () => void }) {
  return (
    <button
      type="button"
      role="checkbox"
      aria-checked={on}
      aria-label={`Sign ${row.first_name} ${row.last_name}`}
      className={on ? 'sign-check tx-sign-check on anim-sign-pop' : 'sign-check tx-sign-check'}
      onClick={(e) => {
        e.stopPropagation();
        onToggle();
      }}
    >
      <svg viewBox="0 0 20 20" aria-hidden="true">
        <path className="check-path" d="M4 10.5l4 4 8-9" fill="none" stroke="currentColor" strokeWidth="2.4" />
      </svg>
    </button>
  );
}

export function LeadsTable({
  rows,
  picks,
  onPicks,
  openSpots,
  selectedId,
  onSelect,
  reveal,
}: {
  rows: readonly RecruitRow[];
  picks: ReadonlySet<number>;
  onPicks: (p: ReadonlySet<number>) => void;
  openSpots: number;
  selectedId: number | null;
  onSelect: (r: RecruitRow) => void;
  reveal: RevealMark | null;
}) {
  if (rows.length === 0) return <EmptyState title={openSpots > 0 ? 'No one picks you first' : 'Roster full'} />;
  const toggle = (id: number) => {
    const next = new Set(picks);
    if (next.has(id)) next.delete(id);
    else next.add(id);
    onPicks(next);
  };
  const columns: Column<RecruitRow>[] = [
    { key: 'sign', label: 'Sign', render: (r) => <SignCheck row={r} on={picks.has(r.id)} onToggle={() => toggle(r.id)} />, sort: (r) => (picks.has(r.id) ? 1 : 0), width: 44 },
    ...shared(reveal),
    { key: 'need', label: 'Need', render: (r) => <NeedCell row={r} />, sort: (r) => r.need ?? 0 },
    {
      key: 'pass',
      label: 'If You Pass',
      title: 'Where he goes if you pass',
      render: (r) =>
        r.line?.next ? (
          <span className="closest">
            <SchoolSwatch colors={r.line.next.colors} size="sm" />
            {r.line.next.school}
          </span>
        ) : (
          <span className="faint">Open market</span>
        ),
      // "Open market" sorts after every school.
      sort: (r) => r.line?.next?.school ?? '\uffff',
    },
  ];
  return (
    <DataTable
      className="recruit-table"
      compact
      columns={columns}
      rows={rows}
      rowKey={(r) => r.id}
      selectedKey={selectedId}
      onSelect={onSelect}
      focusOnSelect
      rowClass={(r) => (picks.has(r.id) ? 'on' : 'sign-unpicked')}
    />
  );
}

export function WaitingTable({
  rows,
  selectedId,
  onSelect,
  reveal,
}: {
  rows: readonly RecruitRow[];
  selectedId: number | null;
  onSelect: (r: RecruitRow) => void;
  reveal: RevealMark | null;
}) {
  if (rows.length === 0) return <EmptyState title="No one you pitched is still in play" />;
  const columns: Column<RecruitRow>[] = [
    ...shared(reveal),
    { key: 'ahead', label: 'Ahead', title: 'Schools ahead of you in his line', align: 'right', render: (r) => <span className="num">{(r.line?.place ?? 1) - 1}</span>, sort: (r) => -(r.line?.place ?? 0) },
    {
      key: 'line',
      label: 'Line',
      hide: 1,
      render: (r) => (r.line ? <LineChain line={r.line} tail={false} maxAhead={r.line.place > 4 ? 1 : 2} /> : null),
    },
  ];
  return <DataTable className="recruit-table" compact columns={columns} rows={rows} rowKey={(r) => r.id} selectedKey={selectedId} onSelect={onSelect} focusOnSelect />;
}
