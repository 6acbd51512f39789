// A program's completed seasons: what it has won, then one row per season.
import { commandClient } from '../../api/index.ts';
import type { SeasonRow } from '../../api/odds.ts';
import { DataTable, Delta, EmptyState, finishLabel, formatSigned, Loaded, StatTile, TileGrid, useViewData, type Column } from '../../kit/index.ts';
import { historyTotals, pointsPerGame } from './program-history.ts';

const tenths = (v: number | null) => (v === null ? '—' : v.toFixed(1));
const diff = (s: SeasonRow) => {
  const f = pointsPerGame(s.points_for, s);
  const a = pointsPerGame(s.points_against, s);
  return f === null || a === null ? null : f - a;
};

const COLUMNS: Column<SeasonRow>[] = [
  { key: 'year', label: 'Year', render: (s) => <strong className="num">{s.year}</strong>, sort: (s) => s.year },
  { key: 'wl', label: 'W-L', align: 'right', render: (s) => <span className="num">{`${s.w}-${s.l}`}</span>, sort: (s) => s.w },
  { key: 'ppg', label: 'PPG', align: 'right', render: (s) => <span className="num">{tenths(pointsPerGame(s.points_for, s))}</span>, sort: (s) => pointsPerGame(s.points_for, s) ?? 0 },
  {
    key: 'oppg',
    label: 'Opp PPG',
    align: 'right',
    render: (s) => <span className="num">{tenths(pointsPerGame(s.points_against, s))}</span>,
    sort: (s) => pointsPerGame(s.points_against, s) ?? 0,
  },
  {
    key: 'diff',
    label: 'Diff',
    align: 'right',
    render: (s) => {
      const d = diff(s);
      return <span className={`num ${d === null || Math.abs(d) < 0.05 ? 'muted' : d > 0 ? 'good' : 'bad'}`}>{d === null ? '—' : formatSigned(d, 1)}</span>;
    },
    sort: (s) => diff(s) ?? 0,
  },
  { key: 'conf', label: 'Conf', align: 'right', render: (s) => <span className="num">{`${s.conf_w}-${s.conf_l}`}</span>, sort: (s) => s.conf_w },
  { key: 'rank', label: 'Conf Rank', align: 'right', render: (s) => <span className="num">{s.conf_rank}</span>, sort: (s) => -s.conf_rank },
  { key: 'net', label: 'NET', align: 'right', render: (s) => <span className="num">{s.net_rank ?? '—'}</span>, sort: (s) => (s.net_rank === null ? -1e9 : -s.net_rank) },
  { key: 'finish', label: 'Finish', render: (s) => finishLabel[s.finish] ?? '', sort: (s) => s.finish },
  {
    key: 'prestige',
    label: 'Prestige',
    align: 'right',
    render: (s) => (
      <span className="num">
        {s.prestige_after}
        {s.prestige_after !== s.prestige_before && (
          <>
            {' '}
            <Delta value={s.prestige_after - s.prestige_before} />
          </>
        )}
      </span>
    ),
    sort: (s) => s.prestige_after,
  },
  { key: 'coach', label: 'Coach', render: (s) => s.coach ?? '—', sort: (s) => s.coach ?? '' },
  {
    key: 'class',
    label: 'Class Rank',
    title: 'National recruiting class rank for signees in this year',
    align: 'right',
    render: (s) => <span className="num">{s.class_rank ?? '—'}</span>,
    sort: (s) => (s.class_rank === null ? -1e9 : -s.class_rank),
  },
];

export function ProgramHistory({ programId, version }: { programId: number; version: number }) {
  const seasons = useViewData(() => commandClient.programHistory(programId), [programId, version]);
  return (
    <Loaded state={seasons}>
      {(rows) => {
        if (rows.length === 0) return <EmptyState title="No completed seasons" />;
        const t = historyTotals(rows);
        return (
          <div className="program-history">
            <TileGrid columns={5}>
              <StatTile label="Record" value={`${t.w}-${t.l}`} numeric />
              <StatTile label="Tournaments" value={t.tournaments} numeric />
              <StatTile label="National Semifinals" value={t.semifinals} numeric />
              <StatTile label="Conf titles" value={t.confTitles} numeric />
              <StatTile label="Titles" value={t.titles} tone="team" numeric />
            </TileGrid>
            <DataTable className="program-history-table" compact columns={COLUMNS} rows={rows} rowKey={(s) => s.year} defaultSort={{ key: 'year', desc: true }} />
          </div>
        );
      }}
    </Loaded>
  );
}
