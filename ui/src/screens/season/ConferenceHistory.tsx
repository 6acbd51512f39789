// The conference's past seasons in brief: its champions, its tournament bids and its deepest run.
import { commandClient } from '../../api/index.ts';
import type { ConferenceYear, TeamSeasonEntry } from '../../api/history.ts';
import { DataTable, EmptyState, finishLabel, Loaded, ProgramLink, useViewData, type Column } from '../../kit/index.ts';

const team = (t: TeamSeasonEntry | null, extra?: string) =>
  t ? (
    <span>
      <ProgramLink id={t.program_id}>{t.school}</ProgramLink>
      {extra && <span className="muted"> · {extra}</span>}
    </span>
  ) : (
    <span className="faint">—</span>
  );

const COLUMNS: Column<ConferenceYear>[] = [
  { key: 'year', label: 'Year', render: (y) => <strong className="num">{y.year}</strong>, sort: (y) => y.year },
  { key: 'regular', label: 'Regular season', render: (y) => team(y.regular, y.regular ? `${y.regular.conf_w}-${y.regular.conf_l}` : undefined) },
  { key: 'tournament', label: 'Tournament', render: (y) => team(y.tournament) },
  { key: 'bids', label: 'Bids', title: 'National tournament bids', align: 'right', render: (y) => <span className="num">{y.bids}</span>, sort: (y) => y.bids },
  { key: 'deepest', label: 'Deepest run', render: (y) => team(y.deepest, y.deepest ? finishLabel[y.deepest.finish] : undefined) },
];

export function ConferenceHistory({ conferenceId, version }: { conferenceId: number; version: number }) {
  const years = useViewData(() => commandClient.conferenceHistory(conferenceId), [conferenceId, version]);
  return (
    <Loaded state={years}>
      {(rows) =>
        rows.length === 0 ? (
          <EmptyState title="No completed seasons" />
        ) : (
          <DataTable className="conference-history" compact columns={COLUMNS} rows={rows} rowKey={(y) => y.year} defaultSort={{ key: 'year', desc: true }} />
        )
      }
    </Loaded>
  );
}
