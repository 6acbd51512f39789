// The columns of the three rankings tables: the NET, the computer poll and the preseason poll.
import type { ReactNode } from 'react';

import type { PollRow, ProgramOdds } from '../../api/index.ts';
import {
  applyNaming,
  ConferenceLink,
  FINISH_ORDER,
  finishLabel,
  formatSigned,
  ProgramLink,
  Rating,
  type Column,
} from '../../kit/index.ts';
import { diffBar } from './standings-model.ts';
import { NetCell, OddsCell } from './StandingsTable.tsx';
import { recordSort, UNRANKED, winPct, type RankingRow } from './rankings-model.ts';

const DASH = '—';

function TeamCell({ id, school, conference, conferenceId }: { id: number; school: string; conference: string; conferenceId?: number }) {
  return (
    <span className="rank-team">
      <ProgramLink id={id}>{school}</ProgramLink>
      <span className="rank-conf">
        <ConferenceLink conference={conference} conferenceId={conferenceId} />
      </span>
    </span>
  );
}

// Drawn as the standings draw it: a bar from the middle, scaled to the table's largest margin.
function DiffCell({ diff, largest }: { diff: number; largest: number }) {
  const bar = diffBar(diff, largest);
  return (
    <span className="diff-cell">
      <span className="diff-track">
        <span className={`diff-bar ${bar.side}`} style={{ width: `${bar.width}%` }} />
      </span>
      <span className="num">{formatSigned(diff)}</span>
    </span>
  );
}

const signed = (v: number | null | undefined, digits: number): ReactNode =>
  v === null || v === undefined ? <span className="faint">{DASH}</span> : <span className="num">{formatSigned(v, digits)}</span>;

const record = (w: number, l: number) => <span className="num">{`${w}-${l}`}</span>;
const diffOf = (r: RankingRow) => r.points_for - r.points_against;

const teamColumn: Column<RankingRow> = {
  key: 'team',
  label: 'Team',
  // The school takes the table's spare width, not the figures.
  width: '44%',
  render: (r) => <TeamCell id={r.program_id} school={r.school} conference={r.conference} conferenceId={r.conference_id} />,
  sort: (r) => r.school,
};

const recordColumn: Column<RankingRow> = {
  key: 'wl',
  label: 'W-L',
  title: 'Overall record',
  align: 'right',
  render: (r) => record(r.w, r.l),
  sort: (r) => recordSort(r.w, r.l),
};

function diffColumn(largest: number, hide: 1 | 2): Column<RankingRow> {
  return {
    key: 'diff',
    label: 'Diff',
    title: 'Point differential',
    align: 'right',
    hide,
    render: (r) => <DiffCell diff={diffOf(r)} largest={largest} />,
    sort: diffOf,
  };
}

function oddsColumn(key: 'field' | 'final_four', label: string, title: string): Column<RankingRow> {
  const value = (r: RankingRow) => (r.odds as ProgramOdds | null)?.[key] ?? 0;
  return { key, label, title: applyNaming(title), align: 'right', width: 72, render: (r) => <OddsCell value={value(r)} />, sort: value };
}

// The NET table; the two odds columns only once the odds have arrived.
export function netColumns(largestDiff: number, withOdds: boolean): Column<RankingRow>[] {
  const columns: Column<RankingRow>[] = [
    {
      key: 'net',
      label: 'NET',
      title: "National NET rank and this week's move",
      width: 72,
      render: (r) => <NetCell rank={r.net_rank} prior={r.net_prior} />,
      sort: (r) => r.net_rank ?? UNRANKED,
    },
    teamColumn,
    recordColumn,
    { key: 'rating', label: 'Rating', title: 'NET', align: 'right', hide: 1, render: (r) => signed(r.net, 1), sort: (r) => r.net ?? -UNRANKED },
    {
      key: 'sos',
      label: 'SoS',
      title: 'Strength of schedule rank, 1 hardest',
      align: 'right',
      render: (r) => (r.sos_rank === null ? <span className="faint">{DASH}</span> : <span className="num">{r.sos_rank}</span>),
      sort: (r) => r.sos_rank ?? UNRANKED,
    },
    {
      key: 'q1',
      label: 'Q1',
      title: 'Record in Quad 1 games',
      align: 'right',
      render: (r) => (r.quad1[0] + r.quad1[1] === 0 ? <span className="faint">{DASH}</span> : record(r.quad1[0], r.quad1[1])),
      sort: (r) => r.quad1[0] - r.quad1[1],
    },
    {
      key: 'l10',
      label: 'L10',
      title: 'Last 10 games',
      align: 'right',
      hide: 1,
      render: (r) => (r.last10[0] + r.last10[1] === 0 ? <span className="faint">{DASH}</span> : record(r.last10[0], r.last10[1])),
      sort: (r) => winPct(r.last10[0], r.last10[1]),
    },
    {
      key: 'strk',
      label: 'Strk',
      title: 'Streak',
      align: 'right',
      hide: 2,
      render: (r) =>
        r.streak === 0 ? (
          <span className="faint">{DASH}</span>
        ) : (
          <span className={`num ${r.streak > 0 ? 'good' : 'bad'}`}>{r.streak > 0 ? `W${r.streak}` : `L${-r.streak}`}</span>
        ),
      sort: (r) => r.streak,
    },
    diffColumn(largestDiff, 1),
  ];
  if (withOdds) {
    columns.push(oddsColumn('field', 'Field', 'Makes the national tournament'), oddsColumn('final_four', 'F4', 'Reaches the national semifinals'));
  }
  return columns;
}

export function computerColumns(largestDiff: number): Column<RankingRow>[] {
  const power = (r: RankingRow) => r.power!;
  const figure = (key: 'rating' | 'off' | 'def', label: string, title: string): Column<RankingRow> => ({
    key,
    label,
    title,
    align: 'right',
    render: (r) => signed(power(r)[key], 2),
    sort: (r) => power(r)[key] ?? -UNRANKED,
  });
  return [
    { key: 'rk', label: 'Rk', title: 'Computer poll rank', width: 56, render: (r) => <strong className="num">{power(r).rank}</strong>, sort: (r) => power(r).rank },
    teamColumn,
    recordColumn,
    figure('rating', 'Rating', 'Points per game better than an average team, on a neutral floor'),
    figure('off', 'Off', 'Points scored per game above average, schedule-adjusted'),
    figure('def', 'Def', 'Points allowed per game below average, schedule-adjusted'),
    {
      key: 'sos',
      label: 'SoS',
      title: 'Average rating of opponents faced',
      align: 'right',
      render: (r) => <span className="muted">{signed(power(r).sos, 2)}</span>,
      sort: (r) => power(r).sos ?? -UNRANKED,
    },
    {
      key: 'sos_rk',
      label: 'SoS Rk',
      title: 'Schedule strength rank, 1 hardest',
      align: 'right',
      hide: 1,
      render: (r) => <span className="num">{power(r).sos_rank}</span>,
      sort: (r) => power(r).sos_rank,
    },
    { key: 'luck', label: 'Luck', title: 'Wins above what the ratings expect', align: 'right', hide: 1, render: (r) => signed(power(r).luck, 1), sort: (r) => power(r).luck ?? 0 },
    {
      key: 'net',
      label: 'NET',
      title: 'National NET rank',
      align: 'right',
      hide: 1,
      render: (r) => (r.net_rank === null ? <span className="faint">{DASH}</span> : <span className="num">{r.net_rank}</span>),
      sort: (r) => r.net_rank ?? UNRANKED,
    },
    diffColumn(largestDiff, 2),
  ];
}

const UNITS = [
  ['off', 'Off', 'Offense'],
  ['def', 'Def', 'Defense'],
  ['reb', 'Reb', 'Rebounding'],
  ['ben', 'Ben', 'Bench'],
] as const;

const rounded = (v: number | null) => (v === null ? null : Math.round(v));

export const POLL_COLUMNS: Column<PollRow>[] = [
  { key: 'rk', label: 'Rk', title: 'Preseason poll rank', width: 56, render: (r) => <strong className="num">{r.rank}</strong>, sort: (r) => r.rank },
  { key: 'team', label: 'Team', render: (r) => <ProgramLink id={r.program_id}>{r.school}</ProgramLink>, sort: (r) => r.school },
  { key: 'conf', label: 'Conference', render: (r) => <ConferenceLink conference={r.conference} />, sort: (r) => r.conference },
  {
    key: 'pwr',
    label: 'Pwr',
    title: 'Power: projected team strength',
    align: 'right',
    render: (r) => <Rating value={Math.round(r.power)} />,
    sort: (r) => r.power,
  },
  ...UNITS.map(
    ([key, label, title], i): Column<PollRow> => ({
      key,
      label,
      title,
      align: 'right',
      hide: 2,
      render: (r) => <Rating value={rounded(r.units[i] ?? null)} />,
      sort: (r) => r.units[i] ?? -UNRANKED,
    }),
  ),
  {
    key: 'last',
    label: 'Last',
    title: "Last season's record",
    align: 'right',
    render: (r) => (r.last ? record(r.last.w, r.last.l) : <span className="faint">{DASH}</span>),
    sort: (r) => (r.last ? winPct(r.last.w, r.last.l) : -1),
  },
  {
    key: 'final_net',
    label: 'Final NET',
    title: "Last season's final NET rank",
    align: 'right',
    hide: 1,
    render: (r) => (r.last?.net_rank == null ? <span className="faint">{DASH}</span> : <span className="num">{r.last.net_rank}</span>),
    sort: (r) => r.last?.net_rank ?? UNRANKED,
  },
  {
    key: 'finish',
    label: 'Finish',
    title: "Last season's postseason finish",
    hide: 1,
    render: (r) => (r.last ? finishLabel[r.last.finish] ?? '' : ''),
    sort: (r) => FINISH_ORDER.indexOf(r.last?.finish ?? 'none'),
  },
];
