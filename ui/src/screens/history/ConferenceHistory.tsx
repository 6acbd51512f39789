// A conference's past seasons: its regular-season and tournament champions, its national
// tournament bids and its deepest national run each year.
import { commandClient } from '../../api/index.ts';
import type { ConferenceYear } from '../../api/history.ts';
import { applyNaming, DataTable, EmptyState, LoadFailed, StatTile, TileGrid, useViewData, type Column } from '../../kit/index.ts';
import { finishText } from './coach-career.ts';
import { SchoolCell } from './SchoolCell.tsx';
import { conferenceTotals } from './timeline-model.ts';

function columns(programId: number): Column<ConferenceYear>[] {
  return [
    { key: 'year', label: 'Year', width: 60, render: (y) => <strong className="num">{y.year}</strong>, sort: (y) => y.year },
    {
      key: 'regular',
      label: 'Regular season',
      render: (y) =>
        y.regular ? (
          <span>
            <strong>
              <SchoolCell id={y.regular.program_id} school={y.regular.school} mine={y.regular.program_id === programId} />
            </strong>{' '}
            <span className="faint num">{`${y.regular.conf_w}-${y.regular.conf_l} in conference`}</span>
          </span>
        ) : (
          '—'
        ),
    },
    {
      key: 'tournament',
      label: 'Tournament',
      render: (y) =>
        y.tournament ? <SchoolCell id={y.tournament.program_id} school={y.tournament.school} mine={y.tournament.program_id === programId} /> : '—',
    },
    { key: 'bids', label: 'Bids', title: 'Teams in the national tournament', align: 'right', render: (y) => <span className="num">{y.bids}</span>, sort: (y) => y.bids },
    {
      key: 'deepest',
      label: 'Deepest run',
      render: (y) =>
        y.deepest ? (
          <span>
            <SchoolCell id={y.deepest.program_id} school={y.deepest.school} mine={y.deepest.program_id === programId} />{' '}
            <span className="muted">{finishText(y.deepest.finish)}</span>
          </span>
        ) : (
          <span className="faint">No bids</span>
        ),
    },
  ];
}

export function ConferenceHistory({
  conference,
  programId,
  version,
  summary = false,
}: {
  conference: number;
  programId: number;
  version: number;
  summary?: boolean;
}) {
  const years = useViewData(() => commandClient.conferenceHistory(conference), [], { scope: `${conference}:${version}` });
  const rows = years.data;
  if (!rows) return <LoadFailed error={years.error} retry={years.reload} />;
  if (rows.length === 0) return <EmptyState title="No completed seasons" />;
  const t = conferenceTotals(rows);
  return (
    <div className="conference-history-view stack">
      {summary && (
        <TileGrid columns={4}>
          <StatTile label="Seasons" value={t.seasons} numeric />
          <StatTile label="National bids" value={t.bids} numeric />
          <StatTile label="National titles" value={t.titles} numeric />
          <StatTile label={applyNaming('National Semifinals seasons')} value={t.semifinals} numeric />
        </TileGrid>
      )}
      <DataTable className="conference-history" compact columns={columns(programId)} rows={rows} rowKey={(y) => y.year} />
    </div>
  );
}
