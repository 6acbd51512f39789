// A program's games of the year with results and the running record. A played game selects its
// row; one still to play opens its preview. The schedule page adds the "Play" boxes.
import { DataTable, ProgramLink, type Column } from '../../kit/index.ts';
import { useGamePreview } from './GamePreviewProvider.tsx';
import { resultText, weekText, type ScheduleRow } from './schedule-model.ts';

export interface PlayBoxes {
  // The games whose box waits on an answer.
  busy: ReadonlySet<number>;
  onChange: (row: ScheduleRow, on: boolean) => void;
}

export interface ScheduleTableProps {
  rows: readonly ScheduleRow[];
  selectedId?: number | null;
  onSelect?: (row: ScheduleRow) => void;
  play?: PlayBoxes;
}

const BASE_COLUMNS: ReadonlyArray<Column<ScheduleRow>> = [
  { key: 'wk', label: 'Wk', title: 'Week', render: (r) => <span className={r.stage === 'regular' ? 'num' : 'sch-stage'}>{weekText(r)}</span> },
  { key: 'day', label: 'Day', render: (r) => r.weekday },
  {
    key: 'opp',
    label: 'Opponent',
    render: (r) => (
      <span className="sch-opponent">
        <span className="faint sch-site">{r.home ? 'vs' : 'at'}</span>
        <ProgramLink id={r.opponent_id}>{r.opponent}</ProgramLink>
        {r.conference && <span className="sch-mark">Conf</span>}
        {r.rival && <span className="sch-mark">Rival</span>}
      </span>
    ),
  },
  {
    key: 'result',
    label: 'Result',
    render: (r) => <span className={r.won === null ? 'num' : r.won ? 'num good' : 'num bad'}>{resultText(r)}</span>,
  },
  { key: 'record', label: 'Record', align: 'right', render: (r) => <span className="num">{r.record}</span> },
];

function playColumn(play: PlayBoxes): Column<ScheduleRow> {
  return {
    key: 'play',
    label: 'Play',
    title: 'Manage it yourself on Game Day. Sims stop at its day.',
    align: 'center',
    render: (r) => {
      if (r.won !== null) return r.managed ? <span className="faint">Played</span> : null;
      return (
        // The box is not a row press.
        <span className="sch-play" onClick={(e) => e.stopPropagation()}>
          <input
            type="checkbox"
            aria-label={`Play ${r.home ? 'vs' : 'at'} ${r.opponent}`}
            checked={r.managed}
            disabled={play.busy.has(r.id)}
            onChange={(e) => play.onChange(r, e.target.checked)}
          />
        </span>
      );
    },
  };
}

export function ScheduleTable({ rows, selectedId, onSelect, play }: ScheduleTableProps) {
  const openPreview = useGamePreview();
  const columns = play ? [...BASE_COLUMNS, playColumn(play)] : BASE_COLUMNS;
  return (
    <DataTable
      className="schedule-table"
      compact
      columns={columns}
      rows={rows}
      rowKey={(r) => r.id}
      selectedKey={selectedId ?? null}
      onSelect={(r) => (r.won === null ? openPreview(r.id) : onSelect?.(r))}
      arrowSkip={(r) => r.won === null}
      rowClass={(r) => (r.won === null ? 'sch-upcoming' : undefined)}
      focusOnSelect
    />
  );
}
