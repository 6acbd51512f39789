// The league's team statistics of one season: every team, searchable and filtered by conference,
// sortable by any figure with the better value first.
import { useState, type ReactNode } from 'react';

import { commandClient, type RecordsMeta, type TeamStatColumn, type TeamStatRow } from '../../api/index.ts';
import {
  Button,
  ConferenceLink,
  DataTable,
  EmptyState,
  ErrorRetry,
  Loaded,
  formatStat,
  ProgramLink,
  SearchInput,
  Select,
  Stepper,
  useViewData,
  type Column,
} from '../../kit/index.ts';
import { seasonItems, shownSeason } from '../history/records-meta.ts';
import { filterTeams, filtersSet, statSortValue, teamCountText } from './leaderboards-model.ts';
import { recordSort } from './rankings-model.ts';

const GROUP_LABELS: Readonly<Record<string, string>> = { season: 'Season', offense: 'Offense', defense: 'Defense' };

function statColumn(c: TeamStatColumn, at: number): Column<TeamStatRow> {
  return {
    key: c.key,
    // Headers are upper-cased, but eFG% and 3PAr read wrongly in capitals.
    label: /[a-z]/.test(c.label) ? <span className="stat-label lb-stat-label">{c.label}</span> : c.label,
    title: c.title,
    group: GROUP_LABELS[c.group] ?? c.group,
    align: 'right',
    render: (t) => {
      const v = t.values[at];
      return v === null || v === undefined ? <span className="faint">—</span> : <span className="num">{formatStat(c.kind, v)}</span>;
    },
    sort: (t) => statSortValue(c, t.values[at]),
  };
}

function teamColumns(stats: readonly TeamStatColumn[]): Column<TeamStatRow>[] {
  return [
    { key: 'team', label: 'Team', render: (t) => <ProgramLink id={t.program_id}>{t.school}</ProgramLink>, sort: (t) => t.school },
    {
      key: 'conference',
      label: 'Conference',
      render: (t) => <ConferenceLink conference={t.conference} conferenceId={t.conference_id} />,
      sort: (t) => t.conference,
    },
    {
      key: 'wl',
      label: 'W-L',
      title: 'Overall record',
      align: 'right',
      render: (t) => <span className="num">{`${t.w}-${t.l}`}</span>,
      sort: (t) => recordSort(t.w, t.l),
    },
    {
      key: 'conf',
      label: 'Conf',
      title: 'Conference record',
      align: 'right',
      hide: 1,
      render: (t) => <span className="num">{`${t.conf_w}-${t.conf_l}`}</span>,
      sort: (t) => recordSort(t.conf_w, t.conf_l),
    },
    ...stats.map(statColumn),
  ];
}

export function LeaderboardsTeams({
  meta,
  programId,
  userConference,
  version,
  lead,
}: {
  meta: RecordsMeta;
  programId: number;
  userConference: number | null;
  version: number;
  lead: ReactNode;
}) {
  const [chosenSeason, setSeason] = useState<number | null>(null);
  const [query, setQuery] = useState('');
  const [conferenceId, setConferenceId] = useState<number | null>(null);
  const season = shownSeason(chosenSeason, meta.years);
  const stats = useViewData(season === null ? null : () => commandClient.leagueTeamStats(season), [season, version]);
  const filters = { query, conferenceId };
  const teams = stats.data?.teams ?? [];
  const shown = filterTeams(teams, filters);

  const conferenceOptions = [
    { value: 0, label: 'All conferences' },
    ...meta.conferences.map((c) => ({ value: c.id, label: c.name, sub: c.id === userConference ? 'Yours' : undefined })),
  ];

  return (
    <>
      <div className="lb-toolbar">
        {lead}
        {season !== null && <Stepper label="Season" items={seasonItems(meta.years)} value={season} onChange={setSeason} />}
        <SearchInput value={query} onChange={setQuery} placeholder="School or conference" width={220} />
        <Select label="Conference" width={220} value={conferenceId ?? 0} options={conferenceOptions} onChange={(v) => setConferenceId(v === 0 ? null : v)} />
        {filtersSet(filters) && (
          <Button
            variant="quiet"
            size="sm"
            onClick={() => {
              setQuery('');
              setConferenceId(null);
            }}
          >
            Reset
          </Button>
        )}
        {stats.data && <span className="lb-count num">{teamCountText(shown.length)}</span>}
      </div>
      {season === null ? (
        <EmptyState title="No games played" />
      ) : (
        <Loaded state={stats} failed={(error) => <ErrorRetry className="lb-failed" small error={error} retry={stats.reload} label="Retry team stats" />}>
          {(data) =>
            shown.length === 0 ? (
              <EmptyState title={teams.length > 0 ? 'No matching teams' : 'No games played'} />
            ) : (
              <DataTable
                key={season}
                className="lb-teams-table"
                compact
                columns={teamColumns(data.columns)}
                rows={shown}
                rowKey={(t) => t.program_id}
                defaultSort={{ key: 'wl', desc: true }}
                rowClass={(t) => (t.program_id === programId ? 'rank-mine' : undefined)}
              />
            )
          }
        </Loaded>
      )}
    </>
  );
}
