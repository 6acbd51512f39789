// One category's leaders: the short card of the boards grid (10 or 5 rows, the years for
// spans of several seasons), and the full board with its search, position and order filters
// and its pages.
import { useState } from 'react';

import type { LeaderBoard as LeaderBoardData, LeaderRow } from '../../api/index.ts';
import { Button, DataTable, EmptyState, Icon, PositionTag, ProgramLink, SearchInput, Section, SegmentedControl, Toggle, type Column } from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { PagerFor, usePaging } from './Pager.tsx';
import { PAGE_SIZES } from './pager.ts';
import { boardFiltered, boardPositions, boardRows, boardValueText, BOARD_START, VOLUME_TITLES, type BoardFilters, type BoardSort } from './record-boards.ts';

const rowKey = (r: LeaderRow) => `${r.player_id}-${r.years}`;

export interface LeaderBoardCardProps {
  board: LeaderBoardData;
  showYears: boolean;
  programId: number;
  limit: number;
  showSchool?: boolean;
  onOpen?: () => void;
}

export function LeaderBoardCard({ board, showYears, programId, limit, showSchool = true, onOpen }: LeaderBoardCardProps) {
  const name = (
    <span className="lb-card-name">
      <strong>{board.stat}</strong>
      {board.title !== board.stat && <span className="lb-card-title">{board.title}</span>}
    </span>
  );
  return (
    <div className="lb-card">
      {onOpen ? (
        <button type="button" className="lb-card-head" aria-label={`${board.title}: full ranking`} onClick={onOpen}>
          {name}
          <span className="lb-card-open">
            Full list <Icon name="right" size={12} />
          </span>
        </button>
      ) : (
        <div className="lb-card-head">{name}</div>
      )}
      {board.rows.length === 0 ? (
        <p className="faint lb-card-empty">No qualifiers</p>
      ) : (
        <ol className="board">
          {board.rows.slice(0, limit).map((r) => (
            <li key={rowKey(r)} className={r.program_id === programId ? 'lb-mine' : undefined}>
              <span className="num faint">{r.rank}</span>
              <span className="lb-card-player">
                <PlayerLink id={r.player_id}>{r.name}</PlayerLink>
                <span className="lb-card-school">
                  {showSchool && (
                    <ProgramLink id={r.program_id} bare>
                      {r.school}
                    </ProgramLink>
                  )}
                  {showYears && r.years && `${showSchool ? ' · ' : ''}${r.years}`}
                </span>
              </span>
              <strong className="num">{boardValueText(board.format, r.value)}</strong>
            </li>
          ))}
        </ol>
      )}
    </div>
  );
}

const SORTS: ReadonlyArray<{ value: BoardSort; label: string }> = [
  { value: 'rank', label: 'Rank' },
  { value: 'name', label: 'Player A–Z' },
  { value: 'school', label: 'School A–Z' },
];

function boardColumns(board: LeaderBoardData, programId: number, showYears: boolean): Column<LeaderRow>[] {
  const columns: Column<LeaderRow>[] = [
    { key: 'rank', label: 'Rank', width: 65, render: (r) => <span className="num">{r.rank}</span> },
    {
      key: 'player',
      label: 'Player',
      render: (r) => (
        <span className="lb-player">
          <strong>
            <PlayerLink id={r.player_id}>{r.name}</PlayerLink>
          </strong>
          {r.program_id === programId && <span className="lb-yours">Your program</span>}
        </span>
      ),
    },
    { key: 'school', label: 'School', render: (r) => <ProgramLink id={r.program_id}>{r.school}</ProgramLink> },
    { key: 'pos', label: 'Pos', width: 55, render: (r) => <PositionTag pos={r.position} quiet /> },
    ...(showYears ? [{ key: 'years', label: 'Years', render: (r: LeaderRow) => <span className="num">{r.years}</span> }] : []),
    { key: 'volume', label: board.volume, title: VOLUME_TITLES[board.volume], align: 'right', render: (r) => <span className="num">{r.volume}</span> },
    {
      key: 'value',
      label: board.stat,
      title: board.title,
      align: 'right',
      render: (r) => <strong className="num">{boardValueText(board.format, r.value)}</strong>,
    },
  ];
  return columns;
}

export function LeaderBoard({ board, programId, showYears }: { board: LeaderBoardData; programId: number; showYears: boolean }) {
  const [filters, setFilters] = useState<BoardFilters>(BOARD_START);
  // Every change of a filter, the order or the page size goes back to the first page.
  const change = (f: Partial<BoardFilters>) => {
    setFilters((old) => ({ ...old, ...f }));
    paging.setPage(0);
  };
  const rows = boardRows(board.rows, filters, programId);
  const paging = usePaging(rows.length, PAGE_SIZES[0]);
  const positions = boardPositions(board.rows);

  return (
    <Section label={board.title} count={board.rows.length}>
      <div className="lb-toolbar">
        <SearchInput value={filters.query} onChange={(query) => change({ query })} placeholder="Player, school, or year" width={220} />
        {positions.length > 1 && (
          <SegmentedControl
            label="Listed position"
            size="sm"
            options={[{ value: 'all', label: 'All' }, ...positions.map((p) => ({ value: p, label: p }))]}
            value={filters.position}
            onChange={(position) => change({ position })}
          />
        )}
        <SegmentedControl label="Sort" size="sm" options={SORTS} value={filters.sort} onChange={(sort) => change({ sort })} />
        <Toggle checked={filters.mine} onChange={(mine) => change({ mine })}>
          Your program
        </Toggle>
        {boardFiltered(filters) && (
          <>
            <Button variant="quiet" size="sm" onClick={() => change(BOARD_START)}>
              Reset
            </Button>
            <span className="lb-count num">
              {rows.length} of {board.rows.length}
            </span>
          </>
        )}
      </div>
      {rows.length === 0 ? (
        <EmptyState title={board.rows.length > 0 ? 'No matching entries' : 'No qualifiers'} />
      ) : (
        <>
          <DataTable
            className="lb-board-table"
            compact
            columns={boardColumns(board, programId, showYears)}
            rows={rows}
            rowKey={rowKey}
            offset={paging.offset}
            limit={paging.perPage}
            rowClass={(r) => (r.program_id === programId ? 'rank-mine' : undefined)}
          />
          <PagerFor paging={paging} />
        </>
      )}
    </Section>
  );
}
