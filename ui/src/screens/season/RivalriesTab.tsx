// The program page's rivalries: the table of the program's rivals beside the story of the chosen
// series. Both sit in the page's two columns, so the tab returns the table and the pane.
import { useEffect } from 'react';

import { commandClient } from '../../api/index.ts';
import type { RivalrySummary } from '../../api/rivals.ts';
import { DataTable, DetailPane, EmptyState, Loaded, MiniBar, ProgramLink, Skeleton, useViewData, type Column } from '../../kit/index.ts';
import { RivalrySeriesPanel } from './RivalrySeriesPanel.tsx';
import { pairCount, resultText, seriesState, shownRival, streakText } from './rivalry-texts.ts';

export function Result({ pointsFor, pointsAgainst }: { pointsFor: number; pointsAgainst: number }) {
  const r = resultText(pointsFor, pointsAgainst);
  return (
    <span className="rivalry-result num">
      <span className={`rivalry-mark ${r.tone}`}>{r.mark}</span> {r.score}
    </span>
  );
}

const COLUMNS: Column<RivalrySummary>[] = [
  {
    key: 'rival',
    label: 'Rival',
    render: (r) => (
      <span className="rival-name">
        <strong>
          <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
        </strong>
        <span className="muted"> · {r.conference}</span>
      </span>
    ),
    sort: (r) => r.school,
  },
  { key: 'since', label: 'Since', align: 'right', render: (r) => <span className="num">{r.since}</span>, sort: (r) => r.since },
  {
    key: 'heat',
    label: 'Heat',
    title: 'Against the hottest rivalry in the league',
    render: (r) => <MiniBar value={r.heat_share * 100} width={48} />,
    sort: (r) => r.heat_share,
  },
  { key: 'series', label: 'Series', render: (r) => seriesState(r.w, r.l), sort: (r) => r.w - r.l },
  {
    key: 'l10',
    label: 'L10',
    title: 'Last 10 meetings',
    hide: 2,
    align: 'right',
    render: (r) => <span className="num">{pairCount(r.last10_w, r.last10_l)}</span>,
    sort: (r) => r.last10_w - r.last10_l,
  },
  {
    key: 'strk',
    label: 'Strk',
    title: 'Streak',
    hide: 2,
    align: 'right',
    render: (r) => <span className="num">{streakText(r.streak)}</span>,
    sort: (r) => r.streak,
  },
  {
    key: 'post',
    label: 'Post',
    title: 'Postseason meetings',
    hide: 1,
    align: 'right',
    render: (r) => <span className="num">{pairCount(r.post_w, r.post_l)}</span>,
    sort: (r) => r.post_w - r.post_l,
  },
  {
    key: 'close',
    label: 'Close',
    title: 'Games decided by three points or fewer',
    hide: 1,
    align: 'right',
    render: (r) => <span className="num">{pairCount(r.close_w, r.close_l)}</span>,
    sort: (r) => r.close_w - r.close_l,
  },
  {
    key: 'last',
    label: 'Last',
    title: 'Last meeting',
    render: (r) =>
      r.last ? (
        <span className="num">
          {r.last.year} <Result pointsFor={r.last.points_for} pointsAgainst={r.last.points_against} />
        </span>
      ) : (
        <span className="faint">—</span>
      ),
    sort: (r) => r.last?.year ?? null,
  },
];

// The page keys the tab by its program, so a list never outlives the program it belongs to.
export interface RivalriesTabProps {
  programId: number;
  school: string;
  version: number;
  selected: number | null;
  onSelect: (rivalId: number) => void;
}

export function RivalriesTab({ programId, school, version, selected, onSelect }: RivalriesTabProps) {
  const rivals = useViewData(() => commandClient.rivals(programId), [programId, version]);
  const rows = rivals.data ?? null;
  const shown = rows ? shownRival(rows, selected) : null;

  useEffect(() => {
    if (shown !== null && shown !== selected) onSelect(shown);
  }, [shown, selected, onSelect]);

  return (
    <>
      <div className="program-main">
        <Loaded state={rivals} rows={4}>
          {(list) =>
            list.length === 0 ? (
              <EmptyState title="No rivals yet" />
            ) : (
              <DataTable
                className="rivals-table"
                compact
                columns={COLUMNS}
                rows={list}
                rowKey={(r) => r.program_id}
                selectedKey={shown}
                onSelect={(r) => onSelect(r.program_id)}
                focusOnSelect
              />
            )
          }
        </Loaded>
      </div>
      {rows === null ? (
        <DetailPane>{rivals.error !== undefined ? <EmptyState title="No rivals yet" /> : <Skeleton rows={6} />}</DetailPane>
      ) : shown === null ? (
        <DetailPane>
          <EmptyState title="No rivals yet" />
        </DetailPane>
      ) : (
        <RivalrySeriesPanel key={shown} programId={programId} school={school} rivalId={shown} version={version} />
      )}
    </>
  );
}
