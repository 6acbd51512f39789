// The pitching weeks' home base: the week bar over the lists and the targets table.
import type { RecruitRow } from '../../api/index.ts';
import { Button, DataTable, EmptyState } from '../../kit/index.ts';
import { pitchedRowClass, targetColumns, type ColumnContext } from './board-columns.tsx';
import { weekBar } from './recruiting-model.ts';

export function WeekBar({
  rows,
  week,
  openSpots,
  busy,
  onReport,
  onSuggest,
}: {
  rows: readonly RecruitRow[];
  week: number;
  openSpots: number;
  busy: boolean;
  onReport: () => void;
  onSuggest: () => void;
}) {
  const bar = weekBar(rows, week, openSpots);
  const pct = Math.min(100, (bar.meter.value / bar.meter.max) * 100);
  return (
    <section className="week-bar">
      <div className="week-bar-text">
        <span className="eyebrow">{bar.eyebrow}</span>
        <h2>{bar.heading}</h2>
      </div>
      <div className="meter week-bar-meter">
        <div className="meter-head">
          <span>Leads / spots</span>
          <span className="num">
            {bar.meter.value} / {bar.meter.max}
            {bar.meter.past > 0 && <span className="good"> +{bar.meter.past} past your spots</span>}
          </span>
        </div>
        <div className="meter-track" role="meter" aria-label="Leads / spots" aria-valuemin={0} aria-valuemax={bar.meter.max} aria-valuenow={bar.meter.value}>
          <div className="meter-fill" style={{ width: `${pct}%` }} />
        </div>
      </div>
      <div className="week-bar-actions">
        {week >= 2 && (
          <Button disabled={busy} onClick={onReport}>
            Week {week - 1} Report
          </Button>
        )}
        <Button disabled={busy} title="Add the recruits a staff in your place would chase" onClick={onSuggest}>
          Add Suggested
        </Button>
      </div>
    </section>
  );
}

export function TargetsTable({
  rows,
  columns,
  selectedId,
  onSelect,
  onSuggest,
  onBoard,
}: {
  rows: readonly RecruitRow[];
  columns: ColumnContext;
  selectedId: number | null;
  onSelect: (r: RecruitRow) => void;
  onSuggest: () => void;
  onBoard: () => void;
}) {
  if (rows.length === 0) {
    return (
      <EmptyState title="No targets">
        <div className="empty-actions">
          <Button variant="primary" onClick={onSuggest}>
            Add Suggested
          </Button>
          <Button onClick={onBoard}>Open Board</Button>
        </div>
      </EmptyState>
    );
  }
  return (
    <DataTable
      className="recruit-table"
      compact
      columns={targetColumns(columns)}
      rows={rows}
      rowKey={(r) => r.id}
      selectedKey={selectedId}
      onSelect={onSelect}
      focusOnSelect
      rowClass={(r) => [pitchedRowClass(r), columns.reveal?.id === r.id ? `revealing ${columns.reveal.dir}` : ''].filter(Boolean).join(' ') || undefined}
    />
  );
}
