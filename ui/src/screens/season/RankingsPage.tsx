// The national rankings: the NET (top 25 or everyone), the computer poll and the preseason poll,
// with the standings panel of the chosen program beside the NET and computer tables.
import { useMemo, useState } from 'react';

import { commandClient, type ConferenceStandings, type PollRow, type StandingsOddsEntry } from '../../api/index.ts';
import { DataTable, EmptyState, Loaded, PageHeader, Select, useViewData } from '../../kit/index.ts';
import type { ViewProps } from '../../shell/view-props.ts';
import { computerColumns, netColumns, POLL_COLUMNS } from './rankings-columns.tsx';
import {
  anyNetRank,
  computerTable,
  netTable,
  pollTable,
  rankingChoices,
  rankingRows,
  selectedRanking,
  shownChoice,
  type RankingRow,
  type RankingsChoice,
} from './rankings-model.ts';
import { StandingsDetail } from './StandingsDetail.tsx';
import { largestDiff } from './standings-model.ts';

export function RankingsPage({ programId, eyebrow, actions, version }: ViewProps) {
  const standings = useViewData(commandClient.standings, [version]);
  const loaded = standings.data;
  // The odds follow the table; a failure only leaves their columns out.
  const odds = useViewData(loaded ? commandClient.standingsOdds : null, [version, loaded !== undefined]);
  const poll = useViewData(() => commandClient.preseasonPoll(), [version]);
  const programs = useViewData(commandClient.listPrograms, [version]);
  const [chosen, setChosen] = useState<RankingsChoice | null>(null);
  const [picked, setPicked] = useState<number | null>(null);

  const oddsList = odds.error === undefined ? odds.data : null;
  const rows = useMemo(() => rankingRows(loaded ?? [], oddsList), [loaded, oddsList]);
  const nicknames = useMemo(() => new Map((programs.data ?? []).map((p) => [p.id, p.nickname])), [programs.data]);
  const pollRows = poll.data ?? [];
  // The poll decides the opening table, so the page waits for its answer (or its failure).
  const ready = loaded !== undefined && (poll.data !== undefined || poll.error !== undefined);
  const anyNet = anyNetRank(rows);
  const choice = shownChoice(chosen, anyNet, pollRows.length);

  return (
    <>
      <PageHeader eyebrow={eyebrow} title="Rankings">
        {ready && (
          <Select
            label="Rankings"
            width={220}
            value={choice}
            options={rankingChoices(pollRows.length)}
            onChange={(c) => {
              setChosen(c);
              setPicked(null);
            }}
          />
        )}
        {actions}
      </PageHeader>
      <Loaded state={{ data: ready ? loaded : undefined, error: standings.error ?? poll.error }}>
        {(conferences) =>
          choice === 'poll_top' || choice === 'poll_all' ? (
            <PollTable rows={pollTable(pollRows, choice === 'poll_top')} programId={programId} />
          ) : !anyNet ? (
            <EmptyState title="Rankings available once games are played" />
          ) : (
            <RankedTable
              key={choice}
              choice={choice}
              rows={rows}
              conferences={conferences}
              odds={oddsList ?? null}
              programId={programId}
              picked={picked}
              onPick={setPicked}
              nicknames={nicknames}
              version={version}
            />
          )
        }
      </Loaded>
    </>
  );
}

function PollTable({ rows, programId }: { rows: PollRow[]; programId: number }) {
  return (
    <DataTable
      className="rankings-table"
      compact
      columns={POLL_COLUMNS}
      rows={rows}
      rowKey={(r) => r.program_id}
      defaultSort={{ key: 'rk', desc: false }}
      rowClass={(r) => (r.program_id === programId ? 'rank-mine' : undefined)}
    />
  );
}

function RankedTable({
  choice,
  rows,
  conferences,
  odds,
  programId,
  picked,
  onPick,
  nicknames,
  version,
}: {
  choice: 'net_top' | 'net_all' | 'computer';
  rows: RankingRow[];
  conferences: ConferenceStandings[];
  odds: StandingsOddsEntry[] | null;
  programId: number;
  picked: number | null;
  onPick: (id: number) => void;
  nicknames: Map<number, string>;
  version: number;
}) {
  const listed = choice === 'computer' ? computerTable(rows) : netTable(rows, choice === 'net_top');
  const largest = largestDiff(listed);
  const columns = choice === 'computer' ? computerColumns(largest) : netColumns(largest, odds !== null);
  const selected = selectedRanking(listed, picked, programId);
  const conference = selected && conferences.find((c) => c.conference_id === selected.conference_id);
  // The panel reads the program's place from its own conference's rows.
  const standingsRow = conference?.rows.find((r) => r.program_id === selected!.program_id);

  return (
    <div className="rankings-layout">
      <DataTable
        className="rankings-table"
        compact
        columns={columns}
        rows={listed}
        rowKey={(r) => r.program_id}
        defaultSort={{ key: choice === 'computer' ? 'rk' : 'net', desc: false }}
        selectedKey={selected?.program_id ?? null}
        onSelect={(r) => onPick(r.program_id)}
        focusOnSelect
        rowClass={(r) => (r.program_id === programId ? 'rank-mine' : undefined)}
      />
      {conference && standingsRow && (
        <StandingsDetail
          key={standingsRow.program_id}
          conference={conference}
          row={standingsRow}
          odds={odds?.find((o) => o.program_id === standingsRow.program_id)}
          nickname={nicknames.get(standingsRow.program_id)}
          version={version}
        />
      )}
    </div>
  );
}
