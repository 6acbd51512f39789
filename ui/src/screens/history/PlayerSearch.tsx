// The search over every rostered player's current ratings, for the nation, a conference or a
// program: filters, a table sorted by overall, and its pages.
import { useState } from 'react';

import { commandClient, type RatingsTableRow, type RecordScope } from '../../api/index.ts';
import {
  Button,
  DataTable,
  EmptyState,
  gradeRank,
  GradeBadge,
  PositionTag,
  ProgramLink,
  Rating,
  RATING_KEYS,
  RATING_LABELS,
  RATING_SHORT_LABELS,
  Loaded,
  SearchInput,
  Select,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import { PlayerLink } from '../players/PlayerLink.tsx';
import { PagerFor, usePaging } from './Pager.tsx';
import { rangeText } from './pager.ts';
import { scopeKey } from './records-meta.ts';
import { RetryLine } from './RetryLine.tsx';
import {
  CLASS_OPTIONS,
  classSort,
  nameSort,
  POSITION_OPTIONS,
  positionSort,
  ratedPlayers,
  ratingFiltered,
  RATING_START,
  type RatingFilters,
} from './player-search.ts';

const COLUMNS: Column<RatingsTableRow>[] = [
  {
    key: 'player',
    label: 'Player',
    render: (p) => (
      <strong>
        <PlayerLink id={p.id}>
          {p.first_name} {p.last_name}
        </PlayerLink>
      </strong>
    ),
    sort: nameSort,
  },
  { key: 'school', label: 'School', render: (p) => <ProgramLink id={p.program_id}>{p.school}</ProgramLink>, sort: (p) => p.school },
  { key: 'conference', label: 'Conference', render: (p) => <span className="muted">{p.conference}</span>, sort: (p) => p.conference },
  { key: 'pos', label: 'Pos', title: 'Position', render: (p) => <PositionTag pos={p.position} quiet />, sort: positionSort },
  { key: 'yr', label: 'Yr', title: 'Class year', render: (p) => p.class, sort: classSort },
  { key: 'ovr', label: 'OVR', title: 'Overall rating', align: 'right', render: (p) => <Rating value={p.ovr} />, sort: (p) => p.ovr },
  { key: 'pot', label: 'Pot', title: 'Potential', align: 'center', render: (p) => <GradeBadge grade={p.potential} />, sort: (p) => gradeRank(p.potential) },
  ...RATING_KEYS.map(
    (key, i): Column<RatingsTableRow> => ({
      key,
      label: RATING_SHORT_LABELS[i]!,
      title: RATING_LABELS[key],
      align: 'right',
      render: (p) => <Rating value={p.ratings[i] ?? null} />,
      sort: (p) => p.ratings[i] ?? null,
    }),
  ),
];

export function PlayerSearch({ scope, programId, version }: { scope: RecordScope; programId: number; version: number }) {
  const players = useViewData(commandClient.playerRatings, [version]);
  const [filters, setFilters] = useState<RatingFilters>(RATING_START);
  const all = players.data ?? [];
  const rows = ratedPlayers(all, scope, filters);
  const paging = usePaging(rows.length, 50);
  // A new scope or version starts again on the first page.
  const key = `${scopeKey(scope)}@${version}`;
  const [pageOf, setPageOf] = useState(key);
  if (pageOf !== key) {
    setPageOf(key);
    paging.setPage(0);
  }
  const change = (f: Partial<RatingFilters>) => {
    setFilters((old) => ({ ...old, ...f }));
    paging.setPage(0);
  };

  const inScope = ratedPlayers(all, scope, RATING_START);

  return (
    <Loaded state={players} failed={(error) => <RetryLine error={error} retry={players.reload} label="Retry ratings" />}>
      {() => (
        <>
          <div className="lb-toolbar">
            <SearchInput value={filters.query} onChange={(query) => change({ query })} placeholder="Player, school, or conference" width={240} />
            <Select label="Position" value={filters.position} options={POSITION_OPTIONS} onChange={(position) => change({ position })} />
            <Select label="Class" value={filters.cls} options={CLASS_OPTIONS} onChange={(cls) => change({ cls })} />
            {ratingFiltered(filters) && (
              <Button variant="quiet" size="sm" onClick={() => change(RATING_START)}>
                Reset
              </Button>
            )}
            <span className="lb-count num">{`${rows.length.toLocaleString('en-US')} players`}</span>
          </div>
          {rows.length === 0 ? (
            <EmptyState title={inScope.length > 0 ? 'No matching players' : 'No rostered players'} />
          ) : (
            <>
              <DataTable
                className="lb-ratings-table"
                compact
                columns={COLUMNS}
                rows={rows}
                rowKey={(p) => p.id}
                defaultSort={{ key: 'ovr', desc: true }}
                onSortChange={() => paging.setPage(0)}
                offset={paging.offset}
                limit={paging.perPage}
                rowClass={(p) => (p.program_id === programId ? 'rank-mine' : undefined)}
              />
              <PagerFor paging={paging} note={rangeText(paging.page, paging.perPage, rows.length)} />
            </>
          )}
        </>
      )}
    </Loaded>
  );
}
