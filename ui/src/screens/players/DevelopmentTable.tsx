// The development report's table: who grew how much, and, for seasons whose growth was recorded
// with its factors, what each factor added, in points or as multipliers.
import type { DevelopmentReport, DevelopmentReportRow } from '../../api/index.ts';
import { ContributionBar, DataTable, Delta, GradeBadge, PositionTag, Rating, type Column } from '../../kit/index.ts';
import {
  className,
  FACTOR_COLUMNS,
  factorCell,
  factorPoints,
  factorSub,
  gainOf,
  gainShown,
  type FactorColumn,
  type Units,
} from './development-report.ts';
import { PlayerLink } from './PlayerLink.tsx';

type Program = DevelopmentReport['program'];

export function GainDelta({ row }: { row: DevelopmentReportRow }) {
  const shown = gainShown(gainOf(row), row.factors !== null);
  return <Delta value={shown.value} digits={shown.digits} />;
}

function FactorCellView({ row, column, units, program }: { row: DevelopmentReportRow; column: FactorColumn; units: Units; program: Program }) {
  const cell = factorCell(row, column, units, program);
  if (cell.kind === 'empty') return null;
  if (cell.kind === 'dash') return <span className="faint dev-dash">—</span>;
  return <ContributionBar value={cell.value} scale={cell.scale} text={cell.text} caption={cell.caption} />;
}

export function developmentColumns(units: Units, program: Program, withFactors: boolean): Array<Column<DevelopmentReportRow>> {
  const columns: Array<Column<DevelopmentReportRow>> = [
    { key: 'pos', label: 'Pos', width: 48, render: (r) => <PositionTag pos={r.position} quiet /> },
    {
      key: 'name',
      label: 'Name',
      render: (r) => (
        <span className="cell-name">
          <span className="name">
            <PlayerLink id={r.player_id}>{r.name}</PlayerLink>
          </span>
          <span className="sub">{className(r.class)}</span>
        </span>
      ),
    },
    {
      key: 'pot',
      label: 'Pot',
      title: 'Potential',
      hide: 2,
      align: 'center',
      sort: (r) => r.expected ?? -1,
      render: (r) => <GradeBadge grade={r.potential} />,
    },
    { key: 'was', label: 'Was', hide: 1, align: 'center', render: (r) => <Rating value={r.ovr_before} /> },
    { key: 'now', label: 'Now', align: 'center', render: (r) => <Rating value={r.ovr_after} /> },
  ];
  if (withFactors) {
    columns.push({
      key: 'grade',
      label: 'Grade',
      title: "His potential's average gain",
      hide: 1,
      sort: (r) => r.expected ?? -1,
      render: (r) => (r.expected === null ? null : <ContributionBar value={r.expected} scale={6} base />),
    });
    for (const c of FACTOR_COLUMNS) {
      columns.push({
        key: c.key,
        label: c.label,
        group: c.group,
        sub: factorSub(c, program),
        hide: c.hide,
        sort: (r) => factorPoints(r, c.key),
        render: (r) => <FactorCellView row={r} column={c} units={units} program={program} />,
      });
    }
  }
  columns.push({ key: 'gain', label: 'Gain', align: 'right', sort: gainOf, render: (r) => (
      <span className="dev-gain">
        <GainDelta row={r} />
      </span>
    ),
  });
  return columns;
}

export function DevelopmentTable({
  rows,
  units,
  program,
  withFactors,
  selected,
  onSelect,
}: {
  rows: readonly DevelopmentReportRow[];
  units: Units;
  program: Program;
  withFactors: boolean;
  selected: number | null;
  onSelect: (id: number) => void;
}) {
  return (
    <DataTable
      // A change of units starts a fresh table, so a chosen sort does not outlive the numbers it sorted.
      key={units}
      className="dev-table"
      columns={developmentColumns(units, program, withFactors)}
      rows={rows}
      rowKey={(r) => r.player_id}
      selectedKey={selected}
      onSelect={(r) => onSelect(r.player_id)}
      defaultSort={{ key: 'gain', desc: true }}
    />
  );
}
