// One conference's table: the race columns, the live odds and the marks of the race on each row.
import type { ConferenceStandings, ProgramOdds, StandingsOddsEntry, StandingsRow } from '../../api/index.ts';
import { applyNaming, DataTable, formatSigned, ProgramLink, type Column } from '../../kit/index.ts';
import {
  DASH,
  diffBar,
  gamesBehind,
  gamesBehindText,
  largestDiff,
  last10Text,
  netMove,
  oddsText,
  recordText,
  rowMarks,
  streakText,
} from './standings-model.ts';

export function OddsCell({ value }: { value: number | null | undefined }) {
  const v = value ?? 0;
  return (
    <span className={v <= 0 ? 'odds-cell faint' : 'odds-cell'}>
      <span className="odds-bar" style={{ width: `${Math.min(1, Math.max(0, v)) * 100}%` }} />
      <span className="odds-text num">{oddsText(value)}</span>
    </span>
  );
}

export function NetCell({ rank, prior }: { rank: number | null; prior: number | null }) {
  if (rank === null) return <span className="faint">{DASH}</span>;
  const move = netMove(rank, prior);
  return (
    <span className="num">
      {rank}
      {move !== 0 && <span className={move > 0 ? 'good net-move' : 'bad net-move'}>{move > 0 ? ` ↑${move}` : ` ↓${-move}`}</span>}
    </span>
  );
}

function DiffCell({ diff, largest }: { diff: number; largest: number }) {
  const bar = diffBar(diff, largest);
  return (
    <span className="diff-cell">
      <span className="diff-track">
        <span className={`diff-bar ${bar.side} ${diff < 0 ? 'bad' : 'good'}`} style={{ width: `${bar.width}%` }} />
      </span>
      <span className="num">{formatSigned(diff)}</span>
    </span>
  );
}

type OddsKey = keyof ProgramOdds;

function columns(conf: ConferenceStandings, odds: Map<number, StandingsOddsEntry> | null | undefined): Column<StandingsRow>[] {
  const leader = conf.rows[0];
  const largest = largestDiff(conf.rows);
  const place = new Map(conf.rows.map((r, i) => [r.program_id, i + 1]));
  const oddsColumn = (key: OddsKey, label: string, title: string): Column<StandingsRow> => ({
    key,
    label,
    title,
    align: 'right',
    width: 72,
    render: (r) => (odds ? <OddsCell value={odds.get(r.program_id)?.now[key]} /> : <span className="faint">·</span>),
  });
  const cols: Column<StandingsRow>[] = [
    { key: 'place', label: '', align: 'right', width: 28, render: (r) => <span className="num faint">{place.get(r.program_id)}</span> },
    {
      key: 'team',
      label: 'Team',
      render: (r) => (
        <span className="st-team">
          <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
          {r.berth === 'clinched' && (
            <span className="clinch" title="Clinched a tournament berth">
              x
            </span>
          )}
        </span>
      ),
    },
    { key: 'conf', label: 'Conf', title: 'Conference record', align: 'right', render: (r) => <span className="num">{recordText(r.conf_w, r.conf_l)}</span> },
    {
      key: 'gb',
      label: 'GB',
      title: 'Games behind',
      align: 'right',
      render: (r) => <span className="num">{leader ? gamesBehindText(gamesBehind(leader, r)) : DASH}</span>,
    },
    { key: 'rem', label: 'Rem', title: 'Conference games left', align: 'right', hide: 2, render: (r) => <span className="num">{r.conf_rem === 0 ? DASH : r.conf_rem}</span> },
    { key: 'wl', label: 'W-L', title: 'Overall record', align: 'right', render: (r) => <span className="num">{recordText(r.w, r.l)}</span> },
    { key: 'l10', label: 'L10', title: 'Last 10 games', align: 'right', hide: 1, render: (r) => <span className="num">{last10Text(r.last10)}</span> },
    {
      key: 'strk',
      label: 'Strk',
      title: 'Streak',
      align: 'right',
      hide: 2,
      render: (r) => {
        const s = streakText(r.streak);
        return <span className={s.tone ? `num ${s.tone}` : 'num faint'}>{s.text}</span>;
      },
    },
    {
      key: 'diff',
      label: 'Diff',
      title: 'Point differential',
      align: 'right',
      hide: 1,
      width: 120,
      render: (r) => <DiffCell diff={r.points_for - r.points_against} largest={largest} />,
    },
    { key: 'net', label: 'NET', title: 'National NET rank and this week\u2019s move', align: 'right', render: (r) => <NetCell rank={r.net_rank} prior={r.net_prior} /> },
  ];
  if (odds === null) return cols;
  return [
    ...cols,
    oddsColumn('conf_title', 'Title', 'Wins or shares the regular-season title'),
    oddsColumn('field', 'Field', applyNaming('Makes the National Tournament field')),
    oddsColumn('final_four', 'SF', 'Reaches the national semifinals'),
  ];
}

// odds: undefined before they arrive, null when the season has none.
export function StandingsTable({
  conference,
  odds,
  programId,
  selected,
  onSelect,
}: {
  conference: ConferenceStandings;
  odds: Map<number, StandingsOddsEntry> | null | undefined;
  programId: number;
  selected: number | null;
  onSelect: (id: number) => void;
}) {
  const size = conference.rows.length;
  const place = new Map(conference.rows.map((r, i) => [r.program_id, i + 1]));
  return (
    <DataTable
      className="standings-table"
      compact
      columns={columns(conference, odds)}
      rows={conference.rows}
      rowKey={(r) => r.program_id}
      selectedKey={selected}
      onSelect={(r) => onSelect(r.program_id)}
      rowClass={(r) => rowMarks(place.get(r.program_id) ?? 0, size, conference, r, programId).map((m) => `st-${m}`).join(' ')}
    />
  );
}
