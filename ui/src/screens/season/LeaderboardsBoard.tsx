// One category's leaders: the short card of the boards grid, and the full board with its
// search, position and order filters and its pages.
import { useState } from 'react';

import type { LeaderBoard, LeaderRow } from '../../api/index.ts';
import { Button, DataTable, EmptyState, Icon, PositionTag, ProgramLink, SearchInput, Section, SegmentedControl, Toggle, type Column } from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { LeaderboardsPager, PAGE_SIZES } from './LeaderboardsPager.tsx';
import { boardFiltered, boardPositions, boardRows, boardValueText, BOARD_START, pageCount, VOLUME_TITLES, type BoardFilters, type BoardSort } from './leaderboards-boards.ts';

const CARD_ROWS = 5;
const rowKey = (r: LeaderRow) => `${r.player_id}-${r.years}`;

export function LeaderBoardCard({ board, programId, onOpen }: { board: LeaderBoard; programId: number; onOpen: () => void }) {
  return (
    <div className="lb-card">
      <button type="button" className="lb-card-head" aria-label={`${board.title}: full ranking`} onClick={onOpen}>
        <span className="lb-card-name">
          <strong>{board.stat}</strong>
          {board.title !== board.stat && <span className="lb-card-title">{board.title}</span>}
        </span>
        <span className="lb-card-open">
          Full list <Icon name="right" size={12} />
        </span>
      </button>
      {board.rows.length === 0 ? (
        <p className="faint lb-card-empty">No qualifiers</p>
      ) : (
        <ol className="board">
          {board.rows.slice(0, CARD_ROWS).map((r) => (
            <li key={rowKey(r)} className={r.program_id === programId ? 'lb-mine' : undefined}>
              <span className="num faint">{r.rank}</span>
              <span className="lb-card-player">
                <PlayerLink id={r.player_id}>{r.name}</PlayerLink>
                <span className="lb-card-school">
                  <ProgramLink id={r.program_id} bare>
                    {r.school}
                  </ProgramLink>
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

function boardColumns(board: LeaderBoard, programId: number): Column<LeaderRow>[] {
  return [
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
    { key: 'volume', label: board.volume, title: VOLUME_TITLES[board.volume], align: 'right', render: (r) => <span className="num">{r.volume}</span> },
    {
      key: 'value',
      label: board.stat,
      title: board.title,
      align: 'right',
      render: (r) => <strong className="num">{boardValueText(board.format, r.value)}</strong>,
    },
  ];
}

export function LeaderBoardFull({ board, programId }: { board: LeaderBoard; programId: number }) {
  const [filters, setFilters] = useState<BoardFilters>(BOARD_START);
  const [perPage, setPerPage] = useState<number>(PAGE_SIZES[0]);
  const [page, setPage] = useState(0);
  // Every change of a filter, the order or the page size goes back to the first page.
  const change = (f: Partial<BoardFilters>) => {
    setFilters((old) => ({ ...old, ...f }));
    setPage(0);
  };
  const rows = boardRows(board.rows, filters, programId);
  const pages = pageCount(rows.length, perPage);
  const at = Math.min(page, pages - 1);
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
            columns={boardColumns(board, programId)}
            rows={rows}
            rowKey={rowKey}
            offset={at * perPage}
            limit={perPage}
            rowClass={(r) => (r.program_id === programId ? 'rank-mine' : undefined)}
          />
          <LeaderboardsPager
            page={at}
            pages={pages}
            perPage={perPage}
            onPage={setPage}
            onPerPage={(n) => {
              setPerPage(n);
              setPage(0);
            }}
          />
        </>
      )}
    </Section>
  );
}
