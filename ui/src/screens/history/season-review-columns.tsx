// The columns of a school's season, as the national review lists every school.
import type { SeasonRow } from '../../api/odds.ts';
import { ConferenceLink, Delta, FINISH_ORDER, finishLabel, formatOrdinal, formatSigned, ProgramLink, type Column } from '../../kit/index.ts';

type Row = Pick<
  SeasonRow,
  'program_id' | 'school' | 'conference' | 'w' | 'l' | 'conf_w' | 'conf_l' | 'conf_rank' | 'net_rank' | 'finish' | 'prestige_before' | 'prestige_after' | 'points_for' | 'points_against'
>;

const perGame = (points: number, r: Row) => points / Math.max(1, r.w + r.l);
const share = (w: number, l: number) => w / Math.max(1, w + l);
const finishRank = (f: string) => FINISH_ORDER.indexOf(f as (typeof FINISH_ORDER)[number]);

export const SEASON_REVIEW_COLUMNS: Column<Row>[] = [
  {
    key: 'school',
    label: 'School',
    render: (r) => (
      <strong>
        <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
      </strong>
    ),
    sort: (r) => r.school,
  },
  { key: 'conference', label: 'Conference', render: (r) => <span className="muted"><ConferenceLink conference={r.conference} /></span>, sort: (r) => r.conference },
  { key: 'wl', label: 'W-L', title: 'Overall record', align: 'right', render: (r) => <span className="num">{`${r.w}-${r.l}`}</span>, sort: (r) => share(r.w, r.l) },
  { key: 'ppg', label: 'PPG', title: 'Points per game', align: 'right', render: (r) => <span className="num">{perGame(r.points_for, r).toFixed(1)}</span>, sort: (r) => perGame(r.points_for, r) },
  {
    key: 'oppg',
    label: 'Opp PPG',
    title: 'Points allowed per game',
    align: 'right',
    render: (r) => <span className="num">{perGame(r.points_against, r).toFixed(1)}</span>,
    sort: (r) => -perGame(r.points_against, r),
  },
  {
    key: 'diff',
    label: 'Diff',
    title: 'Points scored minus points allowed',
    align: 'right',
    render: (r) => <span className="num">{formatSigned(r.points_for - r.points_against)}</span>,
    sort: (r) => r.points_for - r.points_against,
  },
  { key: 'conf', label: 'Conf', title: 'Conference record', align: 'right', render: (r) => <span className="num">{`${r.conf_w}-${r.conf_l}`}</span>, sort: (r) => share(r.conf_w, r.conf_l) },
  { key: 'confRank', label: 'Conf Rank', title: 'Conference finish', align: 'right', render: (r) => <span className="num">{formatOrdinal(r.conf_rank)}</span>, sort: (r) => -r.conf_rank },
  {
    key: 'net',
    label: 'NET',
    title: 'Final national NET rank',
    align: 'right',
    render: (r) => <span className="num">{r.net_rank ?? '—'}</span>,
    sort: (r) => (r.net_rank === null ? -1e9 : -r.net_rank),
  },
  { key: 'finish', label: 'Finish', render: (r) => <span className={r.finish === 'champion' ? 'good' : undefined}>{finishLabel[r.finish]}</span>, sort: (r) => finishRank(r.finish) },
  {
    key: 'prestige',
    label: 'Prestige',
    align: 'right',
    render: (r) => (
      <span className="num">
        {r.prestige_after} <Delta value={r.prestige_after - r.prestige_before} />
      </span>
    ),
    sort: (r) => r.prestige_after,
  },
];
