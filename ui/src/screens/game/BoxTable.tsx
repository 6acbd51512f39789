// One team's box: its players' lines, then the totals row.
import { DataTable, type Column } from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { BOX_COLUMNS, type BoxRow } from './box-score-model.ts';

export function BoxTable({ lines, totals }: { lines: readonly BoxRow[]; totals: BoxRow }) {
  const isTotal = (row: BoxRow) => row === totals;
  const columns: Column<BoxRow>[] = [
    {
      key: 'player',
      label: 'Player',
      render: (row) =>
        isTotal(row) ? (
          <strong>Totals</strong>
        ) : (
          <span className="box-player">
            <PlayerLink id={row.player_id}>{row.name}</PlayerLink>
            {row.position !== '' && <span className="faint box-pos">{row.position}</span>}
          </span>
        ),
    },
    ...BOX_COLUMNS.map(
      (c): Column<BoxRow> => ({
        key: c.key,
        label: c.label,
        title: c.title,
        align: 'right',
        render: (row) => <span className="num">{c.text(row, isTotal(row))}</span>,
      }),
    ),
  ];
  return (
    <DataTable
      className="box-table"
      compact
      columns={columns}
      rows={[...lines, totals]}
      rowKey={(row) => (isTotal(row) ? 'totals' : row.player_id)}
      rowClass={(row) => (isTotal(row) ? 'box-total-row' : row.started ? undefined : 'sub-row')}
    />
  );
}
