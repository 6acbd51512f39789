// The board of every recruit: segments with their counts, the position, star, rank, distance,
// need and name filters, and the first 400 rows that pass them.
import type { ReactNode } from 'react';

import type { Position, RecruitRow } from '../../api/index.ts';
import { Button, DataTable, POSITIONS, SearchInput, SegmentedControl, Select, type SelectOption } from '../../kit/index.ts';
import { boardColumns, pitchedRowClass, type ColumnContext } from './board-columns.tsx';
import {
  BOARD_LIMIT,
  boardCountText,
  boardSegments,
  DEFAULT_FILTERS,
  filtersDiffer,
  MILE_LIMITS,
  RANK_LIMITS,
  SIGNING_WEEK,
  togglePosition,
  type Board,
  type BoardFilters,
  type BoardSegment,
} from './recruiting-model.ts';

const STAR_OPTIONS: SelectOption<BoardFilters['stars']>[] = [
  { value: 'all', label: 'All' },
  ...(['5', '4', '3', '2', '1'] as const).map((s) => ({ value: s, label: `${s}★` })),
];

const rankOptions = (signing: boolean): SelectOption<number>[] => [
  { value: 0, label: signing ? 'Any place' : 'Any rank' },
  ...RANK_LIMITS.map((n) => ({ value: n, label: signing ? `Line ≤${n}` : `Your rank ≤${n}` })),
];

const MILE_OPTIONS: SelectOption<number>[] = [
  { value: 0, label: 'Any distance' },
  ...MILE_LIMITS.map((n) => ({ value: n, label: `Within ${n.toLocaleString('en-US')} mi` })),
];

const NEED_OPTIONS: SelectOption<BoardFilters['need']>[] = [
  { value: 'all', label: 'Any need' },
  { value: 'high', label: 'High need' },
  { value: 'med', label: 'Med need+' },
];

export interface RecruitBoardProps {
  board: Board;
  week: number;
  segment: BoardSegment;
  onSegment: (s: BoardSegment) => void;
  filters: BoardFilters;
  onFilters: (f: BoardFilters) => void;
  selectedId: number | null;
  onSelect: (r: RecruitRow) => void;
  columns: ColumnContext;
  error?: ReactNode;
}

export function RecruitBoard({ board, week, segment, onSegment, filters, onFilters, selectedId, onSelect, columns, error }: RecruitBoardProps) {
  const signing = week === SIGNING_WEEK;
  const set = (patch: Partial<BoardFilters>) => onFilters({ ...filters, ...patch });
  const pressPosition = (p: Position | null) => set({ positions: p === null ? [] : togglePosition(filters.positions, p) });
  return (
    <div className="recruit-board">
      <div className="toolbar recruit-toolbar">
        <SegmentedControl
          label="Recruits"
          size="sm"
          options={boardSegments(week).map((s) => ({ ...s, count: board.counts[s.value] ?? 0 }))}
          value={segment}
          onChange={onSegment}
        />
        <div className="segmented segmented-sm" role="group" aria-label="Position">
          <button type="button" aria-pressed={filters.positions.length === 0} onClick={() => pressPosition(null)}>
            All
          </button>
          {POSITIONS.map((p) => (
            <button key={p} type="button" aria-pressed={filters.positions.includes(p)} onClick={() => pressPosition(p)}>
              {p}
            </button>
          ))}
        </div>
        <Select label="Stars" compact search={false} options={STAR_OPTIONS} value={filters.stars} onChange={(stars) => set({ stars })} />
        <span className="toolbar-count faint">{boardCountText(board.total)}</span>
      </div>
      <div className="toolbar recruit-toolbar">
        <SearchInput value={filters.search} onChange={(search) => set({ search })} placeholder="Search" width={200} />
        <Select
          label={signing ? 'Your place in line' : 'Your rank'}
          compact
          search={false}
          options={rankOptions(signing)}
          value={filters.rank}
          onChange={(rank) => set({ rank })}
        />
        <Select label="Distance" compact search={false} options={MILE_OPTIONS} value={filters.miles} onChange={(miles) => set({ miles })} />
        <Select label="Need" compact search={false} options={NEED_OPTIONS} value={filters.need} onChange={(need) => set({ need })} />
        {filtersDiffer(filters) && (
          <Button variant="quiet" size="sm" onClick={() => onFilters(DEFAULT_FILTERS)}>
            Clear
          </Button>
        )}
        {error}
      </div>
      <DataTable
        className="recruit-table"
        compact
        columns={boardColumns(columns)}
        rows={board.rows}
        rowKey={(r) => r.id}
        limit={BOARD_LIMIT}
        selectedKey={selectedId}
        onSelect={onSelect}
        focusOnSelect
        rowClass={(r) => [pitchedRowClass(r), columns.reveal?.id === r.id ? `revealing ${columns.reveal.dir}` : ''].filter(Boolean).join(' ') || undefined}
      />
    </div>
  );
}
